#!/usr/bin/env python3
"""Writes the offline answer files of the accounts module: one demo bank whose files agree with
each other (OfflineAnswerFilesTests.cpp checks that they do). Run from the repository root:
    python3 VestrelAccounts/tests/Offline/demo_bank.py [output folder]
then refresh the fuzz corpus with VestrelAccounts/fuzz/corpus_from_offline_answers.py.
Amounts are exact decimals; numbers are written as "N:<digits>" and unquoted at the end."""
import datetime
import json, os, re, sys
from decimal import Decimal as D

OUT = sys.argv[1] if len(sys.argv) > 1 else "resources/VestrelSDK_VestrelAccounts.bundle"

def num(x):
    return "N:" + str(x)

def amt(v, c):
    return {"value": num(v), "currency": c}

def iban(iid, acct12, country="CH"):
    bban = f"{iid}{acct12}"
    digits = "".join(str(int(ch, 36)) for ch in bban + country + "00")
    check = 98 - int(digits) % 97
    return f"{country}{check:02d}{bban}"

def isin(body):  # the first eleven characters; the Luhn check digit is appended
    digits = "".join(str(int(ch, 36)) for ch in body)
    total = 0
    for i, ch in enumerate(reversed(digits)):
        d = int(ch)
        if i % 2 == 0:
            d *= 2
            if d > 9:
                d -= 9
        total += d
    return body + str((10 - total % 10) % 10)

IID = "08352"       # the demo bank's clearing number
QR_IID = "30835"    # its QR-IID

OWNER_MAIN = ("10047100", "Regula Brunner-Zwahlen")
OWNER_SECOND = ("10047200", "Beat Brunner")

GROUPS = {
    1: ("Zahlen", 0, False),
    2: ("Sparen", 1, False),
    3: ("Finanzieren", 6, True),
    4: ("Anlegen", 2, False),
    5: ("Vermögensverwaltung", 3, False),
    6: ("Vorsorge", 4, False),
    7: ("Versicherungen", 7, False),
    8: ("Fremdwährungen", 5, False),
    9: ("Übrige", 8, False),
}

def group(gid):
    name, order, excl = GROUPS[gid]
    return {"id": gid, "name": name, "sortOrder": order, "excludeFromTotal": excl}

PERMS_FULL = dict(paymentDebit=True, accountTransferCredit=True, accountTransferDebit=True,
                  viewAccountStatement=True, useEBills=True, viewSalaryBooking=True,
                  stockExchange=False, categoryChangeable=True, eligibleForPaymentApproval=True)
PERMS_SAVINGS = dict(PERMS_FULL, paymentDebit=False, useEBills=False, viewSalaryBooking=False)
PERMS_FOREIGN = dict(PERMS_FULL, useEBills=False, viewSalaryBooking=False)
PERMS_PILLAR = dict(PERMS_FULL, paymentDebit=False, accountTransferDebit=False, useEBills=False,
                    viewSalaryBooking=False, eligibleForPaymentApproval=False)
PERMS_CUSTODY = dict(paymentDebit=False, accountTransferCredit=False, accountTransferDebit=False,
                     viewAccountStatement=True, useEBills=False, viewSalaryBooking=False,
                     stockExchange=True, categoryChangeable=True, eligibleForPaymentApproval=True)
PERMS_VIEW = dict(paymentDebit=False, accountTransferCredit=False, accountTransferDebit=False,
                  viewAccountStatement=True, useEBills=False, viewSalaryBooking=False,
                  stockExchange=False, categoryChangeable=False, eligibleForPaymentApproval=False)

RATES_TO_CHF = {"CHF": D("1"), "EUR": D("0.9352"), "USD": D("0.8857"), "GBP": D("1.0654"), "JPY": D("0.005653")}

def chf(v, c):
    return (D(v) * RATES_TO_CHF[c]).quantize(D("0.01"))

def acc_id(n):
    return f"VST-0835-000{n}"

def acc_number(n):
    return f"{n[0:3]}.{n[3:6]}.{n[6:9]}"

ACCOUNTS = []

def account(n, typ, gid, owner, balance=None, ccy="CHF", available=None, perms=PERMS_FULL,
            category=None, with_iban=True, qr=False, retirement=False, pillar3a=False,
            linked=None, third=None, portfolio=None, internal=True, no_contract_ccy=False):
    a = {
        "id": acc_id(n),
        "accountNumber": acc_number(n),
    }
    if with_iban:
        a["iban"] = iban(IID, "000" + n)
    if qr:
        a["qrIban"] = iban(QR_IID, "000" + n)
    a["type"] = typ
    a["group"] = group(gid)
    a["accountOwnerId"] = owner[0]
    a["accountOwnerName"] = owner[1]
    if balance is not None:
        a["balance"] = amt(balance, ccy)
        if not no_contract_ccy:
            a["balanceInContractCurrency"] = amt(chf(balance, ccy), "CHF")
    if available is not None:
        a["nowAvailable"] = amt(available, ccy)
    a["permissions"] = dict(perms)
    if category is not None:
        a["category"] = category
    a["isRetirementAccount"] = retirement
    if linked:
        a["linkedAccountId"] = linked
    if third:
        a["thirdPartyProductDescription"] = third
    a["isPillar3aAccount"] = pillar3a
    if internal:
        a["accountNumberInternal"] = int(n)
    if portfolio:
        a["portfolio"] = portfolio
    ACCOUNTS.append(a)
    return a

def portfolio(pid, owner, number, valuation, perf, description, esg):
    return {
        "id": pid, "ownerId": owner[0], "number": number, "numberSort": number.replace(".", ""),
        "valuation": amt(valuation, "CHF"), "valuationDate": "2026-12-17T17:30:00Z",
        "minimumValuationDate": "2019-04-01", "performancePercent": num(perf),
        "description": description, "consistent": True,
        "esgRating": {"value": esg[0], "description": esg[1]}, "sanityValue": "DATA_COMPLETE",
    }

R, B = OWNER_MAIN, OWNER_SECOND

# The private accounts settle the owners' stock-exchange orders.
PERMS_SETTLEMENT = dict(PERMS_FULL, stockExchange=True)
private = account("100471001", "ACCOUNT", 1, R, "8412.35", available="10412.35", category="Haushalt", qr=True,
                  perms=PERMS_SETTLEMENT)
account("100471002", "ACCOUNT", 1, R, "2150.00", available="2150.00")
account("100471010", "ACCOUNT", 2, R, "48250.00", available="48250.00", perms=PERMS_SAVINGS, category="Notgroschen")
account("100471011", "ACCOUNT", 2, R, "12804.90", available="12804.90", perms=PERMS_SAVINGS,
        category="Ausbildung und Weiterbildung der Kinder Lina und Noah Brunner bis zum Studienabschluss")
account("100471020", "ACCOUNT", 8, R, "3420.17", "EUR", available="3420.17", perms=PERMS_FOREIGN, category="Ferien")
account("100471021", "ACCOUNT", 8, R, "7830.00", "USD", available="7830.00", perms=PERMS_FOREIGN)
account("100471022", "ACCOUNT", 8, R, "1250.40", "GBP", available="1250.40", perms=PERMS_FOREIGN)
account("100471023", "ACCOUNT", 8, R, "385000", "JPY", available="385000", perms=PERMS_FOREIGN, category="Ferien")
# The 3a account and its custody account name each other, so the pillar 3a details list them together.
pillar_r = account("100471030", "ACCOUNT", 6, R, "34560.25", perms=PERMS_PILLAR, category="Vorsorge",
                   retirement=True, pillar3a=True, linked=acc_id("100471601"))
custody_r = account("100471501", "CUSTODY_ACCOUNT", 4, R, "182340.65", perms=PERMS_CUSTODY, with_iban=False,
                    category="Vermögensaufbau",
                    portfolio=portfolio("PF-100471501", R, "100.471.501", "182340.65", "6.84",
                                        "Depot Regula Brunner-Zwahlen", (2, "Gut")))
account("100471601", "RETIREMENT_CUSTODY_ACCOUNT", 6, R, "58112.40", perms=PERMS_CUSTODY, with_iban=False,
        retirement=True, pillar3a=True, linked=pillar_r["id"], category="Vorsorge",
        portfolio=portfolio("PF-100471601", R, "100.471.601", "58112.40", "4.12",
                            "Vorsorgedepot 3a Strategie Ausgewogen", (3, "Durchschnittlich")))
account("100471701", "PLAN_SUMMARY", 4, R, "9650.00", perms=PERMS_VIEW, with_iban=False,
        third="Fondssparplan Nachhaltige Weltaktien, monatliche Einzahlung CHF 250.00 seit März 2023")
account("100471702", "PENSION_PLAN_SUMMARY", 6, R, "92672.65", perms=PERMS_VIEW, with_iban=False, pillar3a=True)
account("100471801", "MORTGAGE", 3, R, "-420000.00", perms=PERMS_VIEW,
        third="Festhypothek 10 Jahre, Liegenschaft Frutigenstrasse 21, 3600 Thun")
account("100471802", "MORTGAGE", 3, R, "-180000.00", perms=PERMS_VIEW, third="SARON-Hypothek Flex")
account("100471800", "MORTGAGE_SUMMARY", 3, R, "-600000.00", perms=PERMS_VIEW, with_iban=False, internal=False)
td_summary_r = account("100471901", "TIMEDEPOSIT_SUMMARY", 2, R, "50000.00", perms=PERMS_VIEW, with_iban=False)
td_note_r = account("100471902", "TIMEDEPOSIT", 2, R, "100000.00", perms=PERMS_VIEW, with_iban=False)
account("100472001", "ACCOUNT", 7, R, "15300.00", perms=PERMS_VIEW, with_iban=False,
        third="Gemischte Lebensversicherung der Alpstein Leben AG mit Laufzeit bis 2041 und Prämienbefreiung bei Erwerbsunfähigkeit")
account("100472101", "ACCOUNT", 9, R, "5400.00", perms=dict(PERMS_VIEW, accountTransferCredit=True),
        category="Mietkaution Wohnung Thun")

private_b = account("100472201", "ACCOUNT", 1, B, "-1287.60", available="712.40", category="Haushalt", qr=True,
                    perms=PERMS_SETTLEMENT)
