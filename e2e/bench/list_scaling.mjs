// How the transactions list scales with its rows: at 100, 500, 2,000 and 5,000 rows, each in an
// hvk of its own, a tap on a row until its details are in the page, a keystroke that starts a new
// search until the screen's patch is applied (the pause in the typing the search waits for named
// apart), a change of one row until the list shows it (with hvk's CPU time a change), each also
// until the next painted frame, and hvk's memory per row (its resident set with the list loaded,
// less that with an empty list, per row).
//   HVK_BIN=... node bench/list_scaling.mjs [count]
import { readdirSync, readFileSync } from "node:fs";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { median, tableRow } from "./echo.mjs";
import { benchRoute, changeRows, frameWait, openList, summary, tapRows, typeKeys, TYPING_PAUSE_MS } from "./transactionsBench.mjs";

const COUNT = Number(process.argv[2] ?? 15);
const WARM_UP = 3;
const SIZES = (process.env.BENCH_SIZES ?? "100,500,2000,5000").split(",").map(Number);

/** VmRSS of a process in KiB, from /proc. */
function residentKiB(pid) {
  const match = /^VmRSS:\s+(\d+) kB$/m.exec(readFileSync(`/proc/${pid}/status`, "utf8"));
  if (!match) throw new Error(`no VmRSS for process ${pid}`);
  return Number(match[1]);
}

/** The CPU time all of a process's threads have run, in milliseconds, from /proc. */
function cpuMs(pid) {
  let ns = 0;
  for (const task of readdirSync(`/proc/${pid}/task`))
    ns += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, "utf8").split(" ")[0]);
  return ns / 1e6;
}

/** Runs `measure(page, hvk)` on a fresh hvk and page with the list of `rows` loaded. */
async function withList(chromium, rows, measure) {
  const hvk = await startHvk(hvkBinary(), ["--open", benchRoute(rows)]);
  try {
    const page = await openList(chromium.browser, hvk.url, rows);
    try {
      return await measure(page, hvk);
    } finally {
      await page.close();
    }
  } finally {
    await hvk.stop();
  }
}

const chromium = await launchChromium();
try {
  const emptyKiB = await withList(chromium, 0, (page, hvk) => residentKiB(hvk.pid));
  console.log(`hvk with the empty list: ${(emptyKiB / 1024).toFixed(1)} MiB resident`);
  for (const rows of SIZES) {
    await withList(chromium, rows, async (page, hvk) => {
      const loadedKiB = residentKiB(hvk.pid);
      // First, on the list as it opened: once a row's details were shown or a search ended, the
      // list stops showing its model's changed rows.
      const cpuBefore = cpuMs(hvk.pid);
      const changes = await changeRows(page, COUNT, WARM_UP, rows);
      const cpuPerChange = (cpuMs(hvk.pid) - cpuBefore) / (COUNT + WARM_UP);
      const taps = await tapRows(page, COUNT, WARM_UP, rows);
      const keys = await typeKeys(page, COUNT, WARM_UP, rows);
      const perRow = ((loadedKiB - emptyKiB) * 1024) / rows;
      const less = (xs) => xs.map((t) => t - TYPING_PAUSE_MS);
      console.log(`${rows} rows:`);
      console.log(`  tap on a row -> its details in the page: ${summary(taps.times, taps.bytes)}`);
      console.log(`    -> next painted frame: ${summary(taps.painted)}`);
      console.log(`  keystroke that starts a new search ("Lo" -> "Loh", ...) -> screen's patch applied, less the ${TYPING_PAUSE_MS} ms typing pause: ${summary(less(keys.filter.times), keys.filter.bytes)}`);
      console.log(`    -> next painted frame, less the pause: ${summary(less(keys.filter.painted))}; of it ${frameWait(keys.filter, TYPING_PAUSE_MS)}; its edit echo: median ${median(keys.filter.echo).toFixed(2)} ms`);
      console.log(`  keystroke that ends the filter -> all rows back: ${summary(keys.clear.times, keys.clear.bytes)}`);
      console.log(`    -> next painted frame: ${summary(keys.clear.painted)}; of it ${frameWait(keys.clear)}`);
      console.log(`  one row changed -> shown in the list: ${summary(changes.times, changes.bytes)}`);
      console.log(`    -> next painted frame: ${summary(changes.painted)}; hvk's CPU (all threads): ${cpuPerChange.toFixed(2)} ms a change`);
      console.log(`  hvk memory: ${(loadedKiB / 1024).toFixed(1)} MiB resident, ${(perRow / 1024).toFixed(2)} KiB per row over the empty list`);
      const bench = `list_scaling ${rows} rows`;
      tableRow(bench, "tap on a row -> details", { dom: median(taps.times), painted: median(taps.painted), bytes: median(taps.bytes) });
      tableRow(bench, "keystroke starting a new search", { dom: median(less(keys.filter.times)), painted: median(less(keys.filter.painted)), bytes: median(keys.filter.bytes), note: `less the ${TYPING_PAUSE_MS} ms typing pause; frame wait ${median(keys.filter.frameWait).toFixed(1)} ms` });
      tableRow(bench, "keystroke ending the filter", { dom: median(keys.clear.times), painted: median(keys.clear.painted), bytes: median(keys.clear.bytes), note: `frame wait ${median(keys.clear.frameWait).toFixed(1)} ms` });
      tableRow(bench, "one row changed", { dom: median(changes.times), painted: median(changes.painted), bytes: median(changes.bytes), note: `hvk CPU ${cpuPerChange.toFixed(2)} ms a change` });
      tableRow(bench, "hvk memory a row", { note: `${(perRow / 1024).toFixed(2)} KiB resident a row, ${(loadedKiB / 1024).toFixed(1)} MiB in all` });
    });
  }
} finally {
  await chromium.close();
}
