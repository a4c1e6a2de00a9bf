#!/usr/bin/env bash
# The sign file's MIME type as the desktop sees it: the shared-mime-info XML compiled by
# update-mime-database into a private database, and a saved sign recognised by its name.
set -euo pipefail
xml=$1
sign=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$data/mime/packages/"
cp "$xml" "$data/mime/packages/cz.tabelky.Tabelky.xml"
# update-mime-database only prints what it finds wrong in the XML; that fails the test too.
out=$(update-mime-database -V "$data/mime" 2>&1)
if grep -qiE 'warning|error|unknown|invalid' <<<"$out"; then
  echo "$out" >&2
  exit 1
fi
grep -qx 'application/x-tabelka:\*\.tabelka' "$data/mime/globs" || { echo "no glob for *.tabelka" >&2; exit 1; }
# A sign shows the program's icon, named by the program's id as the desktop entry names it.
grep -qx 'application/x-tabelka:cz.tabelky.Tabelky' "$data/mime/icons" || { echo "no icon for the sign file" >&2; exit 1; }
cp "$sign" "$data/a.tabelka"
cp "$sign" "$data/A.TABELKA"
for f in "$data/a.tabelka" "$data/A.TABELKA"; do
  type=$(XDG_DATA_HOME="$data" XDG_DATA_DIRS="$data" gio info -a standard::content-type "$f" |
    sed -n 's/.*standard::content-type: //p')
  if [ "$type" != application/x-tabelka ]; then
    echo "$f is $type" >&2
    exit 1
  fi
done
echo ok
