#!/usr/bin/python3
"""Day numbers of the Gregorian calendar, for the tests of almanac/calendar.h.

Each row: a date as the program meets it (year, month, and a day of the month that may be 0
or run one past the month's end), the days from 1970-01-01, the day of the year counted in
the given year, and the date in its own year (the New-Year rollover) with its day of the
year. Two independent sources are asked for every row and must agree: ERFA's eraCal2jd
(Julian day of 0 h) and Python's proleptic Gregorian datetime.date.

Usage: /usr/bin/python3 tools/calendar/day_numbers.py > tools/calendar/day_numbers.txt
(tests/calendar_cases.inc holds the same rows.)
"""

import datetime

import erfa

EPOCH = datetime.date(1970, 1, 1)
MJD_1970 = 40587.0


def month_days(year: int, month: int) -> int:
    nxt = datetime.date(year + (month == 12), month % 12 + 1, 1)
    return (nxt - datetime.date(year, month, 1)).days


def row(year: int, month: int, day: int) -> str:
    first = datetime.date(year, month, 1)
    date = first + datetime.timedelta(days=day - 1)
    days = (date - EPOCH).days
    # ERFA only takes days within the month: count from the month's first day.
    djm0, djm = erfa.cal2jd(year, month, 1)
    erfa_days = round(djm0 + djm - 2400000.5 - MJD_1970) + day - 1
    assert erfa_days == days, (year, month, day, erfa_days, days)
    day_of_year = (date - datetime.date(year, 1, 1)).days + 1
    own = date.timetuple().tm_yday
    return (f"    {{{year}, {month}, {day}, {days}, {day_of_year}, "
            f"{date.year}, {date.month}, {date.day}, {own}}},")


def dates():
    # Every month of the span and the years beside it, at its day 0, first, last and one past.
    for year in range(1999, 2053):
        for month in range(1, 13):
            last = month_days(year, month)
            for day in sorted({0, 1, last, last + 1}):
                yield year, month, day
    # The century rule, proleptic years and far ones.
    for year in (4, 100, 400, 1582, 1600, 1700, 1800, 1900, 2000, 2100, 2200, 2400, 9998):
        for month, day in ((1, 0), (2, 28), (2, 29), (3, 0), (3, 1), (12, 31), (12, 32)):
            yield year, month, day


def main() -> None:
    print("// {year, month, day, days from 1970-01-01, day of the year in the given year,")
    print("//  year, month, day and day of the year of the date in its own year}")
    for date in dict.fromkeys(dates()):
        print(row(*date))


if __name__ == "__main__":
    main()
