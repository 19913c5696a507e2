// Updates on a screen that holds a long list: a keystroke in the text field above a 500-row
// list, and a tap that changes one row of a 500- and a 2,000-row list. Each is timed in the page
// from the input event to the updated DOM and to the next painted frame, with the bytes the
// device sent for it, against a bare WebSocket echo through the same server in the same browser
// that moves as many bytes each way.
//   HVK_BIN=... ECHO_BIN=... WEB_ROOT=... node bench/list_updates.mjs [count]
import { launchChromium, startHvk, GALLERY, hvkBinary } from "../lib/hvk.mjs";
import { echoTimes, installChangeProbe, installPaintProbe, median, startEcho, tableRow } from "./echo.mjs";

const COUNT = Number(process.argv[2] ?? 60);
const WARM_UP = 10;

// Counts what reaches the page, before the page's own handler runs, and what the page sends.
function countMessages() {
  const Native = window.WebSocket;
  window.__hvkBytes = 0;
  window.__hvkSent = 0;
  window.WebSocket = class extends Native {
    constructor(...args) {
      super(...args);
      this.addEventListener("message", (ev) => {
        window.__hvkBytes += typeof ev.data === "string" ? new TextEncoder().encode(ev.data).length : 0;
      });
    }
    send(data) {
      window.__hvkSent += typeof data === "string" ? new TextEncoder().encode(data).length : 0;
      super.send(data);
    }
  };
}

async function openBench(browser, url, rows) {
  const page = await browser.newPage();
  await page.addInitScript(installPaintProbe);
  await page.addInitScript(installChangeProbe);
  await page.addInitScript(countMessages);
  await page.goto(url);
  await page.click(`[data-testid="open_bench_${rows}"]`);
  await page.waitForSelector(`[data-testid="bench_row_${rows - 1}"]`, { state: "attached" });
  return page;
}

// Taps rows in the page itself, so that no automation round trip is in the figure.
function tapRows(page, count) {
  return page.evaluate(
    async ([count, warmUp]) => {
      const display = document.getElementById("display");
      const times = [];
      const painted = [];
      const bytes = [];
      const sent = [];
      for (let i = 0; i < count + warmUp; i++) {
        const row = (i * 37) % 400;
        const label = () => display.querySelector(`[data-testid="bench_taps_${row}"]`)?.textContent;
        const changed = window.__nextChange(label);
        const bytesBefore = window.__hvkBytes;
        const sentBefore = window.__hvkSent;
        const start = performance.now();
        display.querySelector(`[data-testid="bench_row_${row}"]`).click();
        await changed;
        const end = performance.now();
        const paintedAt = await window.__nextPaint();
        if (i >= warmUp) {
          times.push(end - start);
          painted.push(paintedAt - start);
          bytes.push(window.__hvkBytes - bytesBefore);
          sent.push(window.__hvkSent - sentBefore);
        }
      }
      return { times, painted, bytes, sent };
    },
    [count, WARM_UP],
  );
}

// Real key presses; each is timed from its keydown in the page to the updated echo text.
async function typeKeys(page, count) {
  await page.click('[data-testid="bench_field"]');
  await page.evaluate(() => {
    window.__keyTimes = [];
    window.__keyPainted = [];
    window.__keyBytes = [];
    window.__keySent = [];
    const display = document.getElementById("display");
    const typed = () => display.querySelector('[data-testid="bench_typed"]')?.textContent;
    document.addEventListener(
      "keydown",
      (ev) => {
        const before = typed();
        const bytesBefore = window.__hvkBytes;
        const sentBefore = window.__hvkSent;
        const start = ev.timeStamp;
        const observer = new MutationObserver(() => {
          if (typed() !== before) {
            observer.disconnect();
            window.__keyBytes.push(window.__hvkBytes - bytesBefore);
            window.__keySent.push(window.__hvkSent - sentBefore);
            window.__keyTimes.push(performance.now() - start);
            window.__nextPaint().then((at) => window.__keyPainted.push(at - start));
          }
        });
        observer.observe(display, { subtree: true, childList: true, characterData: true });
      },
      true,
    );
  });
  const letters = "abcdefghijklmnopqrstuvwxyz";
  for (let i = 0; i < count + WARM_UP; i++) {
    const expected = i + 1;
    await page.keyboard.press(letters[i % letters.length]);
    await page.waitForFunction((n) => window.__keyPainted.length >= n, expected);
  }
  const { times, painted, bytes, sent } = await page.evaluate(() => ({
    times: window.__keyTimes,
    painted: window.__keyPainted,
    bytes: window.__keyBytes,
    sent: window.__keySent,
  }));
  return { times: times.slice(WARM_UP), painted: painted.slice(WARM_UP), bytes: bytes.slice(WARM_UP), sent: sent.slice(WARM_UP) };
}

