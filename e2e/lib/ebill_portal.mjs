// A small e-bill portal on loopback for the e2e: "/saml/acs" validates the one-time SAML artifact
// it is given (Base64 of a type-4 artifact: 44 bytes starting 0x0004, each accepted once) and the
// relay state (its own portal address), then signs on with a cookie and sends the browser to the
// portal; "/portal/" shows the signed-on page, which its script completes. It notes every request
// it received.
import http from "node:http";
import { randomBytes } from "node:crypto";

const page = (title, body) =>
  `<!doctype html><html><head><meta charset="utf-8"><title>${title}</title>` +
  `<style>:root{color-scheme:light dark;font-family:sans-serif}body{margin:0;padding:20px;line-height:1.5}` +
  `h1{font-size:22px}.card{border:1px solid #8884;border-radius:10px;padding:12px;margin:12px 0}</style>` +
  `</head><body>${body}</body></html>`;

/** Starts the portal; resolves with { base, requests, signOns, refusals, stop }. */
export function startEBillPortal() {
  const requests = [];
  const signOns = [];
  const refusals = [];
  const used = new Set();
  const sessions = new Set();
  let base = "";
  const server = http.createServer((req, res) => {
    let body = "";
    req.on("data", (chunk) => (body += chunk));
    req.on("end", () => {
      const url = new URL(req.url, base);
      requests.push({ method: req.method, url: req.url, body });
      const send = (status, html, headers = {}) => {
        res.writeHead(status, { "Content-Type": "text/html; charset=utf-8", "Cache-Control": "no-store", ...headers });
        res.end(html);
      };
      if (url.pathname === "/saml/acs") {
        const fields = new URLSearchParams(req.method === "POST" ? body : url.search);
        const artifact = fields.get("SAMLart") ?? "";
        const relay = fields.get("RelayState") ?? "";
        const bytes = Buffer.from(artifact, "base64");
        let reason = null;
        if (bytes.length !== 44 || bytes.toString("base64") !== artifact) reason = "not a SAML artifact";
        else if (bytes.readUInt16BE(0) !== 4) reason = "not a type-4 artifact";
        else if (used.has(artifact)) reason = "artifact already used";
        else if (relay !== `${base}portal/`) reason = "unexpected relay state";
        if (reason) {
          refusals.push({ method: req.method, reason });
          return send(403, page("Sign-on refused", `<h1 id="refused">Sign-on refused</h1><p>${reason}</p>`));
        }
        used.add(artifact);
        signOns.push({ method: req.method, artifact, relay });
        const session = randomBytes(16).toString("hex");
        sessions.add(session);
        return send(303, "", { Location: relay, "Set-Cookie": `portal_session=${session}; Path=/; HttpOnly; SameSite=Lax` });
      }
      if (url.pathname === "/portal/") {
        const cookie = /portal_session=([0-9a-f]+)/.exec(req.headers.cookie ?? "")?.[1];
        if (!cookie || !sessions.has(cookie))
          return send(401, page("Not signed on", `<h1 id="not-signed-on">Not signed on</h1>`));
        return send(200, page("eBill portal",
          `<h1 id="title">Your eBills</h1><p id="signed-on">Signed on as Anna Demo</p>` +
          `<div class="card"><b>Immobilien Seeblick AG</b><br>Rent January · CHF 2,150.00 · due 31.01.</div>` +
          `<div class="card"><b>Stadtwerke Demo</b><br>Electricity Q4 · CHF 184.35 · overdue</div>` +
          // Like a real portal, the page finishes itself with its script.
          `<p id="live">Loading your eBills…</p>` +
          `<script>document.getElementById("live").textContent = "Up to date";</script>`));
      }
      send(404, page("Not found", `<h1>Not found</h1>`));
    });
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      base = `http://127.0.0.1:${server.address().port}/`;
      resolve({ base, requests, signOns, refusals, stop: () => new Promise((r) => server.close(r)) });
    });
  });
}
