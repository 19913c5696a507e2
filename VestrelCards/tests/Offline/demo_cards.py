#!/usr/bin/env python3
"""Writes the offline answer files of the cards module: the demo bank's cards on the accounts of
VestrelAccounts/tests/Offline/demo_bank.py, and the answers of the card actions, which show the
first card (CARD-4021) after the action (the offline client answers these only for a card it
does not hold). The enciphered card numbers are written by demo_card_numbers.py.
Run from the repository root:
    python3 VestrelCards/tests/Offline/demo_cards.py [output folder]
CardsOfflineTests.cpp decodes every file and checks what the demo holds."""
import copy, json, os, sys

out = sys.argv[1] if len(sys.argv) > 1 else "resources/VestrelSDK_VestrelCards.bundle"

def actions(**kw):
    a = {"block": "CHANGEABLE", "unblock": "INVISIBLE", "replace": "CHANGEABLE", "orderPin": "CHANGEABLE",
         "options": "READ_ONLY", "transactions": "CHANGEABLE", "cardLimit": "TEMPORARY_CHANGEABLE",
         "contactless": "DEACTIVATABLE", "geoBlocking": "CHANGEABLE", "multiAccount": "CHANGEABLE",
         "unmasking": "ENABLED"}
    a.update(kw)
    return a

def amt(v, c="CHF"):
    return {"value": v, "currency": c}

def product(pid, category, issuer, name, scheme, spec="STANDARD"):
    p = {"category": category, "id": pid, "issuer": issuer, "productName": name, "specialisation": spec}
    if scheme is not None:
        p["scheme"] = scheme
    return p

DEBIT = product(101, "DEBIT", "SIX", "Debit Mastercard", "MASTERCARD")
DEBIT_EUR = product(102, "DEBIT", "SIX", "Debit Mastercard EUR", "MASTERCARD", "FOREIGN_CURRENCY")
VISA_GOLD = product(205, "CREDIT", "VISECA", "Visa Gold", "VISA", "GOLD")
MC_SILVER = product(206, "CREDIT", "VISECA", "Mastercard Silver", "MASTERCARD", "SILVER")
VISA_DEBIT = product(207, "DEBIT", "VISECA", "Visa Debit", "VISA")
PREPAID = product(310, "PREPAID", "SWISSBANKERS", "Travel Prepaid Card", "MASTERCARD", "TRAVEL")
BANK = product(401, "BANK", "SIX", "Kundenkarte", None, "BANK_CARD")

def card(cid, account, number, owner, prod, state="ACTIVE", blocked=False, expiry="2028-09-30", limit=None,
         acts=None, processing=False, reason=None):
    c = {"id": cid, "accountId": account, "actions": acts or actions(), "blocked": blocked, "expiryDate": expiry}
    if reason:
        c["blockReason"] = reason
    if limit is not None:
        c["limit"] = limit
    c.update({"number": number, "ownerName": owner, "processing": processing, "product": prod,
              "sanityValue": "DATA_COMPLETE", "state": state})
    return c

REGULA = "Regula Brunner-Zwahlen"
BEAT = "Beat Brunner"

debit_limit = {"debit": {"current": amt(850.0), "daily": amt(2000.0), "monthly": amt(10000.0)}}
main = card("CARD-4021", "VST-0835-000100471001", "5413 **** **** 4021", REGULA, DEBIT,
            limit={"debit": {"current": amt(1240.5), "daily": amt(2000.0), "monthly": amt(10000.0),
                             "dailyTemporary": {"from": "2026-12-18", "to": "2027-01-06", "limit": amt(5000.0)}}})
