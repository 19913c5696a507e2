// Which addresses the device opens. Anything but web, mail and phone links is only shown.
const openable = new Set(["http:", "https:", "mailto:", "tel:"]);

/** { open: true, href } for an address to open in a new tab, else { open: false, reason }. */
export function urlDecision(raw) {
  if (typeof raw !== "string" || raw.trim() === "") return { open: false, reason: "empty address" };
  let url;
  try {
    url = new URL(raw);
  } catch {
    return { open: false, reason: "not a valid address" };
  }
  if (!openable.has(url.protocol)) return { open: false, reason: `${url.protocol} addresses are not opened` };
  return { open: true, href: url.href };
}

/** A file name safe to offer for download: no folders, no control characters. */
export function safeFileName(name) {
  const base = String(name ?? "").split(/[\\/]/).pop().replace(/[\u0000-\u001f\u007f]/g, "").trim();
  return base === "" || base === "." || base === ".." ? "file" : base.slice(0, 200);
}

/** A MIME type of the form type/subtype, else the generic binary type. */
export function safeMime(mime) {
  return typeof mime === "string" && /^[\w.+-]+\/[\w.+-]+$/.test(mime) ? mime : "application/octet-stream";
}
