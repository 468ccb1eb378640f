#!/usr/bin/env bash
# Draws the pictures of the README (a plotting sheet of a fix, the star finder of a day) with
# the celnav of a build, and renders each to PNG with headless Chromium, so that anyone can
# look at them without a vector viewer.
# Usage: tools/render_pictures.sh [BUILD_DIR] [OUT_DIR]   (defaults: build, docs)
# Needs: a built celnav and Debian's chromium (a developer tool; CI does not run this).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$root/docs}
celnav=$build/celnav
[ -x "$celnav" ] || { echo "render_pictures: no celnav in $build (build it first)" >&2; exit 2; }
browser=$(command -v chromium || command -v chromium-browser || true)
[ -n "$browser" ] || { echo "render_pictures: chromium is not installed" >&2; exit 2; }
mkdir -p "$out"

# The pictures: each sight book of docs/ gives a plotting sheet; the plan a star finder.
"$celnav" fix "$root/docs/fix_four_stars.csv" --svg "$out/fix_four_stars.svg" > /dev/null
"$celnav" fix "$root/docs/fix_outlier.csv" --svg "$out/fix_outlier.svg" > /dev/null 2>&1
"$celnav" fix "$root/docs/fix_runs.csv" --svg "$out/fix_runs.svg" > /dev/null 2>&1
"$celnav" plan 45 -10 2028-10-15 --svg "$out/star_finder.svg" > /dev/null

# Renders one SVG at its own size (its view box, one pixel a user unit) to a PNG beside it.
render() {
  local svg=$1 png=${1%.svg}.png size
  size=$(sed -n 's/.*viewBox="0 0 \([0-9.]*\) \([0-9.]*\)".*/\1,\2/p' "$svg" | head -n 1)
  local width=${size%,*} height=${size#*,}
  width=${width%.*}; height=${height%.*}
  # The page holds the picture at its view box's size, with no margin.
  local page
  page=$(mktemp --suffix=.html)
  printf '<!DOCTYPE html><html><body style="margin:0"><img src="file://%s" width="%s" height="%s"></body></html>' \
    "$svg" "$width" "$height" > "$page"
  "$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars --allow-file-access-from-files \
    --screenshot="$png" --window-size="$width,$height" "file://$page" > /dev/null 2>&1
  rm -f "$page"
  echo "render_pictures: $png"
}
for svg in "$out"/fix_four_stars.svg "$out"/fix_outlier.svg "$out"/fix_runs.svg "$out"/star_finder.svg; do
  [ -e "$svg" ] && render "$svg"
done

# One opening of the almanac pages (its left and right page), from the PDF with Debian's
# pdftoppm (poppler-utils).
if command -v pdftoppm > /dev/null; then
  pages=$(mktemp -d)
  "$celnav" almanac --pages 2028-09-14 2028-09-16 --pdf "$pages/pages.pdf"
  pdftoppm -png -r 110 -f 1 -l 2 "$pages/pages.pdf" "$pages/page"
  mv "$pages/page-01.png" "$out/almanac_pages_left.png"
  mv "$pages/page-02.png" "$out/almanac_pages_right.png"
  rm -rf "$pages"
  echo "render_pictures: $out/almanac_pages_left.png $out/almanac_pages_right.png"
fi
