#!/usr/bin/env bash
# The desktop files as installed: the build installed into a staging folder, then the menu entry,
# metainfo, icons and file type checked together as the software centre and the desktop find
# them, by the component's id and without overrides.
set -euo pipefail
build=$1
id=cz.tabelky.Tabelky
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
share="$root/usr/share"
for file in "applications/$id.desktop" "metainfo/$id.metainfo.xml" "icons/hicolor/scalable/apps/$id.svg" \
  "mime/packages/$id.xml"; do
  [ -f "$share/$file" ] || { echo "not installed: /usr/share/$file" >&2; exit 1; }
done
# Nothing is left under the names from before the id.
left=$(find "$root" -name 'tabelky.desktop' -o -name 'tabelky.metainfo.xml' -o -name 'tabelky.svg' \
  -o -name 'tabelky.png' -o -path '*/mime/packages/tabelky.xml')
[ -z "$left" ] || { echo "installed under an old name: $left" >&2; exit 1; }
grep -qx "Icon=$id" "$share/applications/$id.desktop" || { echo "the menu entry names another icon" >&2; exit 1; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$share/metainfo/$id.metainfo.xml" ||
  { echo "the metainfo launches another desktop entry" >&2; exit 1; }
out=$(desktop-file-validate "$share/applications/$id.desktop" 2>&1) || true
[ -z "$out" ] || { echo "$out" >&2; exit 1; }
appstreamcli validate-tree --no-net "$root"
