// What the benchmarks of a long list's pushed screens share (cards, documents, orders): a tap on
// a row, timed until its screen is pushed in the DOM, and Back, timed until the list stands alone
// again. Each step starts on a settled page and is charged with every byte the app sends for it:
// after the timed part it waits, untimed, until the app's frame after the click is in and the
// page is settled, so that the next step does not pay for the frames of this one (the documents
// list loads again when it comes back, with frames of its own after the pop's). The row to tap is
// scrolled into view before the tap, and the tap waits until the page has told the app of the
// scroll and is settled again: the scroll's message and its answer are not the tap's.
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { installPaintProbe, median, tableRow } from "./echo.mjs";
import { installWatch, summary } from "./transactionsBench.mjs";

export const BACKS = "#display .navigation-back:not([data-hvk-closing] *)";

/** A page of `browser` on `url`, with the message watch and the wait for rest installed. */
export async function openBenchPage(browser, url) {
  // Motion reduced: Back is timed to the list standing alone, not to the end of a transition.
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 }, reducedMotion: "reduce" });
  await page.addInitScript(installPaintProbe);
  await page.addInitScript(installWatch);
  await page.addInitScript(installRest);
  await page.goto(url);
  return page;
}

// Runs in the page, after installWatch. `bench.mark()` notes where the app's messages stand;
// `bench.rest(mark)` resolves once a frame came after the mark (with a mark) and then the page
// stayed at rest for two animation frames: not moving as the browser tests' `settled` reads it
// (lib/rest.mjs), no change to the DOM, and what only a benchmark waits for: no scroll the page
// has yet to tell the app of, and no loading cover of the app over the list (its own sign that the
// list is loading).
function installRest() {
  const bench = window.__bench;
  bench.mark = () => ({ frames: bench.frames, bytes: bench.bytes });
  // A scroll of an identified element is told to the app a little later, in a message of its own.
  bench.scrollUntold = false;
  const Native = window.WebSocket;
  window.WebSocket = class extends Native {
    send(data) {
      if (typeof data === "string" && data.startsWith('{"t":"scroll"')) bench.scrollUntold = false;
      super.send(data);
    }
  };
  addEventListener(
    "scroll",
    (ev) => {
      if (ev.target instanceof Element && ev.target.dataset.hvkId && ev.target.closest("#display")) bench.scrollUntold = true;
    },
    { capture: true },
  );
  bench.rest = (mark = null) =>
    new Promise((resolve) => {
      const display = document.getElementById("display");
      let changed = true;
      let quiet = 0;
      const state = {};
      const observer = new MutationObserver(() => (changed = true));
      observer.observe(display, { childList: true, subtree: true, attributes: true, characterData: true });
      const answered = () => mark === null || bench.frames > mark.frames;
      const moving = () =>
        window.__hvkMoving(state, display) || bench.scrollUntold || display.querySelector('[data-testid^="loading_view"]') !== null;
      const frame = () => {
        if (!answered() || moving() || changed) {
          changed = false;
          quiet = 0;
        } else if (++quiet >= 2) {
          observer.disconnect();
          resolve(performance.now());
          return;
        }
        requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    });
}

/**
 * Taps row `index` of those `row` selects, once it is scrolled into view and the page is settled;
 * resolves with the milliseconds until a screen more is pushed (a Back more in the DOM), the bytes
 * the app sent for the tap and the frames and bytes that came in while it waited to be settled, or
 * null on a time-out.
 */
export function pushRow(page, row, index, timeout) {
  return page.evaluate(
    async ([row, index, backs, timeout]) => {
      const bench = window.__bench;
      const display = document.getElementById("display");
      const late = () => new Promise((resolve) => setTimeout(() => resolve(null), timeout));
      const target = document.querySelectorAll(row)[index];
      const framesBefore = bench.frames;
      const bytesBefore = bench.bytes;
      target.scrollIntoView({ block: "center" });
      // The scroll's message and whatever the app answers to it come before the tap.
      if ((await Promise.race([bench.rest(), late()])) === null) return null;
      // And the scroll drawn, with what it brought into sight.
      await window.__sightPainted();
      // What came in between the step before and the tap: without the wait, the tap's.
      const waited = { frames: bench.frames - framesBefore, bytes: bench.bytes - bytesBefore };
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
      const mark = bench.mark();
      const start = performance.now();
      (target.querySelector("button, .button") ?? target).click();
      const end = await Promise.race([opened, late()]);
      if (end === null) return null;
      const paintedAt = await window.__nextPaint();
      if ((await Promise.race([bench.rest(mark), late()])) === null) return null;
      return { time: end - start, painted: paintedAt - start, sent: bench.bytes - mark.bytes, waited };
    },
    [row, index, BACKS, timeout],
  );
}

/**
 * Back on the screen on top; resolves with the milliseconds until the list stands alone again (no
 * screen pushed or closing, no leaving copy, all `count` rows of `row` there) and the bytes the
 * app sent for it, or null on a time-out.
 */
export function backToList(page, { row, count }, timeout) {
  return page.evaluate(
    async ([backs, row, count, timeout]) => {
      const bench = window.__bench;
      const display = document.getElementById("display");
      const alone = () =>
        display.querySelectorAll(backs).length === 0 &&
        display.querySelector("[data-hvk-closing], .hvk-leaving") === null &&
        display.querySelectorAll(row).length === count;
      const done = new Promise((resolve) => {
        const observer = new MutationObserver(() => {
          if (alone()) {
            observer.disconnect();
            resolve(performance.now());
          }
        });
        observer.observe(display, { subtree: true, childList: true, attributes: true });
      });
      const late = () => new Promise((resolve) => setTimeout(() => resolve(null), timeout));
      const mark = bench.mark();
      const start = performance.now();
      [...display.querySelectorAll(backs)].pop().click();
      const end = await Promise.race([done, late()]);
      if (end === null) return null;
      const paintedAt = await window.__nextPaint();
      if ((await Promise.race([bench.rest(mark), late()])) === null) return null;
      return { time: end - start, painted: paintedAt - start, sent: bench.bytes - mark.bytes };
    },
    [BACKS, row, count, timeout],
  );
}

const TARGET_MS = 16;
const TIMEOUT_MS = 30000;
const WARM_UP = 5;

/**
 * The whole bench of a list's pushed screens: hvk opened on `route` with `rows` rows of `row`,
 * then `count` taps on rows (every 37th round the list, after a few to warm up), each from a
 * settled list until the next screen is in the DOM, and Back until the list stands alone; each
 * charged with all the app sends for it. Prints the figures: `name` names the list, `pushed` what
 * a tap on one of its rows brings ("card rows -> the card's screen").
 */
export async function benchPushAndBack({ route, row, rows, count, name, pushed }) {
  const hvk = await startHvk(hvkBinary(), ["--open", `${route}?rows=${rows}`]);
  const chromium = await launchChromium();
  try {
    const page = await openBenchPage(chromium.browser, hvk.url);
    await page.waitForFunction(([row, count]) => document.querySelectorAll(row).length === count, [row, rows],
      { timeout: TIMEOUT_MS, polling: "raf" }).catch((error) => {
      throw new Error(`the list with ${rows} rows: not within ${TIMEOUT_MS / 1000} s (${error.message.split("\n")[0]})`);
    });
    console.log(`${name} list with ${rows} rows loaded`);
    const taps = [];
    const tapPainted = [];
    const tapBytes = [];
    const backTimes = [];
    const backPainted = [];
    const backBytes = [];
    const waits = [];
    for (let i = 0; i < count + WARM_UP; i++) {
      const tap = await pushRow(page, row, (i * 37) % rows, TIMEOUT_MS);
      if (tap === null) throw new Error(`tap ${i}: nothing pushed, or no rest after it, within ${TIMEOUT_MS / 1000} s`);
      const back = await backToList(page, { row, count: rows }, TIMEOUT_MS);
      if (back === null) throw new Error(`tap ${i}: not back on the list at rest within ${TIMEOUT_MS / 1000} s`);
      if (i >= WARM_UP) {
        taps.push(tap.time);
        tapPainted.push(tap.painted);
        tapBytes.push(tap.sent);
        backTimes.push(back.time);
        backPainted.push(back.painted);
        backBytes.push(back.sent);
        waits.push(tap.waited);
      }
    }
    console.log(`tap on one of ${rows} ${pushed} pushed in the DOM: ${summary(taps, tapBytes)}`);
    console.log(`  -> the next painted frame: ${summary(tapPainted)}`);
    tableRow(`${name} list`, `tap on one of ${rows} rows -> pushed`, { dom: median(taps), painted: median(tapPainted), bytes: median(tapBytes) });
    console.log(`  target: median under ${TARGET_MS} ms: ${median(taps) < TARGET_MS ? "met" : "NOT met"}`);
    // The time runs until the list stands alone (the details gone, every row there); the bytes
    // until the page is at rest, a reload of the list included.
    console.log(`Back from the details -> the list alone in the DOM (bytes until at rest): ${summary(backTimes, backBytes)}`);
    console.log(`  -> the next painted frame: ${summary(backPainted)}`);
    tableRow(`${name} list`, "Back -> the list alone", { dom: median(backTimes), painted: median(backPainted), bytes: median(backBytes) });
    const late = waits.filter((w) => w.frames > 0);
    console.log(`  taps that waited for frames still coming before them: ${late.length} of ${waits.length}` +
      (late.length ? ` (${median(late.map((w) => w.frames))} frames, ${median(late.map((w) => w.bytes))} bytes at the median)` : ""));
  } finally {
    await chromium.close();
    await hvk.stop();
  }
}
