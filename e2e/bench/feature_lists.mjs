// The long lists of the documents and of the stock-exchange orders with 1,000 rows (the gallery's
// bench pages): a tap on a row, until the pushed screen of its details is in the DOM; timed in the
// page itself, and Back, until the list stands alone again (no screen closing). The figures are the
// median and the 95th percentile.
//   HVK_BIN=... node bench/feature_lists.mjs documents|orders [count]
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { median } from "./echo.mjs";
import { installWatch, summary } from "./transactionsBench.mjs";

const LISTS = {
  documents: { page: "//gallery/documents-bench", row: '#display [data-testid^="documents_row_open_DOC-B"]', noun: "document" },
  orders: { page: "//gallery/orders-bench", row: '#display [data-testid^="stock_exchange_order_ORD-B"]', noun: "order" },
};
const LIST = LISTS[process.argv[2]];
if (!LIST) throw new Error(`which list: ${Object.keys(LISTS).join(" or ")}`);
const COUNT = Number(process.argv[3] ?? 40);
const WARM_UP = 5;
const ROWS = Number(process.env.ROWS ?? 1000);
const TARGET_MS = 16;
const TIMEOUT_MS = 30000;
const ROW = LIST.row;

const verdict = (ms) => `  target: median under ${TARGET_MS} ms: ${ms < TARGET_MS ? "met" : "NOT met"}`;
const waitFor = (page, what, fn, arg) =>
  page.waitForFunction(fn, arg, { timeout: TIMEOUT_MS, polling: "raf" }).catch((error) => {
    throw new Error(`${what}: not within ${TIMEOUT_MS / 1000} s (${error.message.split("\n")[0]})`);
  });
const rowsShown = ([row, count]) => document.querySelectorAll(row).length === count;
const backs = "#display .navigation-back:not([data-hvk-closing] *)";

const hvk = await startHvk(hvkBinary(), ["--open", `${LIST.page}?rows=${ROWS}`]);
const chromium = await launchChromium();
try {
  // Motion reduced: Back is timed to the list standing alone, not to the end of a transition.
  const page = await chromium.browser.newPage({ viewport: { width: 1280, height: 900 }, reducedMotion: "reduce" });
  await page.addInitScript(installWatch);
  await page.goto(hvk.url);
  await waitFor(page, `the list with ${ROWS} rows`, rowsShown, [ROW, ROWS]);
  console.log(`${process.argv[2]} list with ${ROWS} rows loaded`);

  // Taps on rows (every 37th round the list), each until the next screen is in the DOM.
  const taps = [];
  const tapBytes = [];
  const backTimes = [];
  const backBytes = [];
  for (let i = 0; i < COUNT + WARM_UP; i++) {
    const time = await page.evaluate(async ([row, index, backs, timeout]) => {
      const display = document.getElementById("display");
      const target = document.querySelectorAll(row)[index];
      target.scrollIntoView({ block: "center" });
      const before = display.querySelectorAll(backs).length;
      const pushed = () => display.querySelectorAll(backs).length > before;
      const opened = new Promise((resolve) => {
        const observer = new MutationObserver(() => {
          if (pushed()) {
            observer.disconnect();
            resolve(performance.now());
          }
        });
        observer.observe(display, { subtree: true, childList: true, attributes: true });
      });
      const bytesBefore = window.__bench.bytes;
      const start = performance.now();
      (target.querySelector("button, .button") ?? target).click();
      const end = await Promise.race([opened, new Promise((resolve) => setTimeout(() => resolve(null), timeout))]);
      return end === null ? null : { pushed: end - start, sent: window.__bench.bytes - bytesBefore };
    }, [ROW, (i * 37) % ROWS, backs, TIMEOUT_MS]);
    if (time === null) throw new Error(`tap ${i}: nothing pushed within ${TIMEOUT_MS / 1000} s`);
    if (i >= WARM_UP) {
      taps.push(time.pushed);
      tapBytes.push(time.sent);
    }
    // Back ends once the closing screen is gone and the list stands whole: the renders of the
    // pop are charged to it, not to the next tap.
    const back = await page.evaluate(async ([args, timeout]) => {
      // Back on the list: no screen pushed or closing, no leaving copy, every row there.
      const settled = ([backs, row, count]) =>
        document.querySelectorAll(backs).length === 0 &&
        document.querySelector("#display [data-hvk-closing], #display .hvk-leaving") === null &&
        document.querySelectorAll(row).length === count;
      const display = document.getElementById("display");
      const done = new Promise((resolve) => {
        const observer = new MutationObserver(() => {
          if (settled(args)) {
            observer.disconnect();
            resolve(performance.now());
          }
        });
        observer.observe(display, { subtree: true, childList: true, attributes: true });
      });
      const bytesBefore = window.__bench.bytes;
      const start = performance.now();
      [...display.querySelectorAll(args[0])].pop().click();
      const end = await Promise.race([done, new Promise((resolve) => setTimeout(() => resolve(null), timeout))]);
      return end === null ? null : { time: end - start, sent: window.__bench.bytes - bytesBefore };
    }, [[backs, ROW, ROWS], TIMEOUT_MS]);
    if (back === null) throw new Error(`tap ${i}: not back on the list within ${TIMEOUT_MS / 1000} s`);
    if (i >= WARM_UP) {
      backTimes.push(back.time);
      backBytes.push(back.sent);
    }
  }
  console.log(`tap on one of ${ROWS} ${LIST.noun} rows -> its details pushed in the DOM: ${summary(taps, tapBytes)}`);
  console.log(verdict(median(taps)));
  console.log(`Back from the details -> the list settled in the DOM: ${summary(backTimes, backBytes)}`);
} finally {
  await chromium.close();
  await hvk.stop();
}
