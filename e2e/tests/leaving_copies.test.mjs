// A sheet that goes and comes back while its leaving copy still fades stays on the screen: the
// next screen's morph must not take the copy for the sheet, since the copy removes itself when its
// fade ends. The screens are handed to the page as if the device sent them.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { GALLERY, launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, keepSocket, settled } from "../lib/page.mjs";

let hvk, chromium, page;

before(async () => {
  hvk = await startHvk(hvkBinary(), GALLERY);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  await page.addInitScript(keepSocket);
  await page.goto(hvk.url);
  await page.locator("#display .list-row[data-k]").first().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
});
after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

const SHEET =
  '<div class="presentation vstack sheet" data-k="test-sheet" id="test-sheet" role="dialog" data-transition="opacity">' +
  '<div class="vstack" data-k="test-sheet-row" id="test-sheet-row" data-testid="test_sheet_row">Row</div></div>';

test("a sheet shown again during its exit stays once its leaving copy has gone", async () => {
  await page.evaluate(() => {
    const last = window.__received.filter((m) => m.t === "render").pop();
    let rev = Math.max(...window.__received.map((m) => (typeof m.rev === "number" ? m.rev : 0)));
    const screen = document.querySelector("#display").innerHTML;
    window.__show = (html) =>
      window.__socket.dispatchEvent(new MessageEvent("message", { data: JSON.stringify({ t: "render", rev: ++rev, styles: last.styles, html: screen + html }) }));
  });
  // Each screen in a frame of its own, as the device's come: the page sees the sheet stand, go
  // and come back.
  const show = (html) => page.evaluate((h) => new Promise((done) => {
    window.__show(h);
    requestAnimationFrame(() => requestAnimationFrame(done));
  }), html);
  await show(SHEET);
  await show("");
  assert.equal(await page.locator("#display .hvk-leaving").count(), 1, "the sheet that went left a fading copy");
  await show(SHEET);
  await page.waitForSelector("#display .hvk-leaving", { state: "detached" });
  assert.equal(await page.locator('#display [data-testid="test_sheet_row"]').count(), 1, "the sheet is still shown");
  assert.equal(await page.locator("#display #test-sheet").count(), 1, "one element bears the sheet's id");
});