account("100472210", "ACCOUNT", 2, B, "21455.30", available="21455.30", perms=PERMS_SAVINGS, category="Auto")
account("100472221", "ACCOUNT", 8, B, "-42.30", "EUR", available="0.00", perms=PERMS_FOREIGN)
account("100472230", "ACCOUNT", 6, B, "21880.00", perms=PERMS_PILLAR, retirement=True, pillar3a=True, category="Vorsorge")
custody_b = account("100472250", "CUSTODY_ACCOUNT", 5, B, "264918.20", perms=PERMS_CUSTODY, with_iban=False,
                    portfolio=portfolio("PF-100472250", B, "100.472.250", "264918.20", "-2.37",
                                        "Vermögensverwaltungsmandat Nachhaltig Wachstum", (1, "Sehr gut")))
td_summary_b = account("100472901", "TIMEDEPOSIT_SUMMARY", 2, B, "20000.00", "EUR", perms=PERMS_VIEW, with_iban=False)

ACCOUNTS_RESPONSE = {
    "mainAccountOwner": R[1],
    "mainAccountOwnerId": R[0],
    "sumAllPillar3a": num("114552.65"),
    "sumNonCustodyPillar3a": num("56440.25"),
    "sumCustodyPillar3a": num("58112.40"),
    "accounts": ACCOUNTS,
}

CATEGORIES = ["Haushalt", "Ferien", "Notgroschen", "Auto", "Steuern", "Vorsorge", "Vermögensaufbau", "Geschenke",
              "Ausbildung und Weiterbildung der Kinder Lina und Noah Brunner bis zum Studienabschluss",
              "Mietkaution Wohnung Thun", "Renovation Ferienwohnung Lenzerheide"]
CATEGORIES_RESPONSE = {
    "sanityValue": "DATA_COMPLETE",
    "categories": [{"id": f"CAT-{i + 1:02d}", "text": t} for i, t in enumerate(CATEGORIES)],
}

# ---------------------------------------------------------------- custody
SECURITIES = [
    # id, isin body, valor, short, description, kind, kindId, calc, ccy, domicile, symbol, business, stock, rate, cost/unit
    ("SEC-1201", "CH001247850", "1247850", "Alpenglanz Holding N", "Alpenglanz Holding AG, Namenaktie", "Aktie", 101,
     "QUANTITY", "CHF", "CHF", "ALPN", "Nahrungsmittel", "120", "104.26", "88.50"),
    ("SEC-1202", "CH041822301", "41822301", "Rheintal Chemie N", "Rheintal Chemie AG, Namenaktie", "Aktie", 101,
     "QUANTITY", "CHF", "CHF", "RHCH", "Chemie", "45", "612.40", "655.00"),
    ("SEC-1203", "CH110788013", "110788013", "Vestrel Swiss Equity Fund A", "Vestrel (CH) Swiss Equity Fund, Klasse A, thesaurierend",
     "Anlagefonds", 1201, "QUANTITY", "CHF", "CHF", None, "Fonds", "310.512", "148.92", "131.10"),
    ("SEC-1204", "CH055721903", "55721903", "1.25% Eidgenossenschaft 2019-2031", "1.25 % Schweizerische Eidgenossenschaft 2019-27.06.2031",
     "Obligation", 1, "PERCENT", "CHF", "CHF", None, "Staatsanleihen", "25000", "101.85", "99.40"),
    ("SEC-1205", "IE00BK5BQT8", "49381526", "Global Tech Leaders ETF", "Global Tech Leaders UCITS ETF USD (Acc)",
     "ETF", 1201, "QUANTITY", "USD", "USD", "GTLE", "Technologie", "85", "412.77", "301.15"),
    ("SEC-1206", "DE000A2GS40", "39120877", "Nordhafen Logistik SE", "Nordhafen Logistik SE, Inhaberaktie",
     "Aktie", 101, "QUANTITY", "EUR", "EUR", "NHL", "Transport", "200", "38.62", "44.10"),
    ("SEC-1207", "JP312345678", "12566402", "Sakura Robotics", "Sakura Robotics Corporation, Stammaktie",
     "Aktie", 101, "QUANTITY", "JPY", "JPY", "6954", "Maschinenbau", "300", "4215", "3650"),
    ("SEC-1208", "GB00B03MLX2", "1792317", "Thames Water Infrastructure", "Thames Valley Infrastructure plc, Ordinary Shares",
     "Aktie", 101, "QUANTITY", "GBP", "GBP", "TVI", "Versorger", "500", "12.84", "11.20"),
]

# The second owner's depot: a mandate with a bond, a fund in euros, a Swiss share, a crypto
# position and the money-market fund that holds the rest of its value.
SECURITIES_B = [
    ("SEC-1211", "CH058113402", "58113402", "0.5% Kanton Bern 2020-2030", "0.50 % Kanton Bern 2020-14.09.2030",
     "Obligation", 1, "PERCENT", "CHF", "CHF", None, "Kantonsanleihen", "40000", "98.15", "100.20"),
    ("SEC-1210", "LU219834561", "51207733", "Vestrel Global Green Bond EUR",
     "Vestrel (Lux) Global Green Bond Fund, EUR, ausschüttend",
     "Anlagefonds", 1201, "QUANTITY", "EUR", "EUR", None, "Fonds", "850", "98.72", "101.40"),
    ("SEC-1212", "CH130655718", "130655718", "Helvetia Green Energy N", "Helvetia Green Energy AG, Namenaktie",
     "Aktie", 101, "QUANTITY", "CHF", "CHF", "HGEN", "Energie", "300", "57.80", "49.10"),
    ("SEC-1209", "XC000BTC001", "3841927", "Bitcoin (BTC)", "Bitcoin, Kryptowährung, gehandelt in USD",
     "Kryptowährung", 8001, "QUANTITY", "USD", "USD", "BTC", "Kryptowährungen", "0.4215", "94250.00", "61200.00"),
]
MONEY_MARKET = ("SEC-1213", "CH112233445", "112233445", "Vestrel Money Market CHF",
                "Vestrel (CH) Money Market Fund CHF, Klasse A",
                "Geldmarktfonds", 1201, "QUANTITY", "CHF", "CHF", None, "Fonds", None, "100.00", "99.85")

def q2(x):
    return D(x).quantize(D("0.01"))

def position(custody, index, sec, stock_override=None):
    (sid, isin_body, valor, short, desc, kind, kind_id, calc, ccy, dom, symbol, business, stock, rate, cost) = sec
    stock = stock_override or stock
    qty = D(stock)
    if calc == "PERCENT":
        value_tc = q2(qty * D(rate) / 100)
        cost_tc = q2(qty * D(cost) / 100)
    else:
        value_tc = q2(qty * D(rate)) if ccy != "JPY" else (qty * D(rate)).quantize(D("1"))
        cost_tc = q2(qty * D(cost)) if ccy != "JPY" else (qty * D(cost)).quantize(D("1"))
    value_chf = chf(value_tc, ccy)
    cost_chf = chf(cost_tc, ccy)
    perf_chf = value_chf - cost_chf
    perf_pct = (perf_chf / cost_chf * 100).quantize(D("0.01")) if cost_chf else D("0")
    accrued = q2(qty * D("1.25") / 100 * D("173") / 360) if calc == "PERCENT" else None
    pid = f"POS-{custody['accountNumber'].replace('.', '')}-{index:02d}"
    p = {
        "id": pid,
        "custodyId": custody["id"],
        "investmentCurrencyId": ccy,
        "acquisition": {"change": num("0.0"), "priceBrutto": amt(cost, ccy), "priceNet": amt(cost, ccy)},
        "cost": {"costValue": amt(cost_tc, ccy), "costValuePortfolioCurrency": amt(cost_chf, "CHF")},
    }
    if ccy != "CHF":
        p["exchangeRateData"] = {"exchangeRate": num(RATES_TO_CHF[ccy]), "exchangeRateDate": "2026-12-17"}
        p["foreignExchangeProfit"] = amt(q2(cost_chf * D("-0.031")), "CHF")
    p["marketResult"] = amt(perf_chf, "CHF")
    p["performance"] = {"performanceAmount": amt(perf_chf, "CHF"), "performanceInPercent": num(perf_pct)}
    p["positionValue"] = {"value": amt(value_tc, ccy),
                          "valueIncludingAccruedInterest": amt(value_tc + (accrued or 0), ccy)}
    if accrued is not None:
        p["accruedInterest"] = amt(accrued, ccy)
        p["priceInPercent"] = num(rate)
    p["stock"] = num(stock)
    p["scheduledStock"] = num("0.0")
    security = {
        "id": sid, "domicileCurrency": dom, "isin": isin(isin_body), "business": business,
        "defaultTradingCurrencyId": ccy, "description": desc, "numberOfTheSecurity": valor,
        "ratingImageName": "rating_esg_" + str(index % 3 + 1), "shortDescription": short,
        "kindOfTheAsset": kind, "calculationType": calc,
    }
    if symbol:
        security["symbol"] = symbol
    security["hasBibDocument"] = kind in ("Anlagefonds", "ETF", "Geldmarktfonds")
    security["isBibRelevant"] = kind in ("Anlagefonds", "ETF", "Obligation", "Geldmarktfonds")
    if sid == "SEC-1207":
        security["tradingAllowed"] = False
    security["kindIdOfTheAsset"] = kind_id
    p["security"] = security
    p["tradingPlace"] = {"rate": num(rate), "rateDateTime": "2026-12-17T17:31:04Z", "tradingCurrency": ccy,
                         "valorDataProviderUrl": f"https://kurse.vestrel.example/valor/{valor}"}
    return p, perf_chf, value_chf, cost_chf

POSITIONS = []
totals = [D(0), D(0), D(0)]
for i, sec in enumerate(SECURITIES, start=1):
    p, perf, value, cost = position(custody_r, i, sec)
    POSITIONS.append(p)
    totals[0] += perf
    totals[1] += value
    totals[2] += cost
# A sold-out position: shown only with all positions.
sold, _, _, _ = position(custody_r, 9, SECURITIES[1], stock_override="0")
# Its value with the interest too: the list row shows that one, with its currency.
sold["positionValue"] = {"value": amt("0.00", "CHF"), "valueIncludingAccruedInterest": amt("0.00", "CHF")}
sold.pop("performance")
sold.pop("marketResult")

POSITIONS_B = []
totals_b = D(0)
for i, sec in enumerate(SECURITIES_B, start=1):
    p, _, value, _ = position(custody_b, i, sec)
    POSITIONS_B.append(p)
    totals_b += value