cards = [
    main,
    card("CARD-7735", "VST-0835-000100471001", "5413 **** **** 7735", REGULA, DEBIT, state="INACTIVE", blocked=True,
         reason="Karte verloren", limit=copy.deepcopy(debit_limit),
         acts=actions(block="INVISIBLE", unblock="CHANGEABLE", cardLimit="READ_ONLY", contactless="READ_ONLY",
                      geoBlocking="READ_ONLY", multiAccount="INVISIBLE", unmasking="DISABLED")),
    card("CARD-0098", "VST-0835-000100471001", "4761 **** **** 0098", REGULA, VISA_GOLD,
         limit={"credit": {"card": amt(5000.0), "global": amt(10000.0)}},
         acts=actions(cardLimit="CHANGEABLE", multiAccount="INVISIBLE", geoBlocking="INVISIBLE")),
    card("CARD-5512", "VST-0835-000100471010", "5413 **** **** 5512", REGULA, DEBIT, state="PROCESSING_ACTIVE",
         processing=True, limit=copy.deepcopy(debit_limit),
         acts=actions(replace="READ_ONLY", orderPin="READ_ONLY", cardLimit="READ_ONLY")),
    card("CARD-5521", "VST-0835-000100472201", "5413 **** **** 5521", BEAT, DEBIT,
         limit={"debit": {"current": amt(310.0), "daily": amt(1500.0), "monthly": amt(6000.0),
                          "monthlyTemporary": {"from": "2026-12-01", "to": "2026-12-31", "limit": amt(9000.0)}}},
         acts=actions(contactless="ACTIVATABLE")),
    # Its issuer lets each limit be changed on its own, also for a while.
    card("CARD-6604", "VST-0835-000100472201", "4921 **** **** 6604", BEAT, VISA_DEBIT, expiry="2029-03-31",
         limit={"debit": {"current": amt(420.35), "daily": amt(1500.0), "monthly": amt(6000.0)}},
         acts=actions(multiAccount="INVISIBLE", geoBlocking="INVISIBLE")),
    card("CARD-7730", "VST-0835-000100472201", "5232 **** **** 7730", BEAT, MC_SILVER,
         limit={"credit": {"card": amt(3000.0), "global": amt(10000.0)}},
         acts=actions(cardLimit="READ_ONLY", multiAccount="INVISIBLE", geoBlocking="INVISIBLE", unmasking="DISABLED")),
    card("CARD-8830", "VST-0835-000100472201", "4761 **** **** 8830", BEAT, VISA_GOLD, blocked=True,
         reason="Vorübergehend gesperrt (Karte verlegt)",
         limit={"credit": {"card": amt(4000.0), "global": amt(10000.0)}},
         acts=actions(block="INVISIBLE", unblock="CHANGEABLE", cardLimit="READ_ONLY", contactless="READ_ONLY",
                      geoBlocking="INVISIBLE", multiAccount="INVISIBLE", unmasking="DISABLED")),
    card("CARD-2210", "VST-0835-000100472221", "5413 **** **** 2210", BEAT, DEBIT_EUR,
         limit={"debit": {"current": amt(95.4, "EUR"), "daily": amt(1000.0, "EUR"), "monthly": amt(4000.0, "EUR")}},
         acts=actions(cardLimit="CHANGEABLE", multiAccount="INVISIBLE")),
    card("CARD-3307", "VST-0835-000100471020", "5168 **** **** 3307", REGULA, PREPAID, expiry="2026-10-31",
         state="INACTIVE",
         limit={"debit": {"current": amt(0.0, "EUR"), "daily": amt(500.0, "EUR"), "monthly": amt(2000.0, "EUR")}},
         acts=actions(block="INVISIBLE", orderPin="INVISIBLE", cardLimit="READ_ONLY", contactless="INVISIBLE",
                      geoBlocking="INVISIBLE", multiAccount="INVISIBLE", unmasking="DISABLED")),
    card("CARD-4188", "VST-0835-000100471002", "5413 **** **** 4188", REGULA, DEBIT, expiry="2031-01-31",
         state="INACTIVE", limit=copy.deepcopy(debit_limit),
         acts=actions(block="READ_ONLY", replace="INVISIBLE", orderPin="CHANGEABLE", cardLimit="READ_ONLY",
                      contactless="INVISIBLE", geoBlocking="INVISIBLE", multiAccount="INVISIBLE",
                      unmasking="DISABLED")),
    card("CARD-9001", "VST-0835-000100471030", "6006 **** **** 9001", REGULA, BANK, expiry="2029-06-30",
         acts=actions(replace="CHANGEABLE", orderPin="INVISIBLE", cardLimit="READ_ONLY", contactless="UNKNOWN",
                      geoBlocking="INVISIBLE", multiAccount="INVISIBLE", unmasking="DISABLED")),
]

