#!/usr/bin/env bash
# Counts the test cases of a run under wine from the XML each suite wrote:
# tests/windows/count_results.sh RESULTS_FOLDER
# Prints how many passed, were skipped (each with its reason once) and failed (each named).
set -euo pipefail
folder=$1
shopt -s nullglob
files=("$folder"/*.xml)
if [ ${#files[@]} -eq 0 ]; then
  echo "no results in $folder" >&2
  exit 1
fi
cat "${files[@]}" | tr -d '\r' | awk '
  function finish() {
    if (name == "") return
    if (failed) { failures++; failing[failures] = name }
    else if (result == "skipped") skips++
    else if (status == "run") passes++
    name = ""
  }
  /<testsuite / { match($0, /name="[^"]*"/); suite = substr($0, RSTART + 6, RLENGTH - 7) }
  /<testcase / {
    finish()
    match($0, /name="[^"]*"/); name = suite "." substr($0, RSTART + 6, RLENGTH - 7)
    match($0, /status="[^"]*"/); status = substr($0, RSTART + 8, RLENGTH - 9)
    match($0, /result="[^"]*"/); result = substr($0, RSTART + 8, RLENGTH - 9)
    failed = 0
    if ($0 ~ /\/>[ \t]*$/) finish()
  }
  /<failure/ { failed = 1 }
  /<skipped/ && name != "" {
    if (match($0, /message="[^"]*"/)) {
      why = substr($0, RSTART + 9, RLENGTH - 10)
      sub(/^[^&]*&#x0A;/, "", why)
      reasons[why]++
    }
  }
  /<\/testcase>/ { finish() }
  END {
    finish()
    printf "passed %d, skipped %d, failed %d\n", passes, skips, failures
    for (i = 1; i <= failures; i++) print "  failed: " failing[i]
    for (r in reasons) printf "  skipped (%d): %s\n", reasons[r], r
  }'
