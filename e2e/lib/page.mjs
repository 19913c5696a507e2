// Waiting, appearance and screenshots on the device page, shared by the end-to-end tests.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { checkA11y } from "./a11y.mjs";

/**
 * Ends only a wait that would never end: a screen is awaited until it shows, however long a busy
 * machine takes to get there.
 */
export const HANG_GUARD_MS = 180000;

export const screenshots = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "screenshots");

/**
 * The pause before the next read of a wait that has lasted `waited` ms. Each read is a round trip
 * through the browser: read 50 times a second, a file waiting on a busy app took a fifth of a core
 * for it, and on two cores six such files took more than half the machine from the app they
 * waited on. Quick at first, less often the longer the wait.
 */
export const pollPause = (waited) => (waited < 1000 ? 20 : waited < 5000 ? 100 : 250);

/**
 * `page.waitForFunction` that runs `test` at every animation frame for its first second and then
 * ten times a second until the hang guard: a frame-by-frame test kept the page drawing frames for
 * as long as the app took.
 */
export async function untilInPage(page, test, arg = null, timeout = HANG_GUARD_MS) {
  const start = Date.now();
  try {
    return await page.waitForFunction(test, arg, { polling: "raf", timeout: Math.min(1000, timeout) });
  } catch (error) {
    if (error?.name !== "TimeoutError") throw error;
  }
  return page.waitForFunction(test, arg, { polling: 100, timeout: Math.max(1, timeout - (Date.now() - start)) });
}

/**
 * Waits until the app has searched what the global search bar's field shows (`text`). A pause
 * while typing lets the app search the text so far ("pla"), and the search of the whole text then
 * empties the list before its own answers come: a row of the first search tapped in between is
 * gone when the tap arrives. The bar shows its progress from the moment the app takes a text it
 * will search until its answers are in.
 */
export async function untilSearched(page, text) {
  const field = page.locator('#display [data-testid="search_bar"] input >> visible=true').last();
  await eventually(() => field.inputValue(), text, `the field shows ${text.slice(0, 20)}`);
  await untilInPage(page, () => !document.querySelector("#display[data-hvk-typing]"));
  await eventually(() => page.locator('#display [data-testid="search_bar"] [role="progressbar"]').count(), 0,
    `the search of ${text.slice(0, 20)} has answered`);
}

/**
 * `promise`, or a failure with the text `why()` gives (it may ask the page what it was doing) once
 * `ms` have passed without its answer. Playwright bounds the wait for an element, not a script run
 * in the page: a page that draws no more frames leaves such a script, and the test, pending.
 */
export async function answeredWithin(promise, ms, why) {
  let timer;
  const silent = new Promise((_, reject) => {
    timer = setTimeout(async () => reject(new Error(await why())), ms);
  });
  try {
    return await Promise.race([promise, silent]);
  } finally {
    clearTimeout(timer);
  }
}

/** Reads until the value is `expected` (or, given a function, until it accepts the value); returns it. */
export async function eventually(read, expected, what, timeout = HANG_GUARD_MS) {
  const matches = typeof expected === "function" ? expected : (value) => value === expected;
  // A bound given by a caller was a guess of how fast the machine is: it never ends the wait
  // before the hang guard does.
  const start = Date.now();
  const deadline = start + Math.max(timeout, HANG_GUARD_MS);
  let last;
  while (Date.now() < deadline) {
    // A read that never answers (a page whose script is stuck) fails here, naming the wait, instead
    // of holding the test past every bound.
    last = await answeredWithin(read(), Math.max(deadline - Date.now(), 0) + HANG_GUARD_MS,
      () => `${what}: a read of the page gave no answer within the hang guard`);
    if (matches(last)) return last;
    await new Promise((r) => setTimeout(r, pollPause(Date.now() - start)));
  }
  const waited = `within the hang guard of ${HANG_GUARD_MS} ms`;
  if (typeof expected === "function") assert.fail(`${what}: not so ${waited}; last seen ${JSON.stringify(last)}`);
  assert.equal(last, expected, `${what} did not become ${JSON.stringify(expected)} ${waited}`);
  return last;
}