def write(name, value):
    with open(os.path.join(out, name + ".json"), "w") as f:
        json.dump(value, f, indent=2, ensure_ascii=False)
        f.write("\n")

write("cards_response", {"cards": cards})
write("card_details_response", main)
write("card_faces_response", {"baseUrl": "https://cdn.vestrel.example/cards/faces/", "cardFaces": [
    {"cardProductId": 101, "cardBackgroundImage": "mastercard_debit",
     "schemeLogo": "mastercard_debit_text_light_outline_none",
     "schemeLogoBlocked": "mastercard_debit_text_dark_outline_light", "textColor": "WHITE"},
    {"cardProductId": 102, "cardBackgroundImage": "mastercard",
     "schemeLogo": "mastercard_debit_text_light_outline_none",
     "schemeLogoBlocked": "mastercard_debit_text_dark_outline_light", "textColor": "WHITE"},
    {"cardProductId": 205, "cardBackgroundImage": "visa", "schemeLogo": "visa_credit_text_light_outline_none",
     "schemeLogoBlocked": "visa_credit_text_dark_outline_light", "textColor": "WHITE"},
    {"cardProductId": 206, "cardBackgroundImage": "mastercard",
     "schemeLogo": "mastercard_credit_text_light_outline_none", "textColor": "WHITE"},
    {"cardProductId": 207, "cardBackgroundImage": "visa_debit", "schemeLogo": "visa_debit_text_dark_outline_light",
     "schemeLogoBlocked": "visa_debit_text_dark_outline_light", "textColor": "WHITE"},
    {"cardProductId": 310, "cardBackgroundImage": "travel", "schemeLogo": "mastercard_debit_text_light_outline_none",
     "schemeLogoBlocked": "mastercard_debit_text_dark_outline_light", "textColor": "WHITE"},
    {"cardProductId": 401, "cardBackgroundImage": "bank_own", "schemeLogo": None, "schemeLogoBlocked": None,
     "textColor": "BLACK"},
]})

def changed(**kw):
    c = copy.deepcopy(main)
    c.update(kw)
    return c

block_acts = actions(block="INVISIBLE", unblock="CHANGEABLE", cardLimit="READ_ONLY", contactless="READ_ONLY",
                     geoBlocking="READ_ONLY")
write("card_block_response", changed(blocked=True, blockReason="Karte gestohlen", state="INACTIVE", actions=block_acts))
write("card_unblock_response", changed())
write("card_block_reasons_response", {"reasons": [
    {"id": "BLOCK-LOST", "code": 1, "description": "Karte verloren", "charge": amt(20.0)},
    {"id": "BLOCK-STOLEN", "code": 2, "description": "Karte gestohlen", "charge": amt(20.0)},
    {"id": "BLOCK-ABUSE", "code": 3, "description": "Verdacht auf Missbrauch"},
    {"id": "BLOCK-TEMP", "code": 4, "description": "Vorübergehend sperren (Karte verlegt)"},
]})
write("card_unblock_reasons_response", {"reasons": [
    {"id": "UNBLOCK-FOUND", "code": 11, "description": "Karte wiedergefunden"},
    {"id": "UNBLOCK-ERROR", "code": 12, "description": "Irrtümlich gesperrt"},
    {"id": "UNBLOCK-CHECKED", "code": 13, "description": "Nach Prüfung des Missbrauchsverdachts entsperren",
     "charge": amt(10.0)},
]})
write("card_replace_info_response", {
    "addressAccountOwner": [REGULA, "Seestrasse 118", "3653 Oberhofen am Thunersee"],
    "addressCardOwner": [REGULA, "Seestrasse 118", "3653 Oberhofen am Thunersee"],
    "orderNewPin": True,
    "orderOptions": [
        {"id": "REPLACE-DEFECT", "code": 21, "description": "Karte beschädigt", "charge": None},
        {"id": "REPLACE-NAME", "code": 22, "description": "Namensänderung", "charge": amt(20.0)},
        {"id": "REPLACE-LOST", "code": 23, "description": "Karte verloren oder gestohlen", "charge": amt(40.0)},
    ]})
