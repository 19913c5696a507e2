#!/usr/bin/env python3
"""Seeds of the fuzz target cards_answers_decode, taken from the offline answer files: the first
byte picks the answer type (the switch of cards_answers_decode.cpp), the rest is the file's JSON.
Run from the repository root after the offline files change."""
import os

src = "resources/VestrelSDK_VestrelCards.bundle"
out = "VestrelCards/fuzz/corpus/cards_answers_decode"
seeds = [
    (0, "cards_response"), (1, "card_details_response"), (1, "card_block_response"), (2, "card_faces_response"),
    (3, "card_block_reasons_response"), (4, "card_replace_info_response"), (5, "multi_account_response"),
    (6, "card_regions_response"), (7, "card_update_regions_response"),
]
os.makedirs(out, exist_ok=True)
for number, (kind, name) in enumerate(seeds):
    with open(f"{src}/{name}.json", "rb") as f:
        text = f.read()
    with open(f"{out}/{number:02d}_{name}", "wb") as f:
        f.write(bytes([kind]) + text)
with open(f"{out}/{len(seeds):02d}_limit_entry", "wb") as f:
    f.write(bytes([8]) + b'{"type":"DAILY_TEMPORARY","value":99.95,"from":"2026-12-20","to":"2027-01-10T23:59:59.5Z"}')