/**
 * The declarations the app gave an element: the rule its generated class names in the page's
 * own style sheet, as the browser writes them back ("translate: 200px;").
 */
export function declaredStyle(locator) {
  return locator.evaluate((el) => {
    const name = [...el.classList].find((c) => /^_[0-9a-z]+$/.test(c));
    if (!name) return "";
    for (const sheet of document.adoptedStyleSheets)
      for (const rule of sheet.cssRules) if (rule.selectorText?.startsWith(`.${name}:`)) return rule.style.cssText;
    return "";
  });
}

/**
 * Waits until the display is at rest: no entrance or exit transition under way, no finite CSS
 * animation or transition running (spinners repeat forever and do not count), no paged view
 * scrolling to its page, no typed text waiting for the app, and no change to the display for two
 * animation frames. What a fixed pause before a screenshot or a measurement guessed, this reads
 * off the page. A screen at rest for the first time in this test file is then checked by axe-core.
 */
export async function settled(page, timeout = HANG_GUARD_MS) {
  // Typed text first: the app answers key by key, so a loaded machine takes its time over a long
  // entry, and the field's text is not final before every key is answered.
  await untilInPage(page, () => !document.querySelector("#display[data-hvk-typing]"), null, Math.max(timeout, HANG_GUARD_MS));
  await page.waitForFunction(
    () => {
      const display = document.querySelector("#display");
      // The probe is in every document of a page made by `launchChromium` (lib/rest.mjs).
      if (!display || !window.__hvkMoving) return false;
      const state = (window.__hvkSettle ??= { frames: 0, changed: true, observer: null });
      if (!state.observer) {
        state.observer = new MutationObserver(() => (state.changed = true));
        state.observer.observe(display, { childList: true, subtree: true, attributes: true, characterData: true });
      }
      const moving = window.__hvkMoving(state, display);
      if (moving || state.changed) {
        state.changed = false;
        state.frames = 0;
        return false;
      }
      return ++state.frames >= 2;
    },
    null,
    { polling: "raf", timeout: Math.max(timeout, HANG_GUARD_MS) },
  );
  await checkA11y(page);
}

/**
 * Waits until the app shows `selector` (`count` of them, when given): a step of the road after
 * work of the app (a call, a key pair made). Fails at once when it shows an alert or an error
 * screen instead, with what was awaited and what the screen says; such a failure has `appError`.
 * With `alerts: false` an alert on the way is no failure (one the caller expects may come first).
 * Shown means also come to rest: nothing it stands in still slides in (a cover, a sheet). A tap
 * on a cover in flight is pressed on one element and released on another, and the browser gives
 * the click to the layer around both; Playwright's own check for an element at rest takes the
 * two frames before a slide starts for rest.
 */
