// The transactions list with 1,000 rows loaded: a keystroke in the search field that filters the
// list and one that ends the filter (until the device's echo of the edit, and until the message
// that made the list show the rows for the new text, both applied in the page), a scroll of the
// list (until the browser has drawn the next frame, against the display's own frame interval) and
// a tap on a row (until its details screen is in the DOM). Each is timed in the page itself, with
// the bytes the device sent for it; the figures are the median and the 95th percentile.
//   HVK_BIN=... node bench/transactions_list.mjs [count]
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { median } from "./echo.mjs";
import { benchRoute, frameIntervals, openList, scrollList, summary, tapRows, typeKeys } from "./transactionsBench.mjs";

const COUNT = Number(process.argv[2] ?? 40);
const WARM_UP = 5;
const ROWS = 1000;
const TARGET_MS = 16;

const verdict = (ms) => `  target: median under ${TARGET_MS} ms: ${ms < TARGET_MS ? "met" : "NOT met"}`;
const byMessage = (by) => Object.entries(by).map(([t, n]) => `${n} by a ${t}`).join(", ");

const hvk = await startHvk(hvkBinary(), ["--open", benchRoute(ROWS)]);
const chromium = await launchChromium();
try {
  const page = await openList(chromium.browser, hvk.url, ROWS);
  console.log(`transactions list with ${ROWS} rows loaded`);

  const keys = await typeKeys(page, COUNT / 2, WARM_UP, ROWS);
  for (const [name, label] of [
    ["filter", `keystroke that filters the ${ROWS}-row list ("Lo" -> "Loh")`],
    ["clear", `keystroke that ends the filter ("Loh" -> "Lo", all ${ROWS} rows)`],
  ]) {
    const f = keys[name];
    console.log(`${label}:`);
    console.log(`  -> edit echo applied: ${summary(f.echo)}`);
    console.log(`  -> screen's patch applied (the list shows the rows): ${summary(f.times, f.bytes)}; ${byMessage(f.by)}`);
    console.log(verdict(median(f.times)));
  }

  const frames = await frameIntervals(page, COUNT);
  const frame = median(frames);
  const scrolls = await scrollList(page, COUNT, WARM_UP);
  if (!scrolls) throw new Error("the list has no element that scrolls");
  console.log(`scroll of the ${ROWS}-row list by a screen -> frame that drew it: ${summary(scrolls.times)}`);
  console.log(`  scroll ${median(scrolls.times).toFixed(2)} ms (frame ${frame.toFixed(2)} ms)`);

  const taps = await tapRows(page, COUNT, WARM_UP, ROWS);
  console.log(`tap on one of ${ROWS} rows -> its details screen in the DOM: ${summary(taps.times, taps.bytes)}`);
  console.log(verdict(median(taps.times)));
} finally {
  await chromium.close();
  await hvk.stop();
}
