#!/usr/bin/env python3
"""Inputs for tools/compare_outputs.sh: sight books, fix books and command lines.

Everything is drawn from one seeded generator, so the same seed gives the same files byte
for byte. Standard library only.

    make_sights.py data DIR [--seed N] [--sights N] [--books N]
        DIR/sights.csv           the large sight book (every body, time kind, horizon,
                                 method, both hemispheres, the ends of months and of the
                                 year, refused and malformed rows among them)
        DIR/variants.csv         the same kinds of rows behind a byte-order mark, CRLF line
                                 ends, a shuffled mixed-case header, quoted fields, comments
        DIR/artificial.csv       a header with ah and no he
        DIR/local_times.csv      a header with date, time, kind and wc and no ut
        DIR/sight_log.csv        rows as the form's sight log writes them
        DIR/bad/*.csv            books whose header or content the command refuses
        DIR/fix_drafts.csv       candidate sights from known true positions, to be reduced
        DIR/fix_plan.json        the true tracks the drafts were made from
        DIR/cases_*.txt          one command line per line (shell words, after "celnav")

    make_sights.py choose DIR REDUCED_DRAFTS.csv
        DIR/fix_chosen.csv       a draft per sight of each track (its body 12 to 78 degrees
                                 high, no body twice), hs moved by the Hc - Ho of the draft

    make_sights.py books DIR REDUCED_CHOSEN.csv
        DIR/books/*.csv          fix books of 2 to 8 sights, hs moved once more by Hc - Ho
                                 (so Ho is the altitude at the true position to 0.01'), with
                                 observation errors, outliers, DR errors, local times and
                                 course and speed added
        DIR/cases_fix.txt        the fix command lines over them and the faults of fix

The two reductions that set the altitudes are made by tools/compare_outputs.sh with the old
binary; both binaries then read the same books.
"""

import argparse
import csv
import datetime as dt
import json
import math
import os
import random
import shlex
import sys

YEAR = 2028
EPOCH = dt.datetime(YEAR, 1, 1)

# Every body the almanac carries, with spellings the body field takes for it.
BODIES = {
    "SUN LL": ["SUN", "SUN LL", "sun ll", "SUNLL", "SUN L", "Sun", "SUNL"],
    "SUN UL": ["SUN UL", "SUNUL", "sun ul", "SUN U", "SUNU"],
    "MOON LL": ["MOON", "MO", "MOO", "MOON LL", "MOONLL", "moon l", "MOONL"],
    "MOON UL": ["MOON UL", "MOONUL", "MOON U", "moonu", "moon ul"],
    "VENUS": ["VENUS", "VEN", "venu", "Venus"],
    "MARS": ["MARS", "mars"],
    "JUPITER": ["JUPITER", "JU", "JUP", "JOVE", "jov", "jupiter"],
    "SATURN": ["SATURN", "SA", "SAT", "saturn"],
}
STARS = {
    "ACHERNAR": "ACH", "ACRUX": "ACR", "ALDEBARAN": "ALD", "ALTAIR": "ALT", "ANTARES": "AN",
    "ARCTURUS": "AR", "BETELGEUSE": "BE", "CANOPUS": "CAN", "CAPELLA": "CAP", "DENEB": "DE",
    "DUBHE": "DU", "FOMALHAUT": "FO", "HAMAL": "HAMAL", "KOCHAB": "KO", "PEACOCK": "PE",
    "POLLUX": "PO", "PROCYON": "PR", "REGULUS": "RE", "RIGEL": "RIGE",
    "RIGIL KENTAURUS": "RIGI", "SIRIUS": "SI", "SPICA": "SP", "VEGA": "VEG",
}
for _name, _short in STARS.items():
    BODIES[_name] = [_name, _short, _name.lower(), _name[: max(len(_short), len(_name) - 2)]]
CANONICAL = list(BODIES)
UNKNOWN_BODIES = ["ALGOL", "HAMA", "MAR", "PLUTO", "SUN X", "MOONX", "RIG", "A", "VEGA2", "ARIES", "Z"]

TIME_KINDS = {"ZT": ["ZT", "zt", "ZONE", "S"], "DT": ["DT", "dt", "DAYLIGHT", "D"],
              "UT": ["UT", "ut", "UTC", "GMT", "UNIVERSAL", "U"]}
METHODS = ["", "DR", "dr", "DIRECT", "C", "A/P", "a/p", "AP", "ASSUMED"]
UNITS = {"nmi": ["", "nmi", "NM", "M", "nm"], "km": ["km", "KM"], "cable": ["cable", "CABLES", "CBL", "cbl"]}

