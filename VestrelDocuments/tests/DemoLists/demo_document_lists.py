#!/usr/bin/env python3
"""Writes the offline document lists of the documents module: the demo customer's documents over
the fourteen months up to the demo day (2026-12-17) on several accounts — monthly and quarterly
account statements, interest and fee statements, payment and securities advices, custody
statements and the tax report of 2025 — the newest of them unread; the same documents per account,
filtered, and as one document; the document search's index state and values; the archive answers
(progress 100, then a real ZIP of the documents' PDF files when the viewer's generator has written
them, else of small placeholder PDF files) and the empty mark-as-read answer.

The PDF files of single documents are written by the viewer's generator (tests/Offline); it reads
the ids from group_documents_response.json.

Run from the repository root:
    python3 VestrelDocuments/tests/DemoLists/demo_document_lists.py [output folder]
Deterministic: the same input gives the same files. DocumentsOfflineAnswersTests.cpp decodes every
file and checks what the demo holds."""
import base64, calendar, glob, io, json, os, sys, zipfile

OUT = sys.argv[1] if len(sys.argv) > 1 else "resources/VestrelSDK_VestrelDocuments.bundle"
OWNER = "Regula Brunner-Zwahlen"
PARTNER = "Beat Brunner"

# The demo bank's accounts (VestrelSDK_VestrelAccounts.bundle/accounts_response.json): id, number,
# IBAN, owner, the category the customer gave (or the group name), and the product name.
ACCOUNTS = {
    "private": ("VST-0835-000100471001", "100.471.001", "CH27 0835 2000 1004 7100 1", OWNER, "Haushalt", "Privatkonto"),
    "savings": ("VST-0835-000100471010", "100.471.010", "CH75 0835 2000 1004 7101 0", OWNER, "Notgroschen", "Sparkonto"),
    "holiday": ("VST-0835-000100471020", "100.471.020", "CH96 0835 2000 1004 7102 0", OWNER, "Ferien", "Sparkonto"),
    "pillar3a": ("VST-0835-000100471030", "100.471.030", "CH20 0835 2000 1004 7103 0", OWNER, "Vorsorge", "Vorsorgekonto 3a"),
    "custody": ("VST-0835-000100471501", "100.471.501", None, OWNER, "Vermögensaufbau", "Depot"),
    "partner": ("VST-0835-000100472201", "100.472.201", "CH25 0835 2000 1004 7220 1", PARTNER, "Haushalt", "Privatkonto"),
}

MONTHS = [(2025, 11), (2025, 12)] + [(2026, m) for m in range(1, 13)]
MONTH_NAMES = ["Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
               "Oktober", "November", "Dezember"]
UNREAD_FROM = "2026-11-15"  # documents issued since then are still unread


def amount(value, currency="CHF"):
    return {"value": float(value), "currency": currency}


def iso(year, month, day, hour=6, minute=30):
    return f"{year:04d}-{month:02d}-{day:02d}T{hour:02d}:{minute:02d}:00Z"


def document(key, year, month, day, name, category, value=None, currency="CHF", hour=6):
    account_id, number, iban, owner, _, product = ACCOUNTS[key]
    created = iso(year, month, day, hour)
    doc = {
        "id": None,
        "accountId": account_id,
        "categories": category,
        "creationDate": created,
        "accountInfo": f"{number} {product}",
        "documentOwner": owner,
        "documentName": name,
        "read": created[:10] < UNREAD_FROM,
        "readExpiryDate": iso(year + 10, month, min(day, 28), 0, 0),
    }
    if value is not None:
        doc["amount"] = amount(value, currency)
    if iban:
        doc["iban"] = iban
    if created[:10] >= UNREAD_FROM:
        doc["unreadExpiryDate"] = iso(year + 1, month, min(day, 28), 0, 0)
    return doc


