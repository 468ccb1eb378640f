#!/usr/bin/env bash
# Proves that the command-line commands of celnav give the same output, byte for byte, in
# an older commit and in the working tree: standard output, standard error and the exit
# status of every run are compared with cmp.
#
# Usage: tools/compare_outputs.sh BASE
#   BASE is the commit to compare with, usually where the branch started
#   (git merge-base HEAD main); there is no default.
#
#  1. BASE is exported with git archive into /tmp/celnav-compare/<hash>/ (kept there
#     and reused by later runs), and the target celnav is built in Release in build-compare/
#     of that tree and of the working tree (the developers' build/ is left alone).
#  2. tools/compare/make_sights.py makes the inputs in a run directory under
#     /tmp/celnav-compare/: a sight book of 110 000 sights over 2028 (every body and limb,
#     time kind, horizon, shore-line unit, method, both hemispheres, the ends of months and
#     of the year, refused and malformed rows among them), the same rows under a
#     spreadsheet's habits, an artificial-horizon book, a book in local times, a sight
#     log, books the commands refuse, 3000 fix books of 2 to 8 sights from known tracks
#     (their altitudes set by two reductions of drafts with the OLD binary at the true
#     positions), and the command lines of plan, almanac, fix and the program's own options.
#  3. Every input goes through both binaries, with each output form and option of reduce
#     (CSV, --json, --format nav, non-standard air, a file and standard input), fix (CSV,
#     --json, --sigma, the air, standard input), plan (text, --json, --zone, --at) and almanac
#     (one instant, --csv, --list), noon (the large book with and without its course and
#     speed columns, and the noon books of tests/noon_cases.inc and noon_moving_cases.inc,
#     CSV and --json), and the faults of each.
#
# One line per comparison; a difference adds the command line it is in and the first
# differing lines. Exit status 0: all identical; 1: some output differs; 2: no BASE, a build or the
# set-up failed. The run directory is removed when all is identical (KEEP=1 keeps it).
# Environment: SEED (2028), SIGHTS (110000), BOOKS (3000), JOBS (build jobs, all cores).
# On 2 cores the first run takes about 2 minutes (the two builds), later ones about 1.
set -uo pipefail

cd "$(dirname "$0")/.." || exit 2
tree=$(pwd)
if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: tools/compare_outputs.sh BASE   (BASE: the commit to compare with, e.g. \$(git merge-base HEAD main))" >&2
  exit 2
fi
old=$1
seed=${SEED:-2028}
sights=${SIGHTS:-110000}
books=${BOOKS:-3000}
jobs=${JOBS:-$(nproc)}
base=/tmp/celnav-compare
started=$SECONDS

hash=$(git rev-parse --verify --quiet "$old^{commit}") || { echo "compare: no commit '$old'" >&2; exit 2; }
mkdir -p "$base" || exit 2
run=$(mktemp -d "$base/run.XXXXXX") || exit 2
data=$run/data out=$run/out
mkdir -p "$data" "$out"

# ---- the two binaries --------------------------------------------------------------------

oldtree=$base/$hash
if [ ! -f "$oldtree/.exported" ]; then
  rm -rf "$oldtree.part" && mkdir -p "$oldtree.part" || exit 2
  git archive "$hash" | tar -x -C "$oldtree.part" || { echo "compare: cannot export $hash" >&2; exit 2; }
  touch "$oldtree.part/.exported"
  rm -rf "$oldtree" && mv "$oldtree.part" "$oldtree" || exit 2
fi

build() {  # DIR NAME: builds celnav in DIR/build-compare, the log in the run directory
  local log=$run/build-$2.log
  if ! (cd "$1" && cmake -S . -B build-compare -DCMAKE_BUILD_TYPE=Release &&
        cmake --build build-compare --target celnav -j "$jobs") >"$log" 2>&1; then
    echo "compare: the build of the $2 tree ($1) failed; its first errors (all in $log):" >&2
    grep -m 10 -e 'error' "$log" >&2 || tail -n 20 "$log" >&2
    exit 2
  fi
}
echo "old: $old = $hash, exported in $oldtree"
echo "new: the working tree $tree"
build "$oldtree" old
build "$tree" new
oldbin=$oldtree/build-compare/celnav newbin=$tree/build-compare/celnav
echo "built both in $((SECONDS - started)) s"

# ---- the inputs ---------------------------------------------------------------------------

make=$tree/tools/compare/make_sights.py
python3 "$make" data "$data" --seed "$seed" --sights "$sights" --books "$books" || exit 2
"$oldbin" reduce "$data/fix_drafts.csv" >"$data/fix_drafts_reduced.csv" 2>/dev/null
python3 "$make" choose "$data" "$data/fix_drafts_reduced.csv" || exit 2
"$oldbin" reduce "$data/fix_chosen.csv" >"$data/fix_chosen_reduced.csv" 2>/dev/null
python3 "$make" books "$data" "$data/fix_chosen_reduced.csv" || exit 2
echo "inputs made in $run in $((SECONDS - started)) s"
echo

