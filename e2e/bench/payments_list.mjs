// The pending payments screen with 1,000 payments loaded (the gallery's bench page): a keystroke in
// its search field (until the device's echo of the edit is applied in the page; the search itself
// waits for a pause of 0.3 s in the typing, so its hits are timed apart, from the keydown of the
// last key of a term not searched before to the hits painted, the pause named apart), and a tap
// on a row (until the payment's wizard is in the DOM, and until the next painted frame). Each is
// timed in the page itself from the input event; the figures are the median and the 95th
// percentile.
//   HVK_BIN=... node bench/payments_list.mjs [count]
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { installPaintProbe, median, tableRow } from "./echo.mjs";
import { installWatch, summary } from "./transactionsBench.mjs";

const COUNT = Number(process.argv[2] ?? 40);
const WARM_UP = 5;
const ROWS = Number(process.env.ROWS ?? 1000);
const TARGET_MS = 16;
const TYPING_PAUSE_MS = 300;
const TIMEOUT_MS = 30000;
const ROW = '#display [data-testid^="payment_row_"]';
const FIELD = '#display [data-testid="single_payments_search"] input';

const verdict = (ms) => `  target: median under ${TARGET_MS} ms: ${ms < TARGET_MS ? "met" : "NOT met"}`;
const waitFor = (page, what, fn, arg) =>
  page.waitForFunction(fn, arg, { timeout: TIMEOUT_MS, polling: "raf" }).catch((error) => {
    throw new Error(`${what}: not within ${TIMEOUT_MS / 1000} s (${error.message.split("\n")[0]})`);
  });
const rowsShown = ([row, count]) => document.querySelectorAll(row).length === count;

