// A small finance-manager web application on loopback for the e2e. "/" is the app: it offers
// `window.nativeApi` (navigate, and modalClosed, which tells the embedding page {financeManager:
// "modalClosed"}), posts "READY" over the bridge "hooks" when it has
// loaded, shows what the app asked it to show, and has buttons that post CLOSE_MODAL, OPEN_SIGNED
// (for its own partner page, with a signature) and DEEP_LINK (into the app, and to a place the
// app must refuse). "/partner/connect" is the signed page of a third party: it reports whether a
// bridge was offered to it. "/log" notes what the pages report. Every request is noted.
import http from "node:http";

const style =
  `:root{color-scheme:light dark;font-family:Inter,sans-serif}` +
  `body{margin:0;padding:16px;line-height:1.45;background:Canvas;color:CanvasText}` +
  `h1{font-size:21px;margin:4px 0 12px}.card{border:1px solid #8886;border-radius:12px;padding:12px;margin:10px 0}` +
  `button{display:block;width:100%;margin:8px 0;padding:11px;border-radius:10px;border:1px solid #8888;` +
  `background:#2f6fde;color:#fff;font-size:15px}button.secondary{background:transparent;color:CanvasText}` +
  `.muted{opacity:.7;font-size:13px}`;

const appPage = (base) => `<!doctype html><html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>Finance manager</title>
<style>${style}</style></head><body>
<h1 id="title">Finance manager</h1>
<div class="card"><div id="shown">Waiting for the app…</div>
<div class="muted" id="theme"></div><div class="muted" id="bridge"></div></div>
<div class="card"><b>December</b><br>Groceries CHF 612.40 · Restaurants CHF 412.60 · Mobility CHF 188.00</div>
<button id="close">Close</button>
<button id="open-signed">Connect an account at another bank</button>
<button id="deep-link" class="secondary">Show statistics (deep link)</button>
<button id="deep-link-refused" class="secondary">Open an outside page (deep link)</button>
<script>
const query = new URLSearchParams(location.search);
// keepalive: a plain request of a document that goes is cancelled with it, before it was sent when
// the machine is busy.
const log = (event, detail) => fetch("/log?event=" + encodeURIComponent(event) + "&detail=" +
  encodeURIComponent(detail || ""), {method: "POST", keepalive: true}).catch(() => {});
const post = (message) => window.webkit.messageHandlers.hooks.postMessage(message);
document.getElementById("theme").textContent = "theme " + (query.get("theme") || "none") + " · locale " +
  (query.get("locale") || "none") + (query.get("opensInModal") ? " · modal" : "");
if (query.get("theme") === "dark") document.documentElement.style.colorScheme = "dark";
document.getElementById("bridge").textContent = window.webkit && window.webkit.messageHandlers &&
  window.webkit.messageHandlers.hooks ? "bridge offered" : "no bridge";
window.nativeApi = {
  navigate(request) {
    const data = Object.entries(request.data || {}).map(([k, v]) => k + ": " + v).join(", ");
    document.getElementById("shown").textContent = "Showing " + (request.page || "home") +
      (data ? " (" + data + ")" : "") + (request.opensInModal ? " in a modal" : "");
    log("navigate", JSON.stringify(request));
  },
  // Run as the app closes the page: a request sent now may still go with the frame (kept alive or
  // not, on a busy machine), so the page that embeds the frame is told, which outlives it.
  modalClosed() { window.parent.postMessage({ financeManager: "modalClosed" }, "*"); },
};
document.getElementById("close").onclick = () => post({name: "CLOSE_MODAL"});
document.getElementById("open-signed").onclick = () => post({name: "OPEN_SIGNED",
  payload: {url: "${base}partner/connect?bank=Demo%20Kantonalbank", signature: "c2lnbmVkLWJ5LXRoZS1iYW5r"}});
document.getElementById("deep-link").onclick = () => post({name: "DEEP_LINK",
  payload: {url: "//finance-manager/analytics?segment=statistics&opensInModal=true"}});
document.getElementById("deep-link-refused").onclick = () => post({name: "DEEP_LINK",
  payload: {url: "https://outside.example/offer"}});
if (window.webkit) post({name: "READY"});
log("loaded", location.search);
</script></body></html>`;

const partnerPage = `<!doctype html><html><head><meta charset="utf-8"><title>Connect</title>
<style>${style}</style></head><body>
<h1 id="partner-title">Connect your account</h1>
<div class="card">Demo Kantonalbank asks for read access to your accounts.</div>
<div class="muted" id="partner-bridge">The bank's page has no bridge to the app.</div>
<div class="muted" id="partner-script">Its scripts do not run.</div>
<script>document.getElementById("partner-script").textContent = "Its scripts run.";</script>
</body></html>`;

/** Starts the app; resolves with { base, requests, events, stop }. */
export function startFinanceApp() {
  const requests = [];
  const events = [];
  let base = "";
  const server = http.createServer((req, res) => {
    req.resume();
    req.on("end", () => {
      const url = new URL(req.url, base);
      requests.push({ method: req.method, url: req.url, cookie: req.headers.cookie ?? "" });
      const send = (status, body, type = "text/html; charset=utf-8") => {
        res.writeHead(status, { "Content-Type": type, "Cache-Control": "no-store" });
        res.end(body);
      };
      if (url.pathname === "/") return send(200, appPage(base));
      if (url.pathname === "/partner/connect") return send(200, partnerPage);
      if (url.pathname === "/log") {
        events.push({ event: url.searchParams.get("event"), detail: url.searchParams.get("detail") });
        return send(204, "");
      }
      send(404, "<h1>Not found</h1>");
    });
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      base = `http://127.0.0.1:${server.address().port}/`;
      resolve({ base, requests, events, stop: () => new Promise((r) => server.close(r)) });
    });
  });
}