# ---- comparing ----------------------------------------------------------------------------

differ=0 count=0 same=0

# Lines of a file; sight rows of a book (not the header, blank lines or comments).
lines() { wc -l <"$1" | tr -d ' '; }
book_rows() { awk 'FNR > 1 && !/^[[:space:],]*(#|$)/' "$@" | wc -l | tr -d ' '; }

# Prints the first differing lines of two outputs, and the command line of a case list the
# first difference lies in.
show_difference() {  # OLD NEW WHAT
  local at
  at=$(cmp "$1" "$2" 2>&1 | sed -n 's/.*line \([0-9]*\).*/\1/p')
  echo "    $3 differs (cmp: $(cmp "$1" "$2" 2>&1 | head -n 1))"
  if [ -n "$at" ] && grep -q '^### ' "$1"; then
    echo "    in: celnav $(head -n "$at" "$1" | grep '^### ' | tail -n 1 | cut -c5-)"
  fi
  diff "$1" "$2" | head -n 20 | sed 's/^/    | /'
}

# Compares the three outputs of a comparison and prints its line.
judge() {  # N LABEL SUMMARY
  local n=$1 f=$out/$1 bad=0
  cmp -s "$f.old.out" "$f.new.out" || bad=1
  cmp -s "$f.old.err" "$f.new.err" || bad=1
  cmp -s "$f.old.rc" "$f.new.rc" || bad=1
  if [ "$bad" = 0 ]; then
    same=$((same + 1))
    printf '  identical  %-44s %s\n' "$2" "$3"
    rm -f "$f".*
  else
    differ=$((differ + 1))
    printf '  DIFFERENT  %-44s %s\n' "$2" "$3"
    cmp -s "$f.old.out" "$f.new.out" || show_difference "$f.old.out" "$f.new.out" "standard output"
    cmp -s "$f.old.err" "$f.new.err" || show_difference "$f.old.err" "$f.new.err" "standard error"
    cmp -s "$f.old.rc" "$f.new.rc" || echo "    exit status: old $(cat "$f.old.rc"), new $(cat "$f.new.rc")"
  fi
}

# One command over one input through both binaries at once.
single() {  # LABEL STDIN ROWS-IN ARGS...
  local label=$1 input=$2 rows=$3 side bin
  shift 3
  count=$((count + 1))
  for side in old new; do
    [ "$side" = old ] && bin=$oldbin || bin=$newbin
    (cd "$data" && "$bin" "$@" <"$input" >"$out/$count.$side.out" 2>"$out/$count.$side.err"
     echo $? >"$out/$count.$side.rc") &
  done
  wait
  judge "$count" "$label" "$rows in, $(lines "$out/$count.old.out") lines out, $(lines "$out/$count.old.err") on stderr, status $(cat "$out/$count.old.rc")"
}

# The command lines of a case list (shell words after "celnav", a word <FILE feeds FILE to
# standard input), each output between marker lines that name the command and its status.
run_cases() {  # BIN LIST
  local bin=$1 line
  exec 5<"$2"
  while IFS= read -r line <&5; do
    printf '### %s\n' "$line"
    printf '### %s\n' "$line" >&2
    eval "\"\$bin\" $line" </dev/null
    printf '### status %d\n' $?
  done
  exec 5<&-
}

cases() {  # LABEL LIST
  local label=$1 list=$2 side bin
  count=$((count + 1))
  for side in old new; do
    [ "$side" = old ] && bin=$oldbin || bin=$newbin
    (cd "$data" && run_cases "$bin" "$list" >"$out/$count.$side.out" 2>"$out/$count.$side.err"
     echo 0 >"$out/$count.$side.rc") &
  done
  wait
  local statuses
  statuses=$(grep '^### status ' "$out/$count.old.out" | cut -d' ' -f3 | sort | uniq -c |
             awk '{printf "%s%s x%s", (NR > 1 ? ", " : ""), $2, $1}')
  judge "$count" "$label" "$(lines "$list") command lines, $(($(lines "$out/$count.old.out") - 2 * $(lines "$list"))) lines out, status $statuses"
}

s=$data/sights.csv
n=$(book_rows "$s")
echo "celnav reduce (sights.csv: $n sights; the other books below)"
single "reduce FILE (CSV)" /dev/null "$n sights" reduce "$s"
single "reduce --json FILE" /dev/null "$n sights" reduce --json "$s"
single "reduce --format nav FILE" /dev/null "$n sights" reduce --format nav "$s"
single "reduce --format nav --json FILE" /dev/null "$n sights" reduce --format nav --json "$s"
single "reduce --format decimal -T -5 -P 1025 FILE" /dev/null "$n sights" \
  reduce --format decimal --temperature -5 --pressure 1025 "$s"
