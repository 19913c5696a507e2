// The system's web-authentication sheet: a login page of another site, opened by the app, shown
// over the app with the site's host and a Cancel button. When the page sends the browser back to
// the app's loopback callback (this server's "oauth/callback.html"), the callback page tells this
// page its address; the sheet closes and the app gets that address. Cancel closes it as the user's
// refusal. Only a message from the callback page of this very origin counts.

import { systemLanguage, systemWord } from "./systemWords.js";

export const CALLBACK_PAGE = "/oauth/callback.html";

/** True when `data` from `origin` is the callback page's report of its address on this origin. */
export function isCallbackReport(data, origin, ownOrigin) {
  if (origin !== ownOrigin || !data || data.t !== "hvk-webauth-callback" || typeof data.url !== "string") return false;
  try {
    const url = new URL(data.url);
    return url.origin === ownOrigin && url.pathname === CALLBACK_PAGE;
  } catch {
    return false;
  }
}

/** The host the sheet names above the page; the text itself when it is no URL. */
export function sheetHost(address) {
  try {
    return new URL(address).host;
  } catch {
    return String(address);
  }
}

export class WebAuthSheet {
  constructor({ layer, send, win = window }) {
    this.layer = layer;
    this.send = send;
    this.open = new Map();
    win.addEventListener("message", (event) => {
      if (!isCallbackReport(event.data, event.origin, win.location.origin)) return;
      for (const [id, entry] of this.open) {
        if (entry.frame.contentWindow === event.source) this.finish(id, { t: "webauth-callback", id, url: event.data.url });
      }
    });
  }

  // {"t":"webauth-present","id":N,"url":"..."}
  present(message) {
    if (!Number.isSafeInteger(message.id) || typeof message.url !== "string") return;
    const sheet = document.createElement("div");
    sheet.className = "webauth-sheet";
    sheet.setAttribute("role", "dialog");
    sheet.setAttribute("aria-label", systemWord("Sign in"));
    sheet.lang = systemLanguage();
    sheet.dataset.testid = "webauth_sheet";
    const bar = document.createElement("div");
    bar.className = "webauth-bar";
    const cancel = document.createElement("button");
    cancel.type = "button";
    cancel.textContent = systemWord("Cancel");
    cancel.dataset.testid = "webauth_cancel";
    cancel.addEventListener("click", () => this.finish(message.id, { t: "webauth-cancel", id: message.id }));
    const host = document.createElement("span");
    host.className = "webauth-host";
    host.textContent = sheetHost(message.url);
    bar.append(cancel, host);
    const frame = document.createElement("iframe");
    frame.className = "webauth-page";
    frame.title = systemWord("Sign-in page");
    frame.dataset.testid = "webauth_page";
    frame.src = message.url;
    sheet.append(bar, frame);
    this.layer.append(sheet);
    this.open.set(message.id, { sheet, frame });
  }

  // {"t":"webauth-dismiss","id":N}: the app ended the session itself; nothing is answered.
  dismiss(message) {
    const entry = this.open.get(message.id);
    if (!entry) return;
    this.open.delete(message.id);
    entry.sheet.remove();
  }

  finish(id, reply) {
    const entry = this.open.get(id);
    if (!entry) return;
    this.open.delete(id);
    entry.sheet.remove();
    this.send(reply);
  }
}
