#!/usr/bin/env bash
# The Windows tool's signs against the Linux tool's, for a table of signs:
#   compare_signs.sh LINUX_TOOL WINE_RUN WINDOWS_TOOL WORK_FOLDER
# Signs without text must equal to the pixel; with text, where each system's font rasteriser
# draws the glyphs, the mean difference of the channels (ImageMagick's MAE, 0 to 1) must stay
# under TABELKY_TEXT_MAE_LIMIT (0.02 unless given). Prints every sign's figure.
set -euo pipefail
linux_tool=$1 wine_run=$2 windows_tool=$3 work=$4
pictures=$(cd "$(dirname "$0")/../.." && pwd)/tabelky
limit=${TABELKY_TEXT_MAE_LIMIT:-0.02}
rm -rf "$work"
mkdir -p "$work/linux" "$work/windows"

# name | the sign's text (none: no text is drawn) | the tool's other options
signs=(
  "zakaz-bez-textu||--frame zakaz --picture $pictures/kurarna.svg --width 500 --height 705"
  "vystraha-zluta||--frame vystraha --background zluta --picture $pictures/elektrina.svg --width 400"
  "prikaz-otoceny||--frame prikaz --picture $pictures/jed.svg --turn 90 --mirror-x --negative --width 300 --format bmp"
  "maska-gif||--background modra --picture $pictures/informace.svg --mask #FFFF00 --width 250 --format gif"
  "vystraha-text|Pozor!\nVysoké napětí|--frame vystraha --picture $pictures/elektrina.svg --width 500"
  "zakaz-text|Zákaz kouření|--frame zakaz --standard --capitals --picture $pictures/kurarna.svg --width 600"
  "text-velky|Úniková cesta|--background zelena --text-size 30 --fit --width 800 --format jpg"
)

failed=0
printf '%-18s %s\n' sign difference
for row in "${signs[@]}"; do
  IFS='|' read -r name text options <<<"$row"
  read -r -a args <<<"$options"
  [ -n "$text" ] && args+=(--text "$text")
  ext=png
  for i in "${!args[@]}"; do [ "${args[i]}" = --format ] && ext=${args[i + 1]}; done
  "$linux_tool" "${args[@]}" "$work/linux/$name.$ext" >/dev/null
  "$wine_run" "$windows_tool" "${args[@]}" "$work/windows/$name.$ext" >/dev/null
  if [ -z "$text" ]; then
    diff=$(compare -metric AE "$work/linux/$name.$ext" "$work/windows/$name.$ext" null: 2>&1 || true)
    printf '%-18s %s pixels differ\n' "$name" "$diff"
    [ "$diff" = 0 ] || failed=1
  else
    mae=$(compare -metric MAE "$work/linux/$name.$ext" "$work/windows/$name.$ext" null: 2>&1 || true)
    # "123.4 (0.00188)": the figure in brackets is the mean difference from 0 to 1.
    mean=$(sed -n 's/.*(\(.*\)).*/\1/p' <<<"$mae")
    printf '%-18s mean %s of 1 (text drawn)\n' "$name" "$mean"
    awk -v m="$mean" -v l="$limit" 'BEGIN { exit !(m != "" && m + 0 <= l + 0) }' || failed=1
  fi
done
[ "$failed" -eq 0 ] || echo "compare_signs: the Windows tool's signs differ from the Linux tool's" >&2
exit $failed
