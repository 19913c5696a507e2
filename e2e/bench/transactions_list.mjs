// The transactions list with 1,000 rows loaded: a keystroke in the search field that starts a new
// search and one that ends the filter (until the device's echo of the edit, until the message
// that made the list show the rows for the new text, both applied in the page, and until the next
// painted frame after it; the search waits for a pause in the typing, named apart), a scroll of
// the list (until the browser has drawn the next frame, against the display's own frame
// interval) and a tap on a row (until its details screen is in the DOM and painted). Each is
// timed in the page itself from the input event, with the bytes the device sent for it; the
// figures are the median and the 95th percentile.
//   HVK_BIN=... node bench/transactions_list.mjs [count]
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { median, tableRow } from "./echo.mjs";
import { benchRoute, frameIntervals, frameWait, openList, scrollList, summary, tapRows, typeKeys, TYPING_PAUSE_MS } from "./transactionsBench.mjs";

const COUNT = Number(process.argv[2] ?? 40);
const WARM_UP = 5;
const ROWS = 1000;
const TARGET_MS = 25;
const TARGET_BYTES = 20000;

const verdict = (ms, bytes = null) =>
  `  target: median to the painted frame under ${TARGET_MS} ms${bytes === null ? "" : ` and under ${TARGET_BYTES} bytes`}: ` +
  `${ms < TARGET_MS && (bytes === null || bytes < TARGET_BYTES) ? "met" : "NOT met"}`;
const byMessage = (by) => Object.entries(by).map(([t, n]) => `${n} by a ${t}`).join(", ");

const hvk = await startHvk(hvkBinary(), ["--open", benchRoute(ROWS)]);
const chromium = await launchChromium();
try {
  const page = await openList(chromium.browser, hvk.url, ROWS);
  console.log(`transactions list with ${ROWS} rows loaded`);

  const keys = await typeKeys(page, COUNT / 2, WARM_UP, ROWS);
  for (const [name, label] of [
    ["filter", `keystroke that starts a new search of the ${ROWS}-row list ("Lo" -> "Loh", "Mi" -> "Mie", ...)`],
    ["clear", `keystroke that ends the filter ("Loh" -> "Lo", ...; all ${ROWS} rows)`],
  ]) {
    const f = keys[name];
    const pause = name === "filter" ? TYPING_PAUSE_MS : 0;
    console.log(`${label}:`);
    console.log(`  -> edit echo applied: ${summary(f.echo)}`);
    console.log(`  -> screen's patch applied (the list shows the rows): ${summary(f.times, f.bytes)}; ${byMessage(f.by)}`);
    console.log(`  -> next painted frame: ${summary(f.painted)}; of it ${frameWait(f, pause)}`);
    if (pause) {
      const without = f.painted.map((t) => t - pause);
      console.log(`     of which ${pause} ms the pause in the typing the search waits for; without it: ${summary(without)}`);
    }
    const painted = median(f.painted) - pause;
    console.log(verdict(painted, name === "filter" ? median(f.bytes) : null));
    tableRow("transactions_list", label.replace(/ \(.*/, ""), {
      dom: median(f.times) - pause,
      painted,
      bytes: median(f.bytes),
      note: `${pause ? `less the ${pause} ms typing pause; ` : ""}echo ${median(f.echo).toFixed(1)} ms; frame wait ${median(f.frameWait).toFixed(1)} ms`,
    });
  }

  const frames = await frameIntervals(page, COUNT);
  const frame = median(frames);
  const scrolls = await scrollList(page, COUNT, WARM_UP);
  if (!scrolls) throw new Error("the list has no element that scrolls");
  console.log(`scroll of the ${ROWS}-row list by a screen -> frame that drew it: ${summary(scrolls.times)}`);
  console.log(`  scroll ${median(scrolls.times).toFixed(2)} ms (frame ${frame.toFixed(2)} ms)`);
  tableRow("transactions_list", `scroll of the ${ROWS}-row list by a screen`, { painted: median(scrolls.times), note: `frame ${frame.toFixed(1)} ms` });

  const taps = await tapRows(page, COUNT, WARM_UP, ROWS);
  console.log(`tap on one of ${ROWS} rows -> its details screen in the DOM: ${summary(taps.times, taps.bytes)}`);
  console.log(`  -> next painted frame: ${summary(taps.painted)}`);
  console.log(verdict(median(taps.painted)));
  tableRow("transactions_list", `tap on one of ${ROWS} rows -> details`, { dom: median(taps.times), painted: median(taps.painted), bytes: median(taps.bytes) });
} finally {
  await chromium.close();
  await hvk.stop();
}
