#!/usr/bin/env bash
# Starts the built program with a sign file, as the desktop does for a double-clicked sign, on a
# virtual X display: the sign's name must be in the title. Then a change and "Konec" must bring
# the question "Uložit změny?", and Escape must keep the window.
set -euo pipefail
program=$1
sign=$2
if [ -z "${SMOKE_INNER:-}" ]; then
  export SMOKE_INNER=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

# The copy of an unsaved sign goes to a state folder of this run alone: the program is killed with
# changes at the end, and a later run must not be offered the copy it leaves.
state=$(mktemp -d)
export XDG_STATE_HOME=$state

"$program" "$sign" &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -rf "$state"' EXIT

# Waits for a window whose whole name matches; the program is given a minute to show it.
window() {
  local wid=""
  for _ in $(seq 1 300); do
    wid=$(xdotool search --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    sleep 0.2
  done
  return 1
}

name=$(basename "$sign")
wid=$(window "^Tabelky 1\.0 – ${name//./\\.}\$") || { echo "no window titled with $name appeared"; exit 1; }

# The text box sits at (216, 16) in the window, "Konec" at (664, 382).
xdotool mousemove --window "$wid" 260 40 click 1
xdotool type --delay 20 "x"
window "^Tabelky 1\.0 – ${name//./\\.}\*\$" >/dev/null || { echo "no asterisk after a change"; exit 1; }
xdotool mousemove --window "$wid" 700 394 click 1
question=$(window '^Tabelky$') || { echo "no question before Konec lost the change"; exit 1; }
xdotool key --window "$question" Escape
kill -0 $pid || { echo "the program ended although the question was cancelled"; exit 1; }
echo "sign smoke test passed"
