#!/usr/bin/env python3
"""Writes the English answers of the trading module: for every answer file in the bundle's folder
that holds German texts (kinds, ratings, order types and states, costs, warnings, the kinds of
share in security names), the same answer with English texts in en.lproj/ beside it. The offline
client reads a file of the app's language first, as a bank's back-end answers in the language the
app asks for; the German files stay where they are.

Run from the repository root after demo_trading.py and demo_portfolios.py:
    python3 VestrelTrading/tests/Offline/english_answers.py [bundle folder]
Deterministic. A German text this table does not know stays German; TradingOfflineAnswersTests.cpp
checks that no English answer still holds one of the German words below."""
import glob, json, os, re, sys

BUNDLE = sys.argv[1] if len(sys.argv) > 1 else "resources/VestrelSDK_VestrelTrading.bundle"
OUT = os.path.join(BUNDLE, "en.lproj")

# Whole texts.
EXACT = {
    # kinds of security
    "Aktie": "Share", "Obligation": "Bond", "Anlagefonds": "Investment fund", "Geldmarktfonds": "Money market fund",
    "Kryptowährung": "Cryptocurrency",
    # sustainability ratings
    "Sehr gut": "Very good", "Gut": "Good", "Durchschnittlich": "Average", "Unterdurchschnittlich": "Below average",
    "Schwach": "Weak", "Sehr schwach": "Very weak", "Ungenügend": "Insufficient",
    # order types, business cases and states
    "Bestens": "At best", "Limitiert": "Limit",
    "Kauf": "Buy", "Verkauf": "Sell",
    "Offen": "Open", "Storniert": "Cancelled", "Stornierung beantragt": "Cancellation requested",
    "Teilweise ausgeführt": "Partly executed",
    "Privatkunde": "Private client",
    # indicative costs
    "Courtage": "Brokerage", "Börsengebühren": "Exchange fees", "Eidg. Umsatzabgabe": "Federal stamp duty",
    # portfolios
    "Vorsorgedepot 3a Strategie Ausgewogen": "Pillar 3a custody account, balanced strategy",
    "Vermögensverwaltungsmandat Nachhaltig Wachstum": "Asset management mandate, sustainable growth",
    # confirmations, warnings and messages
    "Bestätigung erforderlich": "Confirmation required",
    "Gültigkeitsdatum korrigiert": "Validity date corrected",
    "Stornierung nicht möglich": "Cancellation not possible",
    "Bitte bestätigen Sie den Auftrag.": "Please confirm the order.",
    "Bitte bestätigen Sie die Hinweise zum Auftrag.": "Please confirm the notes on the order.",
    "Der Auftrag muss bestätigt werden.": "The order must be confirmed.",
    "Der Auftrag ist zu gross.": "The order is too large.",
    "Der Auftrag enthält einen Börsenhinweis, der bestätigt werden muss.":
        "The order carries a stock-exchange note that must be confirmed.",
    "Der Auftrag übersteigt 10 % des durchschnittlichen Tagesvolumens dieses Titels.":
        "The order exceeds 10 % of this security's average daily volume.",
    "Der Auftrag übersteigt 10 % des durchschnittlichen Tagesvolumens dieses Titels. Er kann den Kurs "
    "beeinflussen und wird möglicherweise nur teilweise ausgeführt.":
        "The order exceeds 10 % of this security's average daily volume. It can move the price and may "
        "be executed only in part.",
    "Aufträge über 5000 Stück oder über 500000 in der Handelswährung nimmt die App nicht entgegen. Bitte "
    "verkleinern Sie den Auftrag oder wenden Sie sich an Ihre Beraterin.":
        "The app does not take orders over 5000 units or over 500000 in the trading currency. Please make "
        "the order smaller or contact your adviser.",
    "Der Auftrag wird an der Börse bereits ausgeführt und kann nicht mehr storniert werden.":
        "The order is already being executed at the exchange and can no longer be cancelled.",
    "Der Handelsplatz führt Aufträge höchstens bis zu seinem letzten Handelstag. Das Gültigkeitsdatum "
    "wurde angepasst; bitte prüfen Sie den Auftrag und senden Sie ihn erneut.":
        "The trading place keeps orders at most until its last trading day. The validity date was "
        "adjusted; please check the order and send it again.",
    "Die Stornierung wurde an die Börse weitergeleitet. Bis zu ihrer Bestätigung kann der Auftrag noch "
    "ausgeführt werden.":
        "The cancellation was passed on to the exchange. Until it is confirmed, the order can still be "
        "executed.",
    "Ihr Auftrag wurde storniert.": "Your order was cancelled.",
    "Wir prüfen den Titel und schalten ihn in der Regel innert zwei Arbeitstagen frei.":
        "We check the security and usually make it available within two working days.",
}

# Parts of security names: the kind of share, the fund class and its use of income. Issuers and
# products keep their own names, so a search finds them by the same words in both languages.
PARTS = [
    (r", Namenaktie$", ", registered share"), (r", Inhaberaktie$", ", bearer share"),
    (r", Stammaktie$", ", ordinary share"), (r", Klasse ([A-Z])", r", class \1"),
    (r", thesaurierend$", ", accumulating"), (r", ausschüttend$", ", distributing"),
    (r", Kryptowährung, gehandelt in ", ", cryptocurrency, traded in "),
]

def english(text):
    if text in EXACT:
        return EXACT[text]
    for pattern, replacement in PARTS:
        text = re.sub(pattern, replacement, text)
    return text

def translated(value):
    if isinstance(value, dict):
        return {k: translated(v) for k, v in value.items()}
    if isinstance(value, list):
        return [translated(v) for v in value]
    if isinstance(value, str) and not isinstance(value, NumberText):
        return english(value)
    return value

def number_preserving_load(text):
    # Numbers stay exactly as written (no binary rounding on the way back out).
    return json.loads(text, parse_float=lambda s: NumberText(s), parse_int=lambda s: NumberText(s))

class NumberText(str):
    pass

def write(name, value):
    def mark(v):
        if isinstance(v, NumberText):
            return "N:" + v
        if isinstance(v, dict):
            return {k: mark(x) for k, x in v.items()}
        if isinstance(v, list):
            return [mark(x) for x in v]
        return v
    text = json.dumps(mark(value), ensure_ascii=False, indent=2)
    text = re.sub(r'"N:(-?[0-9.eE+]+)"', r"\1", text)
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write(text + "\n")

os.makedirs(OUT, exist_ok=True)
for stale in glob.glob(os.path.join(OUT, "*.json")):
    os.remove(stale)
written = 0
for path in sorted(glob.glob(os.path.join(BUNDLE, "*.json"))):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    original = number_preserving_load(text)
    english_value = translated(original)
    if english_value != original:
        write(os.path.basename(path), english_value)
        written += 1
print(written, "English answers")