BAD = {
    "body": UNKNOWN_BODIES + [""],
    "ut": ["2028-13-01T00:00:00", "2028-02-30T12:00:00", "2028-06-01 25:00:00", "2028-06-01",
           "yesterday", "2028-06-01T12:00:60", "2028-6-1T12:00:00", "2028-06-01X12:00:00"],
    "date": ["2028/06/01", "32/01/2028", "2028-02-30", "1/6/2028", "", "2028-00-10", "31/04/2028"],
    "time": ["24:00:00", "12:60", "1230", "12:30:60", "12:30:00.", "ab:cd:ef", "", "12:3", "1230600"],
    "kind": ["Z", "X", "", "zulu", "LT"],
    "wc": ["61", "-60.5", "abc", "1e1", "5s", "--5"],
    "lat": ["91", "90 00.1 N", "36.5 N", "45 60.0 N", "45.5 30 N", "45 30", "N", "abc", "+4530 N",
            "-45 30 N", "4560.0 N", "", "45 30 E", "1 2 3 N", "inf", "nan"],
    "lon": ["181", "180 00.1 E", "12.5 E", "-180.5", "17960.0 W", "", "10 20 N", "0x10"],
    "he": ["-1", "abc", "", "1e7", "2,5", "1.2.3"],
    "ah": ["maybe", "2", "-1"],
    "dist": ["0.05", "6", "abc", "0", "-1"],
    "dist_unit": ["mi", "feet", "kms"],
    "hs": ["91", "-1.5", "45 60.0", "45.5 30", "abc", "", "1 2 3", "90 00.1", ".", "+-3"],
    "ic": ["61", "-60.1", "x", "1..2", "0000000000000000000000000000001"],
    "method": ["XY", "A/B", "LOP", "A P"],
    "course": ["361", "-1", "abc"],
    "speed": ["101", "-2", "fast"],
}


