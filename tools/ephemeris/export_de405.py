#!/usr/bin/python3
"""Export the JPL DE405 records that the 2028 almanac tables need into a small text file.

Run once by a developer (needs Debian's python3-casacore and casacore-data-jpl-de405):

    /usr/bin/python3 tools/ephemeris/export_de405.py > tools/ephemeris/de405_2028.txt
    /usr/bin/python3 tools/ephemeris/export_de405.py --first-half > tools/ephemeris/de405_2028_h1.txt

The second file holds the records from 2027 December 6, for January to June; the generator,
the validation and the daily Venus and Mars table read both.

Each record covers 32 days of TDB; a line holds the record's starting MJD (TDB) followed by
its 1018 Chebyshev coefficients in the JPL order (Mercury first, librations last, two
padding values), written with 17 significant digits so that the values come back exactly.
The records from 2027 December 6 to 2029 February 25 cover the bodies' fitted spans, their
margins and the light time of the farthest planet.
"""
import sys

import casacore.tables as tables

TABLE = "/usr/share/casacore/data/ephemerides/DE405"
FIRST_MJD, LAST_MJD = 61936.0, 62160.0  # 2028-06-14 .. 2029-01-24 (record starts)


def main() -> None:
    first, last = (FIRST_MJD, LAST_MJD) if "--first-half" not in sys.argv else (61744.0, 61904.0)
    table = tables.table(TABLE, ack=False)
    mjd = table.getcol("MJD")
    print("# JPL DE405 (public domain), records exported from Debian casacore-data-jpl-de405")
    print("# format: start MJD (TDB), 32-day record, then 1018 coefficients (km, km/day units)")
    for row, start in enumerate(mjd):
        if first <= start <= last:
            values = table.getcell("x", row)
            print(repr(float(start)) + " " + " ".join(repr(float(v)) for v in values))


if __name__ == "__main__":
    sys.exit(main())
