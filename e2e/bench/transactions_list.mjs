// The transactions list with 1,000 rows loaded: a tap on a row (until its details screen is in the
// DOM), a scroll of the list (until the browser has drawn the next frame) and a keystroke in the
// search field (until the device's answer to it is in the DOM). Each is timed in the page itself,
// with the bytes the device sent for it; the figures are the median and the 95th percentile.
//   HVK_BIN=... node bench/transactions_list.mjs [count]
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { median, percentile } from "./echo.mjs";

const COUNT = Number(process.argv[2] ?? 40);
const WARM_UP = 5;
const ROWS = 1000;
const LIST = '#display [data-testid="transactions_list"]';
const TARGET_MS = 16;

// Counts what reaches the page and notes when the page's own handler has applied each message.
function watchMessages() {
  const Native = window.WebSocket;
  window.__hvkBytes = 0;
  window.__hvkApplied = 0; // messages applied so far
  window.__hvkAppliedAt = 0;
  window.WebSocket = class extends Native {
    constructor(...args) {
      super(...args);
      this.addEventListener("message", (ev) => {
        window.__hvkBytes += typeof ev.data === "string" ? new TextEncoder().encode(ev.data).length : 0;
        // The page's handler runs after this one, in the same task: the next task sees its DOM.
        setTimeout(() => {
          window.__hvkApplied += 1;
          window.__hvkAppliedAt = performance.now();
        }, 0);
      });
    }
  };
}

const rowCount = (page) =>
  page.evaluate((list) => document.querySelectorAll(`${list} .list-row, ${list} [data-row]`).length, LIST);

async function openList(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await page.addInitScript(watchMessages);
  await page.goto(url);
  await page.click('[data-testid="open_bench_transactions"]');
  await page.waitForSelector(LIST, { timeout: 60000 });
  await page.waitForFunction(
    ([list, rows]) => document.querySelectorAll(`${list} .navigation-link`).length >= rows,
    [LIST, ROWS],
    { timeout: 60000 },
  );
  return page;
}

// Taps rows in the page itself (no automation round trip in the figure); each opens the details
// screen, which is then closed again outside the measurement.
async function tapRows(page, count) {
  const times = [];
  const bytes = [];
  for (let i = 0; i < count + WARM_UP; i++) {
    const tapped = await page.evaluate(
      async ([list, index]) => {
        const display = document.getElementById("display");
        // The filter entry is a navigation link too; only transaction rows are tapped.
        const rows = [...display.querySelectorAll(`${list} .navigation-link`)].filter((link) => !link.closest('[data-testid="transactions_filter_entry"]') && !link.querySelector('[data-testid="transactions_filter_entry"]'));
        const row = rows[index % rows.length];
        row.scrollIntoView({ block: "center" });
        const shown = () => display.querySelector('[data-testid="transaction_details_list"]');
        const opened = new Promise((resolve) => {
          const observer = new MutationObserver(() => {
            if (shown()) {
              observer.disconnect();
              resolve();
            }
          });
          observer.observe(display, { subtree: true, childList: true, attributes: true });
        });
        const bytesBefore = window.__hvkBytes;
        const start = performance.now();
        row.click();
        const shownInTime = await Promise.race([opened.then(() => true), new Promise((r) => setTimeout(() => r(false), 30000))]);
        return shownInTime ? { time: performance.now() - start, sent: window.__hvkBytes - bytesBefore } : null;
      },
      [LIST, (i * 37) % ROWS],
    );
    if (!tapped) {
      console.log(`  tap ${i}: no details screen within 30 s`);
      break;
    }
    const { time, sent } = tapped;
    if (i >= WARM_UP) {
      times.push(time);
      bytes.push(sent);
    }
    await page.evaluate(() => [...document.querySelectorAll("#display .navigation-back")].pop().click());
    await page.waitForFunction(
      (list) => !document.querySelector('[data-testid="transaction_details_list"]') && document.querySelector(list),
      LIST,
      { timeout: 60000 },
    );
  }
  return { times, bytes };
}