export async function untilShown(page, selector, what, { count, alerts = true } = {}) {
  const outcome = await untilInPage(
    page,
    ({ selector, count, alerts }) => {
      const shown = (el) => el.checkVisibility();
      const targets = [...document.querySelectorAll(selector)].filter(shown);
      const MOVES = /^(transform|translate|scale|rotate|inset|top|left|right|bottom|width|height|margin.*)$/;
      // Only asked once something is found: the wait polls every frame while a screen loads.
      const moving = targets.length === 0 ? [] : document.getAnimations().filter((a) => {
        const target = a.effect?.target;
        if (a.playState !== "running" || !(target instanceof Element)) return false;
        if (a.effect.getComputedTiming().iterations === Infinity) return false;
        const properties = a.transitionProperty !== undefined ? [a.transitionProperty]
          : a.effect.getKeyframes().flatMap((frame) => Object.keys(frame));
        return properties.some((property) => MOVES.test(property));
      }).map((a) => a.effect.target);
      const atRest = (el) => !el.closest(".hvk-entering") && !moving.some((target) => target.contains(el));
      const arrived = count === undefined ? targets.some(atRest) : targets.length === count && targets.every(atRest);
      if (arrived) return { shown: true };
      const error = [...document.querySelectorAll(
        '#display .alert:not(.alert-layer), #display [role="alertdialog"], #display [data-testid$="error_view"], #display [data-testid$="error_page"]',
      )].find(shown);
      return error && alerts ? { shown: false, text: error.textContent.trim().slice(0, 300) } : false;
    },
    { selector, count, alerts },
  ).then((handle) => handle.jsonValue(), () => ({ shown: false, text: null }));
  if (outcome.shown) return;
  if (outcome.text !== null) {
    const error = new Error(`${what}: the app shows an error instead: ${JSON.stringify(outcome.text)}`);
    error.appError = true;
    throw error;
  }
  const screen = (await page.locator("#display").innerText()).trim().slice(-300);
  assert.fail(`${what}: not shown within the hang guard of ${HANG_GUARD_MS} ms; the screen shows ${JSON.stringify(screen)}`);
}

/**
 * Waits until an element of `selector` is shown (after a call, a key pair made, a transition),
 * whatever alerts come on the way; `untilShown` without its error check.
 */
export const untilVisible = (page, selector, what = selector) => untilShown(page, selector, what, { alerts: false });

/**
 * Scrolls `locator` into view until it stays there: rows above it that are drawn for the first
 * time as they come into view grow from their estimated height and push it down again. Ends when
 * the element is what the middle of its box hits (what a tap there reaches).
 */
export async function scrolledIntoView(page, locator) {
  const hit = () => locator.evaluate((el) => {
    const box = el.getBoundingClientRect();
    return el.contains(document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2));
  });
  // Each pass draws rows for good, so few passes reach the end; more means it never stays.
  for (let pass = 0; pass < 10; pass++) {
    await locator.scrollIntoViewIfNeeded();
    await settled(page);
    if (await hit()) return;
  }
  assert.fail("the element did not stay in view where a tap reaches it");
}

/**
 * Keeps every text the device's notice shows from now on (a notice hides itself after a few
 * seconds, which a loaded machine can take before a test looks); returns a reader of that list.
 */
export async function watchNotices(page) {
  await page.evaluate(() => {
    if (window.__hvkNotices) return;
    const notice = document.querySelector("#notice");
    const seen = (window.__hvkNotices = []);
    // Each notice replaces the children of the notice element, also one with the same text.
    new MutationObserver((records) => {
      for (const record of records)
        if (record.target === notice && record.addedNodes.length)
          seen.push([...record.addedNodes].map((node) => node.textContent ?? "").join(""));
    }).observe(notice, { childList: true });
  });
  return () => page.evaluate(() => [...window.__hvkNotices]);
}

/** Switches the device panel's appearance and waits until the device shows it. */
export async function setAppearance(page, value) {
  await page.check(`input[name="appearance"][value="${value}"]`);
  await page.waitForSelector(`#device[data-appearance="${value}"]`);
}

/**
 * A screenshot of the device alone, as e2e/screenshots/<name>.png; the screen shot is checked by
 * axe-core first, unless it was checked before.
 */
export async function shootDevice(page, name) {
  await checkA11y(page, name);
  mkdirSync(screenshots, { recursive: true });
  const file = path.join(screenshots, `${name}.png`);
  // A clip of the page where the viewport holds the device whole: an element shot scrolls to it,
  // waits for it to stand still and restyles the whole page twice to hide the caret, which made a
  // shot cost 150 ms of the browser's CPU instead of 90 (and nearly 2,000 shots a run).
  const box = await page.locator("#device").boundingBox();
  const view = page.viewportSize();
  const inView = box && view && box.x >= 0 && box.y >= 0 && box.x + box.width <= view.width && box.y + box.height <= view.height;
  if (inView) await page.screenshot({ path: file, clip: box, caret: "initial" });
  else await page.locator("#device").screenshot({ path: file, caret: "initial" });
}

