#!/usr/bin/env bash
# Runs a Windows program with windows under Wine on a display of its own:
#   wine-gui-run.sh [--locale NAME] PROGRAM [ARGUMENTS...]
# An Xvfb server is started for the run, the program runs in the prefix TAVREL_WINE_ROOT/gui
# (made on first use; its Wine server is started on that display, so its clipboard and windows
# live there), and both are ended afterwards. Address-space randomisation is off, as for the
# other Wine runs. With a locale other than C the prefix is gui-NAME, made in that locale, and
# for a Russian one the display's keyboard is the Russian layout (Wine reads the X keymap).
set -euo pipefail
locale=C
if [ "${1:-}" = "--locale" ]; then
  locale=$2
  shift 2
fi
[ $# -ge 1 ] || { echo "usage: wine-gui-run.sh [--locale NAME] PROGRAM [ARGUMENTS...]" >&2; exit 2; }

root=${TAVREL_WINE_ROOT:-$(cd "$(dirname "$0")/.." && pwd)/build-win/wine}
export WINEPREFIX="$root/gui"
[ "$locale" = C ] || WINEPREFIX="$root/gui-${locale%%.*}"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=$locale
norandom=(setarch "$(uname -m)" -R)
mkdir -p "$WINEPREFIX"

exec 8>"$root/.gui.lock"
flock 8  # one run at a time on the prefix
wineserver -k 2>/dev/null || true

displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" </dev/null >/dev/null 2>&1 8>&- &
xvfb=$!
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -f "$displayfile"
}
trap cleanup EXIT
for _ in $(seq 100); do
  [ -s "$displayfile" ] && break
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$displayfile")"
case $locale in
  ru*) setxkbmap -display "$DISPLAY" ru 8>&- ;;
esac

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "${norandom[@]}" wineboot --init </dev/null >/dev/null 2>&1 8>&-
  wineserver --wait
fi
# Top-level windows unmanaged: with no window manager on the display, Wine would otherwise wait
# two seconds for one to confirm that each closed window is withdrawn.
if ! grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
  "${norandom[@]}" wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
    </dev/null >/dev/null 2>&1 8>&-
  wineserver --wait
fi
# The programs need Windows 10, and a new prefix says it is Windows 7.
if ! grep -q '^"Version"="win10"' "$WINEPREFIX/user.reg" 2>/dev/null; then
  "${norandom[@]}" wine reg add 'HKCU\Software\Wine' /v Version /d win10 /f \
    </dev/null >/dev/null 2>&1 8>&-
  wineserver --wait
fi
status=0
"${norandom[@]}" wine "$@" 8>&- || status=$?
exit $status
