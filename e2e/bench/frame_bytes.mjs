// Bytes of the transactions list with 1,000 rows as the device sends it whole (the answer to a
// page's resync: a reloaded page gets its screen with its document), split into the markup and
// the style rules that come with it, and the markup per row.
//   HVK_BIN=... node bench/frame_bytes.mjs [rows]
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { keepSocket } from "../lib/page.mjs";
import { benchRoute, openList } from "./transactionsBench.mjs";

const ROWS = Number(process.argv[2] ?? 1000);

const hvk = await startHvk(hvkBinary(), ["--open", benchRoute(ROWS)]);
const chromium = await launchChromium();
try {
  const page = await openList(chromium.browser, hvk.url, ROWS);
  const renders = [];
  let rendered;
  const whole = new Promise((resolve) => (rendered = resolve));
  page.on("websocket", (ws) =>
    ws.on("framereceived", ({ payload }) => {
      if (typeof payload === "string" && payload.startsWith('{"t":"render"')) {
        renders.push(payload);
        rendered();
      }
    }),
  );
  await page.addInitScript(keepSocket);
  await page.reload();
  await page.waitForFunction((rows) => window.__bench?.showsAll(rows), ROWS, { timeout: 30000 });
  await page.waitForFunction(() => window.__socket?.readyState === WebSocket.OPEN, null, { timeout: 30000 });
  await page.evaluate(() => window.__socket.send(JSON.stringify({ t: "resync" })));
  await whole;
  const biggest = renders.reduce((a, b) => (Buffer.byteLength(b) > Buffer.byteLength(a) ? b : a), "");
  const message = JSON.parse(biggest);
  const html = Buffer.byteLength(message.html);
  const rules = (message.styles?.rules ?? []).reduce((n, r) => n + Buffer.byteLength(r), 0);
  const rowCount = await page.evaluate(() => window.__bench.rows('#display [data-testid="transactions_list"]').length);
  const rowBytes = await page.evaluate(() => {
    const rows = window.__bench.rows('#display [data-testid="transactions_list"]');
    const sizes = rows.map((r) => new TextEncoder().encode(r.closest(".list-row")?.outerHTML ?? r.outerHTML).length).sort((a, b) => a - b);
    return sizes[Math.floor(sizes.length / 2)];
  });
  console.log(`whole screen with ${rowCount} rows: ${Buffer.byteLength(biggest)} bytes as sent`);
  console.log(`  markup ${html} bytes, ${message.styles?.rules?.length ?? 0} style rules of ${rules} bytes`);
  console.log(`  a row's markup on the page: median ${rowBytes} bytes`);
} finally {
  await chromium.close();
  await hvk.stop();
}
