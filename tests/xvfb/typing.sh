#!/usr/bin/env bash
# Types a system into a freshly opened window on a bare X server (no window manager) and checks
# the solution on the clipboard, without a single click:
#   row 1 with Tab, row 2 with Right arrows, each ended by Enter; then Ctrl+Enter and Ctrl+C;
#   then a cell that Solve refuses, its box closed by Enter, and the cell typed anew.
# Usage: tests/xvfb/typing.sh [PROGRAM] [SHOTS_DIR]
# With SHOTS_DIR, screenshots of the window and of the cell editor's context menu go there
# (needs ImageMagick's import: SHOTS=dir make test-xvfb installs it). Qt's own texts are Russian (LANG), numbers use '.' (LC_NUMERIC).
set -euo pipefail

program=${1:-build/bin/tavrel}
shots=${2:-}
for tool in Xvfb xdotool xclip xprop; do
  command -v "$tool" >/dev/null || { echo "typing.sh: $tool is missing (make deps-xvfb)" >&2; exit 2; }
done
[ -x "$program" ] || { echo "typing.sh: no program at $program" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number, chosen by the server itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "typing.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

env -u LC_ALL LANG=ru_RU.UTF-8 LC_NUMERIC=C.UTF-8 QT_QPA_PLATFORM=xcb "$program" \
  >"$work/program.log" 2>&1 &
pids+=($!)

window=$(timeout 20 xdotool search --sync --name '^Tavrel$' | head -n 1)
# The window takes the keyboard by itself: nobody clicks, and no window manager hands it over.
focused=""
for _ in $(seq 100); do
  focused=$(xdotool getwindowfocus 2>/dev/null || true)
  [ "$focused" = "$window" ] && break
  sleep 0.05
done
if [ "$focused" != "$window" ]; then
  echo "FAIL: the window did not take the keyboard (focus $focused, window $window)"
  exit 1
fi

# The window carries the program's icon, for the task switcher.
xprop -id "$window" _NET_WM_ICON >"$work/icon" 2>&1 || true
if ! grep -q "Icon (" "$work/icon"; then
  echo "FAIL: the window has no icon"
  exit 1
fi

keys() { xdotool key --delay 60 "$@"; }
text() { xdotool type --delay 60 -- "$1"; }
#  2x + y = 5.5
#  x  - y = 0,5
text 2; keys Tab; text 1; keys Tab; text 5.5; keys Return
text 1; keys Right; text -1; keys Right; text 0,5; keys Return
keys ctrl+Return
sleep 0.3
keys ctrl+c
sleep 0.3

if [ -n "$shots" ]; then
  mkdir -p "$shots"
  geometry=$(xdotool getwindowgeometry --shell "$window")
  eval "$geometry"  # X, Y, WIDTH, HEIGHT
  crop="$((WIDTH + 40))x$((HEIGHT + 40))+$((X - 20))+$((Y - 20))"
  import -window root -crop "$crop" "$shots/window-ru.png"
  # The editor of cell (1, 1) with its context menu, opened by the keyboard's menu key.
  keys ctrl+Home F2 Menu
  sleep 0.5
  import -window root -crop "$((WIDTH + 200))x$((HEIGHT + 200))+$((X - 20))+$((Y - 20))" \
    "$shots/editor-menu-ru.png"
  keys Escape Escape
  echo "screenshots: $shots/window-ru.png $shots/editor-menu-ru.png"
fi

xclip -o -selection clipboard >"$work/clipboard" 2>"$work/xclip.log" || true
printf '1\t0\t2\r\n0\t1\t1.5\r\n' >"$work/expected"
if cmp -s "$work/clipboard" "$work/expected"; then
  echo "PASS: the clipboard holds the solution"
else
  echo "FAIL: the clipboard holds:"
  od -c "$work/clipboard" | head -n 10
  echo "expected:"
  od -c "$work/expected"
  cat "$work/program.log"
  exit 1
fi

# After a box the keyboard is back in the grid: a cell Solve refuses, Enter on the box, and the
# cell typed anew is the grid's.
keys ctrl+Home; text x; keys Return
keys ctrl+Return
sleep 0.5
keys Return
sleep 0.3
keys ctrl+Home; text 3; keys Return
keys ctrl+c
sleep 0.3
xclip -o -selection clipboard >"$work/clipboard" 2>"$work/xclip.log" || true
printf '3\t0\t2\r\n0\t1\t1.5\r\n' >"$work/expected"
if cmp -s "$work/clipboard" "$work/expected"; then
  echo "PASS: after a box the keyboard is back in the grid"
  exit 0
fi
echo "FAIL: after a box, the clipboard holds:"
od -c "$work/clipboard" | head -n 10
echo "expected:"
od -c "$work/expected"
cat "$work/program.log"
exit 1
