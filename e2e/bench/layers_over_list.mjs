// Layers over the transactions list with 1,000 rows loaded: a sheet, an alert and a full-screen
// cover presented (from the tap on the bar's button until the layer is in the DOM) and dismissed
// (from the tap that closes it until it is gone from the DOM), each also until the next painted
// frame, timed in the page itself with the bytes the device sent for it. Motion is reduced, so a dismissal waits for no transition.
// With ECHO_BIN and WEB_ROOT, a bare WebSocket echo of the sheet's bytes through the same server
// in the same browser is the anchor.
//   HVK_BIN=... [ECHO_BIN=... WEB_ROOT=...] node bench/layers_over_list.mjs [count]
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { echoTimes, median, startEcho, tableRow } from "./echo.mjs";
import { benchRoute, openList, summary } from "./transactionsBench.mjs";

const COUNT = Number(process.argv[2] ?? 20);
const WARM_UP = 3;
const ROWS = 1000;
const TARGET_MS = 40;
const TARGET_BYTES = 20000;
const TIMEOUT_MS = 30000;

// The list itself is shown in a full-screen cover of the gallery: a cover's layer is named by its content.
const LAYERS = [
  { name: "sheet", open: "bench_show_sheet", shown: '#display .presentation.sheet [data-testid="bench_sheet"]', close: '[data-testid="bench_close_sheet"]', layer: "#display .presentation.sheet" },
  { name: "alert", open: "bench_show_alert", shown: "#display .alert-layer", close: "#display .alert-layer button", layer: "#display .alert-layer" },
  { name: "full-screen cover", open: "bench_show_cover", shown: '#display .presentation.fullScreenCover [data-testid="bench_cover"]', close: '[data-testid="bench_close_cover"]', layer: '#display .presentation.fullScreenCover:has([data-testid="bench_cover"])' },
];

/** Clicks `selector` in the page and times until `done` (a selector) is there, or gone. */
async function timed(page, selector, done, present) {
  const result = await page.evaluate(
    async ([selector, done, present, timeout]) => {
      const bench = window.__bench;
      const display = document.getElementById("display");
      const holds = () => (display.querySelector(done) !== null) === present && display.querySelector(".hvk-leaving") === null;
      const reached = new Promise((resolve) => {
        const observer = new MutationObserver(() => {
          if (holds()) {
            observer.disconnect();
            resolve(performance.now());
          }
        });
        observer.observe(display, { subtree: true, childList: true, attributes: true });
      });
      const target = [...document.querySelectorAll(selector)].pop();
      const bytesBefore = bench.bytes;
      const start = performance.now();
      target.click();
      const end = await Promise.race([reached, new Promise((resolve) => setTimeout(() => resolve(null), timeout))]);
      if (end === null) return null;
      const paintedAt = await window.__nextPaint();
      return { time: end - start, painted: paintedAt - start, sent: bench.bytes - bytesBefore };
    },
    [selector, done, present, TIMEOUT_MS],
  );
  if (!result) throw new Error(`${selector}: the page did not get there within ${TIMEOUT_MS / 1000} s`);
  return result;
}

const echo = process.env.ECHO_BIN && process.env.WEB_ROOT ? await startEcho() : null;
const hvk = await startHvk(hvkBinary(), ["--open", benchRoute(ROWS)]);
const chromium = await launchChromium();
try {
  const reduced = { newPage: (options) => chromium.browser.newPage({ ...options, reducedMotion: "reduce" }) };
  const page = await openList(reduced, hvk.url, ROWS);
  console.log(`transactions list with ${ROWS} rows loaded`);
  let sheetBytes = 0;
  for (const layer of LAYERS) {
    const shows = { times: [], painted: [], bytes: [] };
    const hides = { times: [], painted: [], bytes: [] };
    for (let i = 0; i < COUNT + WARM_UP; i++) {
      const shown = await timed(page, `#display [data-testid="${layer.open}"]`, layer.shown, true);
      // The layer's entrance ends before it is closed, as a user's tap comes after it.
      await page.waitForFunction(() => document.querySelector("#display .hvk-entering") === null, null, { timeout: TIMEOUT_MS, polling: "raf" });
      const hidden = await timed(page, layer.close, layer.layer, false);
      if (i >= WARM_UP) {
        shows.times.push(shown.time);
        shows.painted.push(shown.painted);
        shows.bytes.push(shown.sent);
        hides.times.push(hidden.time);
        hides.painted.push(hidden.painted);
        hides.bytes.push(hidden.sent);
      }
    }
    for (const [what, f] of [["presented", shows], ["dismissed", hides]]) {
      const ok = median(f.times) < TARGET_MS && median(f.bytes) < TARGET_BYTES;
      console.log(`${layer.name} over the ${ROWS}-row list ${what}: ${summary(f.times, f.bytes)}`);
      console.log(`  -> the next painted frame: ${summary(f.painted)}`);
      tableRow("layers_over_list", `${layer.name} over ${ROWS} rows ${what}`, { dom: median(f.times), painted: median(f.painted), bytes: median(f.bytes) });
      console.log(`  target: under ${TARGET_MS} ms and ${TARGET_BYTES} bytes: ${ok ? "met" : "NOT met"}`);
    }
    if (layer.name === "sheet") sheetBytes = Math.max(median(shows.bytes), median(hides.bytes));
  }
  if (echo) {
    const anchor = median(await echoTimes(chromium.browser, echo.url, COUNT, WARM_UP, sheetBytes));
    console.log(`bare echo of ${sheetBytes} bytes: median ${anchor.toFixed(2)} ms`);
  }
} finally {
  await chromium.close();
  await hvk.stop();
  echo?.stop();
}
