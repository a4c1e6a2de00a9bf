#!/usr/bin/env bash
# Starts the built program on a virtual X display, finds its window, types into the text box and
# reads the preview's band colour off the screen.
set -euo pipefail
program=$1
if [ -z "${SMOKE_INNER:-}" ]; then
  export SMOKE_INNER=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

wid=""
for _ in $(seq 1 50); do
  wid=$(xdotool search --name '^Tabelky 1\.0$' 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] && break
  sleep 0.2
done
[ -n "$wid" ] || { echo "no window 'Tabelky 1.0' appeared"; exit 1; }
sleep 0.5

# The text box sits at (216, 16) in the window, the preview at (493, 16).
xdotool mousemove --window "$wid" 260 40 click 1
xdotool type --delay 20 "Pozor"
sleep 0.5

pixel() { import -window "$wid" -crop "1x1+$1+$2" -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-Fa-f]\{6\}'; }
band=$(pixel 498 330)
square=$(pixel 600 150)
echo "band $band, square $square"
[ "$band" = "#408040" ] || { echo "the text band should be green 408040"; exit 1; }
[ "$square" = "#FFFFFF" ] || { echo "the picture square should be white"; exit 1; }
echo "window smoke test passed"