def month_documents(year, month):
    """The documents the bank issued in one month, newest first."""
    last = calendar.monthrange(year, month)[1]
    docs = []
    period = f"{MONTH_NAMES[month - 1]} {year}"
    # Monthly statements of the private accounts at the month's end (December's is not out yet).
    if (year, month) != (2026, 12):
        docs.append(document("private", year, month, min(last, 30), f"Kontoauszug {period}", "Kontoauszüge"))
        docs.append(document("partner", year, month, min(last, 30), f"Kontoauszug {period}", "Kontoauszüge",
                             hour=7))
    if month in (3, 6, 9, 12) and (year, month) != (2026, 12):
        quarter = (month - 1) // 3 + 1
        docs.append(document("savings", year, month, last, f"Kontoauszug {quarter}. Quartal {year}", "Kontoauszüge"))
        docs.append(document("holiday", year, month, last, f"Kontoauszug {quarter}. Quartal {year}", "Kontoauszüge"))
        docs.append(document("custody", year, month, last, f"Depotauszug per {last}.{month:02d}.{year}", "Depot"))
    if month == 12 and year == 2025:
        docs.append(document("savings", year, month, 31, "Zinsabrechnung 2025", "Zinsen und Gebühren", "38.45"))
        docs.append(document("pillar3a", year, month, 31, "Zinsabrechnung Vorsorgekonto 3a 2025",
                             "Zinsen und Gebühren", "171.20"))
        docs.append(document("pillar3a", year, month, 18, "Einzahlungsbestätigung Säule 3a 2025", "Vorsorge",
                             "7056.00"))
    if (year, month) == (2026, 2):
        docs.append(document("private", year, month, 12, "Steuerauszug 2025", "Steuern"))
        docs.append(document("custody", year, month, 12, "Steuerauszug Depot 2025", "Steuern"))
    # Advices during the month.
    advices = {
        (2025, 11): [("custody", 14, "Börsenabrechnung Kauf Nestlé N", "Börsenabrechnungen", "-4312.60")],
        (2026, 1): [("private", 9, "Belastungsanzeige Jahresgebühr Kontopaket", "Zinsen und Gebühren", "-96.00")],
        (2026, 3): [("custody", 20, "Dividendengutschrift Roche GS", "Börsenabrechnungen", "285.60")],
        (2026, 4): [("private", 24, "Gutschriftsanzeige Lohn April", "Anzeigen", "6840.15")],
        (2026, 5): [("custody", 6, "Börsenabrechnung Verkauf UBS Group N", "Börsenabrechnungen", "2197.35"),
                    ("holiday", 19, "Belastungsanzeige Zahlung EUR", "Anzeigen", "-780.00", "EUR")],
        (2026, 7): [("private", 3, "Belastungsanzeige Dauerauftrag Miete", "Anzeigen", "-2150.00")],
        (2026, 9): [("custody", 11, "Börsenabrechnung Kauf iShares Core SPI", "Börsenabrechnungen", "-3011.90")],
        (2026, 10): [("holiday", 8, "Belastungsanzeige Ferienwohnung Lenzerheide", "Anzeigen", "-780.00", "EUR")],
        (2026, 11): [("private", 21, "Gutschriftsanzeige Rückerstattung Krankenkasse", "Anzeigen", "184.20"),
                     ("custody", 27, "Börsenabrechnung Kauf Novartis N", "Börsenabrechnungen", "-4765.20")],
        (2026, 12): [("pillar3a", 10, "Einzahlungsbestätigung Säule 3a 2026", "Vorsorge", "7258.00"),
                     ("private", 15, "Kontoänderung elektronische Zustellung", "Korrespondenz")],
    }
    for advice in advices.get((year, month), []):
        key, day, name, category, *money = advice
        value = money[0] if money else None
        currency = money[1] if len(money) > 1 else "CHF"
        docs.append(document(key, year, month, day, name, category, value, currency))
    docs.sort(key=lambda d: d["creationDate"], reverse=True)
    for index, doc in enumerate(docs, 1):
        doc["id"] = f"DOC-{year:04d}{month:02d}-{index:02d}"
    if (year, month) == (2026, 12):
        # The large report (about 10 MB of PDF) the viewer's generator writes at build time.
        report = document("custody", 2026, 12, 11, "Vermögensbericht 2026", "Depot")
        report["id"] = "DOC-WEALTH-REPORT-2026"
        docs.append(report)
        docs.sort(key=lambda d: d["creationDate"], reverse=True)
    return [{k: v for k, v in doc.items()} for doc in docs]