/** The median echo that sends `sent` bytes and gets `received` back. */
async function echo(browser, url, count, sent, received) {
  return median(await echoTimes(browser, url, count, WARM_UP, Math.max(sent, 32), received));
}

const hvk = await startHvk(hvkBinary(), GALLERY);
const server = await startEcho();
const chromium = await launchChromium();
const verdict = (ok) => (ok ? "met" : "NOT met");
try {
  const page500 = await openBench(chromium.browser, hvk.url, 500);
  const keys = await typeKeys(page500, COUNT);
  const keyMs = median(keys.times);
  const keyBytes = median(keys.bytes);
  const keySent = median(keys.sent);
  const keyEcho = await echo(chromium.browser, server.url, COUNT, keySent, keyBytes);
  console.log(`keystroke above 500 rows -> updated DOM: median ${keyMs.toFixed(2)} ms, ${keyBytes} bytes to the page`);
  console.log(`  -> next painted frame: median ${median(keys.painted).toFixed(2)} ms`);
  console.log(`  bare echo of ${keySent} bytes out and ${keyBytes} back: median ${keyEcho.toFixed(2)} ms; ratio ${(keyMs / keyEcho).toFixed(2)}`);
  tableRow("list_updates", "keystroke above 500 rows", { dom: keyMs, painted: median(keys.painted), bytes: keyBytes, note: `echo ${keyEcho.toFixed(2)} ms` });
  console.log(`  targets: under 16 ms: ${verdict(keyMs < 16)}; under 2x the echo: ${verdict(keyMs < 2 * keyEcho)}`);

  const taps500 = await tapRows(page500, COUNT);
  const tap500 = median(taps500.times);
  const bytes500 = median(taps500.bytes);
  const sent500 = median(taps500.sent);
  const tapEcho = await echo(chromium.browser, server.url, COUNT, sent500, bytes500);
  console.log(`tap on one of 500 rows -> updated DOM: median ${tap500.toFixed(2)} ms, ${bytes500} bytes to the page`);
  console.log(`  -> next painted frame: median ${median(taps500.painted).toFixed(2)} ms`);
  console.log(`  bare echo of ${sent500} bytes out and ${bytes500} back: median ${tapEcho.toFixed(2)} ms; ratio ${(tap500 / tapEcho).toFixed(2)}`);
  tableRow("list_updates", "tap changing one of 500 rows", { dom: tap500, painted: median(taps500.painted), bytes: bytes500, note: `echo ${tapEcho.toFixed(2)} ms` });
  console.log(`  targets: under 4 KB: ${verdict(bytes500 < 4096)}; under 16 ms: ${verdict(tap500 < 16)}`);
  // The app is one: back to its home screen, then into the longer list.
  await page500.click("#display .navigation-back");
  await page500.click('[data-testid="open_bench_2000"]');
  await page500.waitForSelector('[data-testid="bench_row_1999"]', { state: "attached" });
  const page2000 = page500;
  const taps2000 = await tapRows(page2000, COUNT);
  const tap2000 = median(taps2000.times);
  console.log(`tap on one of 2,000 rows -> updated DOM: median ${tap2000.toFixed(2)} ms, ${median(taps2000.bytes)} bytes to the page`);
  console.log(`  -> next painted frame: median ${median(taps2000.painted).toFixed(2)} ms`);
  tableRow("list_updates", "tap changing one of 2,000 rows", { dom: tap2000, painted: median(taps2000.painted), bytes: median(taps2000.bytes) });
  console.log(`  target: under 25 ms: ${verdict(tap2000 < 25)}`);
} finally {
  await chromium.close();
  server.stop();
  await hvk.stop();
}
