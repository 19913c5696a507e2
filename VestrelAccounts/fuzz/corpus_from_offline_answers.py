#!/usr/bin/env python3
"""Seeds of the fuzz target accounts_answers_decode, cut from the offline answer files: the first
byte picks the answer type (the switch of accounts_answers_decode.cpp), the rest is the JSON.
Run from the repository root after the offline files change."""
import json, os
src = "resources/VestrelSDK_VestrelAccounts.bundle"
out = "VestrelAccounts/fuzz/corpus/accounts_answers_decode"
class RawNum(float):
    def __new__(cls, s):
        o = float.__new__(cls, s); o.s = s; return o
def load(n): return json.load(open(f"{src}/{n}.json"), parse_float=lambda s: RawNum(s))
def dumps(x):
    if isinstance(x, RawNum): return x.s
    if isinstance(x, bool): return "true" if x else "false"
    if x is None: return "null"
    if isinstance(x, int): return str(x)
    if isinstance(x, str): return json.dumps(x, ensure_ascii=False)
    if isinstance(x, list): return "[" + ",".join(dumps(e) for e in x) + "]"
    if isinstance(x, dict): return "{" + ",".join(json.dumps(k) + ":" + dumps(v) for k, v in x.items()) + "}"
    raise TypeError(x)
acc = load("accounts_response")
pick = lambda xs, ids: [a for a in xs if a["id"].endswith(tuple(ids))]
small_accounts = dict(acc, accounts=pick(acc["accounts"], ["471001", "471023", "471501", "472201", "471901"]))
comb = load("combined_assets_response")
comb["accountsResponse"] = dict(small_accounts, accounts=small_accounts["accounts"][:2])
comb["timeDepositsResponse"]["timeDeposits"] = comb["timeDepositsResponse"]["timeDeposits"][:1]
tx = load("account_transactions_response")
tx["transactionGroups"] = [dict(tx["transactionGroups"][0], transactions=tx["transactionGroups"][0]["transactions"][:4]), tx["transactionGroups"][-1]]
pos = load("custody_account_positions_response"); pos["accountPositions"] = pos["accountPositions"][3:5]
det = load("custody_account_details_response"); det["positions"] = det["positions"][-1:]
trend = load("custody_account_asset_trends_response"); trend["timeSeries"] = trend["timeSeries"][:4]
srch = load("search_account_transactions_response"); srch["transactions"] = srch["transactions"][:3]
seeds = [
    (0, "accounts", small_accounts), (1, "account", load("accounts_response")["accounts"][0]), (2, "combined_assets", comb),
    (3, "time_deposits", load("combined_assets_response")["timeDepositsResponse"]), (4, "positions", pos),
    (5, "custody_details", det), (6, "custody_performance", load("custody_account_performance_response")),
    (7, "position_bookings", load("custody_account_position_bookings_response")), (8, "asset_trends", trend),
    (9, "transactions", tx), (10, "scheduled_bookings", load("scheduled_bookings_response")),
    (11, "conditions", load("account_conditions_response")), (12, "categories", load("account_categories_response")),
    (13, "search", srch), (14, "multi_banking", load("multi_banking_response")),
    (15, "single_credits", load("single_credits_response")), (16, "credit_lines", load("combined_assets_response")["creditLinesResponse"]),
    (17, "credit_position_detail", load("credit_position_details_response")),
    (18, "amortisation_conditions", load("credit_amortisation_conditions_response")),
    (19, "mortgage_tranches", load("mortgage_positions_with_tranches_response")),
]
os.makedirs(out, exist_ok=True)
for sel, name, obj in seeds:
    with open(f"{out}/{sel:02d}_{name}", "wb") as f:
        f.write(bytes([sel]) + dumps(obj).encode("utf-8"))
bad_type = dict(load("accounts_response")["accounts"][0]); bad_type["type"] = "SAVINGS_PLAN"
with open(f"{out}/01_account_unknown_type", "wb") as f: f.write(bytes([1]) + dumps(bad_type).encode())
with open(f"{out}/09_group_without_sanity", "wb") as f:
    f.write(bytes([9]) + b'{"transactionGroups":[{"hasMore":false,"timePeriod":"MONTH","numberOfDays":30,"timeGroupId":"2026-11"}]}')
with open(f"{out}/03_date_with_dots", "wb") as f:
    f.write(bytes([3]) + b'{"timeDeposits":[{"startDate":"01.03.2026"}]}')
