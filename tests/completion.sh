#!/usr/bin/env bash
# Checks the bash completion of celnav as the shell calls it: COMP_WORDS and COMP_CWORD set,
# the function run, COMPREPLY read.
# Usage: tests/completion.sh COMPLETION_FILE CELNAV
set -uo pipefail
completion=$1
bindir=$(cd "$(dirname "$2")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
PATH=$bindir:$PATH
# shellcheck source=/dev/null
source "$completion"

# Prints the completions of the command line given as words, the last being completed,
# sorted, one a line.
completions() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(( $# - 1 ))
  COMPREPLY=()
  _celnav
  [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | sort
}

status=0
# expect WANT WORDS...: the completions of WORDS are exactly WANT (lines joined by spaces).
expect() {
  local want=$1
  shift
  local got
  got=$(completions "$@" | tr '\n' ' ')
  got=${got% }
  if [ "$got" != "$want" ]; then
    printf 'completing [%s]\n  want: %s\n  got:  %s\n' "$*" "$want" "$got"
    status=1
  fi
}
# expect_some WANT... -- WORDS...: the completions of WORDS include each WANT.
expect_some() {
  local wants=()
  while [ "$1" != "--" ]; do wants+=("$1"); shift; done
  shift
  local got
  got=$(completions "$@")
  for want in "${wants[@]}"; do
    grep -qxF -- "$want" <<< "$got" || { printf 'completing [%s]: no %s in\n%s\n' "$*" "$want" "$got"; status=1; }
  done
}

touch "$scratch/evening.csv" "$scratch/evening.svg"
mkdir "$scratch/logs"

# Commands and the calculator's options, then each command's own.
expect_some reduce fix plan noon identify lunar almanac --help --version --no-intro -- celnav ""
expect_some compass sextant -- celnav ""
expect "--json" celnav compass --j
expect "--pressure" celnav sextant --p
expect "$scratch/evening.csv $scratch/evening.svg" celnav sextant "$scratch/ev"
expect "--json" celnav reduce --j
expect "--sigma --svg" celnav fix --s
expect "--dr-error" celnav identify --d
expect "--json" celnav lunar --j
expect "$scratch/evening.csv $scratch/evening.svg" celnav lunar "$scratch/ev"
expect "--gpx" celnav lunar --g
expect "--kml" celnav lunar --k
expect "" celnav noon --d
expect "--keep-all --kml" celnav fix --k
expect "--gpx" celnav noon --g
expect "--nmea" celnav identify --n
expect "--nmea" celnav reduce --n
expect "--zone" celnav plan 45 -60 2028-10-15 --z
expect "--no-intro" celnav --n
expect "--pressure --print-command --print-to" celnav --ascii --pr
expect "" celnav --ascii re
expect "decimal nav" celnav reduce --format ""
# An option's number is not completed; a file name is, for a sight book and for the files
# that options write.
expect "" celnav fix --sigma ""
expect "" celnav identify --dr-error ""
expect "$scratch/evening.csv $scratch/evening.svg" celnav reduce "$scratch/ev"
expect "$scratch/evening.csv $scratch/evening.svg" celnav --print-to "$scratch/ev"
expect "$scratch/logs" celnav --sight-log "$scratch/lo"
expect "$scratch/evening.csv $scratch/evening.svg" celnav plan 45 -60 2028-10-15 --svg "$scratch/e"
expect "$scratch/evening.csv $scratch/evening.svg" celnav fix --nmea "$scratch/e"
expect "$scratch/evening.csv $scratch/evening.svg" celnav noon --gpx "$scratch/e"
expect "$scratch/evening.csv $scratch/evening.svg" celnav fix --kml "$scratch/e"
expect "$scratch/evening.csv $scratch/evening.svg" celnav lunar --kml "$scratch/e"
# Body names from the program, in any case, quoted where they hold a space.
expect "VEGA VENUS" celnav almanac ve
expect "RIGEL RIGIL\\ KENTAURUS" celnav almanac --csv RI
expect "SUN\\ UL" celnav almanac 'sun\ u'
expect "--csv --list --pages" celnav almanac --
expect "--paper --pdf" celnav almanac --pages 2028-06-20 2028-06-22 --p
expect "a4 letter" celnav almanac --pages 2028-06-20 2028-06-22 --paper ""
expect "$scratch/evening.csv $scratch/evening.svg" celnav almanac --pages 2028-06-20 2028-06-22 --pdf "$scratch/e"
expect "" celnav almanac VEGA 2028
# The names are read from the program at completion time, not from a list of the script's.
mkdir "$scratch/bin"
printf '#!/bin/sh\necho "NEW STAR        NEW"\n' > "$scratch/bin/celnav"
chmod +x "$scratch/bin/celnav"
expect "NEW\\ STAR" "$scratch/bin/celnav" almanac n
exit $status
