#!/usr/bin/env python3
"""Makes the asset constants (VestrelCore/Design/Asset.h) and one SVG per asset name
(resources/Images/<name>.svg) from resources/Design/asset_names.txt.

Icons take their glyphs from the pinned lucide-static package (web/node_modules, ISC licence);
illustrations, brand pictures and card art are drawn here from simple shapes.
Run from anywhere: python3 scripts/gen_assets.py
"""
import pathlib
import re
from xml.sax.saxutils import escape

ROOT = pathlib.Path(__file__).resolve().parent.parent
NAMES = ROOT / "resources/Design/asset_names.txt"
HEADER = ROOT / "VestrelCore/Design/Asset.h"
IMAGES = ROOT / "resources/Images"
GLYPHS = ROOT / "web/node_modules/lucide-static/icons"

MAIN, MAIN_MID, MAIN_SOFT, ACCENT = "#0B5C73", "#3A8FA6", "#E3F1F4", "#B4530A"
STATE = {"Success": "#1E7A3F", "Warning": "#B25E00", "Information": "#1D64B8", "Question": "#1D64B8",
         "Remove": "#6B7580", "Clear": "#6B7580", "Pending": "#B25E00"}

ICON_GLYPHS = {
    "AccountCustody": "briefcase", "AccountGenericMultiple": "layers", "AccountLoan": "hand-coins",
    "AccountPayment": "wallet", "AccountRetirement": "umbrella", "AccountSavings": "piggy-bank",
    "Add": "plus", "Analytics": "chart-pie", "Archive": "archive", "ArrowLeft": "arrow-left",
    "ArrowRight": "arrow-right", "Assets": "landmark", "Attachement": "paperclip", "Authorise": "signature",
    "BiometricsFaceId": "scan-face", "BiometricsFingerprint": "fingerprint", "Budget": "calculator",
    "CO2": "leaf", "Call": "phone", "Camera": "camera", "Cards": "credit-card", "Checkmark": "check",
    "ChevronDown": "chevron-down", "ChevronRight": "chevron-right", "ChevronUp": "chevron-up",
    "Clear": "x", "Close": "x", "ContactAddress": "contact", "Contactless": "nfc", "Crypto": "bitcoin",
    "Custody": "briefcase", "Deactivated": "ban", "DocsScanner": "scan-line", "Document": "file-text",
    "Documents": "folder", "Edit": "pencil", "EllipseEmpty": "circle", "Email": "mail",
    "EmailRead": "mail-open", "Expired": "calendar-x", "ExternalLink": "external-link", "Filter": "funnel",
    "ForeignCurrency": "coins", "Generic": "credit-card", "GenericUnavailable": "circle-off", "Home": "house",
    "Image": "image", "Information": "info", "Insurance": "shield", "Limit": "gauge", "List": "list",
    "Location": "map-pin", "LockClosed": "lock", "LockOpen": "lock-open", "LoginwithBiometrics": "fingerprint",
    "MDM": "smartphone", "Mail": "mail", "MailInbox": "inbox", "Menu": "menu", "More": "ellipsis",
    "MultiContract": "layers", "MultiDevice": "smartphone", "NewMail": "mail-plus", "NotificationsOn": "bell",
    "Out": "arrow-up-right", "OutDomestic": "arrow-up-right", "OutInternational": "globe", "Pending": "clock",
    "PendingPayment": "hourglass", "Performance": "trending-up", "Phone": "phone", "Pin": "key-round",
    "Portfolio": "chart-pie", "Profile": "user", "Question": "circle-help", "Refresh": "refresh-cw",
    "Remove": "minus", "Replace": "repeat", "Reply": "reply", "Scanner": "scan", "ScannerEbanking": "scan-qr-code",
    "ScannerLight": "flashlight", "ScannerMaskQR": "scan-qr-code", "Search": "search", "Security": "shield",
    "Send": "send", "Settings": "settings", "Share": "share", "Show": "eye", "StandingOrder": "repeat",
    "Statistics": "chart-column", "Success": "check", "TradeIn": "arrow-down-left", "TradeOut": "arrow-up-right",
    "TradeSearch": "search", "Trades": "arrow-left-right", "TradingGeneric": "chart-line",
    "TransactionTypeOut": "arrow-up-right", "Transactions": "arrow-left-right", "Transfer": "arrow-left-right",
    "Travel": "plane", "Unavailable": "circle-off", "Unknown": "circle-help", "Warning": "triangle-alert",
    "Zip": "file-archive", "eBill": "receipt",
}
ILLUSTRATION_GLYPHS = {
    "AddCards": "credit-card", "AccountChoose": "wallet", "CreditLine": "credit-card",
    "CreditLineUnavailable": "circle-off", "Mortgage": "house", "MultiBankAdd": "landmark", "Recipient": "user",
    "SingleCredit": "hand-coins", "SingleCreditUnavailable": "circle-off", "ActivationCode": "key-round",
    "CameraAccess": "camera", "CameraDenied": "camera-off", "CloudBackup": "cloud-upload",
    "CrontoPushInfo": "bell", "CrontoPushMissing": "bell-off", "DeactivatedDevice": "smartphone",
    "Ebanking": "monitor", "FaceId": "scan-face", "Inactive": "clock", "InvalidQr": "qr-code",
    "Logout": "log-out", "Maintenance": "wrench", "Notifications": "bell-ring", "PaymentRejected": "circle-x",
    "PinForgotten": "key-round", "QRCode": "qr-code", "Security": "shield-check", "Success": "badge-check",
    "TermsConditions": "file-check", "Timeout": "timer", "TouchId": "fingerprint", "Update": "refresh-cw",
    "Warning": "triangle-alert", "NoNetworkAnalytics": "wifi-off", "NoNetworkAssets": "wifi-off",
    "NoNetworkCards": "wifi-off", "NoNetworkDocuments": "wifi-off", "NoNetworkGeneric": "wifi-off",
    "NoNetworkTransactions": "wifi-off", "NoNetwork": "wifi-off", "PushNotification": "bell-ring",
    "End": "party-popper", "Start": "landmark", "Insights": "chart-column", "TodoSingle": "list-checks",
    "QrCode": "qr-code", "ForeignCurrency": "coins",
}
LICENCE = "<!-- Glyph from lucide-static (ISC licence) -->\n"


