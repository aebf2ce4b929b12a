#!/usr/bin/env bash
# Runs a Windows program under Wine: wine-run.sh [--locale NAME] PROGRAM [ARGUMENTS...]
#   wine-run.sh [--locale NAME] --stop   ends the prefix's Wine server and its processes
# Each locale has its own prefix, TAVREL_WINE_ROOT/NAME (Wine keeps the user's decimal
# separator in the prefix's registry, so two locales on one prefix would read each other's),
# created on first use. Address-space randomisation is off: with it, about one start in a few
# thousand fails before the program runs.
set -euo pipefail

locale=C
if [ "${1:-}" = "--locale" ]; then
  locale=$2
  shift 2
fi
[ $# -ge 1 ] || { echo "usage: wine-run.sh [--locale NAME] PROGRAM [ARGUMENTS...]" >&2; exit 2; }

root=${TAVREL_WINE_ROOT:-$(cd "$(dirname "$0")/.." && pwd)/build-win/wine}
name=${locale%%.*}
export WINEPREFIX="$root/$name"
export WINEDEBUG=${WINEDEBUG:--all}
# No browser or .NET runtime: the prefix is for console programs, and making it would
# otherwise ask to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine names the Unix files in the locale's character set: the C locale's ASCII has no name for
# a file with other characters, so the C language runs with UTF-8 file names.
if [ "$locale" = C ]; then
  export LC_ALL=C.UTF-8
else
  export LC_ALL=$locale
fi
unset DISPLAY WAYLAND_DISPLAY
norandom=(setarch "$(uname -m)" -R)

if [ "$1" = "--stop" ]; then
  [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null || true
  exit 0
fi

# The server and the prefix's own processes outlive the program that starts them; started
# here with no terminal and no pipe of the caller, so that nothing waiting for the caller's
# output waits for them too. Serialised, so that a prefix is made once.
mkdir -p "$root"
(
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "${norandom[@]}" wineboot --init </dev/null >/dev/null 2>&1 9>&-
    wineserver --wait 9>&-
  fi
  # The programs need Windows 10, and a new prefix says it is Windows 7.
  if ! grep -q '^"Version"="win10"' "$WINEPREFIX/user.reg" 2>/dev/null; then
    "${norandom[@]}" wine reg add 'HKCU\Software\Wine' /v Version /d win10 /f \
      </dev/null >/dev/null 2>&1 9>&-
    wineserver --wait 9>&-
  fi
  # (Not holding the lock: 9>&-.)
  if wineserver -p"${TAVREL_WINE_LINGER:-30}" </dev/null >/dev/null 2>&1 9>&-; then
    "${norandom[@]}" wine cmd /c exit </dev/null >/dev/null 2>&1 9>&-
  fi
) 9>"$root/.$name.lock"

exec "${norandom[@]}" wine "$@"