/** The selector of the display's elements with an accessibility identifier. */
export const byTestId = (id) => `#display [data-testid="${id}"]`;

/** The sheets and covers shown, not those closing, in the order they came (the last is on top). */
export const SHOWN_PRESENTATIONS = "#display .presentation:not([data-hvk-closing])";

/** Only the visible ones of `selector` (screens under a presentation stay in the page). */
export const visible = (page, selector) => page.locator(`${selector} >> visible=true`);

/** A text as read: soft hyphens dropped, white space collapsed. */
export const plainText = (text) => (text ?? "").replace(/\u00ad/g, "").replace(/\s+/g, " ").trim();

/**
 * What a test reads of the identified views on the page `current()` gives (a restart may replace
 * it): the last shown one, how many show, its first text field, and its text as read.
 */
export function shownViews(current) {
  const el = (id) => visible(current(), byTestId(id)).last();
  return {
    el,
    count: (id) => visible(current(), byTestId(id)).count(),
    input: (id) => el(id).locator("input, textarea").first(),
    text: async (id) => plainText(await el(id).textContent()),
  };
}

/** Empties the text field of the identified view `id` and types `value` into it key by key, then
 * waits until the display is at rest. */
export async function typeField(page, id, value) {
  const input = visible(page, byTestId(id)).last().locator("input, textarea").first();
  await input.click();
  await input.fill("");
  await input.pressSequentially(value, { delay: 0 });
  await settled(page);
}

/**
 * Taps the back button of the screen on top and waits until that screen has left: a screen
 * under it stays in the page and visible to locators while the top one still covers it.
 */
export async function tapBack(page, timeout = HANG_GUARD_MS) {
  const backs = page.locator("#display .navigation-back:not([data-hvk-closing] *)");
  const before = await backs.count();
  await backs.last().click();
  await eventually(() => backs.count(), (n) => n < before, "the screen on top has closed", timeout);
}

/**
 * Goes back until no screen with a back button is shown, so that a test starts where its file
 * expects even when the one before it failed half-way and left its screens open.
 */
export async function backToRoot(page, timeout = HANG_GUARD_MS) {
  const shownBacks = page.locator("#display .navigation-back:not([data-hvk-closing] *) >> visible=true");
  while ((await shownBacks.count()) > 0) await tapBack(page, timeout);
}

const loadingIndicators = '[data-testid$="_loading"], [data-testid^="loading_view"]';

/**
 * How many loading indicators (a section's loading row, the loading cover) have come into the
 * page so far inside what `within` selects; the first call for a `within` starts counting them.
 * An indicator comes either as a new element or as an element kept in place whose identifier
 * turns into a loading one (a section's rows patched into its loading row).
 */
export function loadingMark(page, within = "#display") {
  return page.evaluate(
    ([selector, scope]) => {
      const counts = (window.__hvkLoadingSeen ??= {});
      if (counts[scope] === undefined) {
        counts[scope] = 0;
        const probe = document.createElement("div");
        const wasIndicator = (testid) => {
          if (testid === null) return false;
          probe.setAttribute("data-testid", testid);
          return probe.matches(selector);
        };
        new MutationObserver((records) => {
          for (const record of records) {
            if (record.type === "attributes") {
              const node = record.target;
              if (node.matches(selector) && !wasIndicator(record.oldValue) && node.closest(scope)) counts[scope] += 1;
              continue;
            }
            for (const node of record.addedNodes) {
              if (node.nodeType !== 1) continue;
              const hits = node.matches(selector) ? [node] : [...node.querySelectorAll(selector)];
              if (hits.some((hit) => hit.closest(scope))) counts[scope] += 1;
            }
          }
        }).observe(document.body, { childList: true, subtree: true, attributes: true,
          attributeFilter: ["data-testid"], attributeOldValue: true });
      }
      return counts[scope];
    },
    [loadingIndicators, within],
  );
}

