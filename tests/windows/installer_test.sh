#!/usr/bin/env bash
# Installs the Windows installer silently under wine, checks what it put where, exports a sign
# with the installed tool, and uninstalls it silently again: installer_test.sh WINE_RUN SETUP.EXE
# The user's own files (pictures, signs, settings in their application data) must outlast it.
set -euo pipefail
wine_run=$1 setup=$2
: "${WINEPREFIX:?the wine prefix}"
drive=$WINEPREFIX/drive_c
program="$drive/Program Files/Tabelky"
fail() {
  echo "installer_test: $*" >&2
  exit 1
}
reg_value() { "$wine_run" reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p'; }

# The user's own files from an earlier use, in their application data.
user=$(ls -d "$drive/users/"*/ | grep -v Public | head -n1)
own_picture="${user}AppData/Local/tabelky/tabelky/vlastni-obrazek.svg"
own_settings="${user}AppData/Roaming/Tabelky/Tabelky.ini"
mkdir -p "$(dirname "$own_picture")" "$(dirname "$own_settings")"
cp "$(dirname "$0")/../../tabelky/jed.svg" "$own_picture"
printf '[export]\nquality=80\n' >"$own_settings"

"$wine_run" "$setup" /S
/usr/lib/wine/wineserver -w
for f in bin/Tabelky.exe bin/tabelky-export.exe bin/Qt6Core.dll bin/platforms/qwindows.dll \
  share/tabelky/tabelky/katalog.tsv share/tabelky/vzory share/tabelky/doc/index.html Odinstalovat.exe; do
  [ -e "$program/$f" ] || fail "the installer put no $f under Program Files"
done
[ -e "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Tabelky.lnk" ] || fail "no Start-menu entry"
[ "$(reg_value 'HKLM\Software\Classes\.tabelka')" = Tabelky.Tabelka ] || fail ".tabelka is not registered"
open_command=$(reg_value 'HKLM\Software\Classes\Tabelky.Tabelka\shell\open\command')
[ "$open_command" = '"C:\Program Files\Tabelky\bin\Tabelky.exe" "%1"' ] || fail "a double-click runs: $open_command"
[[ $(reg_value 'HKLM\Software\Classes\Tabelky.Tabelka\DefaultIcon') == *tabelky.ico* ]] || fail "no icon for sign files"

# The installed tool finds its pictograms and ready-made signs beside it.
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$wine_run" "$program/bin/tabelky-export.exe" --template "$(ls "$program/share/tabelky/vzory" | head -n1 | sed 's/\.tabelka$//')" \
  --width 300 "$out/vzor.png" >/dev/null
"$wine_run" "$program/bin/tabelky-export.exe" --frame zakaz --picture 'C:\Program Files\Tabelky\share\tabelky\tabelky\kurarna.svg' --text "Zákaz kouření" \
  --width 300 "$out/znacka.png" >/dev/null
# A pictogram's bare name, as --list-pictures gives it, from wherever the tool runs.
"$wine_run" "$program/bin/tabelky-export.exe" --frame zakaz --picture kurarna.svg --text "Zákaz kouření" \
  --width 300 "$out/jmenem.png" >/dev/null
cmp -s "$out/znacka.png" "$out/jmenem.png" || fail "the installed tool does not find a pictogram by its bare name"
for f in vzor znacka; do
  [ "$(identify -format '%m %w' "$out/$f.png")" = "PNG 300" ] || fail "the installed tool wrote no $f.png"
done

"$wine_run" "$program/Odinstalovat.exe" /S
/usr/lib/wine/wineserver -w
[ ! -e "$program" ] || fail "the uninstaller left: $(cd "$program" && find . | head)"
[ ! -e "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Tabelky.lnk" ] || fail "the Start-menu entry stayed"
[ -z "$(reg_value 'HKLM\Software\Classes\.tabelka')" ] || fail ".tabelka stayed registered"
[ -z "$(reg_value 'HKLM\Software\Classes\Tabelky.Tabelka\shell\open\command')" ] || fail "the file type stayed"
[ -e "$own_picture" ] && [ -e "$own_settings" ] || fail "the uninstaller removed the user's own files"
rm -f "$own_picture" "$own_settings"
echo "installer_test: installed, exported three signs (one by a pictogram's bare name), uninstalled cleanly; the user's files stayed"
