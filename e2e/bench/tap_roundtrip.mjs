// The tap round trip: from a click on the demo counter button in Chromium to the morphed DOM
// showing the new count, against a bare WebSocket echo of the same size through the same
// server in the same browser.
//   HVK_BIN=... ECHO_BIN=... WEB_ROOT=... node bench/tap_roundtrip.mjs [taps]
import { launchChromium, startHvk, GALLERY, hvkBinary } from "../lib/hvk.mjs";
import { echoTimes, median, percentile, startEcho } from "./echo.mjs";

const TAPS = Number(process.argv[2] ?? 200);
const WARM_UP = 20;

const hvk = await startHvk(hvkBinary(), GALLERY);
const echo = await startEcho();
const chromium = await launchChromium();
try {
  const app = await chromium.browser.newPage();
  // Notes when each message reaches the page, before the page's own handler runs.
  await app.addInitScript(() => {
    const Native = window.WebSocket;
    window.WebSocket = class extends Native {
      constructor(...args) {
        super(...args);
        this.addEventListener("message", () => (window.__hvkLastMessageAt = performance.now()));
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
      const arrivals = [];
      for (let i = 0; i < taps + warmUp; i++) {
        const before = value();
        const changed = new Promise((resolve) => {
          const observer = new MutationObserver(() => {
            if (value() !== before) {
              observer.disconnect();
              resolve();
            }
          });
          observer.observe(display, { subtree: true, childList: true, characterData: true });
        });
        const start = performance.now();
        display.querySelector('[data-testid="counter_button"]').click();
        await changed;
        const end = performance.now();
        if (i >= warmUp) {
          times.push(end - start);
          arrivals.push(window.__hvkLastMessageAt - start);
        }
      }
      return { times, arrivals };
    },
    [TAPS, WARM_UP],
  );
  const { times: tapTimes, arrivals } = tapResult;
  // The size of one render message of this screen (the JSON the device sends).
  const renderBytes = await app.evaluate(
    () => new TextEncoder().encode(JSON.stringify({ t: "render", rev: 1000, html: document.getElementById("display").innerHTML })).length,
  );
  const finalCount = await app.textContent('[data-testid="counter_value"]');

  const bareTimes = await echoTimes(chromium.browser, echo.url, TAPS, WARM_UP, renderBytes);

  const tap = median(tapTimes);
  const bareEcho = median(bareTimes);
  console.log(`taps: ${TAPS} (after ${WARM_UP} to warm up); the counter shows "${finalCount}"`);
  console.log(`tap -> updated DOM: median ${tap.toFixed(2)} ms, p90 ${percentile(tapTimes, 90).toFixed(2)} ms, max ${Math.max(...tapTimes).toFixed(2)} ms`);
  console.log(`  of which until the render message reached the page: median ${median(arrivals).toFixed(2)} ms; morph and the rest: ${(tap - median(arrivals)).toFixed(2)} ms`);
  console.log(`bare WebSocket echo of ${renderBytes} bytes: median ${bareEcho.toFixed(2)} ms, p90 ${percentile(bareTimes, 90).toFixed(2)} ms`);
  console.log(`ratio tap / echo: ${(tap / bareEcho).toFixed(2)}`);
  console.log(`targets: median under 16 ms: ${tap < 16 ? "met" : "NOT met"}; within 2x the echo: ${tap <= 2 * bareEcho ? "met" : "NOT met"}`);
} finally {
  await chromium.close();
  echo.stop();
  await hvk.stop();
}