/**
 * Waits until a load has shown inside `within` since `mark` and no loading indicator is shown
 * there any more: a screen that loads again as it comes back shows what it had until then, and
 * rows move as its sections give way to their loading rows and back.
 */
export async function loadedSince(page, mark, within = "#display", timeout = HANG_GUARD_MS) {
  await eventually(() => loadingMark(page, within), (n) => n > mark, "a load has begun", timeout);
  const shownIndicators = page.locator(`${within} :is(${loadingIndicators}) >> visible=true`);
  await eventually(() => shownIndicators.count(), 0, "the load has ended", timeout);
}

/**
 * `backToRoot` for a root screen that loads again each time it comes back (`within` selects the
 * part of it that shows the load): once back, waits until that load has ended, so that its rows
 * stand where they will stay.
 */
export async function backToReloadedRoot(page, within, timeout = HANG_GUARD_MS) {
  const shownBacks = page.locator("#display .navigation-back:not([data-hvk-closing] *) >> visible=true");
  if ((await shownBacks.count()) === 0) return;
  const mark = await loadingMark(page, within);
  while ((await shownBacks.count()) > 0) await tapBack(page, timeout);
  await loadedSince(page, mark, within);
}

/**
 * Shows the tab titled `title`, tapping it only when another tab is shown: tapping the shown tab
 * builds all tabs afresh, and a tap on its screen meanwhile can be lost.
 */
export async function openTab(page, title) {
  const tab = page.locator("#display nav.tab-bar .tab-item").filter({ hasText: title }).first();
  if ((await tab.getAttribute("aria-selected")) !== "true") await tab.click();
  await eventually(() => tab.getAttribute("aria-selected"), "true", `the ${title} tab is shown`);
}

/** Types `digits` on the PIN keypad shown last. */
export async function typePin(page, digits) {
  for (const digit of digits) await visible(page, byTestId(`pin_key_${digit}`)).last().click();
}

/** Screenshots of the device in light and in dark, once transitions have settled; light again after. */
export async function shootLightAndDark(page, name) {
  await settled(page);
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await settled(page);
    await shootDevice(page, `${name}-${appearance}`);
  }
  await setAppearance(page, "light");
  // The light screen is drawn again: a tap before it has come lands on the screen being replaced.
  await settled(page);
}

/**
 * The screen shown now checked by axe-core in light and in dark once it has settled (a step of a
 * road that takes no screenshot); light again after.
 */
export async function checkLightAndDark(page, what) {
  await settled(page);
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await settled(page);
    await checkA11y(page, `${what} in ${appearance}`);
  }
  await setAppearance(page, "light");
  await settled(page);
}

/** Presses on the slide control's thumb, moves it right by `fraction` of its bar, runs `held`, lets go. */
export async function slideThumb(page, fraction, held = async () => {}) {
  const thumb = visible(page, byTestId("slide_to_unlock_thumb")).last();
  const bar = await thumb.evaluate((node) => node.closest("[data-hvk-geometry]").getBoundingClientRect().width);
  const box = await thumb.boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  try {
    for (let i = 1; i <= 20; i++) await page.mouse.move(x + (bar * fraction * i) / 20, y + (i % 2));
    await held();
  } finally {
    await page.mouse.up();
  }
}

/**
 * Waits until the element of `selector` shown last is on top: nothing on the display is closing,
 * leaving or entering, and no other screen, sheet or alert covers its middle. A screen under a
 * push or a presentation stays in the page and visible to locators, so its showing alone says
 * nothing about what takes the next tap.
 */
