// SIGTERM while the app starts up: its first screen shown and its first calls to the demo back-end
// on their way (a TLS handshake on the network thread among them), or a random moment later. Each
// end is exit 0 with no signal and no sanitizer report.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk } from "../lib/hvk.mjs";

const RUNS = Number(process.env.HVK_SHUTDOWN_RUNS ?? 24);
let chromium;

before(async () => {
  chromium = await launchChromium();
});

after(async () => {
  await chromium?.close();
});

test("SIGTERM during the start-up calls ends hvk cleanly every time", async () => {
  const ends = [];
  for (let run = 0; run < RUNS; run++) {
    const context = await chromium.browser.newContext();
    try {
      const page = await context.newPage();
      const hvk = await startHvk();
      await page.goto(hvk.url, { waitUntil: "commit" });
      await page.waitForFunction(() => document.getElementById("display")?.childElementCount > 0, null, { polling: "raf" });
      // Half the runs end at the first frame, the rest a few frames later (still the start-up's calls).
      const frames = run % 2 ? run % 7 : 0;
      for (let i = 0; i < frames; i++) await page.evaluate(() => new Promise(requestAnimationFrame));
      const ended = await hvk.stop();
      ends.push(JSON.stringify(ended));
      assert.deepEqual(ended, { code: 0, signal: null }, `run ${run + 1}: ${hvk.stderr().slice(-2000)}`);
      assert.doesNotMatch(hvk.stderr(), /Sanitizer|runtime error:/, `run ${run + 1}`);
    } finally {
      await context.close();
    }
  }
  assert.equal(ends.length, RUNS);
});
