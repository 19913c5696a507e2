// The tap round trip: from a click on the demo counter button in Chromium to the morphed DOM
// showing the new count and to the next painted frame, against a bare WebSocket echo through the
// same server in the same browser that moves what a tap moves: the page's own `tap` message as it
// went out, answered with as many bytes as the tap brought back. Then batches of taps one after
// the other, each until the counter shows it, against batches of the same echo: the time a tap
// takes, read to the microsecond (the page's clock alone is coarser). Each tap starts just after
// a painted frame, so its next painted frame is the first that could hold it: a figure above a
// frame's interval is a frame the page's work missed.
//   HVK_BIN=... ECHO_BIN=... WEB_ROOT=... node bench/tap_roundtrip.mjs [taps] [batch]
import { readFileSync } from "node:fs";
import { launchChromium, startHvk, GALLERY, hvkBinary } from "../lib/hvk.mjs";
import { echoTimes, installChangeProbe, installPaintProbe, median, percentile, startEcho, tableRow } from "./echo.mjs";

const TAPS = Number(process.argv[2] ?? 200);
const BATCH = Number(process.argv[3] ?? 500);
const BATCHES = 5;
const WARM_UP = 20;

/** The CPU time process `pid` has used, in milliseconds (user and system), from /proc. */
function cpuMs(pid) {
  const fields = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
  return ((Number(fields[11]) + Number(fields[12])) * 1000) / 100;
}