single "reduce --json --temperature 35 FILE" /dev/null "$n sights" reduce --json --temperature 35 "$s"
single "reduce --format nav --pressure 970 FILE" /dev/null "$n sights" reduce --format nav --pressure 970 "$s"
single "reduce < FILE (standard input)" "$s" "$n sights" reduce
single "reduce --json - < FILE" "$s" "$n sights" reduce --json -
for book in variants artificial local_times sight_log fix_drafts; do
  f=$data/$book.csv
  n=$(book_rows "$f")
  single "reduce $book.csv" /dev/null "$n sights" reduce "$f"
  case $book in
    variants) single "reduce --json --format nav $book.csv" /dev/null "$n sights" reduce --json --format nav "$f" ;;
    sight_log) single "reduce -T 0 -P 1000 --json $book.csv" /dev/null "$n sights" \
                 reduce --temperature 0 --pressure 1000 --json "$f" ;;
    local_times) single "reduce --format nav < $book.csv" "$f" "$n sights" reduce --format nav ;;
  esac
done
cases "reduce: faults of options, files, headers" "$data/cases_reduce.txt"
echo
echo "celnav fix ($(ls "$data/books" | wc -l | tr -d ' ') books, $(book_rows "$data"/books/*.csv) sight rows; a fix per book)"
cases "fix BOOK (CSV, --json, --sigma, air, stdin)" "$data/cases_fix.txt"
echo
echo "celnav plan"
cases "plan LAT LON DATE [--zone] [--at] [--json]" "$data/cases_plan.txt"
echo
echo "celnav almanac"
cases "almanac BODY DATE TIME, --list" "$data/cases_almanac.txt"
cases "almanac --csv BODY FROM TO STEP" "$data/cases_almanac_csv.txt"
echo
echo "celnav noon"
# The large book as it is (it has course and speed columns), and without those columns; the
# noon curves and meridian sights of the tests, one book per case: the still ships' as they
# are, the moving ships' with their course and speed, and with neither and one DR on every row.
python3 - "$tree" "$data" <<'PY' || exit 2
import csv, os, re, sys
tree, data = sys.argv[1], sys.argv[2]
with open(os.path.join(data, "sights.csv"), newline="", encoding="utf-8") as f:
    rows = list(csv.reader(f))
keep = [i for i, name in enumerate(rows[0]) if name not in ("course", "speed")]
with open(os.path.join(data, "sights_still.csv"), "w", newline="", encoding="utf-8") as f:
    w = csv.writer(f, lineterminator="\n")
    for row in rows:
        w.writerow([row[i] for i in keep if i < len(row)])
folder = os.path.join(data, "noon")
os.makedirs(folder, exist_ok=True)
lines = []
def book(name, header, rows):
    path = os.path.join(folder, name + ".csv")
    with open(path, "w", encoding="utf-8") as f:
        f.write(header + "\n" + "".join(r + "\n" for r in rows))
    lines.append("noon noon/%s.csv" % name)
    lines.append("noon --json noon/%s.csv" % name)
def cases(inc):
    text = open(os.path.join(tree, "tests", inc), encoding="utf-8").read()
    for m in re.finditer(r'^\{"([^"]+)",(.*?)\},$', text, re.M | re.S):
        yield m.group(1), re.findall(r'"([^"]*)\\n"', m.group(2))
for name, rows in cases("noon_cases.inc"):
    book("still_" + name, "id,body,ut,lat,lon,he,hs,ic", rows)
for name, rows in cases("noon_moving_cases.inc"):
    book("run_" + name, "id,body,ut,lat,lon,he,hs,ic,course,speed", rows)
    dr = rows[0].split(",")[3:5]
    book("one_dr_" + name, "id,body,ut,lat,lon,he,hs,ic",
         [",".join(r.split(",")[:3] + dr + r.split(",")[5:8]) for r in rows])
with open(os.path.join(data, "cases_noon.txt"), "w") as f:
    f.write("".join(l + "\n" for l in lines))
PY
n=$(book_rows "$s")
single "noon FILE (course and speed columns)" /dev/null "$n sights" noon "$s"
single "noon FILE (without course and speed)" /dev/null "$n sights" noon "$data/sights_still.csv"
single "noon --json FILE (without course and speed)" /dev/null "$n sights" noon --json "$data/sights_still.csv"
single "noon fix_drafts.csv" /dev/null "$(book_rows "$data/fix_drafts.csv") sights" noon "$data/fix_drafts.csv"
cases "noon of the tests' books (still, under way, one DR)" "$data/cases_noon.txt"
echo
echo "celnav's own options"
cases "--help, --version, refusals without a terminal" "$data/cases_misc.txt"

echo
echo "$count comparisons: $same identical, $differ different, in $((SECONDS - started)) s"
if [ "$differ" -gt 0 ]; then
  echo "outputs and inputs kept in $run"
  exit 1
fi
if [ "${KEEP:-0}" = 1 ]; then echo "inputs kept in $run"; else rm -rf "$run"; fi
exit 0