export async function untilOnTop(page, selector, timeout = HANG_GUARD_MS) {
  await untilInPage(
    page,
    (selector) => {
      const display = document.querySelector("#display");
      if (!display || display.querySelector(".hvk-entering, .hvk-leaving, [data-hvk-closing]")) return false;
      const shown = [...document.querySelectorAll(selector)].filter((el) => el.checkVisibility());
      const el = shown[shown.length - 1];
      if (!el) return false;
      const box = el.getBoundingClientRect();
      const view = display.getBoundingClientRect();
      const x = (Math.max(box.left, view.left) + Math.min(box.right, view.right)) / 2;
      const y = (Math.max(box.top, view.top) + Math.min(box.bottom, view.bottom)) / 2;
      const hit = document.elementFromPoint(x, y);
      return hit !== null && el.contains(hit);
    },
    selector,
    Math.max(timeout, HANG_GUARD_MS),
  );
}

/**
 * Records every message the page sends the device from now on, parsed, in order: `sent` holds
 * them, `since(from, t)` the ones of type `t` from index `from` on, once every frame sent before
 * the call has been reported (a round trip to the page orders them).
 */
export function recordSent(page) {
  const sent = [];
  page.on("websocket", (socket) =>
    socket.on("framesent", ({ payload }) => {
      try {
        if (typeof payload === "string") sent.push(JSON.parse(payload));
      } catch {
        // not one of the page's messages
      }
    }),
  );
  const since = async (from, t) => {
    await page.evaluate(() => 0);
    return sent.slice(from).filter((m) => m.t === t);
  };
  return { sent, since };
}

/**
 * The panel's text size set larger and back, each answered by a render that changes the font size
 * of the element of `selector` shown last: what the app did with the events sent before, and what
 * it scheduled on its main queue while handling them, has shown by the end. The check after it
 * must not read font sizes.
 */
export async function textSizeRoundTrip(page, selector, timeout = HANG_GUARD_MS) {
  const size = () => visible(page, selector).last().evaluate((el) => getComputedStyle(el).fontSize);
  const [shown, chosen] = [await size(), await page.inputValue("#content-size")];
  await page.selectOption("#content-size", chosen === "accessibility3" ? "large" : "accessibility3");
  await eventually(size, (s) => s !== shown, "the other text size shown", timeout);
  await page.selectOption("#content-size", chosen);
  await eventually(size, shown, "the text size as before", timeout);
}

/**
 * Sets the panel's text size to `value` and waits until the app has drawn it: the font size of
 * `text` (a locator of one text whose size the change alters) has changed, and the display is at
 * rest. The app answers the setting with a render of its own, which can come after `settled` has
 * ended: a display unchanged since the last wait counts as at rest at once.
 */
export async function textSizeShown(page, value, text, timeout = HANG_GUARD_MS) {
  if ((await page.inputValue("#content-size")) !== value) {
    const size = () => text.evaluate((el) => getComputedStyle(el).fontSize);
    const shown = await size();
    await page.selectOption("#content-size", value);
    await eventually(size, (s) => s !== shown, `the text size ${value} shown`, timeout);
  }
  await settled(page, timeout);
}

/**
 * For `page.addInitScript`: runs in the page before its scripts and keeps the socket in
 * `window.__socket`, to hand the page messages of the test's own, and what came in on it in
 * `window.__received`, after the screen the document came with (a render the page shows first).
 */
export function keepSocket() {
  const Native = window.WebSocket;
  window.__received = [];
  // The page takes it over (and removes it) before its socket opens.
  new MutationObserver((_, observer) => {
    const data = document.getElementById("first-screen");
    if (!data) return;
    try {
      // Its markup is the display's, not in the message.
      window.__received.unshift(JSON.parse(data.textContent));
      observer.disconnect();
    } catch {
      // not all of it parsed yet
    }
  }).observe(document, { childList: true, subtree: true, characterData: true });
  window.WebSocket = class extends Native {
    constructor(...args) {
      super(...args);
      window.__socket = this;
      super.addEventListener("message", (ev) => {
        try {
          window.__received.push(JSON.parse(ev.data));
        } catch {
          // not a message of the device
        }
      });
    }
  };
}

