#!/usr/bin/env bash
# Checks the house rules of the source tree:
#  1. Includes point down: a file includes only files of its own layer or of the layers below
#     (console < almanac < nav < the screens < cli < app).
#  2. The commands stand on the core alone: a file of cli/ includes only files of nav/,
#     almanac/, console/ and cli/, never one of the screens (app/ joins the two).
#  3. No two files depend on each other: the graph of includes between files (a header and its
#     source counted as one file) has no loop.
# Usage: tests/layers.sh [ROOT]   (exit status 1 with the offending includes or loop)
set -uo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2

# The layer of each folder, bottom first; the screens are one layer of several rooms.
declare -A layer=(
  [console]=1 [almanac]=2 [nav]=3
  [screen]=4 [form]=4 [result]=4 [pages]=4 [fixscreen]=4 [help]=4 [dialogs]=4 [program]=4
  [cli]=5 [app]=6
)

# The folders whose files may include only the folders listed (their own among them).
declare -A only=(
  [cli]="console almanac nav cli"
)

status=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
for folder in "${!layer[@]}"; do
  [ -d "$folder" ] || continue
  for file in "$folder"/*.h "$folder"/*.cpp "$folder"/*.inc "$folder"/*.def; do
    [ -e "$file" ] || continue
    own=${layer[$folder]}
    module=${file%.*}
    while IFS= read -r target; do
      dir=${target%%/*}
      [ -n "${layer[$dir]+x}" ] || continue
      if (( ${layer[$dir]} > own )); then
        echo "layers: $file includes $target, a layer above its own"
        status=1
      elif [ -n "${only[$folder]+x}" ] && [[ " ${only[$folder]} " != *" $dir "* ]]; then
        echo "layers: $file includes $target; $folder/ includes only ${only[$folder]// /\/, }/"
        status=1
      fi
      [ "${target%.*}" != "$module" ] && echo "$module ${target%.*}" >> "$edges"
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done
done
# Every file also stands alone, so that one without includes is a node of the graph.
if ! loop=$(sort -u "$edges" | tsort 2>&1 >/dev/null) || [ -n "$loop" ]; then
  echo "layers: files that depend on each other in a loop:"
  echo "$loop" | sed 's/^tsort: /  /'
  status=1
fi
[ $status -eq 0 ] && echo "layers: every include points down, cli/ stands on the core alone and no files depend on each other"
exit $status
