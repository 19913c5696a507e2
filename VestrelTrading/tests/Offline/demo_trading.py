#!/usr/bin/env python3
"""Writes the offline answer files of the trading module, except the portfolios and their asset
trends (demo_portfolios.py): a securities catalogue of a few hundred shares, bonds, funds, ETFs and
crypto assets in CHF, EUR and USD with the details of each, the trading places and limit types,
the open stock-exchange orders, the request for a new security, the preparation of a
key-information document (first "in progress", then ready) and the documents themselves as real
PDF files (kid_documents.mjs, with pdf-lib), Base64 encoded.

The securities of the custody positions keep the details that VestrelAccounts/tests/Offline/
demo_bank.py writes ("security_details_SEC-12xx_response"); they are read here and listed in the
catalogue, so the search finds them too. The live search answers at most 15 matches of the text;
the offline client filters this one catalogue by the text (name, ISIN and valor) the same way.

Run from the repository root, after demo_bank.py:
    (cd VestrelTrading/tests/Offline && npm ci)
    python3 VestrelTrading/tests/Offline/demo_trading.py [output folder]
Deterministic: the same input gives the same files. TradingOfflineAnswersTests.cpp decodes every
file and checks what the demo holds."""
import glob, json, os, re, subprocess, sys
from decimal import Decimal

OUT = sys.argv[1] if len(sys.argv) > 1 else "resources/VestrelSDK_VestrelTrading.bundle"
HERE = os.path.dirname(os.path.abspath(__file__))

def num(v):
    """A JSON number written exactly as given (no binary rounding on the way)."""
    return f"N:{v}"

# ---------------------------------------------------------------- identifiers
def isin_check_digit(body):
    digits = "".join(str(int(c, 36)) for c in body)
    total = 0
    for i, ch in enumerate(reversed(digits)):
        d = int(ch)
        if i % 2 == 0:
            d *= 2
            if d > 9:
                d -= 9
        total += d
    return str((10 - total % 10) % 10)

def isin(country, valor):
    body = country + str(valor).rjust(9, "0")
    return body + isin_check_digit(body)