def glyph(name):
    text = (GLYPHS / f"{name}.svg").read_text()
    return re.search(r"<svg[^>]*>(.*)</svg>", text, re.S).group(1).strip()


def svg(width, height, body, comment=""):
    return (f'{comment}<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}\n</svg>\n')


def placed(name, x, y, size, colour, stroke_width=2):
    scale = size / 24
    return (f'<g transform="translate({x:g} {y:g}) scale({scale:g})" fill="none" stroke="{colour}" '
            f'stroke-width="{stroke_width}" stroke-linecap="round" stroke-linejoin="round">{glyph(name)}</g>')


def icon(subject, variant):
    style, size = variant.split("-")
    size = int(size)
    colour = STATE.get(subject, MAIN_MID)
    name = ICON_GLYPHS[subject]
    if style == "Outlined":
        return svg(size, size, placed(name, 0, 0, size, colour), LICENCE)
    # Filled: a disc in the colour with the glyph knocked out in white; Inverted: a soft disc.
    disc, ink = (colour, "#FFFFFF") if style == "Filled" else (MAIN_SOFT if subject not in STATE else "#FFFFFF", colour)
    if style == "Inverted" and subject in STATE:
        disc, ink = colour, "#FFFFFF"
    inner = size * 0.6
    body = (f'<circle cx="{size / 2:g}" cy="{size / 2:g}" r="{size / 2:g}" fill="{disc}"/>\n'
            + placed(name, (size - inner) / 2, (size - inner) / 2, inner, ink, 2.5))
    return svg(size, size, body, LICENCE)


def dimensions(variant, default=(343, 200)):
    match = re.fullmatch(r"(\d+)x(\d+)", variant)
    return (int(match.group(1)), int(match.group(2))) if match else default


def illustration(group, subject, variant):
    w, h = dimensions(variant)
    if group == "Scan" and subject == "QrMask":
        s, x, y = 240, (w - 240) / 2, (h - 240) / 2 - 40
        corners = "".join(
            f'<path d="M{cx} {cy + dy * 36}V{cy}H{cx + dx * 36}" />'
            for cx, cy, dx, dy in [(x, y, 1, 1), (x + s, y, -1, 1), (x, y + s, 1, -1), (x + s, y + s, -1, -1)])
        body = (f'<path fill="#000000" fill-opacity="0.55" fill-rule="evenodd" '
                f'd="M0 0H{w}V{h}H0Z M{x} {y}H{x + s}V{y + s}H{x}Z"/>\n'
                f'<g fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round">{corners}</g>')
        return svg(w, h, body)
    if group == "Logos":
        letters = {"Zezizod": "Z", "CrontoSignSwiss": "C", "EBill": "eBill", "Unknown": "?"}[subject]
        font = w * (0.22 if len(letters) > 1 else 0.5)
        body = (f'<rect width="{w}" height="{h}" rx="{w * 0.22:g}" fill="{MAIN}"/>\n'
                f'<text x="{w / 2:g}" y="{h / 2:g}" dy="0.35em" text-anchor="middle" fill="#FFFFFF" '
                f'font-family="Inter, sans-serif" font-weight="700" font-size="{font:g}">{escape(letters)}</text>')
        return svg(w, h, body)
    name = ILLUSTRATION_GLYPHS.get(subject) or ICON_GLYPHS[subject]
    small = min(w, h)
    r = small * 0.42
    cx, cy = w / 2, h / 2
    glyph_size = r * 1.05
    body = (f'<rect width="{w}" height="{h}" rx="{min(16, small / 6):g}" fill="{MAIN_SOFT}" fill-opacity="0.0"/>\n'
            f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{MAIN_SOFT}"/>\n'
            f'<circle cx="{cx + r * 0.72:g}" cy="{cy - r * 0.72:g}" r="{r * 0.14:g}" fill="{ACCENT}"/>\n'
            + placed(name, cx - glyph_size / 2, cy - glyph_size / 2, glyph_size, MAIN, 1.6))
    if subject.endswith("Unavailable") or subject in ("CameraDenied", "DeactivatedDevice", "PaymentRejected"):
        body += f'\n<circle cx="{cx + r * 0.62:g}" cy="{cy + r * 0.62:g}" r="{r * 0.2:g}" fill="#C0261A"/>'
    return svg(w, h, body, LICENCE)