/**
 * The texts inside `locator` that a customer cannot read whole: wider or taller than their box,
 * cut by a box that clips them, running out of their row or the display, or lying over another
 * text of their row. Each as "text: why". Every row is measured as it is drawn once in view: the
 * browser skips the layout of a row far out of view, which keeps the height it had when last drawn
 * (or the estimate) while its texts take their whole size, so a row whose text grew out of view
 * (its data came late on a busy machine) read as a text out of its row that no one sees.
 */
export function unreadableTextsIn(locator) {
  return locator.evaluate((root) => {
    const unreadable = () => {
      const display = document.querySelector("#display").getBoundingClientRect();
      const words = (e) => e.textContent.replace(/\u00ad/g, "").trim();
      const texts = [...root.querySelectorAll(".text")].filter((e) => e.checkVisibility() && words(e) &&
        ![...e.querySelectorAll(".text")].some((inner) => words(inner)))
        .map((e) => ({ e, box: e.getBoundingClientRect(), row: e.closest(".list-row") }));
      const found = [];
      for (const { e, box, row } of texts) {
        const why = [];
        if (e.scrollWidth > e.clientWidth + 1) why.push(`${e.scrollWidth} wide in ${e.clientWidth}`);
        if (e.scrollHeight > e.clientHeight + 1) why.push(`${e.scrollHeight} high in ${e.clientHeight}`);
        if (box.left < display.left - 1 || box.right > display.right + 1) why.push("out of the display");
        // Up to the text's row, also where `root` lies inside it, else up to `root`.
        const top = row && row.contains(root) ? row.parentElement : root.parentElement;
        for (let up = e.parentElement; up && up !== top; up = up.parentElement) {
          const style = getComputedStyle(up);
          const clips = style.overflowX !== "visible" || style.clipPath !== "none";
          if (!clips && up !== row) continue;
          const around = up.getBoundingClientRect();
          // A row draws only inside itself (it is contained so that rows out of view cost nothing);
          // a scroll view only hides what lies above or below its view.
          const outOfRow = up === row && (box.top < around.top - 1 || box.bottom > around.bottom + 1);
          if (box.left < around.left - 1 || box.right > around.right + 1 || outOfRow) {
            why.push(clips ? "cut by its box" : "out of its row");
            break;
          }
          if (up === row) break;
        }
        for (const other of texts)
          if (other.e !== e && row && other.row === row && box.left < other.box.right - 1 && other.box.left < box.right - 1 &&
            box.top < other.box.bottom - 1 && other.box.top < box.bottom - 1)
            why.push(`over "${words(other.e)}"`);
        if (why.length) found.push(`${words(e)}: ${why.join(", ")}`);
      }
      return found;
    };
    const rows = [...document.querySelectorAll("#display .list-row")];
    const kept = rows.map((row) => row.style.contentVisibility);
    for (const row of rows) row.style.contentVisibility = "visible";
    try {
      return unreadable();
    } finally {
      // Put back before the next frame: the page draws as it would have.
      rows.forEach((row, i) => (row.style.contentVisibility = kept[i]));
    }
  });
}

/** Empties `input` and types `keys` into it key by key, or pastes them at once through the
 * clipboard, as people put numbers and codes in; each answered by the app before it returns. */
export async function retype(page, input, keys, { paste = false } = {}) {
  await input.click();
  await input.fill("");
  await settled(page);
  if (paste) {
    await page.evaluate((t) => navigator.clipboard.writeText(t), keys);
    await page.keyboard.press("Control+V");
  } else {
    await input.pressSequentially(keys, { delay: 30 });
  }
  await settled(page);
}