class Lcg:
    """A small deterministic generator, so the catalogue never depends on Python's own random."""
    def __init__(self, seed):
        self.state = seed
    def next(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return self.state >> 33
    def pick(self, items):
        return items[self.next() % len(items)]
    def between(self, low, high):
        return low + self.next() % (high - low + 1)

RNG = Lcg(4101)

# ---------------------------------------------------------------- the catalogue
ESG_TEXT = {1: "Sehr gut", 2: "Gut", 3: "Durchschnittlich", 4: "Unterdurchschnittlich", 5: "Schwach",
            6: "Sehr schwach", 7: "Ungenügend"}
KIND_ID = {"Aktie": 101, "Obligation": 1, "Anlagefonds": 1201, "ETF": 1201, "Kryptowährung": 8001}

SECURITIES = []
VALORS = set()

def add(sid, description, kind, currency, price, country, symbol=None, percent=False, bib=None,
        esg=None, kind_id=None, retirement=True, valor=None, custody=True):
    valor = valor or 0
    while not valor or valor in VALORS:
        valor = RNG.between(1_000_000, 140_000_000)
    VALORS.add(valor)
    relevant, document = bib if bib is not None else (False, False)
    s = {"id": sid, "description": description, "kind": kind, "currency": currency, "price": price,
         "isin": isin(country, valor), "number": valor, "symbol": symbol, "percent": percent,
         "bibRelevant": relevant, "bibDocument": document, "esg": esg,
         "kindId": kind_id or KIND_ID[kind], "retirement": retirement, "custody": custody}
    SECURITIES.append(s)
    return s

def price(low, high, decimals=2):
    cents = RNG.between(int(low * 10 ** decimals), int(high * 10 ** decimals))
    text = f"{cents / 10 ** decimals:.{decimals}f}"
    return text

# Shares: Swiss, German, French and American companies of the demo world.
SWISS_STEMS = ["Alpenrose", "Bergkristall", "Seeland", "Jungfrau", "Pilatus", "Rigi", "Säntis",
               "Matterhorn", "Engadin", "Lavaux", "Limmat", "Aare", "Reuss", "Glarner", "Emmentaler",
               "Toggenburg", "Zugerberg", "Gotthard", "Bernina", "Léman", "Jura", "Thurgau", "Brienz",
               "Furka", "Albula", "Zürichsee", "Vierwaldstätter", "Napf", "Chasseral", "Moléson"]
SWISS_SECTORS = [("Pharma", "PH"), ("Versicherungen", "VS"), ("Maschinen", "MA"), ("Uhren", "UH"),
                 ("Kantonalbank", "KB"), ("Energie", "EN"), ("Immobilien", "IM"), ("Logistik", "LO"),
                 ("Telekom", "TK"), ("Chemie", "CH"), ("Lebensmittel", "LM"), ("Technologie", "TE")]
FOREIGN = [  # (stems, sectors, country, currency, legal form, kind text)
    (["Nordsee", "Schwarzwald", "Elbtal", "Rheingau", "Bodensee", "Harz", "Spreewald", "Allgäu"],
     ["Automobil", "Chemie", "Software", "Versorger", "Rückversicherung"], "DE", "EUR", "AG", "Inhaberaktie"),
    (["Lumière", "Provence", "Bretagne", "Loire", "Côte", "Garonne"],
     ["Énergie", "Luxe", "Aéronautique", "Banque", "Santé"], "FR", "EUR", "SA", "Action"),
    (["Pacific", "Redwood", "Hudson", "Lakeshore", "Prairie", "Summit", "Bayview", "Cascade"],
     ["Semiconductors", "Health", "Cloud Systems", "Payments", "Energy", "Retail"], "US", "USD", "Inc.",
     "Common Stock"),
]

def share_symbol(stem, sector_code):
    letters = re.sub(r"[^A-Z]", "", stem.upper().replace("Ü", "U").replace("Ä", "A").replace("Ö", "O")
                     .replace("É", "E").replace("È", "E").replace("Ô", "O"))
    return (letters[:2] + sector_code)[:4]

def add_shares():
    n = 3001
    used = set()
    for i, stem in enumerate(SWISS_STEMS):
        for j in range(3):
            sector, code = SWISS_SECTORS[(i * 5 + j * 7) % len(SWISS_SECTORS)]
            name = f"{stem} {sector}"
            if name in used:
                continue
            used.add(name)
            add(f"SEC-{n}", f"{name} AG, Namenaktie", "Aktie", "CHF", price(8, 950), "CH",
                symbol=share_symbol(stem, code), esg=RNG.between(1, 6))
            n += 1
    for stems, sectors, country, currency, form, kind_text in FOREIGN:
        for i, stem in enumerate(stems):
            for j in range(3):
                sector = sectors[(i + j * 2) % len(sectors)]
                name = f"{stem} {sector} {form}"
                if name in used:
                    continue
                used.add(name)
                add(f"SEC-{n}", f"{name}, {kind_text}", "Aktie", currency, price(5, 480), country,
                    symbol=share_symbol(stem, sector[:2].upper()), esg=RNG.between(2, 7),
                    retirement=currency != "USD")
                n += 1
    # A food group the bank's customers often look for: its share, its dollar receipt and a bond.
    add(f"SEC-{n}", "Nestlera Nahrungsmittel AG, Namenaktie", "Aktie", "CHF", "98.42", "CH", symbol="NSTL", esg=2)
    add(f"SEC-{n + 1}", "Nestlera Nahrungsmittel AG, ADR", "Aktie", "USD", "109.15", "US", symbol="NSRGY",
        esg=2, retirement=False)
    return n + 2

def add_bonds(n):
    for coupon, start, end, day in [("0.50", 2020, 2032, "27.05"), ("1.50", 2013, 2042, "30.04"),
                                    ("0.25", 2021, 2035, "23.06"), ("2.25", 2011, 2031, "22.06"),
                                    ("0.00", 2019, 2029, "26.06"), ("3.50", 2003, 2033, "08.04")]:
        add(f"SEC-{n}", f"{coupon} % Schweizerische Eidgenossenschaft {start}-{day}.{end}", "Obligation",
            "CHF", price(88, 118), "CH", percent=True, bib=(True, False), esg=1)
        n += 1
    for canton in ["Zürich", "Genf", "Basel-Stadt", "Waadt", "Luzern", "St. Gallen", "Aargau", "Tessin"]:
        coupon = RNG.pick(["0.125", "0.375", "0.625", "1.000", "1.250"])
        end = RNG.between(2027, 2039)
        add(f"SEC-{n}", f"{coupon} % Kanton {canton} {end - 10}-{end}", "Obligation", "CHF",
            price(92, 106), "CH", percent=True, bib=(True, False), esg=2)
        n += 1
    issuers = [("Pfandbriefzentrale der Kantonalbanken", "CHF", "CH"), ("Alpenrose Pharma AG", "CHF", "CH"),
               ("Gotthard Energie AG", "CHF", "CH"), ("Nestlera Finance AG", "CHF", "CH"),
               ("Nordsee Automobil Finance B.V.", "EUR", "XS"), ("Lumière Énergie SA", "EUR", "FR"),
               ("Europäische Investitionsbank", "EUR", "XS"), ("Elbtal Versorger AG", "EUR", "DE"),
               ("Pacific Semiconductors Inc.", "USD", "US"), ("Hudson Payments Inc.", "USD", "US"),
               ("Weltbank (IBRD)", "USD", "XS"), ("Summit Energy Inc.", "USD", "US")]
    for issuer, currency, country in issuers:
        for _ in range(3):
            coupon = RNG.pick(["0.750", "1.125", "1.875", "2.500", "3.250", "4.000", "4.625"])
            end = RNG.between(2027, 2036)
            add(f"SEC-{n}", f"{coupon} % {issuer} {end - 8}-{end}", "Obligation", currency, price(90, 104),
                country, percent=True, bib=(True, False), esg=RNG.between(1, 4), retirement=currency == "CHF")
            n += 1
    return n

def add_funds(n):
    themes = [("Swiss Small & Mid Caps", "CHF"), ("Swiss Dividend", "CHF"), ("Global Equity", "USD"),
              ("Europe Equity", "EUR"), ("Emerging Markets", "USD"), ("Global Real Estate", "CHF"),
              ("Sustainable Balanced", "CHF"), ("Yield", "CHF"), ("Growth", "CHF"), ("Income", "EUR"),
              ("Global Healthcare", "USD"), ("Clean Energy", "EUR"), ("Swiss Bonds", "CHF"),
              ("Global Corporate Bonds", "USD"), ("Water", "CHF"), ("Robotics", "USD")]
    for theme, currency in themes:
        for share_class, distribution in [("A", "thesaurierend"), ("D", "ausschüttend")]:
            domicile = "CH" if currency == "CHF" else "LU"
            add(f"SEC-{n}", f"Vestrel ({domicile}) {theme} Fund, Klasse {share_class}, {distribution}",
                "Anlagefonds", currency, price(60, 260), domicile, bib=(True, True), esg=RNG.between(1, 3))
            n += 1
    for index, currency in [("SMI", "CHF"), ("SPI", "CHF"), ("Swiss Bond Index", "CHF"), ("MSCI World", "USD"),
                            ("S&P 500", "USD"), ("Nasdaq 100", "USD"), ("EURO STOXX 50", "EUR"),
                            ("DAX", "EUR"), ("MSCI Emerging Markets", "USD"), ("Gold", "USD"),
                            ("Global Aggregate Bond", "USD"), ("MSCI Europe ESG Leaders", "EUR")]:
        for issuer, country in [("Helvetic Index", "CH"), ("Northern Trust Index", "IE")]:
            add(f"SEC-{n}", f"{issuer} {index} UCITS ETF {currency}", "ETF", currency, price(20, 520), country,
                symbol=None, bib=(True, True), esg=RNG.between(2, 5))
            n += 1
    # Pension funds: only for the pillar 3a custody account, so a purchase goes straight to it.
    for strategy in ("25", "45", "75"):
        add(f"SEC-{n}", f"Vestrel (CH) Vorsorge {strategy} Fund, Klasse V, thesaurierend", "Anlagefonds", "CHF",
            price(100, 180), "CH", bib=(True, True), esg=2, custody=False)
        n += 1
    return n

CRYPTO = [("Ethereum (ETH)", "ETH", "3420.55"), ("Solana (SOL)", "SOL", "182.40"), ("Cardano (ADA)", "ADA", "0.6120"),
          ("Polkadot (DOT)", "DOT", "7.315"), ("Litecoin (LTC)", "LTC", "88.42"), ("Chainlink (LINK)", "LINK", "18.76"),
          ("Avalanche (AVAX)", "AVAX", "36.90"), ("Stellar (XLM)", "XLM", "0.1184"), ("Tezos (XTZ)", "XTZ", "0.9925"),
          ("Uniswap (UNI)", "UNI", "9.842")]

def add_crypto(n):
    for i, (name, symbol, rate) in enumerate(CRYPTO):
        add(f"SEC-{n}", f"{name}, Kryptowährung, gehandelt in USD", "Kryptowährung", "USD", rate, "XC",
            symbol=symbol, kind_id=8002 + i, retirement=False)
        n += 1
    return n

n = add_shares()
n = add_bonds(max(n, 3200))
n = add_funds(max(n, 3300))
add_crypto(max(n, 3400))

# ---------------------------------------------------------------- details of each security
def details(s):
    d = {"id": s["id"], "actualPrice": {"value": num(s["price"]), "currency": s["currency"]}}
    if s["percent"]:
        d["priceInPercent"] = num(s["price"])
        d["calculationTypes"] = [{"unit": "PERCENT", "isDefault": True, "isSelected": True}]
    elif s["kind"] == "Aktie":
        # Shares are ordered in units, funds, ETFs and crypto assets by amount. The amount is named:
        # without a calculation type the wizard asks for units and waits for an amount.
        d["calculationTypes"] = [{"unit": "QUANTITY", "isDefault": True, "isSelected": True}]
    else:
        d["calculationTypes"] = [{"unit": "AMOUNT", "isDefault": True, "isSelected": True}]
    d["description"] = s["description"]
    if s["symbol"]:
        d["symbol"] = s["symbol"]
    d["isin"] = s["isin"]
    d["kind"] = s["kind"]
    d["defaultTradingCurrencyId"] = s["currency"]
    d["securityCurrencyId"] = s["currency"]
    d["number"] = str(s["number"])
    if s["percent"]:
        d["denomination"] = num("5000")
    d["kindId"] = s["kindId"]
    d["tradingAllowed"] = True
    d["isBibRelevant"] = s["bibRelevant"]
    d["hasBibDocument"] = s["bibDocument"]
    d["dataProviderUrl"] = f"https://kurse.vestrel.example/valor/{s['number']}"
    if s["esg"]:
        d["esgRating"] = {"value": s["esg"], "description": ESG_TEXT[s["esg"]]}
    d["allowedAccountTypes"] = (["CUSTODY_ACCOUNT"] if s["custody"] else []) + \
        (["RETIREMENT_CUSTODY_ACCOUNT"] if s["retirement"] else [])
    return d

# The custody positions' securities, as demo_bank.py wrote them.
POSITION_SECURITIES = []
for path in sorted(glob.glob(os.path.join(OUT, "security_details_SEC-12*_response.json"))):
    with open(path, encoding="utf-8") as f:
        POSITION_SECURITIES.append(json.load(f))
if not POSITION_SECURITIES:
    sys.exit("run VestrelAccounts/tests/Offline/demo_bank.py first: the positions' securities are missing")

def result_of_details(d):
    r = {"id": d["id"], "description": d["description"]}
    if d.get("symbol"):
        r["symbol"] = d["symbol"]
    r["kind"] = d["kind"]
    r["isin"] = d["isin"]
    r["number"] = int(d["number"])
    return r

CATALOGUE = [result_of_details(d) for d in POSITION_SECURITIES] + [result_of_details(details(s)) for s in SECURITIES]
# Listed as a back-end ranks them: shares first, then funds, bonds and crypto, each by name.
KIND_RANK = {"Aktie": 0, "ETF": 1, "Anlagefonds": 2, "Geldmarktfonds": 3, "Obligation": 4, "Kryptowährung": 5}
CATALOGUE.sort(key=lambda r: (KIND_RANK.get(r["kind"], 9), r["description"].casefold(), r["id"]))
assert len({r["id"] for r in CATALOGUE}) == len(CATALOGUE)
assert len({r["isin"] for r in CATALOGUE}) == len(CATALOGUE)

FILES = {f"security_details_{s['id']}_response": details(s) for s in SECURITIES}
FILES["search_securities_response"] = {"totalMatches": len(CATALOGUE), "results": CATALOGUE}

# ---------------------------------------------------------------- trading places and limit types
RATE_TIME = "2026-12-23T16:30:00Z"
PLACES = [("TP-SIX", "SIX Swiss Exchange", "CHF", "SWX", 1, True, "4"),
          ("TP-BXS", "BX Swiss", "CHF", "BXS", 2, False, "152"),
          ("TP-XETRA", "Xetra", "EUR", "ETR", 1, True, "67"),
          ("TP-EPA", "Euronext Paris", "EUR", "EPA", 2, False, "25"),
          ("TP-NYSE", "New York Stock Exchange", "USD", "NYS", 1, True, "65"),
          ("TP-NASDAQ", "Nasdaq", "USD", "NAS", 2, False, "67"),
          ("TP-CRYPTO", "Vestrel Digital Assets", "USD", "VDA", 3, False, "990"),
          ("TP-LSE", "London Stock Exchange", "GBP", "LSE", 1, True, "7"),
          ("TP-TSE", "Tokyo Stock Exchange", "JPY", "TSE", 1, True, "47")]
RATES = {"CHF": "104.26", "EUR": "38.62", "USD": "412.77", "GBP": "12.84", "JPY": "4215"}
FILES["trading_places_response"] = {"tradingPlaces": [
    {"id": pid, "name": name, "tradingCurrency": ccy, "tradingPlaceCode": code, "priority": prio,
     "defaultPlace": default, "selectedPlace": default, "validToDateEditable": pid != "TP-CRYPTO",
     "idmsId": f"IDMS-{code}", "valorDataProviderUrl": f"https://kurse.vestrel.example/boerse/{code.lower()}",
     "rate": num(RATES[ccy]), "rateDateTime": RATE_TIME, "validToDate": "2027-01-29T00:00:00Z",
     "tradingPlaceNumber": int(number)}
    for pid, name, ccy, code, prio, default, number in PLACES]}
# The food group's share is also listed in Frankfurt, in euros: a buy from the search offers its two
# Swiss places and Xetra. Every other security answers the shared places above.
NESTLERA = next(s for s in SECURITIES if s["description"] == "Nestlera Nahrungsmittel AG, Namenaktie")
FILES[f"trading_places_{NESTLERA['id']}_response"] = {"tradingPlaces": [
    {"id": pid, "name": name, "tradingCurrency": ccy, "tradingPlaceCode": code, "priority": prio,
     "defaultPlace": default, "selectedPlace": default, "validToDateEditable": True,
     "idmsId": f"IDMS-{code}", "valorDataProviderUrl": f"https://kurse.vestrel.example/boerse/{code.lower()}",
     "rate": num(rate), "rateDateTime": RATE_TIME, "validToDate": "2027-01-29T00:00:00Z",
     "tradingPlaceNumber": int(number)}
    for pid, name, ccy, code, prio, default, number, rate in [
        ("TP-SIX", "SIX Swiss Exchange", "CHF", "SWX", 1, True, "4", NESTLERA["price"]),
        ("TP-BXS", "BX Swiss", "CHF", "BXS", 2, False, "152", "98.38"),
        ("TP-XETRA", "Xetra", "EUR", "ETR", 3, False, "67", "105.24")]]}
FILES["rate_limits_response"] = {"rateLimits": [
    {"id": "LT-MARKET", "name": "Bestens", "rateLimit": False, "triggerLimit": False},
    {"id": "LT-LIMIT", "name": "Limitiert", "rateLimit": True, "triggerLimit": False},
    {"id": "LT-STOP-MARKET", "name": "Stop Loss", "rateLimit": False, "triggerLimit": True},
    {"id": "LT-STOP-LIMIT", "name": "Stop Limit", "rateLimit": True, "triggerLimit": True}]}

# ---------------------------------------------------------------- orders
CUSTODY_A, CUSTODY_B = "VST-0835-000100471501", "VST-0835-000100472250"
CASH_A, CASH_B = "VST-0835-000100471001", "VST-0835-000100472201"
by_id = {d["id"]: d for d in POSITION_SECURITIES}
by_id.update({s["id"]: details(s) for s in SECURITIES})

# The limit types as the order list names them: "KURS" limit, "STLI" stop limit, "STOP" stop loss,
# "BEST" at market (no limit row).
LIMIT_TYPES = {"KURS": ("Limitiert", True, False), "STLI": ("Stop Limit", True, True),
               "STOP": ("Stop Loss", False, True), "BEST": ("Bestens", False, False)}

def order(oid, custody, cash, sid, kind, quantity, created, valid, limit_code="KURS", rate_limit=None,
          trigger_limit=None, calculation="QUANTITY", trading_amount="units", state="Offen", cancelable=True):
    """One listed order. `trading_amount` "units" is quantity times the limit (per hundred of a
    nominal value), a text is that amount, None leaves it out (the app computes an indicative one)."""
    d = by_id[sid]
    ccy = d["defaultTradingCurrencyId"]
    name, takes_rate, takes_trigger = LIMIT_TYPES[limit_code]
    o = {"sanityValue": "DATA_COMPLETE", "id": oid, "accountId": cash, "custodyAccountId": custody,
         "customerSegment": "Privatkunde", "serviceType": "Execution only", "isin": d["isin"],
         "valorNr": d["number"], "securityName": d["description"], "creationDate": created, "state": state,
         "businessCase": "Kauf" if kind == "BUY" else "Verkauf",
         "quantity": num(quantity), "kind": d["kind"],
         "limitType": {"id": limit_code, "name": name, "rateLimit": takes_rate, "triggerLimit": takes_trigger},
         "validToDate": valid, "cancelable": cancelable, "orderKind": kind,
         "depositary": {"name": "SIX SIS AG", "id": "SIS"}, "securityId": sid, "calculationType": calculation,
         "quantityKind": {"QUANTITY": "UNITS", "PERCENT": "NOMINAL", "AMOUNT": "AMOUNT"}[calculation],
         "securityCurrency": ccy,
         "tradingPlace": {"rate": d["actualPrice"]["value"], "id": "TP-SIX" if ccy == "CHF" else "TP-NYSE",
                          "name": "SIX Swiss Exchange" if ccy == "CHF" else "New York Stock Exchange",
                          "tradingCurrency": ccy, "sanityValue": "DATA_COMPLETE"}}
    if rate_limit:
        o["rateLimit"] = num(rate_limit)
    if trigger_limit:
        o["triggerLimit"] = num(trigger_limit)
    if trading_amount == "units":
        per = Decimal(100) if calculation == "PERCENT" else Decimal(1)
        value = (Decimal(quantity) * Decimal(rate_limit or trigger_limit) / per).quantize(Decimal("0.01"))
        o["tradingAmount"] = {"value": num(str(value)), "currency": ccy}
    elif trading_amount is not None:
        o["tradingAmount"] = {"value": num(trading_amount), "currency": ccy}
    # A purchase debits its amount: negative, as the app counts one it computes itself.
    if kind == "BUY" and "tradingAmount" in o:
        o["tradingAmount"]["value"] = num("-" + o["tradingAmount"]["value"].removeprefix("N:"))
    if d.get("symbol"):
        o["symbol"] = d["symbol"]
    return o

# Open orders only: none is booked yet, so no booking of the accounts' demo points at one. Three
# months of this year and one of last year; by units, nominal and amount; limit, stop limit, stop
# loss and at market. Cancelling ORD-7002 is only passed on to the exchange (a warning), cancelling
# ORD-7003 is refused (it is being executed), ORD-7004 cannot be cancelled any more; every other
# cancellation succeeds. See VeslApiTrading.h.
FILES["stock_exchange_orders_response"] = {"orders": [
    order("ORD-7001", CUSTODY_A, CASH_A, "SEC-1201", "BUY", "20", "2026-12-21T09:12:00Z",
          "2027-01-29T00:00:00Z", rate_limit="101.50"),
    order("ORD-7002", CUSTODY_A, CASH_A, "SEC-1212", "SELL", "50", "2026-12-18T14:40:00Z",
          "2027-03-31T00:00:00Z", limit_code="STLI", rate_limit="61.00", trigger_limit="61.50"),
    order("ORD-7003", CUSTODY_B, CASH_B, "SEC-1203", "BUY", "15", "2026-12-22T08:05:00Z",
          "2027-01-15T00:00:00Z", limit_code="BEST", trading_amount=None),
    order("ORD-7007", CUSTODY_A, CASH_A, "SEC-1209", "BUY", "2500", "2026-12-27T19:45:00Z",
          "2026-12-31T00:00:00Z", limit_code="BEST", calculation="AMOUNT", trading_amount="2500.00"),
    order("ORD-7004", CUSTODY_B, CASH_B, "SEC-1205", "BUY", "5", "2026-11-28T16:20:00Z",
          "2026-12-31T00:00:00Z", rate_limit="405.00", state="Teilweise ausgeführt", cancelable=False),
    order("ORD-7005", CUSTODY_A, CASH_A, "SEC-1204", "BUY", "5000", "2026-10-05T10:30:00Z",
          "2027-03-31T00:00:00Z", rate_limit="101.20", calculation="PERCENT"),
    order("ORD-7006", CUSTODY_B, CASH_B, "SEC-1206", "SELL", "120", "2025-12-09T11:02:00Z",
          "2027-06-30T00:00:00Z", limit_code="STOP", trigger_limit="36.00")]}
# A cancellation answers with the order's state afterwards and one message: 1037 cancelled,
# -1038 only passed on to the exchange; a refusal is the back-end's error.
FILES["cancel_stock_exchange_order_response"] = {
    "sanityValue": "DATA_COMPLETE", "id": "ORD-7001", "state": "Storniert",
    "userMessage": {"id": 1037, "text": "Ihr Auftrag wurde storniert.", "level": "INFORMATION",
                    "userMessageType": "DEFAULT"}}
FILES["cancel_stock_exchange_order_ORD-7002_response"] = {
    "sanityValue": "DATA_COMPLETE", "id": "ORD-7002", "state": "Stornierung beantragt",
    "userMessage": {"id": -1038, "text": "Die Stornierung wurde an die Börse weitergeleitet. Bis zu ihrer "
                    "Bestätigung kann der Auftrag noch ausgeführt werden.", "level": "WARNING",
                    "userMessageType": "DEFAULT"}}
FILES["cancel_stock_exchange_order_refused_ORD-7003_response"] = {
    "status": 409, "title": "Stornierung nicht möglich",
    "detail": "Der Auftrag wird an der Börse bereits ausgeführt und kann nicht mehr storniert werden."}
FILES["create_stock_exchange_order_response"] = {
    "id": "ORD-7101", "customerSegment": "PRIVATE", "orderIdentification": "2026-12-7101",
    "serviceType": "EXECUTION_ONLY", "state": "OPEN", "amount": {"value": num("2085.20"), "currency": "CHF"},
    "transactionCosts": [
        {"id": "COURTAGE", "description": "Courtage", "costAmount": {"value": num("25.00"), "currency": "CHF"}},
        {"id": "STAMP", "description": "Eidg. Umsatzabgabe", "costAmount": {"value": num("1.56"), "currency": "CHF"}},
        {"id": "EXCHANGE", "description": "Börsengebühren", "costAmount": {"value": num("0.95"), "currency": "CHF"}}]}
# The best-matching cash account of an order: the private account of the custody account's owner,
# the first owner's when the custody account is none of theirs.
FILES["best_matching_account_response"] = {"accountId": CASH_A}
FILES[f"best_matching_account_{CUSTODY_A}_response"] = {"accountId": CASH_A}
FILES[f"best_matching_account_{CUSTODY_B}_response"] = {"accountId": CASH_B}

# The refusals of a first sending (no confirmations yet). The offline client picks one by what the
# order carries and adds the order's approximate amount and its indicative costs; see
# VeslApiTrading.h. The ids 0 and 1 ask for the order and its messages to be confirmed: the app
# confirms them by itself, so an order without further messages goes straight to the check.
STANDARD_CONFIRMATIONS = [
    {"id": 0, "text": "Bitte bestätigen Sie den Auftrag.", "level": "CONFIRM",
     "userMessageType": "CONFIRMATION_REQUIRED"},
    {"id": 1, "text": "Bitte bestätigen Sie die Hinweise zum Auftrag.", "level": "CONFIRM",
     "userMessageType": "CONFIRMATION_REQUIRED"}]

def refusal(messages, detail):
    return {"status": 428, "title": "Bestätigung erforderlich", "detail": detail,
            "customerSegment": "Privatkunde", "serviceType": "Execution only",
            "additionalInfo": [{"userMessages": STANDARD_CONFIRMATIONS + messages,
                                "customerSegment": "Privatkunde", "serviceType": "Execution only"}]}

FILES["create_stock_exchange_order_refused_confirmations_response"] = refusal(
    [], "Der Auftrag muss bestätigt werden.")
FILES["create_stock_exchange_order_refused_stock_exchange_warning_response"] = refusal(
    [{"id": 2417, "level": "CONFIRM", "userMessageType": "WRONG_STOCK_EXCHANGE_ORDER",
      "text": "Der Auftrag übersteigt 10 % des durchschnittlichen Tagesvolumens dieses Titels. Er kann "
              "den Kurs beeinflussen und wird möglicherweise nur teilweise ausgeführt.",
      "wrongStockExchangeMessage": {"aspectCode": 31, "level": 2, "event": "VOLUME_EXCEEDED"}}],
    "Der Auftrag enthält einen Börsenhinweis, der bestätigt werden muss.")
FILES["create_stock_exchange_order_refused_size_warning_response"] = refusal(
    [{"id": 2420, "level": "WARNING", "userMessageType": "WRONG_STOCK_EXCHANGE_ORDER",
      "text": "Aufträge über 5000 Stück oder über 500000 in der Handelswährung nimmt die App nicht "
              "entgegen. Bitte verkleinern Sie den Auftrag oder wenden Sie sich an Ihre Beraterin.",
      "wrongStockExchangeMessage": {"aspectCode": 12, "level": 3, "event": "ORDER_SIZE_EXCEEDED"}},
     {"id": 2417, "level": "CONFIRM", "userMessageType": "WRONG_STOCK_EXCHANGE_ORDER",
      "text": "Der Auftrag übersteigt 10 % des durchschnittlichen Tagesvolumens dieses Titels.",
      "wrongStockExchangeMessage": {"aspectCode": 31, "level": 2, "event": "VOLUME_EXCEEDED"}}],
    "Der Auftrag ist zu gross.")
# The corrected date itself is the offline client's: the place's last day for orders.
FILES["create_stock_exchange_order_refused_valid_to_date_response"] = {
    "status": 412, "title": "Gültigkeitsdatum korrigiert", "fieldName": "validToDate",
    "detail": "Der Handelsplatz führt Aufträge höchstens bis zu seinem letzten Handelstag. Das "
              "Gültigkeitsdatum wurde angepasst; bitte prüfen Sie den Auftrag und senden Sie ihn erneut."}
FILES["request_new_security_response"] = {"additionalInfo": [{"message": {
    "type": "INFO", "id": "NEW_SECURITY_REQUESTED",
    "additionalMessage": "Wir prüfen den Titel und schalten ihn in der Regel innert zwei Arbeitstagen frei."}}]}

# ---------------------------------------------------------------- key-information documents
DOCUMENT_SECURITIES = [d for d in POSITION_SECURITIES if d["isBibRelevant"] and d["hasBibDocument"]] + \
    [details(s) for s in SECURITIES if s["bibDocument"]]

def document_id(sid):
    return f"KID-{sid}"

# A document in preparation already names where it will be, so the screen polls until it is ready.
FILES["prepare_security_document_for_download_in_progress_response"] = {
    "progress": 40, "downloadId": "KID-PENDING", "links": {"downloadUrl": {"href": "/bib/documents/KID-PENDING"}}}
FILES["prepare_security_document_for_download_response"] = {
    "progress": 100, "downloadId": "KID-GENERAL",
    "links": {"downloadUrl": {"href": "/bib/documents/KID-GENERAL"}}}
for d in DOCUMENT_SECURITIES:
    FILES[f"prepare_security_document_for_download_{d['id']}_response"] = {
        "progress": 100, "downloadId": document_id(d["id"]),
        "links": {"downloadUrl": {"href": f"/bib/documents/{document_id(d['id'])}"}}}

DOCUMENTS = [{"file": "download_document_response", "title": "Basisinformationsblatt",
              "name": "Vestrel Anlagelösungen", "isin": None, "currency": "CHF", "kind": "Anlagefonds",
              "risk": 4, "valor": None}]
for d in DOCUMENT_SECURITIES:
    DOCUMENTS.append({"file": f"download_document_{document_id(d['id'])}_response",
                      "title": "Basisinformationsblatt", "name": d["description"], "isin": d["isin"],
                      "currency": d["defaultTradingCurrencyId"], "kind": d["kind"],
                      "risk": (d.get("esgRating") or {}).get("value", 3) + 1, "valor": d["number"]})

# ---------------------------------------------------------------- writing
os.makedirs(OUT, exist_ok=True)
for stale in glob.glob(os.path.join(OUT, "security_details_SEC-[3-9]*_response.json")) + \
        glob.glob(os.path.join(OUT, "prepare_security_document_for_download_*_response.json")) + \
        glob.glob(os.path.join(OUT, "download_document_*.txt")):
    os.remove(stale)
for name, content in FILES.items():
    text = json.dumps(content, ensure_ascii=False, indent=2)
    text = re.sub(r'"N:(-?[0-9.]+)"', r"\1", text)
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        f.write(text + "\n")
subprocess.run(["node", os.path.join(HERE, "kid_documents.mjs"), OUT], input=json.dumps(DOCUMENTS),
               text=True, check=True)
print(len(FILES), "files,", len(CATALOGUE), "securities,", len(DOCUMENTS), "documents")
