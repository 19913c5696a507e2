#!/usr/bin/env python3
"""Seeds of the fuzz target payments_answers_decode, taken from the offline answer files: the first
byte picks the answer type (the switch of payments_answers_decode.cpp), the rest is the file's JSON.
Run from the repository root after the offline files change."""
import os

src = "resources/VestrelSDK_VestrelPayments.bundle"
out = "VestrelPayments/fuzz/corpus/payments_answers_decode"
seeds = [
    (0, "domestic_payment_response"), (0, "domestic_instant_payment_refused_response"),
    (0, "submit_standing_order_response"), (1, "approve__one_time_payments_response"),
    (2, "payment_defaults_response"), (3, "recipients_response"), (4, "pending_payments_response"),
    (4, "cancelled_payments_response"), (5, "payments_to_approve_response"),
    (6, "standing_order_payments_to_approve_response"), (7, "standing_orders_response"),
    (8, "cancellable_payments_response"), (9, "payment_execution_state_response"),
    (9, "payment_execution_state_refused_response"), (10, "standing_order_details"), (11, "banks_response"),
    (12, "payment_counter"), (13, "countries_response"), (14, "currencies_convert_response"),
    (15, "currencies_response"), (16, "subscriber_response"), (17, "search_last_payments"),
    (18, "standing_order_recurring_events_response"), (19, "payment_details_orange"),
    (19, "payment_details_pending"), (19, "payment_details_order"),
]
os.makedirs(out, exist_ok=True)
for number, (kind, name) in enumerate(seeds):
    with open(f"{src}/{name}.json", "rb") as f:
        text = f.read()
    with open(f"{out}/{number:02d}_{name}", "wb") as f:
        f.write(bytes([kind]) + text)
