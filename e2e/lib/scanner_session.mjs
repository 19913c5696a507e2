// An e-banking web session simulated on loopback for scanner pairing: the back-end calls of the
// pairing (approve, receive scanned data, verify) under "/api/v1/scanner-plus/", and a page that
// shows the session's pairing code as a QR code and lists the bills the phone sent it. hvk runs
// against it with `--base-url <baseUrl>`. Every other call answers 404.
import { execFileSync } from "node:child_process";
import { randomUUID } from "node:crypto";
import { readFileSync } from "node:fs";
import http from "node:http";
import path from "node:path";

const escapeHtml = (text) =>
  String(text).replace(/[&<>"']/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#39;" })[c]);

/** The readable part of a QR bill's text: creditor name, amount and currency. */
function billSummary(text) {
  const lines = text.split(/\r\n|\r|\n/);
  // Swiss QR bill: line 6 the creditor's name, 19 the amount, 20 the currency (1-based).
  return { creditor: lines[5] ?? "", amount: lines[18] ?? "", currency: lines[19] ?? "" };
}

/**
 * Starts the session on 127.0.0.1. `folder` receives the PNG of the pairing code. Resolves with
 * the base URL for hvk, the page's URL, the session's identifier and pairing code, the route that
 * pairs by link, the picture of the code, and what the back-end received.
 */
export async function startScannerSession(folder) {
  const sessionUUID = `finIbv4::${randomUUID()}`;
  // What the web session shows: its address with the code, as such codes come.
  const pairingCode = `https://ebanking.demo.invalid/scanner-plus#${sessionUUID}`;
  const codePicture = path.join(folder, "pairing-code.png");
  execFileSync("qrencode", ["-o", codePicture, "-s", "8", "-m", "4", "-l", "M", pairingCode]);
  const codeData = readFileSync(codePicture).toString("base64");

  const session = { approvals: [], verifications: [], bills: [], refused: [], others: [], paired: false, alive: true };
  const prefix = "/api/v1/scanner-plus/";

  const answer = (res, status, body) => {
    res.writeHead(status, { "Content-Type": "application/json" });
    res.end(body === undefined ? "" : JSON.stringify(body));
  };

  const page = () => `<!doctype html><html><head><meta charset="utf-8"><title>E-Banking</title>
<style>body{font-family:sans-serif;margin:24px}li{margin:4px 0}</style></head><body>
<h1>E-Banking payment entry</h1>
<section id="pairing"><h2>Scan with Scanner+</h2>
<p id="pairing-state">${session.paired ? "Paired with your phone" : "Waiting for your phone"}</p>
<img id="pairing-code" alt="pairing code" width="240" src="data:image/png;base64,${codeData}">
<p><code id="pairing-text">${escapeHtml(pairingCode)}</code></p></section>
<section><h2>Received bills</h2><ol id="bills">${session.bills
    .map((b) => `<li class="bill">${escapeHtml(b.creditor)}: ${escapeHtml(b.currency)} ${escapeHtml(b.amount)}</li>`)
    .join("")}</ol></section>
<script>
// The page follows the session in place (no reload, so what reads it is never cut off).
setInterval(async () => {
  const state = await (await fetch("/state")).json();
  document.getElementById("pairing-state").textContent = state.paired ? "Paired with your phone" : "Waiting for your phone";
  const list = document.getElementById("bills");
  list.replaceChildren(...state.bills.map((text) => Object.assign(document.createElement("li"), { className: "bill", textContent: text })));
}, 500);
</script></body></html>`;

  const server = http.createServer((req, res) => {
    const chunks = [];
    req.on("data", (chunk) => chunks.push(chunk));
    req.on("end", () => {
      const url = new URL(req.url, "http://127.0.0.1");
      const body = Buffer.concat(chunks).toString("utf8");
      if (req.method === "GET" && url.pathname === "/") {
        res.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
        res.end(page());
        return;
      }
      if (req.method === "GET" && url.pathname === "/state") {
        const bills = session.bills.map((b) => `${b.creditor}: ${b.currency} ${b.amount}`);
        return answer(res, 200, { paired: session.paired, bills });
      }
      if (!url.pathname.startsWith(prefix)) {
        // The app's other calls; the page's own requests (its icon) are none of them.
        if (url.pathname.startsWith("/api/")) session.others.push(`${req.method} ${url.pathname}`);
        answer(res, 404, { status: 404, title: "Not found" });
        return;
      }
      // One segment: the identifier, then "approve" or "verify", or nothing for the data.
      const rest = url.pathname.slice(prefix.length).split("/");
      const id = decodeURIComponent(rest[0]);
      const action = rest.slice(1).join("/");
      const record = { method: req.method, path: url.pathname, id, tenant: req.headers["x-tenant"] ?? null };
      const known = id === pairingCode;
      if (req.method === "POST" && action === "approve") {
        session.approvals.push(record);
        if (!known) return answer(res, 400, { status: 400, title: "Unknown pairing code" });
        session.paired = true;
        return answer(res, 204);
      }
      if (req.method === "GET" && action === "verify") {
        session.verifications.push(record);
        return answer(res, 200, { pairingState: !session.alive ? "NO_SESSION" : session.paired && known ? "OK" : "NOK" });
      }
      if (req.method === "POST" && action === "") {
        let scanned = "";
        try {
          scanned = Buffer.from(JSON.parse(body).scannedData, "base64").toString("utf8");
        } catch {
          return answer(res, 400, { status: 400, title: "No scanned data" });
        }
        if (!known || !session.paired || !session.alive) {
          session.refused.push(record);
          return answer(res, 502, { status: 502, title: "No session" });
        }
        session.bills.push({ ...record, at: Date.now(), text: scanned, ...billSummary(scanned) });
        return answer(res, 204);
      }
      session.others.push(`${req.method} ${url.pathname}`);
      answer(res, 404, { status: 404, title: "Not found" });
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  return {
    baseUrl: `http://127.0.0.1:${port}/api/`,
    pageUrl: `http://127.0.0.1:${port}/`,
    sessionUUID,
    pairingCode,
    codePicture,
    /** The link that pairs with this session without scanning its code. */
    pairingRoute: `//scanner-plus?sessionUUID=${encodeURIComponent(pairingCode)}`,
    session,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
