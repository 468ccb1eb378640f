#!/usr/bin/python3
"""Sight books of celnav identify, for its time on real sights and on random rows.

    /usr/bin/python3 tools/measure/make_identify_books.py DATA OUT_DIR [SEED]

DATA is the data folder of a run of tools/compare_outputs.sh kept with KEEP=1.  Three books
go to OUT_DIR:

  real.csv      the sights of fix_chosen.csv but the Sun's, 80 times each (about 100 000
                rows), the DR up to 30 miles off and the bearing within 4 degrees of the
                true azimuth (the book of tools/compare/identify_ranking.py, seed 1): nearly
                every row has its body within the window.
  random.csv    every row of sights.csv (110 000 sights over 2028 of every kind, and the
                faulty rows among them), without the body and the method, with a bearing
                drawn at random: most rows fit no body and give the nearest three; one row
                in eight has a tolerance of azimuth and one in ten of altitude of its own.
  random1k.csv  the first 1000 rows of random.csv: spread over the year, so that nearly
                every row comes on a day of its own, and the start-up and the places of each
                new day count.

The books are inputs, not truths: time both builds of celnav identify on them side by side
and cmp their outputs.
"""
from __future__ import annotations

import csv
import pathlib
import random
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "compare"))
import identify_ranking  # noqa: E402


def random_book(data: pathlib.Path, out: pathlib.Path, seed: int) -> int:
    """Writes random.csv and random1k.csv; returns the rows written."""
    r = random.Random(seed)
    rows = 0
    with open(data / "sights.csv", newline="") as f, open(out / "random.csv", "w", newline="") as o, \
            open(out / "random1k.csv", "w", newline="") as small:
        reader = csv.reader(f)
        header = next(reader)
        keep = [i for i, name in enumerate(header) if name not in ("body", "method")]
        line = ",".join(header[i] for i in keep) + ",zn,zn_tolerance,alt_tolerance\n"
        o.write(line)
        small.write(line)
        for row in reader:
            fields = [row[i] if i < len(row) else "" for i in keep]
            zn_tolerance = f"{r.uniform(0.5, 20):.1f}" if r.random() < 0.125 else ""
            alt_tolerance = f"{r.uniform(0.5, 10):.1f}" if r.random() < 0.1 else ""
            text = ",".join(_quoted(v) for v in fields) + f",{r.uniform(0, 360):.3f},{zn_tolerance},{alt_tolerance}\n"
            o.write(text)
            if rows < 1000:
                small.write(text)
            rows += 1
    return rows


def _quoted(value: str) -> str:
    return '"' + value.replace('"', '""') + '"' if any(c in value for c in ',"\n') else value


def main() -> int:
    if len(sys.argv) not in (3, 4):
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    data, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    seed = int(sys.argv[3]) if len(sys.argv) == 4 else 2028
    out.mkdir(parents=True, exist_ok=True)
    identify_ranking.make_book(data, out / "real.csv", 30.0, 80, 1)
    rows = random_book(data, out, seed)
    print(f"{out}/real.csv, {out}/random.csv ({rows} rows), {out}/random1k.csv")
    return 0


if __name__ == "__main__":
    sys.exit(main())
