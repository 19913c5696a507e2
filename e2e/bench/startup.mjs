// Start-up: from starting `hvk` (offline) to the first frame that holds its first screen in the browser, against
// starting and ending the bare `hvk --help` process. The browser runs already; each start gets a
// new page in a new context, so nothing is cached from the run before.
//   HVK_BIN=... node bench/startup.mjs [runs]
import { spawn } from "node:child_process";
import { performance } from "node:perf_hooks";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { tableRow } from "./echo.mjs";

const RUNS = Number(process.argv[2] ?? 15);
const WARM_UP = 2;

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
// Both clocks count milliseconds since the epoch, so the page's moment compares with ours.
const now = () => performance.timeOrigin + performance.now();

function helpOnce(binary) {
  return new Promise((resolve, reject) => {
    const start = now();
    const child = spawn(binary, ["--help"], { stdio: "ignore" });
    child.on("error", reject);
    child.on("exit", (code) => (code === 0 ? resolve(now() - start) : reject(new Error(`hvk --help ended with ${code}`))));
  });
}

async function startOnce(browser) {
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    // The page reports the moment its display first holds the app's screen. It calls out instead
    // of being polled, so no script of the test runs in the page while it starts.
    let reported;
    const firstFrameAt = new Promise((resolve) => (reported = resolve));
    await page.exposeFunction("__hvkFirstFrame", (at) => reported(at));
    await page.addInitScript(() => {
      new MutationObserver((_, observer) => {
        if (document.getElementById("display")?.childElementCount > 0) {
          observer.disconnect();
          const inDisplay = performance.now();
          // The markup may come with the document, before the style sheets that let it be drawn:
          // the first frame that holds it is the one after the next animation frame, which the
          // browser runs only once it can draw.
          requestAnimationFrame(() => {
            // What the page fetched until then, and when its last file came (from its navigation).
            const files = performance.getEntriesByType("resource");
            window.__hvkFirstFrame({
              at: performance.timeOrigin + performance.now(),
              inPage: performance.now(),
              inDisplay,
              files: files.length,
              lastFile: Math.max(0, ...files.map((f) => f.responseEnd)),
            });
          });
        }
      }).observe(document, { subtree: true, childList: true });
    });
    const start = now();
    const hvk = await startHvk();
    try {
      const printed = now();
      await page.goto(hvk.url, { waitUntil: "commit" });
      const firstFrame = await firstFrameAt;
      return { total: firstFrame.at - start, address: printed - start, ...firstFrame };
    } finally {
      await hvk.stop();
    }
  } finally {
    await context.close();
  }
}

const binary = hvkBinary();
const help = [];
for (let i = 0; i < RUNS + WARM_UP; i++) {
  const ms = await helpOnce(binary);
  if (i >= WARM_UP) help.push(ms);
}
const chromium = await launchChromium();
const totals = [];
const addresses = [];
const inPage = [];
const lastFiles = [];
const files = [];
const inDisplay = [];
try {
  for (let i = 0; i < RUNS + WARM_UP; i++) {
    const run = await startOnce(chromium.browser);
    if (i >= WARM_UP) {
      totals.push(run.total);
      addresses.push(run.address);
      inPage.push(run.inPage);
      lastFiles.push(run.lastFile);
      inDisplay.push(run.inDisplay);
      files.push(run.files);
    }
  }
} finally {
  await chromium.close();
}

const startup = median(totals);
const bare = median(help);
console.log(`runs: ${RUNS} (after ${WARM_UP} to warm up)`);
console.log(`hvk start -> first frame holding the first screen: median ${startup.toFixed(1)} ms, min ${Math.min(...totals).toFixed(1)} ms, max ${Math.max(...totals).toFixed(1)} ms`);
console.log(`  of which until hvk printed its address: median ${median(addresses).toFixed(1)} ms`);
console.log(`  in the page, from its navigation to that frame: median ${median(inPage).toFixed(1)} ms (the screen's markup in the display at ${median(inDisplay).toFixed(1)} ms); its last file came at ${median(lastFiles).toFixed(1)} ms; files fetched: ${median(files)}`);
console.log(`hvk --help (start to exit): median ${bare.toFixed(1)} ms`);
console.log(`ratio start-up / --help: ${(startup / bare).toFixed(1)}`);
tableRow("startup", "hvk start -> first frame of the first screen", { painted: startup, note: `hvk --help ${bare.toFixed(1)} ms` });
console.log(`targets: under 120 ms: ${startup < 120 ? "met" : "NOT met"}; under 10x --help: ${startup < 10 * bare ? "met" : "NOT met"}`);