def groups():
    result = []
    for year, month in reversed(MONTHS):
        result.append({
            "timePeriod": "MONTH",
            "timeGroupId": f"{year:04d}-{month:02d}",
            "year": year,
            "month": month,
            "numberOfDays": calendar.monthrange(year, month)[1],
            "hasMore": False,
            "documents": month_documents(year, month),
        })
    return result


def placeholder_pdf(title):
    """A one-page PDF file with a correct cross-reference table, for archives without the viewer's files."""
    text = f"BT /F1 18 Tf 72 720 Td ({title}) Tj ET".encode("latin-1")
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
               b"/Resources << /Font << /F1 5 0 R >> >> >>",
               b"<< /Length " + str(len(text)).encode() + b" >>\nstream\n" + text + b"\nendstream",
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
    out = io.BytesIO()
    out.write(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(out.tell())
        out.write(f"{number} 0 obj\n".encode() + body + b"\nendobj\n")
    xref = out.tell()
    out.write(f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode())
    for offset in offsets:
        out.write(f"{offset:010d} 00000 n \n".encode())
    out.write(f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n".encode())
    return out.getvalue()


def archive(documents):
    """The ZIP the bank sends for a selection: the PDF file of each document, named after it."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as zf:
        for doc in documents:
            pdf_path = os.path.join(OUT, f"download_document_{doc['id']}_response.txt")
            if os.path.exists(pdf_path):
                with open(pdf_path) as f:
                    pdf = base64.b64decode("".join(f.read().split()))
            else:
                pdf = placeholder_pdf(doc["documentName"])
            info = zipfile.ZipInfo(f"{doc['id']} {doc['documentName']}.pdf", date_time=(2026, 12, 17, 8, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            zf.writestr(info, pdf)
    return buffer.getvalue()


def phrase(key):
    _, number, _, owner, category, _ = ACCOUNTS[key]
    return f"{number} {category} ({owner})"


def write(name, value):
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    all_groups = groups()
    flat = [doc for group in all_groups for doc in group["documents"]]
    write("group_documents_response", {"documentGroups": all_groups})
    write("filtered_documents_response", {"documentGroups": all_groups})
    write("account_specific_documents_response", {"documents": flat})
    write("document_response", flat[0])
    write("documents_search_index_state", {"active": True})

    def counts(field, values):
        return [{"aggregationName": field, "docCount": sum(1 for d in flat if values(d) == v), "phrase": v}
                for v in sorted({values(d) for d in flat})]

    by_account = {ACCOUNTS[k][0]: k for k in ACCOUNTS}
    names = counts("name", lambda d: d["documentName"].split(" ")[0])
    categories = counts("categories", lambda d: d["categories"])
    accounts = [{"aggregationName": "accountDescription",
                 "docCount": sum(1 for d in flat if d["accountId"] == ACCOUNTS[k][0]), "phrase": phrase(k)}
                for k in ACCOUNTS if any(d["accountId"] == ACCOUNTS[k][0] for d in flat)]
    statements = [d["id"] for d in flat if d["categories"] == "Kontoauszüge"]
    write("documents_search_response", {
        "aggregations": {"name": names, "categories": categories, "accountDescription": accounts},
        "documentIds": statements,
    })
    assert set(by_account) >= {d["accountId"] for d in flat}
    write("multiple_documents_download_response", {
        "progress": 100, "downloadId": "ZIP-20261217-01",
        "links": {"downloadUrl": {"href": "/download/ZIP-20261217-01"}}})
    # A few statements: the archive stays small whatever the viewer has written.
    write("zip_documents_download_response",
          base64.b64encode(archive([d for d in flat if d["categories"] == "Kontoauszüge"][:3])).decode())
    write("documents_mark_read_download_response", "")


if __name__ == "__main__":
    main()
