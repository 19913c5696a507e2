#!/usr/bin/env python3
"""Writes the other language's copies of the offline demo's answers: "<bundle>/en.lproj/<name>.json"
for the answers in German, "<bundle>/de.lproj/<name>.json" for those in English. A copy is its
answer with the texts translated (german_to_english.py, english_to_german.py); ids, amounts, dates
and codes stay. Run from the repository root after a demo generator has rewritten its answers:
    python3 VestrelCore/Networking/tests/AnswerCopies/write_copies.py
The documents keep one copy: their offline search takes a type from the first word of a name,
which the English names would break. ShippedOfflineAnswersTests.cpp checks that every copy keeps its answer's shape and values."""
import glob, json, os, re, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import english_to_german
import german_to_english

R = "resources"
# The answers in German get English copies; those in English, German ones.
TO_ENGLISH = [f"{R}/VestrelSDK_VestrelAccounts.bundle/*.json", f"{R}/VestrelSDK_VestrelCards.bundle/*.json",
              f"{R}/VestrelSDK_VestrelSecureMail.bundle/*.json",
              f"{R}/contract_terms*.json", f"{R}/customers_response.json"]
TO_GERMAN = [f"{R}/VestrelSDK_VestrelContovista.bundle/*.json", f"{R}/VestrelSDK_VestrelEBill.bundle/*.json",
             f"{R}/VestrelSDK_VestrelPayments.bundle/payment_execution_state*.json",
             f"{R}/VestrelSDK_VestrelAppSettings.bundle/alias_response.json", f"{R}/devices_response.json"]
# Values of these members are codes, links or pictures, never words.
NOT_TEXT = {"href", "icon", "iconUrl", "relativeIconUrl", "ratingImageName", "action", "url", "moreLink", "baseUrl",
            "cardBackgroundImage", "schemeLogo", "schemeLogoBlocked", "applicationId", "secret", "CFBundleIdentifier",
            "signature", "cardNumber", "id", "code", "type", "currency", "isoCode", "value"}

STRING = re.compile(r'"(?:[^"\\]|\\.)*"(\s*:)?')

def translated(text, tr):
    """The answer's text with its texts translated: the rest, numbers as written included, stays."""
    key = ""
    def replace(match):
        nonlocal key
        token = match.group(0)
        if match.group(1):  # a member's name
            key = json.loads(token[: token.rindex(":")].rstrip())
            return token
        value = json.loads(token)
        if key in NOT_TEXT:
            return token
        other = tr(value)
        return token if other == value else json.dumps(other, ensure_ascii=False)
    return STRING.sub(replace, text)

def write(patterns, tr, language):
    for pattern in patterns:
        for path in sorted(glob.glob(pattern)):
            text = open(path, encoding="utf-8").read()
            copy = translated(text, tr)
            if copy == text:
                continue
            out = os.path.join(os.path.dirname(path), f"{language}.lproj", os.path.basename(path))
            os.makedirs(os.path.dirname(out), exist_ok=True)
            with open(out, "w", encoding="utf-8") as f:
                f.write(copy)
            print(out)

write(TO_ENGLISH, german_to_english.tr, "en")
write(TO_GERMAN, english_to_german.tr, "de")
