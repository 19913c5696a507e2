// The custody account's chart over five years of daily values (1,300 points) in the offline
// demo: how long the five-year chart takes to draw after its period is picked, and how closely
// the touched point follows a drag across it: for each move, from the move to the moved label in
// the DOM and to the next painted frame, and from the drag message leaving the page (the gestures
// send at most one per frame) to that label. Each move starts once the label has answered the
// move before it, so the label a move is timed to is its own. All timed in the page itself; the
// figures are the median and the 95th percentile.
//   HVK_BIN=... node bench/custody_chart.mjs [moves]
import { installPaintProbe, median, percentile, tableRow } from "./echo.mjs";
import { byTestId, eventually, visible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

const MOVES = Number(process.argv[2] ?? 120);
// The page dragged on: the five years (4) unless PAGE names another (0 to 3: YTD, 1M, 3M, 1Y).
const PAGE = Number(process.env.PAGE ?? 4);
const DRAWS = 8;
const FRAME_MS = 1000 / 60;
const BLOCK = "custody_account_chart";
const TIMEOUT_MS = 30000;
const MOVE_TIMEOUT_MS = Number(process.env.MOVE_TIMEOUT_MS ?? 2000);

const summary = (xs) => `median ${median(xs).toFixed(1)} ms, p95 ${percentile(xs, 95).toFixed(1)} ms (n=${xs.length})`;

const demo = await startLoggedInDemo();
const page = demo.page;
try {
  const el = (id) => visible(page, byTestId(id)).last();
  await eventually(() => el("home_greeting").textContent(), (t) => t.includes("Regula"), "the logged-in home", 20000);
  await el("account_slider_card_VST-0835-000100471001").waitFor({ timeout: 20000 });
  // A route opened while the home is still being built closes with it: its last tile first.
  await visible(page, "#display").getByText("payments to confirm").last().waitFor({ timeout: 20000 });
  await page.fill("#open-url", "//accounts/detail?accountId=VST-0835-000100471501");
  await page.click("#open-url-send");
  await el(`${BLOCK}_pages`).waitFor({ timeout: TIMEOUT_MS });
  await page.evaluate(installPaintProbe);

  // Picks a period in the page and waits until its page shows its chart (with `points` points
  // when given) and nothing loads; the time from the click.
  const pick = (label, index, points) =>
    page.evaluate(
      async ([block, label, index, points, timeout]) => {
        const root = [...document.querySelectorAll(`#display [data-testid="${block}"]`)].pop();
        const drawn = () => {
          if (root.querySelector(`[data-testid="${block}_loading"]`)) return false;
          const pages = root.querySelector(`[data-testid="${block}_pages"]`);
          if (!pages || Number(pages.dataset.pageIndex) !== index) return false;
          const line = pages.querySelectorAll(":scope > .page-track > .page")[index]?.querySelector("path.chart-line");
          const d = line?.getAttribute("d") ?? "";
          return d !== "" && (points === null || d.split(/[CL]/).length === points);
        };
        const segment = [...root.querySelectorAll(`[data-testid="${block}_period"] .segment`)].find((s) => s.textContent.trim() === label);
        const start = performance.now();
        segment.querySelector("input").click();
        const done = await new Promise((resolve) => {
          const observer = new MutationObserver(() => {
            if (drawn()) {
              observer.disconnect();
              resolve(performance.now());
            }
          });
          observer.observe(root, { subtree: true, childList: true, attributes: true });
          setTimeout(() => resolve(null), timeout);
        });
        return done === null ? null : done - start;
      },
      [BLOCK, label, index, points ?? null, TIMEOUT_MS],
    );

  const draws = [];
  for (let i = 0; i < DRAWS + 1; i++) {
    if ((await pick("1Y", 3)) === null) throw new Error("the 1Y chart was not drawn");
    const time = await pick("5Y", 4, 1300);
    if (time === null) throw new Error("the 5Y chart with 1,300 points was not drawn");
    if (i > 0) draws.push(time);
  }
  console.log(`5Y picked -> its chart of 1,300 points drawn (trend and performance loaded): ${summary(draws)}`);
  tableRow("custody_chart", "5Y picked -> chart of 1,300 points drawn", { dom: median(draws) });
  if (PAGE !== 4 && (await pick(["YTD", "1M", "3M", "1Y"][PAGE], PAGE)) === null) throw new Error("the page was not drawn");

  const result = await page.evaluate(
    async ([block, moves, timeout, pageIndex]) => {
      const root = [...document.querySelectorAll(`#display [data-testid="${block}"]`)].pop();
      if (!root?.querySelector(`[data-testid="${block}_pages"]`)) return { debug: "the chart's pages are not shown" };
      const onPage = root.querySelector(`[data-testid="${block}_pages"]`).querySelectorAll(":scope > .page-track > .page")[pageIndex];
      const touch = onPage.querySelector('[data-testid="asset_chart_touch"]');
      touch.scrollIntoView({ block: "center" });
      // A chart drawn anew is laid out at a first guess of its size until the page has measured
      // it (a frame later): the drag starts on the chart laid out at its measured size.
      const reader = onPage.querySelector(".geometry-reader");
      const measured = () => Math.abs(Number(onPage.querySelector("svg.chart-svg")?.getAttribute("width")) - reader.getBoundingClientRect().width) < 1;
      for (let waited = 0; !measured(); waited += 16) {
        if (waited > timeout) return { debug: "the chart was never laid out at its measured size" };
        await new Promise((resolve) => setTimeout(resolve, 16));
      }
      const plot = onPage.querySelector("svg.chart-svg .chart-axis-y text").getBBox().x - 6;
      const box = touch.getBoundingClientRect();
      const y = box.top + box.height / 2;
      const label = () => onPage.querySelector('[data-testid="asset_chart_selection"]')?.textContent ?? null;
      let sentAt = null;
      const send = WebSocket.prototype.send;
      WebSocket.prototype.send = function (data) {
        if (typeof data === "string" && data.startsWith('{"t":"drag"')) sentAt = performance.now();
        return send.call(this, data);
      };
      const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
      const pointer = (type, x) =>
        touch.dispatchEvent(new PointerEvent(type, { pointerId: 7, isPrimary: true, pointerType: "touch", bubbles: true,
          cancelable: true, clientX: x, clientY: y, button: 0, buttons: type === "pointerup" ? 0 : 1 }));
      const changed = (before) =>
        new Promise((resolve) => {
          const observer = new MutationObserver(() => {
            const now = label();
            if (now !== null && now !== before) {
              observer.disconnect();
              resolve(performance.now());
            }
          });
          observer.observe(onPage, { subtree: true, childList: true, characterData: true, attributes: true });
          setTimeout(() => {
            observer.disconnect();
            resolve(null);
          }, timeout);
        });
      const toLabel = [];
      const painted = [];
      const sentToLabel = [];
      const missed = [];
      // The press sends the drag's first place: its label is in before the first move.
      const first = changed(label());
      pointer("pointerdown", box.left + 1);
      if ((await first) === null) return { debug: "the press showed no touched point" };
      await frame();
      for (let i = 0; i < moves; i++) {
        // Every move lands on another point: 1,300 points over the plot's width.
        const x = box.left + 2 + ((i % 2 ? moves - i : i) / moves) * (plot - 4);
        const before = label();
        sentAt = null;
        const start = performance.now();
        const shown = changed(before);
        pointer("pointermove", x);
        const at = await shown;
        if (at === null) {
          missed.push(i);
          continue;
        }
        const paintedAt = await window.__nextPaint();
        toLabel.push(at - start);
        painted.push(paintedAt - start);
        if (sentAt === null) return { debug: `move ${i}: its label changed before its drag message went out` };
        sentToLabel.push(at - sentAt);
      }
      pointer("pointerup", box.left + plot / 2);
      WebSocket.prototype.send = send;
      return { toLabel, painted, sentToLabel, missed, last: label() };
    },
    [BLOCK, MOVES, MOVE_TIMEOUT_MS, PAGE],
  );
  if (result.debug) throw new Error(JSON.stringify(result.debug));
  console.log(`drag move -> the touched point's label moved in the DOM: ${summary(result.toLabel)}`);
  console.log(`  -> the next painted frame: ${summary(result.painted)}`);
  console.log(`drag message sent -> the label moved: ${summary(result.sentToLabel)}`);
  tableRow("custody_chart", "drag move -> touched point's label", { dom: median(result.toLabel), painted: median(result.painted), note: `from the drag message sent: ${median(result.sentToLabel).toFixed(1)} ms` });
  if (result.missed.length && PAGE === 4) throw new Error(`moves without a new label: ${result.missed.join(", ")} (label: ${result.last})`);
  const p95 = percentile(result.sentToLabel, 95);
  console.log(`  target: the label follows within one frame (${FRAME_MS.toFixed(1)} ms) of each move, p95: ${p95 < FRAME_MS ? "met" : "NOT met"}`);
} catch (error) {
  await page.screenshot({ path: "screenshots/bench-custody-chart-failure.png" });
  throw error;
} finally {
  await demo.end();
}