const hvk = await startHvk(hvkBinary(), GALLERY);
const echo = await startEcho();
const chromium = await launchChromium();
try {
  const app = await chromium.browser.newPage();
  // Notes when each message reaches the page, before the page's own handler runs, and the bytes
  // that go each way.
  await app.addInitScript(installPaintProbe);
  await app.addInitScript(installChangeProbe);
  await app.addInitScript(() => {
    const Native = window.WebSocket;
    const bytes = (data) => (typeof data === "string" ? new TextEncoder().encode(data).length : 0);
    window.__hvkBytes = { sent: 0, received: 0, largestSent: 0, largestReceived: 0, messages: [] };
    window.WebSocket = class extends Native {
      constructor(...args) {
        super(...args);
        this.addEventListener("message", (ev) => {
          window.__hvkLastMessageAt = performance.now();
          const n = bytes(ev.data);
          window.__hvkBytes.received += n;
          window.__hvkBytes.largestReceived = Math.max(window.__hvkBytes.largestReceived, n);
        });
      }
      send(data) {
        const n = bytes(data);
        window.__hvkBytes.sent += n;
        window.__hvkBytes.largestSent = Math.max(window.__hvkBytes.largestSent, n);
        window.__hvkBytes.messages.push(data);
        super.send(data);
      }
    };
  });
  await app.goto(hvk.url);
  await app.click('[data-testid="open_counter"]');
  await app.waitForSelector('[data-testid="counter_button"]');

  // Clicks in the page itself, so that no automation round trip is in the figure.
  const tapResult = await app.evaluate(
    async ([taps, warmUp]) => {
      const display = document.getElementById("display");
      const value = () => display.querySelector('[data-testid="counter_value"]')?.textContent;
      const times = [];
      const painted = [];
      const arrivals = [];
      const moved = { sent: [], received: [], largestSent: 0, largestReceived: 0, messages: [] };
      for (let i = 0; i < taps + warmUp; i++) {
        const counts = window.__hvkBytes;
        const sentBefore = counts.sent;
        const receivedBefore = counts.received;
        counts.largestSent = 0;
        counts.largestReceived = 0;
        counts.messages = [];
        const changed = window.__nextChange(value);
        const start = performance.now();
        display.querySelector('[data-testid="counter_button"]').click();
        await changed;
        const end = performance.now();
        const paintedAt = await window.__nextPaint();
        if (i >= warmUp) {
          times.push(end - start);
          painted.push(paintedAt - start);
          arrivals.push(window.__hvkLastMessageAt - start);
          moved.sent.push(counts.sent - sentBefore);
          moved.received.push(counts.received - receivedBefore);
          moved.largestSent = Math.max(moved.largestSent, counts.largestSent);
          moved.largestReceived = Math.max(moved.largestReceived, counts.largestReceived);
          moved.messages.push(counts.messages);
        }
      }
      return { times, painted, arrivals, moved };
    },
    [TAPS, WARM_UP],
  );
  const { times: tapTimes, painted: paintedTimes, arrivals, moved } = tapResult;
  const finalCount = await app.textContent('[data-testid="counter_value"]');

  // The echo carries what a tap sends: the page's tap message itself, as the last tap sent it
  // (every tap sends the same one).
  const tapMessages = moved.messages.map((sent) => sent.filter((m) => typeof m === "string" && m.startsWith('{"t":"tap"')));
  if (tapMessages.some((sent) => sent.length !== 1)) throw new Error("a tap sent no tap message, or more than one");
  const tapMessage = tapMessages.at(-1)[0];
  const sentBytes = median(moved.sent);
  const receivedBytes = median(moved.received);
  const bareTimes = await echoTimes(chromium.browser, echo.url, TAPS, WARM_UP, tapMessage, receivedBytes);

  // Batches: taps one after the other, each until the counter shows it; the echo likewise.
  const cpuBefore = cpuMs(hvk.pid);
  const batch = await app.evaluate(
    async ([batches, size]) => {
      const display = document.getElementById("display");
      const value = () => display.querySelector('[data-testid="counter_value"]')?.textContent;
      const times = [];
      // Until the patch reached the page, summed over the batches (each reading is coarse, their
      // sum is not).
      let arriving = 0;
      for (let b = 0; b < batches + 1; b++) {
        const start = performance.now();
        for (let i = 0; i < size; i++) {
          const clicked = performance.now();
          const changed = window.__nextChange(value);
          display.querySelector('[data-testid="counter_button"]').click();
          await changed;
          if (b > 0) arriving += window.__hvkLastMessageAt - clicked;
        }
        if (b > 0) times.push(((performance.now() - start) * 1000) / size);
      }
      return { times, arriving: (arriving * 1000) / (batches * size) };
    },
    [BATCHES, BATCH],
  );
  const batchTimes = batch.times;
  const cpuPerTap = ((cpuMs(hvk.pid) - cpuBefore) * 1000) / ((BATCHES + 1) * BATCH);
  const echoBatchTimes = [];
  for (let b = 0; b < BATCHES; b++) {
    const times = await echoTimes(chromium.browser, echo.url, BATCH, b === 0 ? WARM_UP : 0, tapMessage, receivedBytes);
    echoBatchTimes.push((times.reduce((x, y) => x + y, 0) * 1000) / times.length);
  }

  const tap = median(tapTimes);
  const tapPainted = median(paintedTimes);
  const bareEcho = median(bareTimes);
  const batchTap = median(batchTimes);
  const batchEcho = median(echoBatchTimes);
  console.log(`taps: ${TAPS} (after ${WARM_UP} to warm up); the counter shows "${finalCount}"`);
  console.log(`tap -> updated DOM: median ${tap.toFixed(2)} ms, p90 ${percentile(tapTimes, 90).toFixed(2)} ms, max ${Math.max(...tapTimes).toFixed(2)} ms`);
  console.log(`  of which until the render message reached the page: median ${median(arrivals).toFixed(2)} ms; morph and the rest: ${(tap - median(arrivals)).toFixed(2)} ms`);
  console.log(`tap -> next painted frame: median ${tapPainted.toFixed(2)} ms, p90 ${percentile(paintedTimes, 90).toFixed(2)} ms`);
  console.log(`bytes per tap: ${sentBytes} sent (largest message ${moved.largestSent}), ${receivedBytes} received (largest message ${moved.largestReceived})`);
  console.log(`bare WebSocket echo of the tap message ${tapMessage}, ${new TextEncoder().encode(tapMessage).length} bytes out and ${receivedBytes} back: median ${bareEcho.toFixed(2)} ms, p90 ${percentile(bareTimes, 90).toFixed(2)} ms`);
  console.log(`ratio tap (DOM) / echo: ${(tap / bareEcho).toFixed(2)}`);
  console.log(`batches of ${BATCH} taps one after the other, each until the counter shows it: median ${batchTap.toFixed(0)} µs a tap (${BATCHES} batches)`);
  console.log(`  of which until the patch reached the page: ${batch.arriving.toFixed(0)} µs on average, the page's own work on it ${(median(batchTimes) - batch.arriving).toFixed(0)} µs; hvk's CPU (user and system): ${cpuPerTap.toFixed(0)} µs a tap`);
  console.log(`  batches of ${BATCH} echoes of the same bytes: median ${batchEcho.toFixed(0)} µs a message; ratio ${(batchTap / batchEcho).toFixed(2)}`);
  console.log(`targets: median under 16 ms: ${tap < 16 ? "met" : "NOT met"}; under 1.2x the echo: ${tap < 1.2 * bareEcho ? "met" : "NOT met"}; batched tap at most 1.5x the echo: ${batchTap <= 1.5 * batchEcho ? "met" : "NOT met"}`);
  tableRow("tap_roundtrip", "counter tap", { dom: tap, painted: tapPainted, bytes: `${sentBytes} / ${receivedBytes}` });
  tableRow("tap_roundtrip", "bare echo, a tap's bytes both ways", { dom: bareEcho, bytes: `${sentBytes} / ${receivedBytes}` });
  tableRow("tap_roundtrip", `counter taps, batches of ${BATCH} in a row`, { note: `${batchTap.toFixed(0)} µs a tap (${batch.arriving.toFixed(0)} µs to the page; hvk CPU ${cpuPerTap.toFixed(0)} µs), echo ${batchEcho.toFixed(0)} µs, ratio ${(batchTap / batchEcho).toFixed(2)}` });
} finally {
  await chromium.close();
  echo.stop();
  await hvk.stop();
}
