// What the benchmarks of the gallery's transactions list share: the page-side watch of the
// device's messages, and the taps, keystrokes, changed rows and scrolls timed in the page itself,
// each to the DOM and to the next painted frame after it. Nothing inside a clock, nor stamped
// after it, forces a layout: the rows a list shows are told by the markup (no hidden section
// around them), not by their boxes. Every wait is on a condition and fails the run (an
// exception) when it is never met.
import { installPaintProbe, median, percentile } from "./echo.mjs";

const CONDITION_TIMEOUT_MS = 30000;
const LIST = '#display [data-testid="transactions_list"]';

/** The gallery URL of the bench list with `rows` transactions. */
export const benchRoute = (rows) => `//gallery/transactions-bench?rows=${rows}`;

// Runs in the page before its own scripts. A second "message" listener, added right after the
// page's own, runs once the page has applied the message: what a watch tests there is on the DOM
// that message produced, and the time it notes is when it was applied.
export function installWatch() {
  // `frames`: the screens the app sent (whole or as a patch).
  const bench = (window.__bench = { bytes: 0, frames: 0, watch: null });
  const Native = window.WebSocket;
  window.WebSocket = class extends Native {
    constructor(...args) {
      super(...args);
      // Counted before the page's handler, so that a change the page makes is never seen first.
      super.addEventListener("message", (ev) => {
        bench.bytes += typeof ev.data === "string" ? new TextEncoder().encode(ev.data).length : 0;
        if (typeof ev.data === "string" && /^\{"t":"(render|patch)"/.test(ev.data)) bench.frames += 1;
      });
    }
    addEventListener(type, listener, options) {
      super.addEventListener(type, listener, options);
      if (type !== "message" || this.benchHooked) return;
      this.benchHooked = true;
      super.addEventListener("message", (ev) => {
        const now = performance.now();
        const text = typeof ev.data === "string" ? ev.data : "";
        const watch = bench.watch;
        if (!watch) return;
        if (watch.echoAt === null && text.startsWith('{"t":"edit-result"')) watch.echoAt = now;
        if (watch.doneAt === null && watch.test()) {
          watch.doneAt = now;
          watch.sent = bench.bytes - watch.bytesBefore;
          watch.doneBy = text.slice(6, text.indexOf('"', 6));
          // The frame that paints it began at this rAF's time (called in that frame before the
          // probe's): the time from the message to it is the wait for the display's next frame,
          // not the page's work.
          requestAnimationFrame((frameAt) => (watch.frameAt = frameAt));
          window.__nextPaint().then((at) => (watch.paintedAt = at));
        }
      });
    }
  };
  const ENTRY = '[data-testid="transactions_filter_entry"]';
  // The classes of the style sheets whose rule is `display: none`, read again when rules came
  // in: reading the rules forces no style or layout, as asking an element for its box would.
  let rulesRead = -1;
  let hiddenClasses = new Set();
  const hidingClasses = () => {
    const sheets = [...document.styleSheets, ...document.adoptedStyleSheets];
    const count = sheets.reduce((n, sheet) => n + sheet.cssRules.length, 0);
    if (count !== rulesRead) {
      hiddenClasses = new Set();
      for (const sheet of sheets)
        for (const rule of sheet.cssRules) {
          const name = rule.style?.display === "none" ? /^\.([\w-]+)(?::is\(|$)/.exec(rule.selectorText ?? "") : null;
          if (name) hiddenClasses.add(name[1]);
        }
      rulesRead = count;
    }
    return hiddenClasses;
  };
  const hides = (node, classes) => {
    if (node.hidden || node.style.display === "none") return true;
    for (const name of node.classList) if (classes.has(name)) return true;
    return false;
  };
  /** The links a list does not show as its rows: the filter entry's (a link in it or round it),
   * and each inside an element hidden by its attribute, its own style or a class whose rule is
   * `display: none`. Found from the few such elements, not by a look up from each of thousands of
   * links: that look, after each message, was the bench's own work inside its clocks. */
  const notRows = (list, classes) => {
    const out = new Set();
    const linksIn = (top) => {
      if (top.matches(".navigation-link")) out.add(top);
      for (const link of top.querySelectorAll(".navigation-link")) out.add(link);
    };
    for (const entry of list.querySelectorAll(ENTRY)) {
      linksIn(entry);
      for (let node = entry.parentElement; node && node !== list; node = node.parentElement) if (node.matches(".navigation-link")) out.add(node);
    }
    const hiding = ["[hidden]", "[style]", ...[...classes].map((name) => `.${CSS.escape(name)}`)].join(",");
    for (const node of list.querySelectorAll(hiding)) if (hides(node, classes)) linksIn(node);
    return out;
  };
  /** The transaction rows the grouped list or the search list shows (the months kept on the page
   * behind a search's hits are hidden: inside an element of a class whose rule is `display:
   * none`); none when the list is not shown. Read from the markup and the rules alone, so that it
   * forces no layout. */
  bench.rows = (selector) => {
    const list = document.querySelector(selector);
    if (!list) return null;
    const left = notRows(list, hidingClasses());
    return [...list.querySelectorAll(".navigation-link")].filter((link) => !left.has(link));
  };
  bench.loading = () => document.querySelector('#display [data-testid="transactions_loading_row"]') !== null;
  /** The grouped list with all its `count` rows, no search list. */
  bench.showsAll = (count) =>
    document.querySelector('#display [data-testid="transactions_search_list"]') === null &&
    (count === 0
      ? document.querySelector('#display [data-testid="transactions_empty"]') !== null
      : bench.rows('#display [data-testid="transactions_list"]')?.length === count);
  /** The search list with hits, each of them with `term` in it, no grouped list. */
  bench.showsOnly = (term) => {
    const rows = bench.rows('#display [data-testid="transactions_search_list"]');
    const wanted = term.toLowerCase();
    return (
      document.querySelector('#display [data-testid="transactions_list"]') === null &&
      rows !== null &&
      rows.length > 0 &&
      rows.every((row) => row.textContent.toLowerCase().includes(wanted))
    );
  };
  /** Watches the messages from now on until `test` holds after one of them. */
  bench.arm = (test) => {
    bench.watch = { start: null, echoAt: null, doneAt: null, frameAt: null, paintedAt: null, sent: 0, doneBy: null, bytesBefore: bench.bytes, test };
    return bench.watch;
  };
}

// Waits until `fn(arg)` holds in the page; the waits after an input also ask that nothing is
// loading any more, so that the answers the last input set off are all in.
async function waitFor(page, what, fn, arg) {
  try {
    await page.waitForFunction(fn, arg, { timeout: CONDITION_TIMEOUT_MS, polling: "raf" });
  } catch (error) {
    throw new Error(`${what}: not within ${CONDITION_TIMEOUT_MS / 1000} s (${error.message.split("\n")[0]})`);
  }
}

/** Outside every clock: the rows the markup tells are shown are those the browser gives a box. */
async function checkRowsShown(page, list) {
  const [told, boxed] = await page.evaluate((list) => {
    const links = [...document.querySelectorAll(`${list} .navigation-link`)].filter(
      (link) => !link.closest('[data-testid="transactions_filter_entry"]') && !link.querySelector('[data-testid="transactions_filter_entry"]'),
    );
    return [window.__bench.rows(list).length, links.filter((link) => link.checkVisibility()).length];
  }, list);
  if (told !== boxed) throw new Error(`${list}: the markup tells ${told} rows shown, the browser boxes ${boxed}`);
}

/** A page on the bench list with `rows` transactions, every row in the DOM and nothing loading. */
export async function openList(browser, url, rows) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await page.addInitScript(installPaintProbe);
  await page.addInitScript(installWatch);
  await page.goto(url);
  await page.click('[data-testid="open_bench_transactions"]');
  await waitFor(page, `the list with ${rows} rows`, (count) => window.__bench.showsAll(count) && !window.__bench.loading(), rows);
  await checkRowsShown(page, '#display [data-testid="transactions_list"]');
  return page;
}

/** Taps on rows (every 37th, round the list), each until its details screen is in the DOM and
 * until the next painted frame, and back to the list outside the measurement. */
export async function tapRows(page, count, warmUp, rows) {
  const times = [];
  const painted = [];
  const bytes = [];
  for (let i = 0; i < count + warmUp; i++) {
    const tapped = await page.evaluate(
      async ([index, timeout]) => {
        const bench = window.__bench;
        const display = document.getElementById("display");
        const row = bench.rows('#display [data-testid="transactions_list"]')[index];
        row.scrollIntoView({ block: "center" });
        // The scroll is drawn before the clock starts, with the months it brought into sight.
        await window.__sightPainted();
        const shown = () => display.querySelector('[data-testid="transaction_details_list"]') !== null;
        const opened = new Promise((resolve) => {
          const observer = new MutationObserver(() => {
            if (shown()) {
              observer.disconnect();
              resolve(performance.now());
            }
          });
          observer.observe(display, { subtree: true, childList: true, attributes: true });
        });
        const bytesBefore = bench.bytes;
        const start = performance.now();
        row.click();
        const end = await Promise.race([opened, new Promise((resolve) => setTimeout(() => resolve(null), timeout))]);
        if (end === null) return null;
        const paintedAt = await window.__nextPaint();
        return { time: end - start, painted: paintedAt - start, sent: bench.bytes - bytesBefore };
      },
      [(i * 37) % rows, CONDITION_TIMEOUT_MS],
    );
    if (!tapped) throw new Error(`tap ${i}: no details screen within ${CONDITION_TIMEOUT_MS / 1000} s`);
    if (i >= warmUp) {
      times.push(tapped.time);
      painted.push(tapped.painted);
      bytes.push(tapped.sent);
    }
    await page.evaluate(() => [...document.querySelectorAll("#display .navigation-back")].pop().click());
    await waitFor(
      page,
      `tap ${i}: back on the list`,
      (count) =>
        !document.querySelector('[data-testid="transaction_details_list"]') && window.__bench.showsAll(count) && !window.__bench.loading(),
      rows,
    );
  }
  return { times, painted, bytes };
}

// The terms of the searches: each the start of one of the bench's descriptions, a new one for
// each search (a term the list searched last is not searched again), each with hits.
const TERMS = ["Loh", "Mie", "Caf", "Res", "Geb", "Deb", "Mob", "Ein", "Woh", "Ber"];

/** Real key presses in the search field, by turns one that starts a new search (from a term's
 * first two letters, say "Lo", which search nothing, to the term, "Loh": only the transactions
 * with it) and one that ends the filter (back to "Lo": all rows). The term changes each time, so
 * each filtering key sets off a search of its own: the search waits for a pause in the typing
 * (TYPING_PAUSE_MS), named apart in the figures. Each key is timed from its keydown to the
 * device's echo of the edit, to the message that made the list show the new text's rows, both
 * once the page applied them, and to the next painted frame after that. Between two keys the list
 * settles: it shows those rows and loads nothing more; the next term's two letters are typed
 * outside the clocks. */
export async function typeKeys(page, count, warmUp, rows) {
  const field = page.locator('#display [data-testid="search_bar"] input').first();
  await field.click();
  const figures = Object.fromEntries(["filter", "clear"].map((name) => [name, { echo: [], times: [], painted: [], frameWait: [], bytes: [], by: {} }]));
  const settle = (what, filters, text) =>
    waitFor(
      page,
      what,
      ([filters, rows, text]) =>
        (filters ? window.__bench.showsOnly(text) : window.__bench.showsAll(rows)) &&
        !window.__bench.loading() &&
        document.querySelector('#display [data-testid="search_bar"] input').value === text,
      [filters, rows, text],
    );
  for (let i = 0; i < Math.ceil(count) + warmUp; i++) {
    const term = TERMS[i % TERMS.length];
    const start = term.slice(0, 2);
    // Outside the clocks: the field holds the term's first two letters, the list all its rows.
    await page.keyboard.press("Control+a");
    for (const key of start) await page.keyboard.press(key);
    await settle(`the field holding "${start}"`, false, start);
    for (const step of [
      { name: "filter", key: term[2], text: term },
      { name: "clear", key: "Backspace", text: start },
    ]) {
      const filters = step.name === "filter";
      await page.evaluate(
        ([filters, rows, term]) => {
          const bench = window.__bench;
          const watch = bench.arm(filters ? () => bench.showsOnly(term) : () => bench.showsAll(rows));
          document.addEventListener("keydown", (ev) => (watch.start = ev.timeStamp), { capture: true, once: true });
        },
        [filters, rows, term],
      );
      await page.keyboard.press(step.key);
      await waitFor(page, `key ${i} (${step.key} to "${step.text}"): the list for it`, () => {
        const w = window.__bench.watch;
        return w.start !== null && w.echoAt !== null && w.doneAt !== null && w.paintedAt !== null;
      });
      const w = await page.evaluate(() => {
        const { start, echoAt, doneAt, frameAt, paintedAt, sent, doneBy } = window.__bench.watch;
        return { start, echoAt, doneAt, frameAt, paintedAt, sent, doneBy };
      });
      await settle(`key ${i}: the list settled on "${step.text}"`, filters, step.text);
      if (i === 0 && filters) await checkRowsShown(page, '#display [data-testid="transactions_search_list"]');
      if (i >= warmUp) {
        const f = figures[step.name];
        f.echo.push(w.echoAt - w.start);
        f.times.push(w.doneAt - w.start);
        f.painted.push(w.paintedAt - w.start);
        // None when the frame had begun before the message was applied.
        f.frameWait.push(Math.max(0, w.frameAt - w.doneAt));
        f.bytes.push(w.sent);
        f.by[w.doneBy] = (f.by[w.doneBy] ?? 0) + 1;
      }
    }
  }
  return figures;
}

/** A keystroke's wait for the display's next frame after its patch was applied, and its painted
 * figure less that wait, summed up: a patch applied just after a frame began waits most of an
 * interval for the frame that draws it, which no work of the page or the app shortens. `pause`:
 * the typing pause, taken off the rest as well. */
export function frameWait(f, pause = 0) {
  const rest = f.painted.map((t, i) => t - f.frameWait[i] - pause);
  return `the wait for the frame after the patch: median ${median(f.frameWait).toFixed(2)} ms; less that wait: median ${median(rest).toFixed(2)} ms`;
}

/** The pause in the typing that a search waits for before it starts. */
export const TYPING_PAUSE_MS = 300;

/** The gallery's "Change one row" (a new amount for one transaction, which the list loads again),
 * each timed from the click until one row of the list shows something new. */
export async function changeRows(page, count, warmUp, rows) {
  const times = [];
  const painted = [];
  const bytes = [];
  for (let i = 0; i < count + warmUp; i++) {
    await page.evaluate(() => {
      const bench = window.__bench;
      const list = '#display [data-testid="transactions_list"]';
      const shown = bench.rows(list);
      const before = new Map(shown.map((row) => [row, row.textContent]));
      const links = () => document.querySelectorAll(`${list} .navigation-link`).length;
      const linksBefore = links();
      // Only the rows the patches touched are read again: reading every shown row of a long list
      // after each message held the next frame back (14 ms at 5,000 rows).
      const observed = document.querySelector(list);
      // Records are handed to the callback at the end of the page's own handler, before the test.
      const records = [];
      const observer = new MutationObserver((delivered) => records.push(...delivered));
      observer.observe(observed, { subtree: true, childList: true, characterData: true, attributes: true });
      const touched = new Set();
      // The texts of the shown rows the patches took out, which rows made anew may show again.
      const replaced = new Set();
      const linksIn = (node) =>
        node.nodeType !== Node.ELEMENT_NODE
          ? []
          : [...(node.matches(".navigation-link") ? [node] : []), ...node.querySelectorAll(".navigation-link")];
      const watch = bench.arm(() => {
        records.push(...observer.takeRecords());
        for (const record of records.splice(0)) {
          const node = record.target.nodeType === Node.ELEMENT_NODE ? record.target : record.target.parentElement;
          const row = node?.closest(".navigation-link");
          if (row) touched.add(row);
          if (record.type !== "childList") continue;
          for (const removed of record.removedNodes)
            for (const link of linksIn(removed))
              if (before.has(link)) replaced.add(before.get(link));
          for (const added of record.addedNodes) for (const link of linksIn(added)) touched.add(link);
        }
        if (document.querySelector(list) !== observed) {
          // The list made anew: every shown row told by its place.
          const now = bench.rows(list);
          const texts = [...before.values()];
          return now !== null && now.length === texts.length && now.some((row, j) => row.textContent !== texts[j]);
        }
        if (links() !== linksBefore) return false;
        return [...touched].some((row) => {
          if (!row.isConnected) return false;
          if (before.has(row)) return row.textContent !== before.get(row);
          // A row made anew in place of shown ones: new when it shows none of their texts.
          return replaced.size > 0 && !replaced.has(row.textContent);
        });
      });
      watch.observer = observer;
      watch.start = performance.now();
      document.querySelector('#display [data-testid="bench_change_row"]').click();
    });
    await waitFor(page, `change ${i}: a row with something new`, () => window.__bench.watch.paintedAt !== null);
    await page.evaluate(() => window.__bench.watch.observer.disconnect());
    const { time, paintedTime, sent } = await page.evaluate(() => ({
      time: window.__bench.watch.doneAt - window.__bench.watch.start,
      paintedTime: window.__bench.watch.paintedAt - window.__bench.watch.start,
      sent: window.__bench.watch.sent,
    }));
    await waitFor(page, `change ${i}: the list settled`, (count) => window.__bench.showsAll(count) && !window.__bench.loading(), rows);
    if (i >= warmUp) {
      times.push(time);
      painted.push(paintedTime);
      bytes.push(sent);
    }
  }
  return { times, painted, bytes };
}

/** The display's frame interval in this page: requestAnimationFrame deltas while nothing happens. */
export function frameIntervals(page, count) {
  return page.evaluate(async (count) => {
    const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
    const deltas = [];
    let last = await frame();
    for (let i = 0; i < count; i++) {
      const now = await frame();
      deltas.push(now - last);
      last = now;
    }
    return deltas;
  }, count);
}

/** Scrolls the list by a screen at a time, down and back up: each scroll is made at the start of a
 * frame, and timed until the next frame starts (the frame that drew it, with every handler the
 * scroll ran). */
export function scrollList(page, count, warmUp) {
  return page.evaluate(
    async ([list, count, warmUp]) => {
      const el = document.querySelector(list);
      const scroller = [el, ...el.querySelectorAll("*")].find(
        (n) => n.scrollHeight > n.clientHeight + 100 && getComputedStyle(n).overflowY !== "visible",
      );
      if (!scroller) return null;
      const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
      const times = [];
      const step = scroller.clientHeight;
      for (let i = 0; i < count + warmUp; i++) {
        const down = Math.floor(i / 10) % 2 === 0;
        const start = await frame();
        scroller.scrollTop += down ? step : -step;
        const end = await frame();
        if (i >= warmUp) times.push(end - start);
      }
      return { times };
    },
    [LIST, count, warmUp],
  );
}

/** Sums up a figure: "median M ms, p95 P ms[, B bytes to the page] (n runs)". */
export function summary(times, bytes) {
  if (!times.length) throw new Error("no runs to sum up");
  const b = bytes ? `, ${median(bytes)} bytes to the page` : "";
  return `median ${median(times).toFixed(2)} ms, p95 ${percentile(times, 95).toFixed(2)} ms${b} (${times.length} runs)`;
}