// Scrolls the list by a screen at a time, down and back up: each scroll is made at the start of a
// frame, and timed until the next frame starts (the frame that drew it, with every handler the
// scroll ran). Idle frames, timed the same way without a scroll, are the floor (the display's rate).
function scrollList(page, count) {
  return page.evaluate(
    async ([list, count, warmUp]) => {
      const el = document.querySelector(`${list}`);
      const scroller = [el, ...el.querySelectorAll("*")].find((n) => n.scrollHeight > n.clientHeight + 100 &&
        getComputedStyle(n).overflowY !== "visible");
      const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
      const idle = [];
      let last = await frame();
      for (let i = 0; i < count; i++) {
        const now = await frame();
        idle.push(now - last);
        last = now;
      }
      const times = [];
      const step = scroller.clientHeight;
      for (let i = 0; i < count + warmUp; i++) {
        const down = Math.floor(i / 10) % 2 === 0;
        const start = await frame();
        scroller.scrollTop += down ? step : -step;
        const end = await frame();
        if (i >= warmUp) times.push(end - start);
      }
      return { times, idle };
    },
    [LIST, count, WARM_UP],
  );
}

// Real key presses in the search field; each is timed from its keydown to the first answer of the
// device applied to the page. "a", " ", "b" and three backspaces: the text never has three
// letters, so the list stays the grouped one with its 1,000 rows.
async function typeKeys(page, count) {
  const field = page.locator('#display [data-testid="transactions_search_bar"] input, #display input[type="search"], #display input').first();
  await field.click();
  const keys = ["a", "Space", "b", "Backspace", "Backspace", "Backspace"];
  const times = [];
  const bytes = [];
  let missed = 0;
  for (let i = 0; i < count + WARM_UP; i++) {
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50))); // earlier answers settle
    await page.evaluate(() => {
      window.__keyStart = null;
      window.__keyApplied = window.__hvkApplied;
      window.__keyBytes = window.__hvkBytes;
      document.addEventListener("keydown", (ev) => (window.__keyStart = ev.timeStamp), { capture: true, once: true });
    });
    await page.keyboard.press(keys[i % keys.length]);
    const result = await page
      .waitForFunction(() => window.__hvkApplied > window.__keyApplied && window.__keyStart !== null, null, { timeout: 2000 })
      .then(() =>
        page.evaluate(() => ({ time: window.__hvkAppliedAt - window.__keyStart, sent: window.__hvkBytes - window.__keyBytes })),
      )
      .catch(() => null);
    if (!result) {
      missed += 1;
      continue;
    }
    if (i >= WARM_UP) {
      times.push(result.time);
      bytes.push(result.sent);
    }
  }
  return { times, bytes, missed };
}

function report(name, { times, bytes }) {
  if (!times.length) {
    console.log(`${name}: no runs`);
    return;
  }
  const m = median(times);
  const p95 = percentile(times, 95);
  const b = bytes ? `, ${median(bytes)} bytes to the page` : "";
  console.log(`${name}: median ${m.toFixed(2)} ms, p95 ${p95.toFixed(2)} ms${b} (${times.length} runs)`);
  console.log(`  target: median under ${TARGET_MS} ms: ${m < TARGET_MS ? "met" : "NOT met"}`);
}

const hvk = await startHvk(hvkBinary(), ["--open", "//gallery/transactions-bench"]);
const chromium = await launchChromium();
try {
  const page = await openList(chromium.browser, hvk.url);
  console.log(`transactions list with ${ROWS} rows loaded`);
  const hasSearch = (await page.locator('#display input').count()) > 0;
  if (hasSearch) {
    const keys = await typeKeys(page, COUNT);
    report(`keystroke in the search field above ${ROWS} rows -> device answer in the DOM`, keys);
    if (keys.missed) console.log(`  ${keys.missed} keystrokes got no answer from the device within 2 s`);
  } else {
    console.log("keystroke: the list screen has no search field");
  }
  const scrolls = await scrollList(page, COUNT);
  report(`scroll of the ${ROWS}-row list by a screen -> frame that drew it (the display draws every 16.7 ms)`, scrolls);
  console.log(`  idle frames: median ${median(scrolls.idle).toFixed(2)} ms, p95 ${percentile(scrolls.idle, 95).toFixed(2)} ms`);
  report(`tap on one of ${ROWS} rows -> its details screen in the DOM`, await tapRows(page, COUNT));
} finally {
  await chromium.close();
  await hvk.stop();
}
