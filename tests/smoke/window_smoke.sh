#!/usr/bin/env bash
# Starts the built program on a virtual X display, finds its window, types into the text box and
# reads the preview's band colour off the screen. Nothing here waits a set time: each step polls
# until what it waits for has happened (or the program has ended); ctest's time-out is the only
# limit, for a program that hangs.
set -euo pipefail
program=$1
if [ -z "${SMOKE_INNER:-}" ]; then
  export SMOKE_INNER=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

# The copy of an unsaved sign goes to a state folder of this run alone: the program is killed with
# changes at the end, and a later run must not be offered the copy it leaves.
state=$(mktemp -d)
export XDG_STATE_HOME=$state

"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -rf "$state"' EXIT

running() { kill -0 "$pid" 2>/dev/null || { echo "the program ended before the test was done"; exit 1; }; }

# Only a mapped window takes the clicks and keys; the search sees it once it is.
wid=""
while [ -z "$wid" ]; do
  running
  wid=$(xdotool search --onlyvisible --name '^Tabelky 1\.0$' 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] || sleep 0.1
done

# The text box sits at (216, 16) in the window, the preview at (493, 16). The preview shows the
# sign once there is text; X hands the program the click and the keys in order, however busy.
xdotool mousemove --window "$wid" 260 40 click 1
xdotool type --delay 20 "Pozor"

pixel() { import -window "$wid" -crop "1x1+$1+$2" -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-Fa-f]\{6\}'; }
seen=""
band=""
until [ "$band" = "#408040" ]; do
  running
  [ -z "$band" ] || sleep 0.1
  band=$(pixel 498 330 || true)
  if [ "$band" != "$seen" ]; then
    echo "band $band"
    seen=$band
  fi
done
square=$(pixel 600 150)
echo "band $band, square $square"
[ "$square" = "#FFFFFF" ] || { echo "the picture square should be white"; exit 1; }

# Ctrl+E exports from every control, also from the format's own text (at (384, 326), 57 wide),
# where X11's key scheme makes the key "to the end of the line": the save dialog comes.
xdotool mousemove --window "$wid" 395 336 click 1
xdotool key ctrl+e
dialog=""
while [ -z "$dialog" ]; do
  running
  dialog=$(xdotool search --onlyvisible --name '^Export tabelky$' 2>/dev/null | head -n 1 || true)
  [ -n "$dialog" ] || sleep 0.1
done
echo "the export's dialog came from the format's text"
xdotool key Escape
running
echo "window smoke test passed"
