#!/usr/bin/env bash
# Formats each manual page as man does and fails on any warning groff or man gives, and on a
# page that comes out without its name and synopsis.
set -euo pipefail
status=0
for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >/dev/null || echo "man failed")
  if [ -n "$warnings" ]; then
    echo "$page: $warnings"
    status=1
  fi
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
  for heading in "tabelky" "NAME\|JMÉNO" "SYNOPSIS\|POUŽITÍ" "SEE ALSO\|VIZ TÉŽ"; do
    if ! grep -q "^\($heading\)" <<<"$(sed 's/^ *//' <<<"$text")"; then
      echo "$page: no line starting with $heading"
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "$# manual pages format without warnings"
exit $status
