#!/usr/bin/env python3
"""Writes the offline answers of the portfolios and of their asset trends, for the portfolios of
the demo bank's custody accounts (read from the accounts bundle, so that both tell one bank).
Run from the repository root after VestrelAccounts/tests/Offline/demo_bank.py:
    python3 VestrelTrading/tests/Offline/demo_portfolios.py [accounts bundle] [output folder]

Files:
  portfolios_response.json                          every portfolio of the bank's accounts;
  asset_trends_<portfolio id>_DAY_response.json     business days from 1 June 2025 on;
  asset_trends_<portfolio id>_WEEK_response.json    Fridays from 4 June 2021 on, and the last day;
  asset_trends_response.json                        the first portfolio's daily series (any other id).
Each series ends on the day the demo bank stands at. A point's performance is counted from the
series' first point; the offline client keeps the points from the asked start date and counts
them from the first one it keeps, so that a page begins at 0 %. The daily series is drawn so that
counted from the first business day of the year it ends at the portfolio's year-to-date figure.
Deterministic: every figure comes from a seeded generator. Amounts are exact decimals."""
import datetime
import json, os, random, re, sys
from decimal import Decimal as D, ROUND_HALF_UP

ACCOUNTS_BUNDLE = sys.argv[1] if len(sys.argv) > 1 else "resources/VestrelSDK_VestrelAccounts.bundle"
OUT = sys.argv[2] if len(sys.argv) > 2 else "resources/VestrelSDK_VestrelTrading.bundle"

TODAY = datetime.date(2026, 12, 17)  # the day the demo bank's data stands at
DAILY_FROM = datetime.date(2025, 6, 1)
WEEKLY_FROM = datetime.date(2021, 6, 1)
YEAR_START = datetime.date(TODAY.year, 1, 1)

# The retirement depot's figures are being recalculated: its details show the notice instead.
INCONSISTENT = {"PF-100471601"}
# Daily volatility of each portfolio's strategy.
VOLATILITY = {"PF-100471501": 0.0085, "PF-100471601": 0.0045, "PF-100472250": 0.0070}


def num(x):
    return "N:" + str(x)


def cents(x):
    return D(x).quantize(D("0.01"), rounding=ROUND_HALF_UP)


def business_days(start, end):
    day = start
    while day <= end:
        if day.weekday() < 5:
            yield day
        day += datetime.timedelta(days=1)


def load_accounts():
    with open(os.path.join(ACCOUNTS_BUNDLE, "accounts_response.json"), encoding="utf-8") as f:
        return json.load(f, parse_float=D)


def portfolios_of(accounts_response):
    seen, result = set(), []
    for account in accounts_response["accounts"]:
        portfolio = account.get("portfolio")
        if portfolio and portfolio["id"] not in seen:
            seen.add(portfolio["id"])
            result.append(dict(portfolio))
    return result


def index_series(portfolio):
    """A daily index (1.0 on the first day) whose year-to-date rise is the portfolio's figure."""
    pid = portfolio["id"]
    rng = random.Random(pid)
    sigma = VOLATILITY.get(pid, 0.006)
    days = list(business_days(WEEKLY_FROM, TODAY))
    steps = [rng.gauss(0.00025, sigma) for _ in days[1:]]
    # Bend the steps of this year so that the year's rise is the year-to-date figure.
    first_of_year = next(i for i, d in enumerate(days) if d >= YEAR_START)
    target = 1 + float(portfolio["performancePercent"]) / 100
    year_steps = steps[first_of_year:]
    product = 1.0
    for s in year_steps:
        product *= 1 + s
    drift = (target / product) ** (1 / len(year_steps))
    steps[first_of_year:] = [(1 + s) * drift - 1 for s in year_steps]
    values = [1.0]
    for s in steps:
        values.append(values[-1] * (1 + s))
    return days, values


def series_answer(portfolio, days, values, tag):
    valuation = D(portfolio["valuation"]["value"])
    base_value = valuation / D(repr(values[-1] / values[0]))  # the depot's value on the first day
    points = []
    for n, (day, value) in enumerate(zip(days, values), start=1):
        relative = D(repr(value / values[0] - 1))
        points.append({
            "id": f"AT-{portfolio['id'][3:]}-{tag}-{n:04d}",
            "date": day.isoformat(),
            "performance": num(cents(relative * 100)),
            "performanceAbsolute": num(cents(base_value * relative)),
        })
    last = D(repr(values[-1] / values[0] - 1))
    return {
        "timeSeries": points,
        "startDate": days[0].isoformat(),
        "endDate": days[-1].isoformat() + "T00:00:00Z",
        "sanityValue": "DATA_COMPLETE",
        "performanceAbsolute": num(cents(base_value * last)),
    }


def daily_answer(portfolio, days, values):
    kept = [(d, v) for d, v in zip(days, values) if d >= DAILY_FROM]
    return series_answer(portfolio, [d for d, _ in kept], [v for _, v in kept], "D")


def weekly_answer(portfolio, days, values):
    kept = [(d, v) for d, v in zip(days, values) if d.weekday() == 4 or d == days[-1]]
    return series_answer(portfolio, [d for d, _ in kept], [v for _, v in kept], "W")


def main():
    portfolios = portfolios_of(load_accounts())
    assert len(portfolios) >= 2, "the demo bank has several portfolios"
    files = {}
    for portfolio in portfolios:
        if portfolio["id"] in INCONSISTENT:
            portfolio["consistent"] = False
        days, values = index_series(portfolio)
        files[f"asset_trends_{portfolio['id']}_DAY_response"] = daily_answer(portfolio, days, values)
        files[f"asset_trends_{portfolio['id']}_WEEK_response"] = weekly_answer(portfolio, days, values)
    files["asset_trends_response"] = files[f"asset_trends_{portfolios[0]['id']}_DAY_response"]
    for portfolio in portfolios:
        for key in ("performancePercent",):
            portfolio[key] = num(portfolio[key])
        portfolio["valuation"] = {"value": num(portfolio["valuation"]["value"]),
                                  "currency": portfolio["valuation"]["currency"]}
    files["portfolios_response"] = {"portfolios": portfolios}

    os.makedirs(OUT, exist_ok=True)
    for name, content in files.items():
        text = json.dumps(content, ensure_ascii=False, indent=2, default=str)
        text = re.sub(r'"N:(-?[0-9.]+)"', r"\1", text)
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            f.write(text + "\n")
    print(len(files), "files,", len(portfolios), "portfolios")


if __name__ == "__main__":
    main()
