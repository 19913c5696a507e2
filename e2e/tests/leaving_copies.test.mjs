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
  '<div class="presentation vstack sheet" data-k="test-sheet" id="test-sheet" role="dialog" aria-label="Test sheet" data-transition="opacity">' +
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
  // and come back. The fading copies are counted in the page at the first frame after the screen,
  // while the fade still runs: a later question from the test may come after it has ended.
  const show = (html) => page.evaluate((h) => new Promise((done) => {
    window.__show(h);
    requestAnimationFrame(() => {
      const leaving = document.querySelectorAll("#display .hvk-leaving").length;
      requestAnimationFrame(() => done(leaving));
    });
  }), html);
  await show(SHEET);
  assert.equal(await show(""), 1, "the sheet that went left a fading copy");
  await show(SHEET);
  await page.waitForSelector("#display .hvk-leaving", { state: "detached" });
  assert.equal(await page.locator('#display [data-testid="test_sheet_row"]').count(), 1, "the sheet is still shown");
  assert.equal(await page.locator("#display #test-sheet").count(), 1, "one element bears the sheet's id");
});

// A sheet slides up from below however it comes: in a whole screen as well as inserted by a patch.
test("a sheet slides up from the bottom whether a whole screen or a patch brings it", async () => {
  await settled(page);
  // The list scrolled away from its top, as a customer leaves it: after a whole screen the display
  // looks whether it is shown to put its offset back, which takes the style of the new sheet too.
  const scrolled = await page.evaluate(() => new Promise((done) => {
    const list = [...document.querySelectorAll("#display .list[id], #display .scroll[id]")].find((el) => el.scrollHeight > el.clientHeight + 100);
    list.addEventListener("scroll", () => done(list.scrollTop), { once: true });
    list.scrollTop = 60;
  }));
  assert.ok(scrolled > 0, "the list is scrolled");
  await page.evaluate(() => {
    const last = window.__received.filter((m) => m.t === "render").pop();
    let rev = Math.max(...window.__received.map((m) => (typeof m.rev === "number" ? m.rev : 0)));
    const styles = { sheet: last.styles.sheet, from: last.styles.rules.length, rules: [] };
    const display = document.querySelector("#display");
    const screen = display.innerHTML;
    const windowKey = display.querySelector(":scope > .window").dataset.k;
    const send = (message) => window.__socket.dispatchEvent(new MessageEvent("message", { data: JSON.stringify(message) }));
    const whole = (sheet) => {
      const copy = display.cloneNode(true);
      if (sheet) copy.querySelector(":scope > .window").insertAdjacentHTML("beforeend", sheet);
      send({ t: "render", rev: ++rev, styles: last.styles, html: sheet ? copy.innerHTML : screen });
    };
    window.__arrive = {
      "a whole screen": (sheet) => whole(sheet),
      "an insert patch": (sheet) =>
        send({ t: "patch", rev: ++rev, base: rev - 1, styles, ops: [{ op: "insert", k: "arriving-sheet", in: windowKey, path: [], before: null, html: sheet }] }),
      away: () => whole(null),
    };
  });
  const sheet =
    '<div class="presentation vstack sheet" data-k="arriving-sheet" id="arriving-sheet" role="dialog">' +
    '<div class="vstack" data-k="arriving-sheet-row">Row</div></div>';
  for (const way of ["a whole screen", "an insert patch"]) {
    // The lowest the sheet stood, frame by frame, until it rests where it belongs.
    const lowest = await page.evaluate(({ way, sheet }) => new Promise((done) => {
      window.__arrive[way](sheet);
      const el = document.querySelector("#display #arriving-sheet");
      let lowest = 0;
      const look = () => {
        lowest = Math.max(lowest, new DOMMatrix(getComputedStyle(el).transform).m42);
        const moving = el.classList.contains("hvk-entering") || el.getAnimations().some((a) => a.playState === "running");
        if (moving) requestAnimationFrame(look);
        else done({ lowest, height: el.offsetHeight, connected: el.isConnected });
      };
      queueMicrotask(look); // after the page has seen the sheet come
    }), { way, sheet });
    assert.equal(lowest.connected, true, `${way}: the sheet is shown`);
    assert.ok(lowest.lowest > lowest.height / 2, `${way}: the sheet came from below (lowest ${lowest.lowest}px of ${lowest.height})`);
    await page.evaluate(() => window.__arrive.away());
    await page.waitForSelector("#display #arriving-sheet", { state: "detached" });
    await settled(page);
  }
});
