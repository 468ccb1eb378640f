#!/usr/bin/env bash
# Checks the manual page against the program:
#   tests/manual.sh format PAGE          the page formats with groff without a warning
#                                        (status 77, skipped, when groff is missing)
#   tests/manual.sh drift PAGE CELNAV    every command and option that celnav --help names
#                                        is in the page, and every option of the page is in
#                                        --help
set -uo pipefail

mode=$1 page=$2
case $mode in
  format)
    command -v groff >/dev/null || { echo "groff is not installed"; exit 77; }
    warnings=$(groff -man -ww -z "$page" 2>&1) || { echo "$warnings"; exit 1; }
    [ -z "$warnings" ] || { echo "$warnings"; exit 1; }
    ;;
  drift)
    help=$("$3" --help) || { echo "celnav --help failed"; exit 1; }
    # The page's text with roff's escaped hyphens as plain ones.
    text=$(sed 's/\\-/-/g' "$page")
    status=0
    options_of() { grep -o -- '--[a-z][a-z-]*' | sort -u; }
    for option in $(options_of <<< "$help"); do
      grep -q -- "$option\b" <<< "$text" || { echo "--help names $option, the page does not"; status=1; }
    done
    while read -r command; do
      grep -q "^\.SS $command\$" <<< "$text" || { echo "--help names celnav $command, the page has no section for it"; status=1; }
    done < <(grep -o 'celnav [a-z]\+' <<< "$help" | cut -d' ' -f2 | sort -u)
    for option in $(options_of <<< "$text"); do
      grep -q -- "$option\b" <<< "$help" && continue
      echo "the page names $option, --help does not"
      status=1
    done
    exit $status
    ;;
  *) echo "usage: tests/manual.sh format PAGE | drift PAGE CELNAV"; exit 2 ;;
esac
