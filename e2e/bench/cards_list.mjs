// The cards list with 1,000 cards (the gallery's bench page): a tap on a row, until the pushed
// screen of the card's details route is in the DOM, and Back, until the list stands alone again
// (no screen closing); timed in the page itself. The bytes of each are all the app sends for it
// until the display is at rest. The figures are the median and the 95th percentile.
//   HVK_BIN=... node bench/cards_list.mjs [count]
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { median } from "./echo.mjs";
import { backToList, openBenchPage, pushRow } from "./pushAndBack.mjs";
import { summary } from "./transactionsBench.mjs";

const COUNT = Number(process.argv[2] ?? 40);
const WARM_UP = 5;
const ROWS = Number(process.env.ROWS ?? 1000);
const TARGET_MS = 16;
const TIMEOUT_MS = 30000;
const ROW = '#display [data-testid^="cards_list_row_"]';

const verdict = (ms) => `  target: median under ${TARGET_MS} ms: ${ms < TARGET_MS ? "met" : "NOT met"}`;
const waitFor = (page, what, fn, arg) =>
  page.waitForFunction(fn, arg, { timeout: TIMEOUT_MS, polling: "raf" }).catch((error) => {
    throw new Error(`${what}: not within ${TIMEOUT_MS / 1000} s (${error.message.split("\n")[0]})`);
  });
const rowsShown = ([row, count]) => document.querySelectorAll(row).length === count;

const hvk = await startHvk(hvkBinary(), ["--open", `//gallery/cards-bench?rows=${ROWS}`]);
const chromium = await launchChromium();
try {
  const page = await openBenchPage(chromium.browser, hvk.url);
  await waitFor(page, `the list with ${ROWS} rows`, rowsShown, [ROW, ROWS]);
  console.log(`cards list with ${ROWS} rows loaded`);

  // Taps on rows (every 37th round the list), each from a settled list until the next screen is in
  // the DOM, and Back until the list stands alone; each charged with all the app sends for it (see
  // pushAndBack.mjs).
  const taps = [];
  const tapBytes = [];
  const backTimes = [];
  const backBytes = [];
  const waits = [];
  for (let i = 0; i < COUNT + WARM_UP; i++) {
    const tap = await pushRow(page, ROW, (i * 37) % ROWS, TIMEOUT_MS);
    if (tap === null) throw new Error(`tap ${i}: nothing pushed, or no rest after it, within ${TIMEOUT_MS / 1000} s`);
    const back = await backToList(page, { row: ROW, count: ROWS }, TIMEOUT_MS);
    if (back === null) throw new Error(`tap ${i}: not back on the list at rest within ${TIMEOUT_MS / 1000} s`);
    if (i >= WARM_UP) {
      taps.push(tap.time);
      tapBytes.push(tap.sent);
      backTimes.push(back.time);
      backBytes.push(back.sent);
      waits.push(tap.waited);
    }
  }
  console.log(`tap on one of ${ROWS} card rows -> the card's screen pushed in the DOM: ${summary(taps, tapBytes)}`);
  console.log(verdict(median(taps)));
  console.log(`Back from the details -> the list settled in the DOM: ${summary(backTimes, backBytes)}`);
  const late = waits.filter((w) => w.frames > 0);
  console.log(`  taps that waited for frames still coming before them: ${late.length} of ${waits.length}` +
    (late.length ? ` (${median(late.map((w) => w.frames))} frames, ${median(late.map((w) => w.bytes))} bytes at the median)` : ""));
} finally {
  await chromium.close();
  await hvk.stop();
}