class Maker:
    def __init__(self, seed):
        self.r = random.Random(seed)

    # ---- numbers and angles --------------------------------------------------------------

    def number(self, value, decimals):
        """A decimal as a navigator types it, now and then with a plus sign or blanks."""
        text = "%.*f" % (decimals, value)
        roll = self.r.random()
        if roll < 0.03 and value > 0:
            text = "+" + text
        elif roll < 0.06:
            text = " %s " % text
        elif roll < 0.08 and decimals > 0 and abs(value) < 1:
            text = text.replace("0.", ".", 1)
        return text

    def degrees_minutes(self, degrees):
        tenths = round(abs(degrees) * 600)
        return tenths // 600, (tenths % 600) / 10.0

    def position(self, degrees, latitude):
        """A latitude or longitude in one of the three spellings of the sight books."""
        plus, minus = ("N", "S") if latitude else ("E", "W")
        letter = plus if degrees >= 0 else minus
        d, m = self.degrees_minutes(degrees)
        roll = self.r.random()
        if roll < 0.30 or (d == 0 and roll < 0.55):
            return self.number(degrees, self.r.choice([1, 2, 4, 6]))
        if roll < 0.55:
            return "%d %04.1f %s" % (d, m, letter)
        if roll < 0.70 and d >= 1:
            return "%d%04.1f %s" % (d, m, letter)
        if roll < 0.80:
            return "%d\u00b0%04.1f' %s" % (d, m, letter)
        if roll < 0.90:
            return "%s %d %04.1f" % (letter, d, m)
        return "%d %.1f%s" % (d, m, letter)

    def altitude(self, degrees, exact=False):
        """Hs in decimal degrees or in degrees and minutes; exact: to 0.1' at least."""
        if self.r.random() < 0.4:
            return self.number(degrees, self.r.choice([4, 5] if exact else [1, 3, 4]))
        d, m = self.degrees_minutes(degrees)
        sign = "-" if degrees < 0 and (d or m) else ""
        if self.r.random() < 0.2:
            return "%s%d\u00b0%04.1f'" % (sign, d, m)
        return "%s%d %04.1f" % (sign, d, m)

    # ---- times ---------------------------------------------------------------------------

    def local_date(self):
        """A local date: any day of 2028, the ends of months and of the year more often,
        and now and then a day of 2027 or 2029, which the almanac refuses."""
        roll = self.r.random()
        if roll < 0.02:
            return self.r.choice([dt.date(2027, 12, 31), dt.date(2029, 1, 1), dt.date(2027, 12, 30)])
        if roll < 0.12:
            return self.r.choice([dt.date(2028, 1, 1), dt.date(2028, 12, 31)])
        if roll < 0.35:
            month = self.r.randint(1, 12)
            first = dt.date(2028, month, 1)
            last = (first + dt.timedelta(days=32)).replace(day=1) - dt.timedelta(days=1)
            return self.r.choice([first, last])
        return dt.date(2028, 1, 1) + dt.timedelta(days=self.r.randint(0, 365))

    def clock(self, near_midnight):
        if near_midnight:
            seconds = self.r.choice([self.r.randint(0, 5400), self.r.randint(86400 - 5400, 86399)])
        else:
            seconds = self.r.randint(0, 86399)
        return seconds // 3600, seconds // 60 % 60, seconds % 60

    def time_text(self, h, m, s):
        roll = self.r.random()
        if roll < 0.55:
            return "%02d:%02d:%02d" % (h, m, s)
        if roll < 0.80:
            return "%02d%02d%02d" % (h, m, s)
        if roll < 0.90:
            return "%02d:%02d" % (h, m)
        return "%02d:%02d:%02d.%s" % (h, m, s, self.r.choice(["5", "25", "97", "999", "0"]))

    def date_text(self, d):
        if self.r.random() < 0.6:
            return d.strftime("%Y-%m-%d")
        return d.strftime("%d/%m/%Y")

    def stamp(self):
        """A UT stamp anywhere in 2028, at the ends of months more often; a few in 2027 and
        2029."""
        roll = self.r.random()
        if roll < 0.02:
            base = self.r.choice([dt.datetime(2027, 12, 31, 23), dt.datetime(2029, 1, 1, 0)])
            t = base + dt.timedelta(seconds=self.r.randint(0, 3599))
        elif roll < 0.25:
            d = self.local_date()
            h, m, s = self.clock(True)
            t = dt.datetime(d.year, d.month, d.day, h, m, s)
        else:
            t = EPOCH + dt.timedelta(seconds=self.r.randint(0, 366 * 86400 - 1))
        sep = self.r.choice(["T"] * 8 + [" ", "t"])
        text = t.strftime("%Y-%m-%d") + sep + t.strftime("%H:%M:%S")
        roll = self.r.random()
        if roll < 0.08:
            text += "Z"
        elif roll < 0.12:
            text += self.r.choice([".5", ".25", ".97"])
        elif roll < 0.15:
            text = text[:16]
        return text

    # ---- one sight -----------------------------------------------------------------------

    def body_text(self):
        return self.r.choice(BODIES[self.r.choice(CANONICAL)])

    def sight_row(self, n, bad_rate):
        """One row of the large book as a dict of column texts."""
        r = self.r
        row = {"id": self.ident(n)}
        row["body"] = self.body_text()
        # Both hemispheres, the poles' neighbourhood and the date line now and then.
        lat = r.uniform(-70, 70) if r.random() < 0.9 else r.choice([r.uniform(-89.9, 89.9), 0.0, r.uniform(-1, 1)])
        lon = r.uniform(-180, 180) if r.random() < 0.92 else r.choice([179.9, -179.9, 180.0, -180.0, 0.0, r.uniform(-1, 1)])
        row["lat"] = self.position(lat, True)
        row["lon"] = self.position(lon, False)
        if r.random() < 0.4:
            row["ut"] = self.stamp()
            if r.random() < 0.05:  # ut wins over the local columns
                row["date"] = self.date_text(self.local_date())
                row["time"] = "12:00:00"
                row["kind"] = "ZT"
        else:
            d = self.local_date()
            h, m, s = self.clock(r.random() < 0.4)
            row["date"] = self.date_text(d)
            row["time"] = self.time_text(h, m, s)
            row["kind"] = r.choice(TIME_KINDS[r.choice(["ZT", "ZT", "DT", "UT"])])
            if r.random() < 0.5:
                row["wc"] = self.number(r.uniform(-60, 60), r.choice([0, 0, 1]))
        # The horizon: the sea horizon, the artificial horizon, or a shore line.
        roll = r.random()
        if roll < 0.12:
            row["ah"] = r.choice(["1", "yes", "Y", "TRUE", "AH", "y"])
            if r.random() < 0.3:
                row["he"] = self.number(r.uniform(0, 20), 1)  # left unused
        else:
            if r.random() < 0.3:
                row["ah"] = r.choice(["0", "no", "N", "FALSE", ""])
            if roll < 0.24:
                unit = r.choice(list(UNITS))
                he = r.uniform(1, 60) if r.random() < 0.7 else r.uniform(1, 4)
                if unit == "cable":
                    dist = r.uniform(1, 50)
                else:
                    dist = r.uniform(0.1, 5)
                row["he"] = self.number(he, r.choice([1, 2, 4]))
                row["dist"] = self.number(dist, r.choice([1, 2, 4]))
                row["dist_unit"] = r.choice(UNITS[unit])
            else:
                he = r.choice([r.uniform(0, 40), r.uniform(1, 5), 0.0])
                row["he"] = self.number(he, r.choice([0, 1, 2, 4]))
        hs = r.uniform(5, 85) if r.random() < 0.85 else r.uniform(-1, 90)
        row["hs"] = self.altitude(hs)
        if r.random() < 0.85:
            ic = r.uniform(-6, 6) if r.random() < 0.8 else r.uniform(-60, 60)
            row["ic"] = self.number(ic, r.choice([1, 1, 2, 4]))
        row["method"] = r.choice(METHODS)
        if r.random() < 0.05:
            row["course"] = self.number(r.uniform(0, 360), 1)
            row["speed"] = self.number(r.uniform(0, 30), 1)
        if r.random() < bad_rate:
            column = r.choice(list(BAD))
            row[column] = r.choice(BAD[column])
            if column in ("course", "speed") and r.random() < 0.5:
                row.pop("speed" if column == "course" else "course", None)
        return row

    def ident(self, n):
        roll = self.r.random()
        if roll < 0.6:
            return "s%06d" % n
        if roll < 0.8:
            return ""
        return self.r.choice(["a,b-%d" % n, 'say "hi" %d' % n, "\u00d6l\u00fc-%d" % n, " pad %d " % n,
                              "evening %d" % n, "x\ty%d" % n])


COLUMNS = ["id", "body", "ut", "date", "time", "kind", "wc", "lat", "lon", "he", "ah", "dist",
           "dist_unit", "hs", "ic", "method", "course", "speed"]


def write_book(path, header, rows, newline="\n", bom=False, header_names=None, extras=None):
    with open(path, "w", encoding="utf-8", newline="") as f:
        if bom:
            f.write("\ufeff")
        w = csv.writer(f, lineterminator=newline)
        w.writerow(header_names or header)
        for row in rows:
            if isinstance(row, str):
                f.write(row + newline)
                continue
            w.writerow([row.get(c, "") for c in header])


