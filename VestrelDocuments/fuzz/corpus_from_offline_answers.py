#!/usr/bin/env python3
"""Seeds of the documents fuzz targets. documents_answers_decode: the first byte picks the answer
type (the switch of documents_answers_decode.cpp), the rest is an offline answer file's JSON (the
list cut to its first groups, so a seed stays small). documents_route_query: query texts of the
search route. Run from the repository root after the offline files change."""
import json, os

src = "resources/VestrelSDK_VestrelDocuments.bundle"
out = "VestrelDocuments/fuzz/corpus/documents_answers_decode"
os.makedirs(out, exist_ok=True)
seeds = [(0, "group_documents_response"), (0, "account_specific_documents_response"), (1, "document_response"),
         (2, "documents_search_response"), (3, "multiple_documents_download_response"),
         (7, "documents_search_index_state")]
for number, (kind, name) in enumerate(seeds):
    with open(f"{src}/{name}.json", encoding="utf-8") as f:
        content = json.load(f)
    if "documentGroups" in content:
        content["documentGroups"] = content["documentGroups"][:2]
    if "documents" in content and isinstance(content["documents"], list):
        content["documents"] = content["documents"][:4]
    text = json.dumps(content, ensure_ascii=False, separators=(",", ":")).encode()
    with open(f"{out}/{number:02d}_{name}", "wb") as f:
        f.write(bytes([kind]) + text)
extra = [(4, b'{"deliverySettings":[{"account":{"id":"A","accountNumber":"1","accountOwnerName":"O"},"editable":true,'
             b'"selectedOptions":["POST"],"newOptions":["EDOC"]}]}'),
         (5, b'{"documentDeliverySettings":[{"accountId":"A","delayedSaving":true,"saveError":false,'
             b'"selectedOptions":["EDOC"]}]}'),
         (6, b'{"defaultOption":"EDOC"}'),
         (0, b'{"documentGroups":[{"hasMore":true,"timePeriod":"MONTH","numberOfDays":30,"timeGroupId":"x"}]}')]
for number, (kind, text) in enumerate(extra, start=len(seeds)):
    with open(f"{out}/{number:02d}_model_{kind}", "wb") as f:
        f.write(bytes([kind]) + text)

queries = "VestrelDocuments/fuzz/corpus/documents_route_query"
os.makedirs(queries, exist_ok=True)
for number, query in enumerate([b"aggregationName=categories&docCount=12&phrase=Steuern",
                                b"aggregationName=accountDescription&docCount=+3&phrase=100.471.001%20Haushalt",
                                b"aggregationName=name&docCount=x&phrase=", b"docCount=1&phrase=a&aggregationName=name"]):
    with open(f"{queries}/{number:02d}_query", "wb") as f:
        f.write(query)