write("card_replace_response", changed(processing=True, state="PROCESSING_ACTIVE"))
raised = changed()
raised["limit"] = {"debit": {"current": amt(1240.5), "daily": amt(2000.0), "monthly": amt(12000.0),
                             "dailyTemporary": {"from": "2026-12-20", "to": "2027-01-10", "limit": amt(6000.0)}}}
write("card_limit_change_response", raised)
write("card_activate_contactless_response", changed(actions=actions(contactless="DEACTIVATABLE")))
write("card_deactivate_contactless_response", changed(actions=actions(contactless="ACTIVATABLE")))
write("card_pin_letter_response", changed(processing=True))

def acct(aid, number, owner, value, currency, category):
    return {"id": aid, "accountNumber": number, "accountOwner": owner, "balance": amt(value, currency),
            "category": category}
write("multi_account_response", {"data": [
    {"associatedWithCard": True, "mainAccount": True,
     "account": acct("VST-0835-000100471001", "100.471.001", REGULA, 8412.35, "CHF", "Haushalt")},
    {"associatedWithCard": True, "mainAccount": False,
     "account": acct("VST-0835-000100471020", "100.471.020", REGULA, 3420.17, "EUR", "Ferien")},
    {"associatedWithCard": False, "mainAccount": False,
     "account": acct("VST-0835-000100471002", "100.471.002", REGULA, 2150.0, "CHF", "Privatkonto")},
    {"associatedWithCard": False, "mainAccount": False,
     "account": acct("VST-0835-000100471021", "100.471.021", REGULA, 7830.0, "USD", "Privatkonto USD")},
]})

def region(rid, name, state, countries, sig, tr=None):
    r = {"regionId": rid, "regionName": name, "blockingState": state}
    if countries is not None:
        r["countries"] = countries
    r["signature"] = sig
    if tr:
        r["timeRange"] = tr
    return r
europe = region("EUROPE", "Europa", "ACTIVE", ["Schweiz", "Deutschland", "Frankreich", "Italien", "Österreich", "Spanien"], "c2lnLWV1cm9wZS0x")
write("card_regions_response", {"regions": [
    europe,
    region("NORTH_AMERICA", "Nordamerika", "TEMPORARY_ACTIVE", ["Kanada", "Mexiko", "Vereinigte Staaten"],
           "c2lnLW5vcnRoYW1lcmljYS0x", {"from": "2026-12-22T00:00:00Z", "to": "2027-01-08T23:59:59Z"}),
    region("SOUTH_AMERICA", "Südamerika", "BLOCKED", ["Argentinien", "Brasilien", "Chile", "Peru"], "c2lnLXNvdXRoYW1lcmljYS0x"),
    region("ASIA", "Asien", "BLOCKED", ["China", "Indien", "Japan", "Thailand"], "c2lnLWFzaWEtMQ=="),
    region("AFRICA", "Afrika", "BLOCKED", [], "c2lnLWFmcmljYS0x"),
    region("OCEANIA", "Ozeanien", "BLOCKED", None, "c2lnLW9jZWFuaWEtMQ=="),
]})
write("card_update_regions_response", region("ASIA", "Asien", "TEMPORARY_ACTIVE", ["China", "Indien", "Japan", "Thailand"],
       "c2lnLWFzaWEtMg==", {"from": "2027-02-01T00:00:00Z", "to": "2027-02-21T23:59:59Z"}))
