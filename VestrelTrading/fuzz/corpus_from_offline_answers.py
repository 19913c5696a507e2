#!/usr/bin/env python3
"""Seeds of the trading fuzz targets. trading_answers_decode: the first byte picks the answer type
(the switch of trading_answers_decode.cpp), the rest is an offline answer file's JSON (the search
catalogue cut to its first results, so a seed stays small). trading_download_link: the first byte
picks the base, the rest is a link. stock_exchange_orders_rows: the order list's JSON as it is, and
one order whose quantity times rate lies beyond the numbers a Decimal holds. Run from the
repository root after the offline files change."""
import json, os

src = "resources/VestrelSDK_VestrelTrading.bundle"
out = "VestrelTrading/fuzz/corpus/trading_answers_decode"
seeds = [(0, "search_securities_response"), (3, "trading_places_response"), (4, "rate_limits_response"),
         (5, "create_stock_exchange_order_response"), (6, "cancel_stock_exchange_order_response"),
         (7, "prepare_security_document_for_download_response"),
         (7, "prepare_security_document_for_download_in_progress_response")]
os.makedirs(out, exist_ok=True)
for number, (kind, name) in enumerate(seeds):
    with open(f"{src}/{name}.json", encoding="utf-8") as f:
        content = json.load(f)
    if name == "search_securities_response":
        content["results"] = content["results"][:6]
    text = json.dumps(content, ensure_ascii=False, separators=(",", ":")).encode()
    with open(f"{out}/{number:02d}_{name}", "wb") as f:
        f.write(bytes([kind]) + text)
extra = [(1, b'{"timeSeries":[{"id":"p1","date":"2024-03-01","performance":0.0125,"performanceAbsolute":12.5}],'
             b'"startDate":"2024-03-01T00:00:00Z","sanityValue":"DATA_COMPLETE","performanceAbsolute":250.75}'),
         (2, b'{"portfolios":[{"id":"PF-1","sanityValue":"DATA_COMPLETE","valuation":{"value":1000.5,"currency":"CHF"}}]}'),
         (8, b'{"accountId":"123"}')]
for number, (kind, text) in enumerate(extra, start=len(seeds)):
    with open(f"{out}/{number:02d}_model_{kind}", "wb") as f:
        f.write(bytes([kind]) + text)

links = "VestrelTrading/fuzz/corpus/trading_download_link"
os.makedirs(links, exist_ok=True)
for number, (base, link) in enumerate([(2, b"/bib/documents/KID-SEC-1203"), (0, b"@evil.example/x"),
                                       (1, b"bib/x?a=1#f"), (3, b":80/x"), (0, b".evil.example")]):
    with open(f"{links}/{number:02d}_link", "wb") as f:
        f.write(bytes([base]) + link)

rows = "VestrelTrading/fuzz/corpus/stock_exchange_orders_rows"
os.makedirs(rows, exist_ok=True)
with open(f"{src}/stock_exchange_orders_response.json", encoding="utf-8") as f:
    orders = json.load(f)
with open(f"{rows}/00_stock_exchange_orders_response", "wb") as f:
    f.write(json.dumps(orders, ensure_ascii=False, separators=(",", ":")).encode())
with open(f"{rows}/01_huge_product", "wb") as f:
    f.write(b'{"orders":[{"sanityValue":"DATA_COMPLETE","id":"HUGE","quantity":1e100,"securityCurrency":"CHF",'
            b'"tradingPlace":{"rate":1e100,"sanityValue":"DATA_COMPLETE"}}]}')