def mark(x, y, size, fill, ink):
    """The bank's mark: a rounded square with three rising bars."""
    bar = size / 7
    bars = "".join(
        f'<rect x="{x + bar * (1.2 + i * 1.8):g}" y="{y + size - bar * (1.5 + i * 1.2) - bar * 1.5:g}" '
        f'width="{bar * 1.1:g}" height="{bar * (1.5 + i * 1.2):g}" rx="{bar * 0.3:g}" fill="{ink}"/>'
        for i in range(3))
    return f'<rect x="{x:g}" y="{y:g}" width="{size:g}" height="{size:g}" rx="{size * 0.24:g}" fill="{fill}"/>{bars}'


def brand(group, subject, variant):
    if group == "Logos":
        on_main = subject == "OnMainNavigation"
        ink = "#FFFFFF" if on_main else MAIN
        body = (mark(0, 4, 32, ink, MAIN if on_main else "#FFFFFF") +
                f'<text x="42" y="20" dy="0.35em" fill="{ink}" font-family="Inter, sans-serif" '
                f'font-weight="700" font-size="22" letter-spacing="1">HVK</text>')
        return svg(120, 40, body)
    if subject in ("Initial", "Splash-Screen"):
        w, h = 375, 812
        return svg(w, h, f'<rect width="{w}" height="{h}" fill="{MAIN}"/>' + mark(w / 2 - 48, h / 2 - 48, 96, "#FFFFFF", MAIN))
    on_main = subject == "LogoOnMain"
    return svg(120, 120, mark(0, 0, 120, "#FFFFFF" if on_main else MAIN, MAIN if on_main else "#FFFFFF"))


CARD_COLOURS = {
    "bank_own": ("#0B5C73", "#11566B"), "fallback": ("#6B7580", "#9AA4AE"), "maestro": ("#1C2F4A", "#31507A"),
    "mastercard": ("#1F2A36", "#3B4A5A"), "mastercard_debit": ("#2E3A45", "#56677A"),
    "mastercard_debit_portrait": ("#2E3A45", "#56677A"), "travel": ("#1D64B8", "#4A8FDB"),
    "travel_life": ("#1E7A3F", "#4FA36C"), "travel_prime": ("#7A5A14", "#C19A3E"), "visa": ("#14225C", "#2E4AA8"),
    "visa_debit": ("#1B3E8A", "#4C72C9"),
}


def card_visual(identifier):
    w, h = (216, 343) if identifier.endswith("portrait") else (343, 216)
    dark, light = CARD_COLOURS[identifier]
    chip_x, chip_y = 24, (h * 0.36)
    body = (f'<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="1" stop-color="{dark}"/></linearGradient></defs>\n'
            f'<rect width="{w}" height="{h}" rx="14" fill="url(#g)"/>\n'
            f'<circle cx="{w * 0.95:g}" cy="{h * 0.05:g}" r="{max(w, h) * 0.55:g}" fill="#FFFFFF" fill-opacity="0.06"/>\n'
            f'<circle cx="{w * 0.95:g}" cy="{h * 0.05:g}" r="{max(w, h) * 0.35:g}" fill="#FFFFFF" fill-opacity="0.06"/>\n'
            f'<rect x="{chip_x}" y="{chip_y:g}" width="40" height="30" rx="6" fill="#E8D9A8"/>\n'
            f'<path d="M{chip_x} {chip_y + 15:g}H{chip_x + 40}M{chip_x + 14} {chip_y:g}V{chip_y + 30:g}M{chip_x + 26} {chip_y:g}V{chip_y + 30:g}" '
            f'stroke="#B8A468" stroke-width="1.5"/>\n' + mark(w - 48, h - 48, 28, "#FFFFFF", dark))
    return svg(w, h, body)