const hvk = await startHvk(hvkBinary(), ["--open", `//gallery/payments-bench?rows=${ROWS}`]);
const chromium = await launchChromium();
try {
  const page = await chromium.browser.newPage({ viewport: { width: 1280, height: 900 } });
  await page.addInitScript(installPaintProbe);
  await page.addInitScript(installWatch);
  await page.goto(hvk.url);
  await waitFor(page, `the list with ${ROWS} rows`, rowsShown, [ROW, ROWS]);
  console.log(`pending payments with ${ROWS} rows loaded`);

  // Keystrokes: "Imm" <-> "Immo", each until its echo; then, after the last, the hits.
  const field = page.locator(FIELD).first();
  await field.click();
  for (const key of ["I", "m", "m"]) await page.keyboard.press(key);
  await waitFor(page, 'the field holding "Imm"', (f) => document.querySelector(f).value === "Imm", FIELD);
  const echoes = [];
  const bytes = [];
  // An even number of keys, so that the field ends at "Imm" whatever the count.
  for (let i = 0; i < 2 * (Math.ceil(COUNT / 2) + WARM_UP); i++) {
    const [key, text] = i % 2 === 0 ? ["o", "Immo"] : ["Backspace", "Imm"];
    await page.evaluate(() => {
      const watch = window.__bench.arm(() => true);
      document.addEventListener("keydown", (ev) => (watch.start = ev.timeStamp), { capture: true, once: true });
    });
    await page.keyboard.press(key);
    await waitFor(page, `key ${i}: its echo`, () => window.__bench.watch.start !== null && window.__bench.watch.echoAt !== null);
    const w = await page.evaluate(() => ({ ...window.__bench.watch, test: undefined }));
    await waitFor(page, `key ${i}: the field holding "${text}"`, ([f, t]) => document.querySelector(f).value === t, [FIELD, text]);
    if (i >= 2 * WARM_UP) {
      echoes.push(w.echoAt - w.start);
      bytes.push(w.sent);
    }
  }
  console.log(`keystroke in the search field of the ${ROWS}-row list -> edit echo applied: ${summary(echoes)}`);
  console.log(verdict(median(echoes)));
  tableRow("payments_list", `keystroke in the search of ${ROWS} rows -> its echo`, { dom: median(echoes), bytes: median(bytes) });
  // The hits of a term typed for the first time ("Immob"), from the keydown of its last key.
  await page.keyboard.press("o");
  await page.evaluate(([row, all]) => {
    const bench = window.__bench;
    const watch = bench.arm(() => {
      const rows = [...document.querySelectorAll(row)];
      return rows.length > 0 && rows.length < all && rows.every((r) => r.textContent.includes("Immobilien"));
    });
    document.addEventListener("keydown", (ev) => (watch.start = ev.timeStamp), { capture: true, once: true });
  }, [ROW, ROWS]);
  await page.keyboard.press("b");
  await waitFor(page, "the search's hits", () => window.__bench.watch.start !== null && window.__bench.watch.paintedAt !== null);
  const hits = await page.evaluate(() => ({ ...window.__bench.watch, test: undefined }));
  console.log(`  the hits for "Immob" in the DOM ${(hits.doneAt - hits.start).toFixed(0)} ms after its last key's keydown, painted ${(hits.paintedAt - hits.start).toFixed(0)} ms; ` +
    `less the ${TYPING_PAUSE_MS} ms pause in the typing the search waits for: ${(hits.doneAt - hits.start - TYPING_PAUSE_MS).toFixed(1)} ms to the DOM, ` +
    `${(hits.paintedAt - hits.start - TYPING_PAUSE_MS).toFixed(1)} ms painted, ${hits.sent} bytes (one run)`);
  tableRow("payments_list", `a new search's hits in ${ROWS} rows (one run)`, {
    dom: hits.doneAt - hits.start - TYPING_PAUSE_MS,
    painted: hits.paintedAt - hits.start - TYPING_PAUSE_MS,
    bytes: hits.sent,
    note: `less the ${TYPING_PAUSE_MS} ms typing pause`,
  });
  for (let i = 0; i < 5; i++) await page.keyboard.press("Backspace");
  await waitFor(page, "the whole list again", rowsShown, [ROW, ROWS]);

  // Taps on rows (every 37th round the list), each until the payment's wizard is in the DOM.
  const covers = [];
  const taps = [];
  const painted = [];
  const tapBytes = [];
  for (let i = 0; i < COUNT + WARM_UP; i++) {
    const time = await page.evaluate(async ([row, index, timeout]) => {
      const display = document.getElementById("display");
      const target = document.querySelectorAll(row)[index];
      target.scrollIntoView({ block: "center" });
      await window.__sightPainted(); // the scroll drawn before the clock starts, and what it brought into sight
      const layers = display.querySelectorAll(".presentation").length;
      const presented = () => display.querySelectorAll(".presentation").length > layers;
      const shown = () => display.querySelector('[data-testid="payment_wizard"]') !== null;
      let coverAt = null;
      const opened = new Promise((resolve) => {
        const observer = new MutationObserver(() => {
          if (coverAt === null && presented()) coverAt = performance.now();
          if (shown()) {
            observer.disconnect();
            resolve(performance.now());
          }
        });
        observer.observe(display, { subtree: true, childList: true, attributes: true });
      });
      const bytesBefore = window.__bench.bytes;
      const start = performance.now();
      (target.querySelector("button") ?? target).click();
      const end = await Promise.race([opened, new Promise((resolve) => setTimeout(() => resolve(null), timeout))]);
      if (end === null) return null;
      const paintedAt = await window.__nextPaint();
      return { cover: coverAt - start, wizard: end - start, painted: paintedAt - start, sent: window.__bench.bytes - bytesBefore };
    }, [ROW, (i * 37) % ROWS, TIMEOUT_MS]);
    if (time === null) throw new Error(`tap ${i}: no wizard within ${TIMEOUT_MS / 1000} s`);
    if (i >= WARM_UP) {
      covers.push(time.cover);
      tapBytes.push(time.sent);
      taps.push(time.wizard);
      painted.push(time.painted);
    }
    const cancel = page.locator("#display .presentation button, #display .presentation .button").filter({ hasText: /^Cancel$/ }).last();
    await cancel.click();
    await waitFor(page, `tap ${i}: back on the list`, ([row, count]) =>
      !document.querySelector('#display [data-testid="payment_wizard"]') && document.querySelectorAll(row).length === count, [ROW, ROWS]);
  }
  console.log(`tap on one of ${ROWS} payment rows -> the presentation in the DOM: ${summary(covers, tapBytes)}`);
  console.log(verdict(median(covers)));
  console.log(`  -> the payment's wizard with its details in the DOM: ${summary(taps)}`);
  console.log(`  -> the next painted frame: ${summary(painted)}`);
  tableRow("payments_list", `tap on one of ${ROWS} payment rows -> the wizard`, { dom: median(taps), painted: median(painted), bytes: median(tapBytes), note: `presentation in the DOM ${median(covers).toFixed(1)} ms` });
} finally {
  await chromium.close();
  await hvk.stop();
}