def sprinkle(maker, rows):
    """Blank lines, comments, rows of empty cells and an unclosed quote between the rows."""
    out = []
    for row in rows:
        roll = maker.r.random()
        if roll < 0.004:
            out.append("")
        elif roll < 0.008:
            out.append("# " + maker.r.choice(["morning stars", "check the IC", "Sun, noon"]))
        elif roll < 0.011:
            out.append(",,,,,,")
        elif roll < 0.012:
            out.append('"VEGA,2028-01-01T00:00:00,45,-30,10,45')
        out.append(row)
    return out


def write_cases(path, lines):
    with open(path, "w", encoding="utf-8") as f:
        for words in lines:
            f.write(" ".join(w if w.startswith("<") else shlex.quote(w) for w in words) + "\n")


def make_data(args):
    m = Maker(args.seed)
    os.makedirs(args.dir, exist_ok=True)
    os.makedirs(os.path.join(args.dir, "bad"), exist_ok=True)
    # The large book.
    rows = [m.sight_row(n, 0.03) for n in range(args.sights)]
    write_book(os.path.join(args.dir, "sights.csv"), COLUMNS, sprinkle(m, rows))
    # The same kinds of rows under a spreadsheet's habits.
    rows = [m.sight_row(n, 0.03) for n in range(args.sights // 10)]
    for row in rows:
        row["notes"] = m.r.choice(["", "hazy, 3 sights", 'he said "good"', "ok"])
    shuffled = COLUMNS + ["notes"]
    m.r.shuffle(shuffled)
    names = [m.r.choice([c, c.upper(), " %s " % c.capitalize()]) for c in shuffled]
    write_book(os.path.join(args.dir, "variants.csv"), shuffled, sprinkle(m, rows), newline="\r\n", bom=True,
               header_names=names)
    # An artificial-horizon book: ah and no he.
    rows = [m.sight_row(n, 0.02) for n in range(args.sights // 50)]
    for row in rows:
        row.pop("he", None)
        row.pop("dist", None)
        row["ah"] = m.r.choice(["1", "yes", "Y", "TRUE", "AH"] * 10 + ["0", ""])
    write_book(os.path.join(args.dir, "artificial.csv"),
               [c for c in COLUMNS if c not in ("he", "dist", "dist_unit")], rows)
    # Local times only.
    rows = []
    while len(rows) < args.sights // 50:
        row = m.sight_row(len(rows), 0.02)
        if "ut" not in row:
            rows.append(row)
    write_book(os.path.join(args.dir, "local_times.csv"), [c for c in COLUMNS if c != "ut"], rows)
    make_sight_log(m, os.path.join(args.dir, "sight_log.csv"), args.sights // 20)
    make_bad_books(os.path.join(args.dir, "bad"))
    make_fix_drafts(m, args)
    make_command_cases(m, args.dir)


def make_sight_log(m, path, count):
    """Rows in the spelling of the form's sight log, its result columns after them."""
    header = ("id,body,date,time,kind,wc,lat,lon,he,ah,dist,dist_unit,hs,ic,method,ut_used,gha,dec,sha,dip,"
              "refraction,sd,hp,additional,ha,ho,lat_used,lon_used,lha,hc,zn,intercept,direction").split(",")

    def dm(v, plus, minus):
        a = abs(v)
        whole = math.floor(a)
        minutes = (a - whole) * 60
        if minutes >= 59.99995:
            whole, minutes = whole + 1, 0.0
        negative = v < 0 and (whole > 0 or minutes >= 0.00005)
        return "%d %.4f %s" % (whole, minutes, minus if negative else plus)

    r = m.r
    rows = []
    for n in range(1, count + 1):
        d = m.local_date()
        h, mi, s = m.clock(r.random() < 0.3)
        frac = r.choice(["", "", "", ".97", ".5", ".25"])
        ah = r.random() < 0.1
        unit = r.choice(["", "", "", "", "nmi", "km", "cable"]) if not ah else ""
        he = r.uniform(1, 30) if unit else r.uniform(0, 30)
        dist = (r.uniform(1, 50) if unit == "cable" else r.uniform(0.1, 5)) if unit else None
        hs = r.uniform(-0.9, 89)
        a = abs(hs)
        hs_text = ("-" if hs < 0 else "") + "%d %.4f" % (math.floor(a), (a - math.floor(a)) * 60)
        row = [str(n), m.r.choice(CANONICAL), d.strftime("%Y-%m-%d"), "%02d:%02d:%02d%s" % (h, mi, s, frac),
               r.choice(["ZT", "DT", "UT"]), "%.1f" % r.uniform(-60, 60), dm(r.uniform(-80, 80), "N", "S"),
               dm(r.uniform(-180, 180), "E", "W"), "" if ah else "%.4f" % he, "1" if ah else "0",
               "" if dist is None else "%.4f" % dist, unit, hs_text, "%.4f" % r.uniform(-5, 5),
               r.choice(["A/P", "C"])]
        # The result columns are the log's record of the form's answer; reduce reads past them.
        row += [d.strftime("%Y-%m-%d") + "T%02d:%02d:%02d" % (h, mi, s)]
        row += ["%.8f" % r.uniform(-90, 360) for _ in range(16)] + [r.choice(["TOWARD", "AWAY"])]
        rows.append(dict(zip(header, row)))
    write_book(path, header, rows)


def make_bad_books(folder):
    """Books the command refuses as a whole (status 2) or that hold nothing to reduce."""
    good_row = "VEGA,2028-12-15T18:15:00,46 10 N,16 20 W,10,44 25.2\n"
    books = {
        "empty.csv": "",
        "comments_only.csv": "# nothing\n\n,,,\n",
        "no_body.csv": "ut,lat,lon,he,hs\n2028-12-15T18:15:00,46,-16,10,44\n",
        "no_hs.csv": "body,ut,lat,lon,he\nVEGA,2028-12-15T18:15:00,46,-16,10\n",
        "no_lat.csv": "body,ut,lon,he,hs\nVEGA,2028-12-15T18:15:00,-16,10,44\n",
        "no_lon.csv": "body,ut,lat,he,hs\nVEGA,2028-12-15T18:15:00,46,10,44\n",
        "no_he.csv": "body,ut,lat,lon,hs\nVEGA,2028-12-15T18:15:00,46,-16,44\n",
        "no_kind.csv": "body,date,time,lat,lon,he,hs\nVEGA,2028-12-15,18:15:00,46,-16,10,44\n",
        "no_time.csv": "body,date,kind,lat,lon,he,hs\nVEGA,2028-12-15,UT,46,-16,10,44\n",
        "no_date.csv": "body,time,kind,lat,lon,he,hs\nVEGA,18:15:00,UT,46,-16,10,44\n",
        "semicolons.csv": "body;ut;lat;lon;he;hs\nVEGA;2028-12-15T18:15:00;46;-16;10;44\n",
        "open_quote.csv": 'body,ut,"lat,lon,he,hs\n' + good_row,
        "header_only.csv": "body,ut,lat,lon,he,hs\n",
        "one_sight.csv": "body,ut,lat,lon,he,hs\n" + good_row,
        "bom_crlf.csv": "\ufeffbody,ut,lat,lon,he,hs\r\n" + good_row.replace("\n", "\r\n"),
        "binary.csv": "body,ut,lat,lon,he,hs\n\x1b[31mVEGA,2028-12-15T18:15:00,46,-16,10,44\n"
                      "VEGA,2028-12-15T18:15:00,\x07,-16,10,44\n" + "X" * 300 + ",2028-01-01T00:00:00,1,1,1,1\n",
    }
    for name, text in books.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8", newline="") as f:
            f.write(text)


# ---- fix books ---------------------------------------------------------------------------

def advance(lat, lon, course, speed, hours):
    """The position after a run along a rhumb line (mid-latitude sailing), degrees."""
    north = speed * hours * math.cos(math.radians(course)) / 60.0
    lat2 = max(-89.0, min(89.0, lat + north))
    mid = math.radians((lat + lat2) / 2)
    east = speed * hours * math.sin(math.radians(course)) / 60.0 / max(0.05, math.cos(mid))
    lon2 = (lon + east + 540.0) % 360.0 - 180.0
    return lat2, lon2


def make_fix_drafts(m, args):
    """Candidate sights at the true positions of many tracks; hs is a placeholder that the
    reduction turns into the altitude the body had."""
    r = m.r
    plan, drafts = [], []
    for b in range(args.books):
        start = r.randint(0, 366 * 86400 - 4 * 3600)
        if r.random() < 0.03:  # a track over the end of the year or of a month
            start = r.choice([366 * 86400 - r.randint(600, 7200), r.randint(0, 3600)])
        count = r.randint(2, 8)
        span = r.choice([600, 1200, 2400, 3 * 3600])
        track = {"book": b, "lat": r.uniform(-65, 65), "lon": r.uniform(-180, 180),
                 "course": r.uniform(0, 360), "speed": r.choice([0.0, r.uniform(2, 8), r.uniform(8, 20)]),
                 "sights": []}
        for k in range(count):
            t = start + (0 if k == 0 else r.randint(0, span))
            track["sights"].append(t)
        track["sights"].sort()
        track["he"] = [r.choice([2.0, 3.5, 6.0, 10.0, 15.0]) for _ in range(count)]
        for k, t in enumerate(track["sights"]):
            lat, lon = advance(track["lat"], track["lon"], track["course"], track["speed"], (t - start) / 3600.0)
            he = track["he"][k]
            stamp = (EPOCH + dt.timedelta(seconds=t)).strftime("%Y-%m-%dT%H:%M:%S")
            for c, body in enumerate(r.sample(CANONICAL, 8)):
                drafts.append({"id": "b%d-%d-%d" % (b, k, c), "body": body, "ut": stamp, "lat": "%.8f" % lat,
                               "lon": "%.8f" % lon, "he": "%.1f" % he, "hs": "30", "ic": "0"})
        track["start"] = start
        plan.append(track)
    write_book(os.path.join(args.dir, "fix_drafts.csv"), ["id", "body", "ut", "lat", "lon", "he", "hs", "ic"], drafts)
    with open(os.path.join(args.dir, "fix_plan.json"), "w") as f:
        json.dump({"seed": args.seed, "tracks": plan}, f)


def read_reduced(path):
    with open(path, newline="") as f:
        return {row["id"]: row for row in csv.DictReader(f)}


def choose_sights(args):
    """One candidate per sight of a track, with its body between 12 and 78 degrees and no
    body twice, and hs moved by Hc - Ho; reduced again, the second step leaves only the
    change of the corrections over a few minutes of altitude."""
    with open(os.path.join(args.dir, "fix_plan.json")) as f:
        plan = json.load(f)
    r = random.Random(plan["seed"] + 1)
    reduced = read_reduced(args.reduced)
    chosen = []
    for track in plan["tracks"]:
        b, used = track["book"], set()
        for k in range(len(track["sights"])):
            choices = [reduced.get("b%d-%d-%d" % (b, k, c)) for c in range(8)]
            fit = [c for c in choices if c and 12 <= float(c["hc"]) <= 78 and c["body"] not in used]
            if not fit:
                continue
            c = r.choice(fit)
            used.add(c["body"])
            chosen.append({"id": "b%d-%d" % (b, k), "body": c["body"], "ut": c["ut"], "lat": c["lat"],
                           "lon": c["lon"], "he": "%.1f" % track["he"][k],
                           "hs": "%.8f" % (30.0 + float(c["hc"]) - float(c["ho"])), "ic": "0"})
    write_book(os.path.join(args.dir, "fix_chosen.csv"), ["id", "body", "ut", "lat", "lon", "he", "hs", "ic"], chosen)


def make_books(args):
    with open(os.path.join(args.dir, "fix_plan.json")) as f:
        plan = json.load(f)
    m = Maker(plan["seed"] + 2)
    r = m.r
    reduced = read_reduced(args.reduced)
    with open(os.path.join(args.dir, "fix_chosen.csv"), newline="") as f:
        first_hs = {row["id"]: float(row["hs"]) for row in csv.DictReader(f)}
    folder = os.path.join(args.dir, "books")
    os.makedirs(folder, exist_ok=True)
    cases = []
    for track in plan["tracks"]:
        b = track["book"]
        # A DR error, and the way the book tells the run.
        dr_north, dr_east = r.gauss(0, 6), r.gauss(0, 6)
        with_run = r.random() < 0.3
        local = r.random() < 0.3
        rows = []
        # One sight far off now and then: named among four or more lines, a disagreement
        # among three.
        outlier = len(track["sights"]) >= 3 and r.random() < 0.15
        for k, t in enumerate(track["sights"]):
            c = reduced.get("b%d-%d" % (b, k))
            if c is None:
                continue
            # Ho = Hc at the true position, plus the observation error; hs moves with Ho.
            error = r.gauss(0, 0.4)
            if outlier and k == 1:
                error = r.choice([-1, 1]) * r.uniform(4, 12)
            ic = round(r.uniform(-3, 3), 1)
            hs = first_hs[c["id"]] + float(c["hc"]) - float(c["ho"]) + error / 60.0 - ic / 60.0
            lat, lon = advance(track["lat"], track["lon"], track["course"], track["speed"],
                               (t - track["start"]) / 3600.0)
            lat = max(-89.0, min(89.0, lat + dr_north / 60.0))
            lon = (lon + dr_east / 60.0 / max(0.05, math.cos(math.radians(lat))) + 540.0) % 360.0 - 180.0
            row = {"id": r.choice(["", "%s-%d" % (r.choice(["am", "pm", "LOP"]), k + 1), c["id"]]),
                   "body": r.choice(BODIES[c["body"]]), "lat": m.position(lat, True),
                   "lon": m.position(lon, False), "he": "%.1f" % track["he"][k], "hs": m.altitude(hs, exact=True),
                   "ic": "%.1f" % ic}
            when = EPOCH + dt.timedelta(seconds=t)
            if local:
                # Watch time = UT - ZD - WC, with the zone the form takes from the DR longitude.
                west = -float(lon_value(row["lon"]))
                zone = math.copysign(math.floor(abs(west) / 15.0 + 0.5), west) if west else 0.0
                kind = r.choice(["ZT", "ZT", "DT"])
                if kind == "DT":
                    zone -= 1
                wc = r.randint(-30, 30)
                watch = when - dt.timedelta(hours=zone, seconds=wc)
                row.update(date=m.date_text(watch.date()), time=watch.strftime("%H:%M:%S"), kind=kind, wc=str(wc))
            else:
                row["ut"] = when.strftime("%Y-%m-%dT%H:%M:%S")
            rows.append((t, row))
        if with_run and rows:
            for _, row in rows:
                row["course"] = "%.1f" % track["course"]
                row["speed"] = "%.2f" % track["speed"]
                if r.random() < 0.5:  # the rows may all give the last DR position
                    row["lat"], row["lon"] = rows[-1][1]["lat"], rows[-1][1]["lon"]
        order = [row for _, row in rows]
        if r.random() < 0.2:
            r.shuffle(order)  # the fix is made at the time of the latest sight, in any order
        if r.random() < 0.05 and order:
            bad = dict(order[0])
            bad["hs"] = "abc"
            order.append(bad)  # a row that cannot be read: the fix goes on without it
        header = ["id", "body", "ut", "date", "time", "kind", "wc", "lat", "lon", "he", "hs", "ic"]
        if with_run:
            header += ["course", "speed"]
        path = os.path.join(folder, "book%04d.csv" % b)
        write_book(path, header, order)
        options = []
        if r.random() < 0.30:
            options.append("--json")
        if r.random() < 0.15:
            options += ["--sigma", r.choice(["0.2", "1", "2.5", "60"])]
        if r.random() < 0.10:
            options += ["--temperature", r.choice(["-20", "30", "0"]), "--pressure", r.choice(["980", "1040"])]
        if r.random() < 0.05:
            cases.append(["fix"] + options + ["-", "<" + path])
        elif r.random() < 0.05:
            cases.append(["fix"] + options + ["<" + path])
        else:
            cases.append(["fix"] + options + [path])
    bad = os.path.join(args.dir, "bad")
    for name in sorted(os.listdir(bad)):
        cases.append(["fix", os.path.join(bad, name)])
    first = os.path.join(folder, "book0000.csv")
    for words in (["--sigma", "0", first], ["--sigma", "61", first], ["--sigma", "x", first], [first, "--sigma"],
                  ["--format", "nav", first], ["--bogus", first], ["--temperature", "60", first],
                  ["--pressure", "abc", first], [first, first], ["/nonexistent/book.csv"], [bad]):
        cases.append(["fix"] + words)
    write_cases(os.path.join(args.dir, "cases_fix.txt"), cases)


def lon_value(text):
    """The longitude a spelling of make_sights stands for, east positive."""
    t = text.strip().replace("\u00b0", " ").replace("'", " ")
    letter = ""
    if t and t[-1] in "EW":
        letter, t = t[-1], t[:-1]
    elif t and t[0] in "EW":
        letter, t = t[0], t[1:]
    words = t.split()
    if not letter:
        return float(words[0])
    if len(words) == 2:
        v = int(words[0]) + float(words[1]) / 60
    else:
        p = float(words[0])
        v = math.floor(p / 100) + (p - math.floor(p / 100) * 100) / 60
    return -v if letter == "W" else v


# ---- command lines -----------------------------------------------------------------------

def make_command_cases(m, folder):
    r = m.r
    d = folder
    # Reduce and the usage faults of both book commands.
    reduce_cases = [["reduce", os.path.join(d, "bad", name)] for name in sorted(os.listdir(os.path.join(d, "bad")))]
    small = os.path.join(d, "artificial.csv")
    for words in ([small, "--format"], ["--format", "xml", small], ["--format", "NAV", small], [small, "--temperature"],
                  ["--temperature", "abc", small], ["--temperature", "51", small], ["--temperature", "-50", small],
                  ["--temperature", "+12.5", small], ["--pressure", "849", small], ["--pressure", "1100", small],
                  ["--pressure", "1e3", small], ["--sigma", "1", small], ["--bogus", small], ["-x", small],
                  [small, small], ["/nonexistent/sights.csv"], [os.path.join(d, "bad")], ["", "<" + small],
                  ["--json", "--format", "nav", "-", "<" + os.path.join(d, "local_times.csv")]):
        reduce_cases.append(["reduce"] + words)
    write_cases(os.path.join(d, "cases_reduce.txt"), reduce_cases)

    # The almanac: every body at many instants, by its names and abbreviations.
    names = []
    for body, spellings in BODIES.items():
        names.append([body])
        names.append(r.choice(spellings).split(" ") if r.random() < 0.5 else [r.choice(spellings)])
    names += [["ARIES"], ["aries"]]
    single = []
    edge_instants = ["2027-12-31 00:00:00", "2027-12-31 23:59:59", "2028-01-01 00:00:00", "2028-02-29 12:00:00",
               "2028-06-30 23:59:59", "2028-07-01 00:00:00", "2028-12-31 23:59:59", "2029-01-01 00:00:00",
               "2029-01-01 23:59:59"]
    for name in names:
        for k in range(20):
            if k < 3:
                date, time = r.choice(edge_instants).split()
            else:
                t = EPOCH + dt.timedelta(seconds=r.randint(-86400, 367 * 86400 - 1))
                date, time = t.strftime("%Y-%m-%d"), t.strftime("%H:%M:%S")
            single.append(["almanac"] + name + [date, time])
    for words in (["VEGA", "2027-12-30", "23:59:59"], ["SUN", "2029-01-02", "00:00:00"], ["ARIES", "2029-01-02", "00:00:00"],
                  ["VEGA", "2028-02-30", "12:00:00"], ["VEGA", "2028-06-01", "24:00:00"], ["VEGA", "2028-6-1", "12:00:00"],
                  ["VEGA", "2028-06-01", "12:00"], ["ALGOL", "2028-06-01", "12:00:00"], ["HAMA", "2028-06-01", "12:00:00"],
                  ["VEGA", "2028-06-01"], [], ["--list", "extra"], ["--list"], ["SUN", "LL", "X", "2028-06-01", "12:00:00"]):
        single.append(["almanac"] + words)
    write_cases(os.path.join(d, "cases_almanac.txt"), single)

    tables = []
    for name in names:
        step = r.choice(["3607", "3600", "86400", "10007", "1799"])
        tables.append(["almanac", "--csv"] + name + ["2027-12-31T00:00:00", "2029-01-01T23:59:59", step])
    for body in ("MOON LL", "SUN UL", "VENUS", "SIRIUS"):
        t = EPOCH + dt.timedelta(seconds=r.randint(0, 365 * 86400))
        tables.append(["almanac", "--csv", body, t.strftime("%Y-%m-%dT%H:%M:%S"),
                       (t + dt.timedelta(minutes=20)).strftime("%Y-%m-%dT%H:%M:%S"), "1"])
    for words in (["VEGA", "2028-01-02T00:00:00", "2028-01-01T00:00:00", "60"],
                  ["VEGA", "2028-01-01T00:00:00", "2028-01-02T00:00:00", "0"],
                  ["VEGA", "2028-01-01T00:00:00", "2028-01-02T00:00:00", "abc"],
                  ["VEGA", "2028-01-01T00:00:00", "2028-01-02T00:00:00", "10000000"],
                  ["VEGA", "2028-01-01T00:00:00", "2028-01-02T00:00:00", "9999999"],
                  ["VEGA", "2028-01-01T00:00:00", "2028-01-02T00:00:00", ""],
                  ["VEGA", "2028-01-01 00:00:00", "2028-01-02T00:00:00", "60"],
                  ["VEGA", "2028-01-01T00:00:00", "2028-01-02", "60"],
                  ["VEGA", "2027-12-30T23:59:59", "2028-01-02T00:00:00", "60"],
                  ["VEGA", "2028-12-31T00:00:00", "2029-01-02T00:00:00", "60"],
                  ["PLUTO", "2028-01-01T00:00:00", "2028-01-02T00:00:00", "60"],
                  ["2028-01-01T00:00:00", "2028-01-02T00:00:00", "60"],
                  ["VEGA", "2028-01-01T00:00:00", "2028-01-01T00:00:00", "60"]):
        tables.append(["almanac", "--csv"] + words)
    write_cases(os.path.join(d, "cases_almanac_csv.txt"), tables)

    # The twilight plan over the year and the globe.
    plans = []
    places = [(0, 0), (45, -60), (-45, 170), (60, 10), (66.5, 25), (-66.5, -60), (70, 20), (78, 15), (-80, 160),
              (89.9, 0), (-89.9, 0), (10, 179.9), (10, -179.9), (-33.9, 151.2), (51.5, -0.1), (35, 139.7)]
    edge_days = ["2028-01-01", "2028-12-31", "2028-06-21", "2028-12-21", "2028-03-20", "2028-09-22", "2028-02-29",
                "01/01/2028", "31/12/2028"]
    for k in range(1600):
        if k < 400:
            lat, lon = places[k % len(places)]
            lat += r.choice([0, 0, r.uniform(-0.5, 0.5)])
        else:
            lat, lon = r.uniform(-75, 75), r.uniform(-180, 180)
        day = r.choice(edge_days) if r.random() < 0.15 else m.date_text(dt.date(2028, 1, 1) + dt.timedelta(days=r.randint(0, 365)))
        words = ["plan", m.position(lat, True), m.position(lon, False), day]
        roll = r.random()
        if roll < 0.2:
            words += ["--zone", r.choice(["0", "+4", "-10", "5.5", "-9.5", "+5.75", "14", "-14", "12", "-12",
                                          str(r.randint(-12, 12))])]
        if r.random() < 0.25:
            h, mi, s = m.clock(False)
            words += ["--at", r.choice(["%02d:%02d" % (h, mi), "%02d:%02d:%02d" % (h, mi, s),
                                        "%02d%02d%02d" % (h, mi, s), "%02d:%02d:00" % (h, mi),
                                        "%02d:%02d:%02d.5" % (h, mi, s)])]
        if r.random() < 0.45:
            words.insert(r.randint(1, len(words)), "--json")
        plans.append(words)
    for words in (["45", "-60", "2027-12-31"], ["45", "-60", "2029-01-01"], ["45", "-60", "2028-02-30"],
                  ["91", "0", "2028-06-01"], ["45", "181", "2028-06-01"], ["36.5 N", "0", "2028-06-01"],
                  ["45", "-60"], ["45", "-60", "2028-06-01", "extra"], [], ["45", "-60", "2028-06-01", "--zone", "15"],
                  ["45", "-60", "2028-06-01", "--zone", "x"], ["45", "-60", "2028-06-01", "--zone"],
                  ["45", "-60", "2028-06-01", "--at", "25:00"], ["45", "-60", "2028-06-01", "--at"],
                  ["45", "-60", "2028-06-01", "--bogus"], ["45", "-60", "2028-12-31", "--zone", "-14"],
                  ["45", "-60", "2028-01-01", "--zone", "14"], ["-45", "170", "2028-12-31", "--zone", "-14", "--at", "23:59:59"],
                  ["70", "20", "2028-07-15", "--at", "23:30"], ["45 00.0 N", "60 00.0 W", "2028-10-15"]):
        plans.append(["plan"] + words)
    write_cases(os.path.join(d, "cases_plan.txt"), plans)

    # The program's own help, version and refusals (without a terminal it never draws).
    misc = [["--help"], ["-h"], ["--version"], [], ["--ascii"], ["--no-intro", "--silent"], ["--bogus"],
            ["--temperature", "80"], ["--pressure", "abc"], ["--temperature"], ["--print-to"],
            ["reduce", "--help"], ["fix", "--help"], ["plan", "--help"], ["almanac", "--help"], ["almanac"]]
    write_cases(os.path.join(d, "cases_misc.txt"), misc)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = p.add_subparsers(dest="what", required=True)
    data = sub.add_parser("data")
    data.add_argument("dir")
    data.add_argument("--seed", type=int, default=2028)
    data.add_argument("--sights", type=int, default=110000)
    data.add_argument("--books", type=int, default=3000)
    for name in ("choose", "books"):
        stage = sub.add_parser(name)
        stage.add_argument("dir")
        stage.add_argument("reduced")
    args = p.parse_args()
    {"data": make_data, "choose": choose_sights, "books": make_books}[args.what](args)


if __name__ == "__main__":
    sys.exit(main())