def scheme_logo(identifier):
    # Each scheme its own mark, drawn here: two overlapping rings of discs for the two circle
    # schemes (cool tones for maestro), the scheme's name in heavy slanted capitals for visa; the
    # product word (debit, credit) under it in the ink the name asks for.
    scheme, rest = identifier.split("_text_")
    text, outline = rest.split("_outline_")
    words = {"maestro": "maestro", "mastercard_credit": "credit", "mastercard_debit": "debit",
             "visa_credit": "credit", "visa_debit": "debit"}[scheme]
    ink = {"dark": "#1F2A36", "light": "#FFFFFF"}.get(text)
    w, h = 64, 40
    body = ""
    if outline == "light":
        body += f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="7" fill="none" stroke="#FFFFFF" stroke-width="2"/>\n'
    mid = 15 if ink else h / 2
    if scheme.startswith("visa"):
        body += (f'<text x="{w / 2}" y="{mid + 6:g}" text-anchor="middle" fill="{ink or "#FFFFFF"}" '
                 f'font-family="Inter, sans-serif" font-weight="800" font-style="italic" font-size="17" '
                 f'letter-spacing="0.5">VISA</text>')
    else:
        left, right = ("#7FA3C0", "#3F6A8F") if scheme == "maestro" else ("#C9CED4", "#8A949E")
        body += (f'<circle cx="{w / 2 - 7}" cy="{mid}" r="9" fill="{left}"/>'
                 f'<circle cx="{w / 2 + 7}" cy="{mid}" r="9" fill="{right}" fill-opacity="0.85"/>')
    if ink:
        body += (f'\n<text x="{w / 2}" y="33" text-anchor="middle" fill="{ink}" font-family="Inter, sans-serif" '
                 f'font-weight="600" font-size="9">{words}</text>')
    return svg(w, h, body)


def thumbnail(subject):
    body = (f'<rect width="42" height="26" rx="4" fill="#9AA4AE"/>'
            + placed("lock" if subject == "Blocked" else "ban", 13, 5, 16, "#FFFFFF", 2.5))
    return svg(42, 26, body, LICENCE)


def image_for(name):
    parts = name.split("/")
    top = parts[0]
    if top == "Icons":
        return icon(parts[2], parts[3])
    if top == "Illustrations":
        return illustration(parts[1], parts[2], parts[3])
    if top == "Brand":
        return brand(parts[1], parts[2], parts[3])
    if parts[1] == "CardVisuals":
        return card_visual(parts[2])
    if parts[1] == "SchemeLogos":
        return scheme_logo(parts[2])
    return thumbnail(parts[2])


# Constant names ---------------------------------------------------------------------------------

def name_words(text):
    return [p for p in re.split(r"[^A-Za-z0-9]+", text) if p]


def folder_name(text):
    out = []
    for p in name_words(text):
        if re.fullmatch(r"[A-Z0-9]+", p):
            p = p[0] + p[1:].lower()
        out.append(p[0].upper() + p[1:])
    return "".join(out)


def constant_name(text):
    joined = folder_name(text)
    joined = joined[0].lower() + joined[1:]
    return "size" + joined if joined[0].isdigit() else joined


def header(names):
    tree = {}
    for name in names:
        *folders, last = name.split("/")
        node = tree
        for folder in folders:
            node = node.setdefault(folder_name(folder), {})
        node.setdefault("", []).append((constant_name(last), name))

    lines = []

    def emit(node, indent, enclosing):
        for key, child in node.items():
            if key == "":
                continue
            assert key != enclosing, key
            lines.append(f"{indent}struct {key} {{")
            for const, value in child.get("", []):
                lines.append(f'{indent}    static constexpr std::string_view {const} = "{value}";')
            emit(child, indent + "    ", key)
            lines.append(f"{indent}}};")

    emit(tree, "    ", "Asset")
    all_names = "\n".join(f'    "{n}",' for n in names)
    return f"""#pragma once
// Generated by scripts/gen_assets.py from resources/Design/asset_names.txt; do not edit.
// The names of the app's pictures: one constant per name, in a namespace per folder.
//
//     Image::asset(std::string(Asset::Icons::Indicators::Warning::inverted48))
#include <array>
#include <string_view>

namespace hvk {{

struct Asset {{
{chr(10).join(lines)}
}};

/// Every asset name, in declaration order.
inline constexpr std::array<std::string_view, {len(names)}> allAssetNames{{
{all_names}
}};

}} // namespace hvk
"""


def main():
    names = [line.strip() for line in NAMES.read_text().splitlines() if line.strip()]
    HEADER.write_text(header(names))
    for name in names:
        target = IMAGES / f"{name}.svg"
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(image_for(name))
    print(f"{len(names)} names: {HEADER.relative_to(ROOT)} and {IMAGES.relative_to(ROOT)}/")


if __name__ == "__main__":
    main()
