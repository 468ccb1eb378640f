#!/usr/bin/env bash
# Runs celnav on every command line of tests/options/cases.txt (the program's own options and
# those of each command: good, bad and missing values, unknown and repeated options, the -
# and -- forms, files) and compares what each gave with tests/options/expected.txt: its
# standard output, standard error, exit status and the files it wrote, byte for byte.
# Usage: tests/options.sh CELNAV [--record]
#   --record writes expected.txt from CELNAV instead (to be reviewed with git diff).
set -uo pipefail
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")/options" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
work=$scratch/work
got=$scratch/got.txt
: >"$got"

# The record of one line: the line, the status, both outputs and each file written (by its
# size and checksum), each output closed by a line of its own so that a missing final newline
# shows.
while IFS= read -r line; do
  case $line in '' | '#'*) continue ;; esac
  rm -rf "$work" && mkdir "$work" && cp "$here"/*.csv "$work"/
  (cd "$work" && eval "\"\$bin\" $line" </dev/null >"$scratch/out" 2>"$scratch/err")
  status=$?
  {
    printf '=== %s\nstatus %d\n--- stdout\n' "$line" "$status"
    cat "$scratch/out"
    printf '\n--- stderr\n'
    cat "$scratch/err"
    printf '\n'
    (cd "$work" && find . -type f ! -name book.csv ! -name bearings.csv ! -name noon.csv \
      ! -name compass.csv ! -name sextant.csv | sort |
      while IFS= read -r f; do printf -- '--- file %s %s\n' "$f" "$(sha256sum <"$f" | cut -c1-16)"; done)
  } >>"$got"
done <"$here/cases.txt"

if [ "${2:-}" = --record ]; then
  cp "$got" "$here/expected.txt"
  echo "recorded $(grep -c '^=== ' "$got") command lines in $here/expected.txt"
  exit 0
fi
if cmp -s "$got" "$here/expected.txt"; then
  echo "all $(grep -c '^=== ' "$got") command lines as recorded"
  exit 0
fi
echo "some command lines differ from tests/options/expected.txt:"
diff -u "$here/expected.txt" "$got" | head -n 80
exit 1