# The money-market fund at CHF 100.00 a unit holds what the others leave of the mandate's value.
rest = D("264918.20") - totals_b
mm = MONEY_MARKET[:12] + (str((rest / D("100")).quantize(D("0.0001"))),) + MONEY_MARKET[13:]
p, _, value, _ = position(custody_b, len(SECURITIES_B) + 1, mm)
POSITIONS_B.append(p)
totals_b += value
assert totals_b == D("264918.20"), totals_b

valuation = totals[1]
# The depot's balance and portfolio valuation are the sum of its positions.
custody_r["balance"] = amt(valuation, "CHF")
custody_r["balanceInContractCurrency"] = amt(valuation, "CHF")
custody_r["portfolio"]["valuation"] = amt(valuation, "CHF")
custody_r["portfolio"]["performancePercent"] = num((totals[0] / totals[2] * 100).quantize(D("0.01")))
PERFORMANCE = {"valuation": amt(valuation, "CHF"), "costValue": amt(totals[2], "CHF"),
               "unrealizedGain": amt(valuation - totals[2], "CHF")}

DETAILS = {"performance": num((totals[0] / totals[2] * 100).quantize(D("0.01"))),
           "newPerformance": PERFORMANCE, "positions": POSITIONS + [sold] + POSITIONS_B}
POSITIONS_RESPONSE = {"accountPositions": POSITIONS + [sold] + POSITIONS_B}
CUSTODY_PERFORMANCE = {"value": num((totals[0] / totals[2] * 100).quantize(D("0.01"))), "newPerformance": PERFORMANCE}
pos1 = POSITIONS[0]
POSITION_PERFORMANCE = {"valuation": pos1["positionValue"]["value"], "costValue": pos1["cost"]["costValue"],
                        "unrealizedGain": pos1["performance"]["performanceAmount"]}

