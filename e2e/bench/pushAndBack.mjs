// What the benchmarks of a long list's pushed screens share (cards, documents, orders): a tap on
// a row, timed until its screen is pushed in the DOM, and Back, timed until the list stands alone
// again. Each step is charged with every byte the app sends for it: after the timed part it waits,
// untimed, until the app's frame after the click is in and the display is at rest, so that the
// next step starts on a quiet page and does not pay for the frames of this one (the documents
// list loads again when it comes back, with frames of its own after the pop's). A frame the app
// sends only after that rest (a load that answers later still) goes to the next step.
import { installWatch } from "./transactionsBench.mjs";

export const BACKS = "#display .navigation-back:not([data-hvk-closing] *)";

/** A page of `browser` on `url`, with the message watch and the wait for rest installed. */
export async function openBenchPage(browser, url) {
  // Motion reduced: Back is timed to the list standing alone, not to the end of a transition.
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 }, reducedMotion: "reduce" });
  await page.addInitScript(installWatch);
  await page.addInitScript(installRest);
  await page.goto(url);
  return page;
}

// Runs in the page, after installWatch. `bench.mark()` notes where the app's messages stand;
// `bench.rest(mark)` resolves once a frame came after the mark and then the display stayed at
// rest for two animation frames (as the browser tests' `settled` reads it): no entrance or exit
// transition, no finite animation running, no change to the DOM.
function installRest() {
  const bench = window.__bench;
  bench.mark = () => ({ frames: bench.frames, bytes: bench.bytes });
  bench.rest = (mark) =>
    new Promise((resolve) => {
      const display = document.getElementById("display");
      let changed = true;
      let quiet = 0;
      const observer = new MutationObserver(() => (changed = true));
      observer.observe(display, { childList: true, subtree: true, attributes: true, characterData: true });
      const answered = () => bench.frames > mark.frames;
      const moving = () =>
        display.querySelector(".hvk-entering, .hvk-leaving, [data-hvk-closing]") !== null ||
        document.getAnimations().some((a) => a.playState === "running" && a.effect?.getComputedTiming().iterations !== Infinity);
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
 * Taps row `index` of those `row` selects; resolves with the milliseconds until a screen more is
 * pushed (a Back more in the DOM) and the bytes the app sent for the tap, or null on a time-out.
 */
export function pushRow(page, row, index, timeout) {
  return page.evaluate(
    async ([row, index, backs, timeout]) => {
      const bench = window.__bench;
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
      const late = () => new Promise((resolve) => setTimeout(() => resolve(null), timeout));
      const mark = bench.mark();
      const start = performance.now();
      (target.querySelector("button, .button") ?? target).click();
      const end = await Promise.race([opened, late()]);
      if (end === null || (await Promise.race([bench.rest(mark), late()])) === null) return null;
      return { time: end - start, sent: bench.bytes - mark.bytes };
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
      if (end === null || (await Promise.race([bench.rest(mark), late()])) === null) return null;
      return { time: end - start, sent: bench.bytes - mark.bytes };
    },
    [BACKS, row, count, timeout],
  );
}