def bookings_of(p, sec):
    (sid, _, _, short, _, kind, kind_id, calc, ccy, _, symbol, _, _, rate, cost) = sec
    pid = p["id"]
    out = []
    def book(date, desc, price, stock=None, profit=None, closing=True, calc_type=None):
        b = {"id": f"{pid}-BK-{len(out) + 1:02d}", "calculationType": calc_type or calc}
        if closing and date:
            b["closingDate"] = (datetime.date.fromisoformat(date) - datetime.timedelta(days=2)).isoformat()
        if date:
            b["bookingDate"] = date
        if desc:
            b["description"] = desc
        if profit is not None:
            b["profit"] = amt(q2(profit), ccy)
        if stock is not None:
            b["stock"] = stock
        b["price"] = num(price) if (calc_type or calc) == "PERCENT" else amt(price, ccy)
        out.append(b)
    held = D(p["stock"][2:])
    c = D(cost)
    if kind_id == 8001:  # a booking's change counts whole units: the coins stand in its text
        for date, part, factor in (("2025-01-21", "0.2500", "0.78"), ("2025-11-04", "0.1715", "1.32")):
            book(date, f"Kauf {part} {symbol} zu {ccy} {q2(c * D(factor))}", q2(c * D(factor)))
        return out
    if calc == "PERCENT":
        book("2025-03-12", f"Kauf {short}, nominal {ccy} {int(held)}", q2(c), stock=int(held))
        coupon = D(short.split("%")[0])
        for year in (2025, 2026):
            book(f"{year}-09-15", f"Zins {short}", q2(D(rate) - D("0.4") * (2026 - year)),
                 profit=held * coupon / 100, calc_type="PERCENT")
        return out
    if held == 0:  # sold out
        book("2025-02-18", f"Kauf {short}", q2(c * D("0.96")), stock=60)
        book("2026-06-09", f"Verkauf {short}, ganze Position", q2(D(rate) * D("1.08")), stock=-60,
             profit=60 * (D(rate) * D("1.08") - c * D("0.96")))
        return out
    whole = int(held)
    first = max(1, whole * 6 // 10)
    sold_ = whole // 10
    book("2025-02-18", f"Kauf {short}", q2(c * D("0.97")), stock=first)
    book("2025-09-23", f"Kauf {short}, Nachkauf", q2(c * D("1.03")), stock=whole - first + sold_)
    if kind == "Aktie":
        for year, div in ((2025, "0.021"), (2026, "0.024")):
            per = q2(D(rate) * D(div))
            book(f"{year}-05-06", f"Dividende {short}, {ccy} {per} je Titel", per,
                 profit=per * (first if year == 2025 else whole + sold_), closing=False, calc_type="AMOUNT")
    if sold_:
        book("2026-08-25", f"Verkauf {short}, Teilverkauf", q2(D(rate) * D("0.99")), stock=-sold_,
             profit=sold_ * (D(rate) * D("0.99") - c))
    if sid == "SEC-1201":  # a renaming: no price, no date of its own
        book(None, "Titelumtausch nach Namensänderung", q2(D("0")), stock=0, closing=False)
    return out

BOOKINGS = {"bookings": [b for p, sec in zip(POSITIONS + [sold] + POSITIONS_B,
                                              SECURITIES + [SECURITIES[1]] + SECURITIES_B + [mm])
                         for b in bookings_of(p, sec)]}

def trend_series(end_value, prefix, seed, growth):
    """Five years of closing values, one a weekday (1,300 of them), ending on the demo day at
    `end_value`: a market that rises by about `growth` over the years, falls through 2022 and
    wobbles from day to day. The offline client answers each chart period with the part of the
    series that the period covers."""
    end = datetime.date(2026, 12, 17)
    days = []
    day = end
    while len(days) < 1300:
        if day.weekday() < 5:
            days.append(day)
        day -= datetime.timedelta(days=1)
    days.reverse()
    state = seed
    level = 1.0
    raw = []
    for k, d in enumerate(days):
        state = (state * 6364136223846793005 + 1442695040888963407) % 2 ** 64
        noise = ((state >> 33) % 2001 - 1000) / 1000.0  # -1 .. 1
        trend = growth / 1300
        if d.year == 2022:
            trend -= 0.0009  # the year the markets fell
        level *= 1 + trend + noise * 0.0085
        raw.append(level)
    scale = D(end_value) / D(repr(raw[-1]))
    series = [{"id": f"{prefix}-{k + 1:04d}", "balance": num(q2(D(repr(v)) * scale)), "date": d.isoformat()}
              for k, (d, v) in enumerate(zip(days, raw))]
    series[-1]["balance"] = num(q2(D(end_value)))
    return days[0], series

def asset_trends(end_value, prefix, seed, growth):
    first, series = trend_series(end_value, prefix, seed, growth)
    return {"startDate": first.isoformat(), "endDate": "2026-12-17T00:00:00Z", "timeSeries": series}

ASSET_TRENDS = asset_trends(valuation, "TS-100471501", 20211, 0.38)
POSITION_TRENDS = asset_trends(pos1["positionValue"]["value"]["value"][2:], "TS-POS-100471501-01", 20212, 0.22)
# Every position has a course of its own, ending at its value: "position_asset_trends_<id>_response".
# Growth differs by position (a bond barely moves, a share climbs, one falls), so no two look alike.
POSITION_OWN_TRENDS = {}
for k, p in enumerate(POSITIONS + POSITIONS_B):
    growth = (0.05, 0.31, -0.12, 0.48, 0.17, 0.02, 0.26, -0.04, 0.39, 0.11, 0.21, -0.08, 0.33)[k % 13]
    POSITION_OWN_TRENDS[f"position_asset_trends_{p['id']}_response"] = asset_trends(
        p["positionValue"]["value"]["value"][2:], f"TS-{p['id']}", 20300 + k, growth)

# ---------------------------------------------------------------- transactions
# A year of bookings (December 2025 to the demo day) for the payment accounts of both owners, in
# CHF, EUR and USD, and a few pending ones. One file holds the month groups of every account; the
# offline client picks an account's transactions by their ids: "TX-<account number>-<n>" for a
# booked transaction, "PT-<account number>-<n>" for a pending one (the account number is the last
# nine digits of the account's id). The search file holds one hit per booked transaction.

TODAY = "2026-12-17"  # the day the demo bank's data stands at


class Lcg:
    """A fixed sequence of numbers, the same on every run and every Python."""

    def __init__(self, seed):
        self.state = seed

    def below(self, n):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % 2 ** 64
        return (self.state >> 33) % n

    def pick(self, items):
        return items[self.below(len(items))]

    def money(self, low, high):  # a price between low and high francs, in steps of 5 cents
        steps = int((D(high) - D(low)) * 20)
        return str(q2(D(low) + D(self.below(steps + 1)) / 20))


def instant(text):
    """The UTC instant of a booking date as the files write it."""
    if len(text) == 10:
        text += "T00:00:00Z"
    text = text.replace("Z", "+00:00")
    return datetime.datetime.fromisoformat(text).astimezone(datetime.timezone.utc)


def convert(value, frm, to):
    return q2(D(value) * RATES_TO_CHF[frm] / RATES_TO_CHF[to])


TX = []  # (account number, pending, transaction, signed booking amount)
SEQUENCE = {}


def tx(acct, date, desc, value, ccy=None, credit=False, area="PAYMENT", ptype=None, booking_id=True, notes=None,
       sender=None, debtor=None, payment_id=True, document=False, wage=None, charges=None, charges_lines=None,
       trade=None, price=None, time="T00:00:00Z", booked=None, pending=False, value_date=None):
    number = acct["id"][-9:]
    account_ccy = acct["balance"]["currency"]
    ccy = ccy or account_ccy
    if ccy != account_ccy and booked is None:
        if price is not None:
            booked = str(q2(D(value) * D(price)))
        else:
            booked = str(convert(value, ccy, account_ccy))
    booked = booked or value
    SEQUENCE[number] = SEQUENCE.get(number, 0) + 1
    n = SEQUENCE[number]
    key = f"{number}-{n:04d}"
    # The amount as booked, in the account's currency: a purchase in another currency names its own
    # amount in the description and its rate in "price".
    t = {"sanityValue": "DATA_COMPLETE", "amount": amt(booked, account_ccy)}
    if desc is not None:
        t["description"] = desc
    if document:
        t["documentId"] = f"DOC-{key}"
    t["id"] = ("PT-" if pending else "TX-") + key
    if notes:
        t["notification"] = notes
    t["originId"] = f"ORG-{key}"
    if price:
        t["price"] = num(price)
    if sender:
        t["senderAddress"] = sender
    if trade:
        t["tradeId"] = trade
    if debtor:
        t["ultimateDebtor"] = debtor
    pay = {"sanityValue": "DATA_COMPLETE"}
    if charges_lines:
        pay["paymentCharges"] = charges_lines
    if payment_id:
        pay["paymentId"] = f"PAY-{key}"
    if ptype:
        pay["paymentType"] = ptype
    if wage is not None:
        pay["isWagePayment"] = wage
    if charges:
        pay["charges"] = charges
    pay["transactionArea"] = area
    t["transactionPayment"] = pay
    booking = {"sanityValue": "DATA_COMPLETE", "bookingAmount": amt(booked, account_ccy),
               "bookingDate": date + time}
    if booking_id:
        booking["bookingId"] = f"BOOK-{date.replace('-', '')}-{key}"
    booking["type"] = "CREDIT" if credit else "DEBIT"
    booking["valueDate"] = value_date or date
    t["transactionBooking"] = booking
    TX.append((number, pending, t, D(booked) if credit else -D(booked)))
    return t


MONTHS = [(2025, 12)] + [(2026, m) for m in range(1, 13)]
MONTH_NAMES = ["Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
               "November", "Dezember"]


def month_days(y, m):
    nxt = datetime.date(y + (m == 12), m % 12 + 1, 1)
    return (nxt - datetime.date(y, m, 1)).days


def last_booking_day(y, m):
    """The last day of a month that has bookings: the day before the demo day in December 2026."""
    return 16 if (y, m) == (2026, 12) else month_days(y, m)


def day(y, m, d):
    return f"{y}-{m:02d}-{min(d, last_booking_day(y, m)):02d}"


def booked_by_then(y, m, d):
    return (y, m) != (2026, 12) or d <= 16


SHOPS = ["Chäsi Oberhofen", "Dorfladen Hilterfingen", "Bäckerei Aebersold", "Frischmarkt Bälliz, Thun",
         "Apotheke Dr. Zürcher", "Landi Steffisburg", "Café de la Gare, Genève", "Confiserie Bachmann, Luzern",
         "Müller & Söhne Eisenwaren", 'Restaurant "Zum Löwen", Spiez', "Boulangerie L'Épi d'Or, Fribourg",
         "Tankstelle Brünig", "Bahnhof-Kiosk Thun", "Metzgerei Gfeller & Co.", "Buchhandlung Krebser, Thun",
         "Gelateria Crème & Brûlée", "Velo-Service Hänni", "Blumen Rosé, Hünibach"]
FOREIGN_SHOPS = [("EUR", "Trattoria Da Gino, Como"), ("EUR", "Boulangerie Pâtisserie Lefèvre, Annecy"),
                 ("EUR", "Parkhaus Altstadt, Konstanz"), ("USD", "Online-Shop Pinecone Outdoor, Portland"),
                 ("GBP", "The Crown & Anchor, London"), ("EUR", "Supermercado Nuñez, Málaga")]
FRIENDS = [("Luca Meier", "Znacht Pizza 🍕"), ("Sofía Keller", "Konzertbillette"), ("Noah Brunner", "Sackgeld"),
           ("Elsbeth Zwahlen", "Blumen für Grossmami 💐"), ("Jonas Wüthrich", "Velo-Ersatzteile")]
CARD_NOTE = ["Debitkarte Nr. XXXX XXXX XXXX 4021"]
CARD_NOTE_B = ["Debitkarte Nr. XXXX XXXX XXXX 5521"]

EMPLOYER = ["Berner Oberland Energie AG", "Personalabteilung", "Seestrasse 4", "3600 Thun"]
EMPLOYER_B = ["Schreinerei Zwahlen & Partner AG", "", "Industriestrasse 12", "3612 Steffisburg"]
LANDLORD = ["Liegenschaftsverwaltung Aare & See AG", "Bälliz 64", "3600 Thun"]

household = ACCOUNTS[1]
eur_r = next(a for a in ACCOUNTS if a["id"].endswith("100471020"))
usd_r = next(a for a in ACCOUNTS if a["id"].endswith("100471021"))
eur_b = next(a for a in ACCOUNTS if a["id"].endswith("100472221"))

# ---- Regula's private account: the household's main account.
rng = Lcg(100471001)
for y, m in MONTHS:
    label = f"{m:02d}/{y}"
    tx(private, day(y, m, 1), "Miete Wohnung Seestrasse 118", "2150.00", area="STANDINGORDER", ptype="DOMESTIC",
       notes=[f"Mietzins {label}", "inkl. Nebenkosten"])
    tx(private, day(y, m, 3), "Krankenkasse Alpina Prämie", "612.40", ptype="QR_PAYMENT_SLIP", document=True,
       notes=["Prämienrechnung Familie Brunner"])
    tx(private, day(y, m, 4), "Übertrag auf Haushaltskonto", "600.00", ptype="ACCOUNT_TRANSFER", area="STANDINGORDER")
    tx(household, day(y, m, 4), "Übertrag vom Privatkonto", "600.00", credit=True, ptype="ACCOUNT_TRANSFER",
       area="STANDINGORDER", sender=[R[1], "Seestrasse 118", "3653 Oberhofen am Thunersee"])
    for k in range(8 + rng.below(5)):
        d = 1 + rng.below(last_booking_day(y, m))
        shop = rng.pick(SHOPS)
        hour = 8 + rng.below(11)
        stamp = rng.pick([f"T{hour:02d}:{rng.below(60):02d}:{rng.below(60):02d}Z",
                          f"T{hour:02d}:{rng.below(60):02d}:{rng.below(60):02d}.{rng.below(1000):03d}+01:00"])
        tx(private, day(y, m, d), f"Debitkarte Einkauf {shop}", rng.money("3.50", "185.00"), area="OTHER",
           payment_id=False, time=stamp, notes=CARD_NOTE)
    for k in range(1 + rng.below(2)):
        d = 2 + rng.below(last_booking_day(y, m) - 1)
        tx(private, day(y, m, d), rng.pick(["Bargeldbezug Bancomat Thun Bahnhof", "Bargeldbezug Bancomat Spiez"]),
           rng.pick(["100.00", "200.00", "300.00"]), area="OTHER", payment_id=False, time="T12:15:00Z")
    friend, note = rng.pick(FRIENDS)
    tx(private, day(y, m, 6 + rng.below(20)), f"Mobile Zahlung an {friend}", rng.money("10.00", "80.00"),
       ptype="DOMESTIC", notes=[note], booking_id=(y, m) != (2026, 10))
    cur, shop = FOREIGN_SHOPS[(m + y) % len(FOREIGN_SHOPS)]
    value = rng.money("8.00", "140.00")
    rate = (RATES_TO_CHF[cur] * (D(1000) + D(rng.below(30)) - 15) / 1000).quantize(D("0.0001"))
    tx(private, day(y, m, 7 + rng.below(18)), f"Debitkarte Einkauf {cur} {value}, {shop}", value, cur, area="OTHER",
       payment_id=False, price=str(rate), time="T13:40:00Z", notes=CARD_NOTE + [f"Kurs {rate}", "inkl. 1.5% Bearbeitungsgebühr"])
    tx(private, day(y, m, 15), "Übertrag auf Sparkonto", "500.00", area="STANDINGORDER", ptype="ACCOUNT_TRANSFER",
       time="T06:00:00Z")
    if booked_by_then(y, m, 20):
        tx(private, day(y, m, 20), "Fondssparplan Nachhaltige Weltaktien", "250.00", area="PLANDATA",
           ptype="DVV_INVESTMENT", document=True, notes=["Sparplan seit März 2023"])
    if m == 12:
        tx(private, day(y, m, 15), f"Lohn Dezember {y} inkl. 13. Monatslohn", "15690.30", credit=True,
           ptype="DOMESTIC", wage=True, sender=EMPLOYER, debtor=["Berner Oberland Energie AG", "", "Thun"],
           time="T05:00:00Z")
    else:
        tx(private, day(y, m, 25), f"Lohn {MONTH_NAMES[m - 1]} {y}", "7845.15", credit=True, ptype="DOMESTIC",
           wage=True, sender=EMPLOYER, debtor=["Berner Oberland Energie AG", "", "Thun"])
    if m in (3, 6, 9, 12) and booked_by_then(y, m, 10):
        tx(private, day(y, m, 10), "Vorsorgeplan Trevimax, Einzahlung Säule 3a", "1250.00", area="TREVIMAX",
           ptype="ACCOUNT_TRANSFER", document=True)
    if m in (3, 6, 9) or (y, m) == (2025, 12):
        tx(private, day(y, m, 31), "Kontoführungsgebühr", "6.00", area="OTHER", payment_id=False, booking_id=False)

# One-off bookings of every other kind.
tx(private, "2026-01-12", "Gemeinde Oberhofen, Abfallgebühren 2026", "186.00", ptype="RED_PAYMENT_SLIP",
   document=True)
tx(private, "2026-02-09", "Musikschule Thun, Semesterbeitrag Lina", "480.00", ptype="ORANGE_PAYMENT_SLIP",
   notes=["Referenz 00 00000 00000 44712 60209 10008"])
tx(private, "2026-02-23", "Postanweisung an Elsbeth Zwahlen", "150.00", ptype="POSTAL_PAYMENT", charges="TAKE")
tx(private, "2026-03-16", "IPI-Zahlung Maison Le Goff, Bretagne — Réservation été", "1240.00", "EUR", ptype="IPI",
   charges="TAKE", charges_lines=[{"amount": amt("3.50", "CHF"), "chargesText": "Gebühr IPI-Zahlung",
                                   "chargesTextMiddle": "EUR", "id": "CHG-IPI-1"}])
tx(private, "2026-04-28", "Dividende Alpenglanz Holding N, CHF 3.05 je Aktie", "366.00", credit=True,
   area="STOCKEXCHANGE", trade="TRD-2026-41288", price="3.05", payment_id=False, document=True)
tx(private, "2026-05-19", "Überweisung an Sofía García Núñez, Madrid", "350.00", "EUR", ptype="INTERNATIONAL",
   charges="BENEFICIARY", notes=["Miete Ferienwohnung Mai", "Gracias 😊"],
   charges_lines=[{"amount": amt("5.00", "CHF"), "chargesText": "Spesen Auslandzahlung",
                   "chargesTextMiddle": "SEPA", "id": "CHG-2"},
                  {"amount": amt("1.20", "CHF"), "chargesText": "Kursdifferenz", "id": "CHG-3"}])
tx(private, "2026-06-08", "Verkauf 10 Rheintal Chemie N", "6124.00", credit=True, area="STOCKEXCHANGE",
   trade="TRD-2026-60812", price="612.40", payment_id=False, document=True, time="T15:32:10.481Z")
tx(private, "2026-06-30", "Rechnung <Nr. 2026/118> & Mahngebühr \"Garage Hänni\"", "412.80", ptype="QR_PAYMENT_SLIP",
   document=True)
tx(private, "2026-07-14",
   "Sammelauftrag Nebenkostenabrechnung 2025 der Liegenschaftsverwaltung Aare & See AG für die Wohnung "
   "Seestrasse 118 in 3653 Oberhofen am Thunersee: Heizung und Warmwasser, Treppenhausreinigung, "
   "Gartenunterhalt, Lift-Service, Kehrichtgebühren, Verwaltungshonorar und Erneuerungsfonds gemäss "
   "Abrechnung vom 30. Juni 2026, zahlbar innert 30 Tagen ohne Abzug; Rückfragen bitte an Frau Zürcher, "
   "Telefon 033 222 44 10, Montag bis Freitag von 8.00 bis 11.30 Uhr",
   "1384.65", ptype="QR_PAYMENT_SLIP", document=True, sender=LANDLORD,
   notes=["Abrechnung 2025", "Objekt 118-3", "Konto 4471-NK"])
tx(private, "2026-08-03", "Geburtstagsgeschenk für Mia 🎂🎉", "75.00", ptype="DOMESTIC", notes=["Alles Gute! 🥳"])
tx(private, "2026-08-21", None, "18.00", area="OTHER", payment_id=False)
tx(private, "2026-09-02", "Korrekturbuchung Zahlungsverkehr", "18.00", credit=True, ptype="undefined",
   notes=["Rückbuchung der Belastung vom 21.08.2026"])
tx(private, "2026-09-20", "ÖV-Jahresabo Thun-Bern", "3860.00", ptype="QR_PAYMENT_SLIP", document=True)
tx(private, "2026-10-08", "Ferienwohnung Lenzerheide, Anzahlung", "780.00", "EUR", ptype="INTERNATIONAL",
   charges="SPLIT", booked=str(chf("780.00", "EUR")),
   charges_lines=[{"amount": amt("5.00", "CHF"), "chargesText": "Spesen Auslandzahlung",
                   "chargesTextMiddle": "SEPA", "id": "CHG-1"}],
   notes=["Buchung 23.12.2026-02.01.2027", "Ref. LZH-88412"])
tx(private, "2026-10-21", "Rückerstattung Krankenkasse Alpina", "184.20", credit=True, ptype="DOMESTIC", wage=False,
   sender=["Krankenkasse Alpina", "Leistungsabteilung", "Postfach", "3001 Bern"],
   debtor=["Krankenkasse Alpina im Auftrag der", "Ausgleichskasse Bern"])
tx(private, "2026-11-02", "Kauf 20 Alpenglanz Holding N", "2085.20", area="STOCKEXCHANGE", trade="TRD-2026-55120",
   price="104.26", payment_id=False, document=True)
tx(private, "2026-11-14", "Steuerverwaltung Kanton Bern, Ratenzahlung", "1450.00", ptype="QR_PAYMENT_SLIP",
   notes=["Steuerjahr 2026, 3. Rate"])
tx(private, "2026-12-06", "Geschenk Samichlaus Patenkind", "50.00", ptype="DOMESTIC", notes=["Für Mia von Gotti Regula"])
tx(private, "2026-12-10", "Gutschrift Verkauf Velo", "420.00", credit=True, ptype="DOMESTIC",
   sender=["Jonas Wüthrich", "Gartenweg 7", "3612 Steffisburg"])
tx(private, "2026-12-16", "Rückzahlung Kontosaldierung", "35.40", credit=True, area="ACCOUNTCLOSURE",
   payment_id=False)
# Still pending on the demo day.
tx(private, "2026-12-16", "Debitkarte Reservation Tankstelle Brünig", "92.35", area="OTHER", payment_id=False,
   pending=True, time="T18:22:05Z", value_date="2026-12-18", notes=CARD_NOTE)
tx(private, "2026-12-17", "Debitkarte Reservation EUR 120.00, Hotel Sonne, Bregenz", "120.00", "EUR",
   area="OTHER", payment_id=False, price="0.9411", pending=True, time="T09:05:00Z", value_date="2026-12-19",
   notes=CARD_NOTE)
tx(private, "2026-12-17", "Dauerauftrag Miete Januar 2027", "2150.00", area="STANDINGORDER", ptype="DOMESTIC",
   pending=True, value_date="2027-01-01")

# ---- Regula's household account: filled from the private account each month.
rng = Lcg(100471002)
for y, m in MONTHS:
    for k in range(2 + rng.below(3)):
        d = 5 + rng.below(last_booking_day(y, m) - 4)
        tx(household, day(y, m, d), f"Debitkarte Einkauf {rng.pick(SHOPS)}", rng.money("12.00", "160.00"),
           area="OTHER", payment_id=False, time="T16:30:00Z", notes=["Debitkarte Nr. XXXX XXXX XXXX 4188"])

# ---- Regula's EUR holiday account.
rng = Lcg(100471020)
for y, m in MONTHS:
    if m in (1, 4, 7, 10):
        tx(eur_r, day(y, m, 2), "Einzahlung Ferienkasse", "500.00", credit=True, ptype="ACCOUNT_TRANSFER",
           sender=[R[1], "Seestrasse 118", "3653 Oberhofen am Thunersee"])
    trips = 6 if m in (7, 8, 12) else 1 + rng.below(2)
    for k in range(trips):
        d = 1 + rng.below(last_booking_day(y, m))
        place = rng.pick(["Trattoria Da Gino, Como", "Hôtel Les Écrins, Chamonix", "Autogrill A9, Lainate",
                          "Pharmacie Saint-Éloi, Nice", "Bäckerei Öhler, Lindau", "Café „Zur Post“, Bregenz"])
        tx(eur_r, day(y, m, d), f"Debitkarte Einkauf {place}", rng.money("4.00", "220.00"), area="OTHER",
           payment_id=False, time="T11:45:00Z", notes=CARD_NOTE)
    if m in (7, 12):
        tx(eur_r, day(y, m, 12), "Bargeldbezug Geldautomat Como", "200.00", area="OTHER", payment_id=False)
tx(eur_r, "2026-02-14", "Debitkarte Einkauf CHF 64.00, Bergbahnen Lenzerheide", "64.00", "CHF", area="OTHER",
   payment_id=False, price="1.0693", notes=CARD_NOTE + ["Kurs 1.0693"])
tx(eur_r, "2026-07-03", "SEPA-Überweisung an Agriturismo Il Poggio, Toscana", "1180.00", ptype="INTERNATIONAL",
   charges="SPLIT", notes=["Prenotazione 18.07.–01.08.2026"],
   charges_lines=[{"amount": amt("2.50", "EUR"), "chargesText": "SEPA-Gebühr", "id": "CHG-EUR-1"}])
tx(eur_r, "2026-08-28", "Rückerstattung Kaution Agriturismo Il Poggio", "200.00", credit=True, ptype="INTERNATIONAL",
   sender=["Agriturismo Il Poggio di Sàntolo", "Via delle Vigne 4", "53024 Montalcino (SI)", "Italia"],
   debtor=["Società Agricola Poggio S.r.l."])
tx(eur_r, "2026-12-15", "Debitkarte Reservation Skischule Lenzerheide", "85.00", area="OTHER", payment_id=False,
   pending=True, value_date="2026-12-18")

# ---- Regula's USD account.
rng = Lcg(100471021)
for y, m in MONTHS:
    tx(usd_r, day(y, m, 9), "Online-Abo Starlight Streaming", "12.99", area="OTHER", payment_id=False,
       time="T02:00:00Z", notes=CARD_NOTE)
    if m % 3 == 0:
        tx(usd_r, day(y, m, 28), "Zinsgutschrift Quartal", rng.money("3.00", "6.00"), credit=True, area="OTHER",
           payment_id=False, booking_id=False)
    if rng.below(2):
        shop = rng.pick(["Pinecone Outdoor, Portland", "Blue Harbor Books, Boston", "App-Store Nimbus"])
        tx(usd_r, day(y, m, 1 + rng.below(27)), f"Debitkarte Einkauf {shop}", rng.money("9.00", "140.00"),
           area="OTHER", payment_id=False, time="T20:10:00Z", notes=CARD_NOTE)
tx(usd_r, "2026-05-06", "Honorar Vortrag Boston Energy Conference", "2500.00", credit=True, ptype="INTERNATIONAL",
   charges="BENEFICIARY", sender=["Boston Energy Conference Inc.", "200 Seaport Blvd", "Boston, MA 02210", "USA"],
   debtor=["New England Power Forum", "on behalf of BEC Inc."],
   charges_lines=[{"amount": amt("15.00", "USD"), "chargesText": "Korrespondenzbank-Spesen",
                   "chargesTextMiddle": "SWIFT", "id": "CHG-USD-1"}], notes=["Invoice #BEC-2026-031"])
tx(usd_r, "2026-09-14", "Debitkarte Einkauf GBP 48.50, The Crown & Anchor, London", "48.50", "GBP", area="OTHER",
   payment_id=False, price="1.2029", notes=CARD_NOTE + ["Kurs 1.2029"])

# ---- Beat's private account.
rng = Lcg(100472201)
for y, m in MONTHS:
    tx(private_b, day(y, m, 2), "Leasing Familienauto", "389.00", area="STANDINGORDER", ptype="DOMESTIC",
       notes=["Vertrag LS-88231"])
    tx(private_b, day(y, m, 11), "Alpcom Mobile Abo", rng.money("45.00", "69.00"), ptype="QR_PAYMENT_SLIP",
       document=True)
    for k in range(5 + rng.below(5)):
        d = 1 + rng.below(last_booking_day(y, m))
        tx(private_b, day(y, m, d), f"Debitkarte Einkauf {rng.pick(SHOPS)}", rng.money("4.00", "210.00"),
           area="OTHER", payment_id=False, time="T17:20:00Z", notes=CARD_NOTE_B)
    if rng.below(2):
        tx(private_b, day(y, m, 5 + rng.below(20)), "Bargeldbezug Bancomat Steffisburg", "200.00", area="OTHER",
           payment_id=False)
    if m == 12:
        tx(private_b, day(y, m, 14), f"Lohn Dezember {y} inkl. Gratifikation", "11240.60", credit=True,
           ptype="DOMESTIC", wage=True, sender=EMPLOYER_B)
    else:
        tx(private_b, day(y, m, 25), f"Lohn {MONTH_NAMES[m - 1]} {y}", "6120.80", credit=True, ptype="DOMESTIC",
           wage=True, sender=EMPLOYER_B)
    if booked_by_then(y, m, 26):
        tx(private_b, day(y, m, 26), "Übertrag auf Sparkonto Auto", "800.00", area="STANDINGORDER",
           ptype="ACCOUNT_TRANSFER")
    if m in (3, 6, 9) or (y, m) == (2025, 12):
        tx(private_b, day(y, m, 31), "Sollzins und Kontoführung", "11.85", area="OTHER", payment_id=False,
           booking_id=False)
tx(private_b, "2026-04-11", "Rechnung Garage Hänni & Söhne, Service 60'000 km", "1284.30", ptype="QR_PAYMENT_SLIP",
   document=True)
tx(private_b, "2026-11-20", "Ski-Abo Jungfrau „Top4“ Saison 2026/27", "1079.00", ptype="DOMESTIC",
   notes=["Saisonabo Erwachsene"])
tx(private_b, "2026-12-16", "Debitkarte Reservation Frischmarkt Bälliz, Thun", "54.20", area="OTHER",
   payment_id=False, pending=True, value_date="2026-12-18", notes=CARD_NOTE_B)
tx(private_b, "2026-12-17", "Debitkarte Reservation Velo-Service Hänni", "149.00", area="OTHER",
   payment_id=False, pending=True, value_date="2026-12-19", notes=CARD_NOTE_B)

# ---- Beat's EUR account: an overdraft after the Christmas market.
rng = Lcg(100472221)
for y, m in MONTHS:
    if rng.below(3) == 0 or m == 12:
        tx(eur_b, day(y, m, 3 + rng.below(20)), "Debitkarte Einkauf Weihnachtsmarkt Konstanz" if m == 12
           else "Debitkarte Einkauf Lago Shopping-Center, Konstanz", rng.money("9.00", "95.00"), area="OTHER",
           payment_id=False, notes=CARD_NOTE_B)
    tx(eur_b, day(y, m, 28), "Kontoführung Eurokonto", "2.00", area="OTHER", payment_id=False)
    if m in (2, 8):
        tx(eur_b, day(y, m, 1), "Einzahlung Eurokonto", "150.00", credit=True, ptype="ACCOUNT_TRANSFER",
           sender=[B[1], "Seestrasse 118", "3653 Oberhofen am Thunersee"])

# Running balances per account, oldest first, ending at the account's balance; pending bookings
# have no balance yet.
BALANCE_ORDER = ("sanityValue", "balance", "bookingAmount", "bookingDate", "bookingId", "type", "valueDate")
TX.sort(key=lambda e: (instant(e[2]["transactionBooking"]["bookingDate"]), e[2]["id"]))
for acct in ACCOUNTS:
    number = acct["id"][-9:]
    mine = [(t, delta) for n, pending, t, delta in TX if n == number and not pending]
    if not mine:
        continue
    running = D(acct["balance"]["value"][2:]) - sum(d for _, d in mine)
    for t, delta in mine:
        running += delta
        t["transactionBooking"]["balance"] = amt(q2(running), acct["balance"]["currency"])
for _, _, t, _ in TX:
    b = t["transactionBooking"]
    t["transactionBooking"] = {k: b[k] for k in BALANCE_ORDER if k in b}
end_balance = D(private["balance"]["value"][2:])

GROUPS_OUT = []
for y, m in reversed(MONTHS):
    prefix = f"{y}-{m:02d}"
    items = [t for _, _, t, _ in reversed(TX) if t["transactionBooking"]["bookingDate"].startswith(prefix)]
    GROUPS_OUT.append({"sanityValue": "DATA_COMPLETE", "hasMore": False, "transactions": items,
                       "timePeriod": "MONTH", "month": m, "numberOfDays": month_days(y, m),
                       "timeGroupId": prefix, "year": y})
TRANSACTIONS = {"transactionGroups": GROUPS_OUT}


def search_hit(t):
    b, p = t["transactionBooking"], t["transactionPayment"]
    h = {"sanityValue": "DATA_COMPLETE", "amount": t["amount"], "area": p["transactionArea"],
         "bookingDate": b["bookingDate"]}
    if "bookingId" in b:
        h["bookingId"] = b["bookingId"]
    if "description" in t:
        h["description"] = t["description"]
    if "documentId" in t:
        h["documentId"] = t["documentId"]
    h["id"] = t["id"]
    h["originId"] = t["originId"]
    if "paymentId" in p:
        h["paymentId"] = p["paymentId"]
    h["bookingType"] = b["type"]
    h["valueDate"] = b["valueDate"]
    return h


# The whole index: one hit per booked transaction, newest first; the offline search picks from it.
hits = [search_hit(t) for _, pending, t, _ in reversed(TX) if not pending]
SEARCH = {"transactions": hits, "totalMatches": len(hits)}

# ---------------------------------------------------------------- scheduled bookings
sched = []
bal = end_balance
plan = [("2026-12-23", "Debitkarte Reservation Hotel Lenzerheide", "320.00", "DEBIT", False)]
for y, m in ((2027, 1), (2027, 2), (2027, 3), (2027, 4)):
    plan.append((f"{y}-{m:02d}-01", "Miete Wohnung Seestrasse 118", "2150.00", "DEBIT", True))
    plan.append((f"{y}-{m:02d}-03", "Krankenkasse Alpina Prämie", "612.40", "DEBIT", m != 1))
    plan.append((f"{y}-{m:02d}-15", "Übertrag auf Sparkonto", "500.00", "DEBIT", True))
    plan.append((f"{y}-{m:02d}-25", "Lohn (erwartet)", "7845.15", "CREDIT", False))
plan.append(("2027-01-31", "Steuerverwaltung Kanton Bern, Ratenzahlung", "1450.00", "DEBIT", False))
plan.append(("2027-02-20", "Jahresbeitrag Skiclub Oberhofen", "180.00", "DEBIT", True))
plan = [p for p in plan if p[0] > TODAY]
plan.sort()
for k, (date, desc, value, typ, has_id) in enumerate(plan, start=1):
    bal += D(value) if typ == "CREDIT" else -D(value)
    s = {"sanityValue": "DATA_COMPLETE", "balance": amt(q2(bal), "CHF"), "bookingAmount": amt(value, "CHF"),
         "description": desc}
    if has_id:
        s["bookingId"] = f"SB-100471001-{k:03d}"
    s["type"] = typ
    s["valueDate"] = date
    sched.append(s)
SCHEDULED = {"scheduledBookings": sched}

CONDITIONS = {
    "sanityValue": "DATA_COMPLETE",
    "interestRates": [
        {"frequency": "p.a.", "interestScale": {"from": amt("0.00", "CHF"), "to": amt("50000.00", "CHF")},
         "interestType": "CREDIT", "percentage": num("0.25")},
        {"frequency": "p.a.", "interestScale": {"from": amt("50000.00", "CHF")}, "interestType": "CREDIT",
         "percentage": num("0.05")},
        {"frequency": "p.a.", "interestType": "DEBIT", "percentage": num("9.5")},
        {"frequency": "pro Quartal", "interestType": "CREDIT_COMMISSION", "percentage": num("0.125")},
    ],
    "limits": [
        {"amount": amt("25000.00", "CHF"), "availableAmount": amt("18500.00", "CHF"), "availableDate": "2026-12-31",
         "frequency": "pro Kalendermonat", "limitType": "WITHDRAWAL_LIMIT", "terminationCommission": num("2.0")},
        {"amount": amt("100000.00", "CHF"), "availableAmount": amt("100000.00", "CHF"),
         "availableDate": "2027-12-31T23:59:59Z", "frequency": "pro Kalenderjahr", "limitType": "WITHDRAWAL_LIMIT"},
    ],
}

# ---------------------------------------------------------------- time deposits
TIME_DEPOSITS = {"timeDeposits": [
    {"id": td_summary_r["id"], "accountId": td_summary_r["id"], "accountOwnerId": R[0], "accountOwnerName": R[1],
     "acquisitionAccountNo": private["accountNumber"], "interestAccountNo": private["accountNumber"],
     "repaymentAccountNo": ACCOUNTS[2]["accountNumber"], "startDate": "2026-03-02", "endDate": "2027-03-02",
     "contractNo": "FG-2026-004711", "period": "12 Monate", "type": "MONEY_MARKET",
     "counterParty": {"country": "CH", "name": "Vestrel Bank AG"},
     "interest": {"frequency": "bei Verfall", "nextPaymentDate": "2027-03-02", "rate": num("0.55")},
     "state": "ACTIVE", "transactionType": {"description": "Festgeld", "id": "TT-FG"},
     "group": group(2), "amount": amt("50000.00", "CHF"), "amountContractCurrency": amt("50000.00", "CHF"),
     "accruedInterest": amt("221.53", "CHF")},
    {"id": td_note_r["id"], "accountId": td_note_r["id"], "accountOwnerId": R[0], "accountOwnerName": R[1],
     "acquisitionAccountNo": private["accountNumber"], "interestAccountNo": ACCOUNTS[2]["accountNumber"],
     "startDate": "2024-06-14T00:00:00Z", "endDate": "2029-06-14T00:00:00Z",
     "contractNo": "KO-2024-000318", "period": "5 Jahre", "type": "MEDIUM_TERM_NOTE",
     "interest": {"frequency": "jährlich", "nextPaymentDate": "2027-06-14", "rate": num("1.15")},
     "state": "ACTIVE", "transactionType": {"description": "Kassenobligation"},
     "group": group(2), "amount": amt("100000.00", "CHF"), "amountContractCurrency": amt("100000.00", "CHF"),
     "accruedInterest": amt("591.39", "CHF")},
    {"id": td_summary_b["id"], "accountId": td_summary_b["id"], "accountOwnerId": B[0], "accountOwnerName": B[1],
     "acquisitionAccountNo": ACCOUNTS[-4]["accountNumber"], "interestAccountNo": ACCOUNTS[-4]["accountNumber"],
     "startDate": "2026-09-01", "contractNo": "KG-2026-019204", "period": "unbefristet", "type": "MONEY_MARKET",
     "counterParty": {"country": "DE", "name": "Vestrel Bank AG, Zweigniederlassung Konstanz"},
     "exchangeRate": num("0.9352"),
     "interest": {"frequency": "vierteljährlich", "rate": num("1.9")},
     "periodOfNotice": "31 Tage", "state": "ACTIVE", "transactionType": {"description": "Kündigungsgeld", "id": "TT-KG"},
     "group": group(2), "amount": amt("20000.00", "EUR"), "amountContractCurrency": amt("18704.00", "CHF"),
     "accruedInterest": amt("113.70", "EUR")},
]}

# ---------------------------------------------------------------- credits
MORTGAGE_1, MORTGAGE_2 = [a for a in ACCOUNTS if a["type"] == "MORTGAGE"]

def total(bal_, lim, avail, ccy="CHF"):
    t = {}
    if avail is not None:
        t["available"] = amt(avail, ccy)
    if bal_ is not None:
        t["balance"] = amt(bal_, ccy)
    if lim is not None:
        t["limit"] = amt(lim, ccy)
    t["sanityValue"] = "DATA_COMPLETE"
    return t

# Owner R holds a Lombard credit in two tranches and a private credit as single credits, and a
# credit line of a construction credit with a fixed advance and the family mortgage (two positions
# of one credit, the fixed one in two tranches); owner B has a current-account limit. A group holds
# the positions of one credit; the server's totals are the sums of their positions.
LOMBARD = {"id": "CP-100471840", "creditId": "CR-4471-LOM", "productId": "PRD-LOMBARD",
           "accountNumber": "100.471.840", "productDescription": "Lombardkredit Wertschriftendepot",
           "category": "Lombardkredite", "balance": amt("-20000.00", "CHF"), "limit": amt("50000.00", "CHF"),
           "available": amt("30000.00", "CHF"), "termOfMaturity": "unbefristet", "sanityValue": "DATA_COMPLETE"}
LOMBARD_ADVANCE = {"id": "CP-100471841", "creditId": "CR-4471-LOM", "productId": "PRD-LOMBARD",
                   "accountNumber": "100.471.841", "productDescription": "Lombardkredit Festvorschuss",
                   "category": "Lombardkredite", "balance": amt("-15000.00", "CHF"),
                   "limit": amt("30000.00", "CHF"), "available": amt("15000.00", "CHF"),
                   "termOfMaturity": "31.03.2027", "sanityValue": "DATA_COMPLETE"}
PRIVATE_CREDIT = {"id": "CP-100471850", "creditId": "CR-4471-PK", "productId": "PRD-PK",
                  "accountId": "VST-0835-000100471850", "accountNumber": "100.471.850", "productDescription": "Privatkredit Familienauto",
                  "category": "Privatkredite", "balance": amt("-18400.00", "CHF"), "limit": amt("25000.00", "CHF"),
                  "available": amt("6600.00", "CHF"), "termOfMaturity": "30.06.2029", "privateCredit": True,
                  "sanityValue": "DATA_COMPLETE"}

SINGLE_CREDITS = {"singleCredits": [
    {"customerId": R[0], "total": total("-53400.00", "105000.00", "51600.00"),
     "groupedPositions": [
         {"total": total("-35000.00", "80000.00", "45000.00"), "positions": [LOMBARD, LOMBARD_ADVANCE],
          "sanityValue": "DATA_COMPLETE"},
         {"total": total("-18400.00", "25000.00", "6600.00"), "positions": [PRIVATE_CREDIT],
          "sanityValue": "DATA_COMPLETE"},
     ], "sanityValue": "DATA_COMPLETE"},
    {"customerId": B[0], "total": total("-1287.60", "2000.00", "712.40"),
     "groupedPositions": [
         {"total": total("-1287.60", "2000.00", "712.40"), "positions": [
             {"id": "CP-100472201", "creditId": "CR-4472-KK", "accountId": private_b["id"],
              "accountNumber": private_b["accountNumber"], "productDescription": "Kontokorrentlimite Privatkonto",
              "category": "Kontokorrent", "balance": amt("-1287.60", "CHF"), "limit": amt("2000.00", "CHF"),
              "available": amt("712.40", "CHF"), "currentAccount": True, "sanityValue": "OPTIONAL_DATA_MISSING"},
         ], "sanityValue": "DATA_COMPLETE"},
     ]},
]}

CREDIT_LINES = {"creditLines": [
    {"customerId": R[0], "creditLines": [
        {"total": total("-662500.00", "750000.00", "87500.00"),
         "groupedPositions": [
             {"total": total("-230000.00", "280000.00", "50000.00"), "positions": [
                 {"id": "CL-100471860", "creditId": "CR-4471-BK", "productId": "PRD-BAUKREDIT",
                  "accountNumber": "100.471.860",
                  "productDescription": "Baukredit Anbau Wintergarten", "category": "Baukredit",
                  "balance": amt("-50000.00", "CHF"), "limit": amt("100000.00", "CHF"),
                  "available": amt("50000.00", "CHF"), "termOfMaturity": "30.09.2027", "mortgage": False,
                  "currentAccount": True, "privateCredit": False, "sanityValue": "DATA_COMPLETE",
                  "subCategoryCode": "BK-01", "limitType": "FLOAT", "initialAmount": amt("100000.00", "CHF")},
                 {"id": "CP-100471802", "creditId": "CR-4471-HYP", "productId": "PRD-SARON",
                  "accountId": MORTGAGE_2["id"], "accountNumber": MORTGAGE_2["accountNumber"],
                  "productDescription": "SARON-Hypothek Flex", "category": "Hypotheken",
                  "balance": amt("-180000.00", "CHF"), "limit": amt("180000.00", "CHF"),
                  "available": amt("0.00", "CHF"), "termOfMaturity": "unbefristet", "mortgage": True,
                  "sanityValue": "DATA_COMPLETE", "subCategoryCode": "HYP-SARON", "limitType": "FLOAT",
                  "initialAmount": amt("200000.00", "CHF")},
             ], "sanityValue": "DATA_COMPLETE"},
             {"total": total("-432500.00", "470000.00", "37500.00"), "positions": [
                 {"id": "CP-100471801", "creditId": "CR-4471-HYP", "productId": "PRD-FEST10",
                  "accountId": MORTGAGE_1["id"], "accountNumber": MORTGAGE_1["accountNumber"],
                  "productDescription": "Festhypothek 10 Jahre", "category": "Hypotheken",
                  "balance": amt("-420000.00", "CHF"), "limit": amt("420000.00", "CHF"),
                  "available": amt("0.00", "CHF"), "termOfMaturity": "31.03.2032", "mortgage": True,
                  "currentAccount": False, "privateCredit": False, "sanityValue": "DATA_COMPLETE",
                  "subCategoryCode": "HYP-FEST", "limitType": "FIX", "initialAmount": amt("450000.00", "CHF")},
                 {"id": "CL-100471861", "creditId": "CR-4471-BK", "productId": "PRD-FESTVORSCHUSS",
                  "accountNumber": "100.471.861", "productDescription": "Fester Vorschuss 6 Monate",
                  "category": "Baukredit", "balance": amt("-12500.00", "CHF"), "limit": amt("50000.00", "CHF"),
                  "available": amt("37500.00", "CHF"), "termOfMaturity": "30.04.2027",
                  "sanityValue": "DATA_COMPLETE", "limitType": "FIX"},
             ], "sanityValue": "DATA_COMPLETE"},
         ], "sanityValue": "DATA_COMPLETE"},
    ], "sanityValue": "DATA_COMPLETE"},
    {"customerId": B[0], "creditLines": []},
]}

CREDIT_POSITION_DETAILS = {
    "frequency": "vierteljährlich",
    "interestRates": [
        {"frequency": "p.a.", "interestType": "DEBIT", "percentage": num("4.9"),
         "interestScale": {"from": amt("0.00", "CHF"), "to": amt("25000.00", "CHF")}},
        {"frequency": "p.a.", "interestType": "DEBIT", "percentage": num("6.25"),
         "interestScale": {"from": amt("25000.00", "CHF")}},
        {"frequency": "pro Quartal", "interestType": "CREDIT_COMMISSION", "percentage": num("0.125")},
    ],
    "maturity": "2027-03-31", "sanityValue": "DATA_COMPLETE",
}

AMORTISATION = {"creditAmortisationConditions": [
    {"amount": amt("1500.00", "CHF"),
     "debitAccount": {"accountNumber": pillar_r["accountNumber"], "balance": pillar_r["balance"], "pillar3a": True,
                      "sanityValue": "DATA_COMPLETE"},
     "frequency": "vierteljährlich", "maturity": "2027-03-31", "redemptionType": "Indirekte Amortisation über Säule 3a",
     "redemptionTypeId": 2, "sanityValue": "DATA_COMPLETE"},
    {"amount": amt("2500.00", "CHF"),
     "debitAccount": {"accountNumber": private["accountNumber"], "balance": private["balance"], "pillar3a": False,
                      "sanityValue": "DATA_COMPLETE"},
     "frequency": "halbjährlich", "maturity": "2027-06-30T00:00:00Z", "redemptionType": "Direkte Amortisation",
     "redemptionTypeId": 1, "sanityValue": "DATA_COMPLETE"},
], "sanityValue": "DATA_COMPLETE"}

MORTGAGE_TRANCHES = {"mortgagePositionsWithTranches": [
    {"id": "MP-100471801", "accountNumber": MORTGAGE_1["accountNumber"], "category": "Festhypotheken",
     "debitAccountBalance": private["balance"], "debitAccountNumber": private["accountNumber"],
     "frequency": "vierteljährlich", "maturity": "2032-03-31",
     "tranches": [
         {"amount": amt("-250000.00", "CHF"),
          "condition": {"interestRate": num("1.62"), "indicativeInterestRate": False, "termOfMaturity": "10 Jahre",
                        "termOfMaturityBeginDate": "2022-04-01", "termOfMaturityEndDate": "2032-03-31",
                        "sanityValue": "DATA_COMPLETE"},
          "description": "Tranche 1, Festhypothek 10 Jahre", "hasOffers": False, "sanityValue": "DATA_COMPLETE"},
         {"amount": amt("-170000.00", "CHF"),
          "condition": {"interestRate": num("1.38"), "indicativeInterestRate": False, "termOfMaturity": "5 Jahre",
                        "termOfMaturityBeginDate": "2023-10-01", "termOfMaturityEndDate": "2028-09-30",
                        "sanityValue": "DATA_COMPLETE"},
          "description": "Tranche 2, Festhypothek 5 Jahre", "hasOffers": True, "sanityValue": "DATA_COMPLETE"},
     ], "sanityValue": "DATA_COMPLETE"},
    {"id": "MP-100471802", "accountNumber": MORTGAGE_2["accountNumber"], "category": "SARON-Hypotheken",
     "frequency": "vierteljährlich",
     "tranches": [
         {"amount": amt("-180000.00", "CHF"),
          "condition": {"interestRate": num("1.45"), "indicativeInterestRate": True, "termOfMaturity": "unbefristet",
                        "termOfMaturityBeginDate": "2025-01-01", "sanityValue": "DATA_COMPLETE"},
          "description": "SARON-Hypothek Flex", "sanityValue": "DATA_COMPLETE"},
     ], "sanityValue": "DATA_COMPLETE"},
], "sanityValue": "DATA_COMPLETE"}

# ---------------------------------------------------------------- multi-banking, finance manager
MB_NOTES = [
    {"message": {"type": "MULTI_BANKING_DUPLICATE", "additionalMessage": "Seeland Bank Sparkonto ist doppelt verbunden",
                 "id": "MB-3"}},
    {"message": {"type": "MULTI_BANKING_BROKEN_CONNECTION", "id": "MB-4"}},
]
# The server names an account at another bank by its owner: the first two belong to the two owners
# of the contract and show in their sections, the others in the section of other banks' accounts.
MULTI_BANKING = {"additionalInfo": MB_NOTES, "accounts": [
    {"id": "MB-1", "fullName": OWNER_MAIN[1], "balance": amt("4312.80", "CHF"),
     "balanceInContractCurrency": amt("4312.80", "CHF"), "iban": iban("04835", "042240001234"),
     "product": {"name": "Privatkonto", "icon": "/images/banks/bergtal-kantonalbank.png"},
     "duplicate": False, "brokenConnection": False,
     "action": "//finance-manager/multibanking/account?id=MB-1"},
    {"id": "MB-2", "fullName": OWNER_SECOND[1], "balance": amt("-118.25", "CHF"),
     "balanceInContractCurrency": amt("-118.25", "CHF"),
     "iban": " ".join(iban("06391", "016601234500")[i:i + 4] for i in range(0, 21, 4)),
     "product": {"name": "Aktionärskonto", "icon": "/images/banks/seeland-bank.png"},
     "action": "//finance-manager/multibanking/account?id=MB-2"},
    {"id": "MB-3", "fullName": "Sparkonto Seeland Bank", "balance": amt("9250.00", "CHF"),
     "balanceInContractCurrency": amt("9250.00", "CHF"), "iban": iban("06391", "016601234501"),
     "product": {"name": "Sparkonto", "icon": "/images/banks/seeland-bank.png"}, "duplicate": True,
     "action": "//finance-manager/multibanking/account?id=MB-3"},
    {"id": "MB-4", "fullName": None, "balance": amt("2480.55", "EUR"),
     "balanceInContractCurrency": amt(chf("2480.55", "EUR"), "CHF"), "iban": "DE89370400440532013000",
     "product": {"name": "Tagesgeld Nordwind Direktbank", "icon": "/images/banks/nordwind.png"},
     "brokenConnection": True, "action": "//finance-manager/multibanking/account?id=MB-4"},
]}

# The finance manager links the payment accounts of both owners and one card.
CONTOVISTA = {"accounts": [
    {"finnovaAccountId": "000100471001", "action": "//finance-manager/account?cvAccountId=CV-88101"},
    {"finnovaAccountId": "000100471002", "action": "//finance-manager/account?cvAccountId=CV-88102"},
    {"finnovaAccountId": "000100472201", "cardId": "CARD-5521", "action": "//finance-manager/account?cvAccountId=CV-88201"},
    {"cardId": "CARD-7730", "action": "//finance-manager/card?cvCardId=CV-C7730"},
]}

CURRENCY_ELIGIBLE = {"accounts": [a["id"] for a in ACCOUNTS if a["type"] == "ACCOUNT"
                                  and a["permissions"]["paymentDebit"]]}

RETIREMENT_LIMITS = {"alreadyPaid": amt("5000.00", "CHF"), "isAutomaticCalculationActive": True,
                     "maximumAmount": amt("7258.00", "CHF"), "remainingAmount": amt("2258.00", "CHF")}

POSITIONS_COUNT = {"stock": num("120"), "scheduledStock": num("20")}

COMBINED = {
    "additionalInfo": [{"message": {"type": "COMBINED_ASSETS_GENERAL_INFO",
                                    "additionalMessage": "Kurse vom 17.12.2026, 17:30"}}],
    # The overview makes its time-deposit rows from the time-deposits part; the accounts part
    # carries no summaries of them, or every deposit would be listed twice.
    "accountsResponse": dict(ACCOUNTS_RESPONSE,
                             accounts=[a for a in ACCOUNTS if a["type"] != "TIMEDEPOSIT_SUMMARY"]),
    "timeDepositsResponse": TIME_DEPOSITS,
    "singleCreditsResponse": SINGLE_CREDITS,
    "creditLinesResponse": CREDIT_LINES,
    "multiBankingAccountsResponse": MULTI_BANKING,
}

# ---------------------------------------------------------------- trading: security details
ESG = {"Aktie": (3, "Durchschnittlich"), "Obligation": (2, "Gut"), "Anlagefonds": (1, "Sehr gut"),
       "ETF": (4, "Unterdurchschnittlich"), "Geldmarktfonds": (2, "Gut"), "Kryptowährung": None}

def security_details(p):
    sec = p["security"]
    kind = sec["kindOfTheAsset"]
    d = {"id": sec["id"], "actualPrice": {"value": p["tradingPlace"]["rate"], "currency": p["investmentCurrencyId"]}}
    if sec["calculationType"] == "PERCENT":
        d["priceInPercent"] = p["tradingPlace"]["rate"]
    # The order entry takes the quantity the way the position counts it: without a calculation
    # type the wizard would ask for units and then wait for an amount that it never asks for.
    d["calculationTypes"] = [{"unit": sec["calculationType"], "isDefault": True, "isSelected": True}]
    d["description"] = sec["description"]
    if "symbol" in sec:
        d["symbol"] = sec["symbol"]
    d["isin"] = sec["isin"]
    d["kind"] = kind
    d["defaultTradingCurrencyId"] = sec["defaultTradingCurrencyId"]
    d["securityCurrencyId"] = sec["domicileCurrency"]
    d["number"] = sec["numberOfTheSecurity"]
    if sec["calculationType"] == "PERCENT":
        d["denomination"] = num("5000")
    d["kindId"] = sec["kindIdOfTheAsset"]
    d["tradingAllowed"] = sec.get("tradingAllowed", True)
    d["isBibRelevant"] = sec["isBibRelevant"]
    d["hasBibDocument"] = sec["hasBibDocument"]
    d["dataProviderUrl"] = p["tradingPlace"]["valorDataProviderUrl"]
    if ESG.get(kind):
        d["esgRating"] = {"value": ESG[kind][0], "description": ESG[kind][1]}
    # Crypto and foreign shares are not for the pillar 3a depot.
    d["allowedAccountTypes"] = ["CUSTODY_ACCOUNT"] + ([] if kind in ("Kryptowährung",) or
                                                      p["investmentCurrencyId"] in ("JPY", "GBP")
                                                      else ["RETIREMENT_CUSTODY_ACCOUNT"])
    return d

TRADING_FILES = {f"security_details_{p['security']['id']}_response": security_details(p)
                 for p in POSITIONS + POSITIONS_B}
TRADING_FILES["security_details_response"] = security_details(POSITIONS[0])
def flagged(details, flag):
    """The details with their calculation type marked by `flag` alone."""
    unit = details["calculationTypes"][0]["unit"]
    return dict(details, calculationTypes=[{"unit": unit, "isDefault": flag == "isDefault",
                                            "isSelected": flag == "isSelected"}])
TRADING_FILES["security_details_is_default_response"] = flagged(
    dict(security_details(POSITIONS[2]), id="mock_is_default"), "isDefault")
TRADING_FILES["security_details_is_selected_response"] = flagged(
    dict(security_details(POSITIONS[4]), id="mock_is_selected"), "isSelected")

FILES = {
    "accounts_response": ACCOUNTS_RESPONSE,
    "contovista_accounts_response": CONTOVISTA,
    "custody_account_details_response": DETAILS,
    "custody_account_positions_response": POSITIONS_RESPONSE,
    "custody_account_position_bookings_response": BOOKINGS,
    "custody_account_performance_response": CUSTODY_PERFORMANCE,
    "custody_account_position_performance_response": POSITION_PERFORMANCE,
    "retirement_limits_response": RETIREMENT_LIMITS,
    "positions_count": POSITIONS_COUNT,
    "custody_account_asset_trends_response": ASSET_TRENDS,
    "position_asset_trends_response": POSITION_TRENDS,
    "account_transactions_response": TRANSACTIONS,
    "scheduled_bookings_response": SCHEDULED,
    "account_categories_response": CATEGORIES_RESPONSE,
    "account_conditions_response": CONDITIONS,
    "currency_eligible_accounts_response": CURRENCY_ELIGIBLE,
    "search_account_transactions_response": SEARCH,
    "multi_banking_response": MULTI_BANKING,
    "single_credits_response": SINGLE_CREDITS,
    "credit_position_details_response": CREDIT_POSITION_DETAILS,
    "credit_amortisation_conditions_response": AMORTISATION,
    "combined_assets_response": COMBINED,
    "mortgage_positions_with_tranches_response": MORTGAGE_TRANCHES,
    **POSITION_OWN_TRENDS,
}

os.makedirs(OUT, exist_ok=True)
for name, content in FILES.items():
    text = json.dumps(content, ensure_ascii=False, indent=2)
    text = re.sub(r'"N:(-?[0-9.]+)"', r"\1", text)
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        f.write(text + "\n")
# The trading answers stand beside the accounts bundle.
TRADING_OUT = os.path.join(os.path.dirname(os.path.abspath(OUT)), "VestrelSDK_VestrelTrading.bundle")
os.makedirs(TRADING_OUT, exist_ok=True)
for name, content in TRADING_FILES.items():
    text = json.dumps(content, ensure_ascii=False, indent=2)
    text = re.sub(r'"N:(-?[0-9.]+)"', r"\1", text)
    with open(os.path.join(TRADING_OUT, name + ".json"), "w", encoding="utf-8") as f:
        f.write(text + "\n")
print(len(FILES), "files,", len(ACCOUNTS), "accounts,", len(TX), "transactions")
