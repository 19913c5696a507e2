// Gestures and geometry in Chromium: a slider thumb dragged along a measured bar, a button that
// looks pressed while held, a long-pressed row, a reader that shows its size, a jump to a far row.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, GALLERY, hvkBinary } from "../lib/hvk.mjs";
import { eventually, settled, shootDevice } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];
const sent = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const text = (id) => page.locator(byTestId(id)).first().textContent();

async function shot(name) {
  await settled(page);
  await shootDevice(page, name);
}

before(async () => {
  hvk = await startHvk(hvkBinary(), GALLERY);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 900 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  // What the page sends, to count drag reports per frame.
  page.on("websocket", (ws) => ws.on("framesent", (frame) => sent.push(String(frame.payload))));
  await page.goto(hvk.url);
  await page.click(byTestId("open_gestures"));
  await page.waitForSelector(byTestId("slider_thumb"));
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
  assert.deepEqual(pageErrors, []);
});

test("a geometry reader shows the size the page measured", async () => {
  const box = await page.locator(byTestId("measured")).evaluate((el) => {
    const r = el.closest("[data-hvk-geometry]").getBoundingClientRect();
    return { width: Math.round(r.width), height: Math.round(r.height) };
  });
  assert.ok(box.width > 200, `the reader fills the row: ${box.width}`);
  await eventually(() => text("measured"), (t) => t === `Measured ${box.width} × 64`, "measured size");
});

test("the chevron over the thumb stands in the thumb's middle, where its overlay puts it", async () => {
  const { thumb, chevron } = await page.locator(byTestId("slider_thumb")).evaluate((el) => {
    const centre = (r) => ({ x: r.x + r.width / 2, y: r.y + r.height / 2 });
    return {
      thumb: centre(el.getBoundingClientRect()),
      chevron: centre(el.querySelector(".decoration.overlay .symbol").getBoundingClientRect()),
    };
  });
  assert.ok(Math.abs(chevron.x - thumb.x) < 1 && Math.abs(chevron.y - thumb.y) < 1,
    `chevron centre ${JSON.stringify(chevron)}, thumb centre ${JSON.stringify(thumb)}`);
});

test("a badge stands at the top trailing corner of the box it lies over", async () => {
  const { box, badge } = await page.locator(byTestId("badged_box")).evaluate((el) => {
    const r = el.getBoundingClientRect();
    const b = el.querySelector(".decoration.overlay .shape").getBoundingClientRect();
    return { box: { top: r.top, right: r.right }, badge: { top: b.top, right: b.right, width: b.width } };
  });
  assert.equal(badge.width, 10);
  assert.ok(Math.abs(badge.top - box.top) < 1 && Math.abs(badge.right - box.right) < 1,
    `badge ${JSON.stringify(badge)}, box ${JSON.stringify(box)}`);
});

test("in a row too narrow for both texts the one of higher priority stays whole", async () => {
  const cut = (id) => page.locator(byTestId(id)).evaluate((el) => ({
    cut: el.scrollWidth > el.clientWidth || el.scrollHeight > el.clientHeight,
    right: el.getBoundingClientRect().right,
  }));
  const row = await page.locator(byTestId("priority_row")).evaluate((el) => el.getBoundingClientRect().right);
  const amount = await cut("priority_amount");
  const name = await cut("priority_name");
  assert.equal(amount.cut, false, "the amount is cut");
  assert.equal(name.cut, true, "the name gives up its width");
  assert.ok(name.right <= row + 0.5, `the name ends at ${name.right}, past the row's end ${row}`);
});

test("dragging the thumb moves it to the end of the bar, one report per frame at most", async () => {
  const thumb = page.locator(byTestId("slider_thumb"));
  const bar = await thumb.evaluate((el) => el.closest("[data-hvk-geometry]").getBoundingClientRect().width);
  const start = await thumb.boundingBox();
  const travel = Math.round(bar - 44 - 8);
  const before = sent.length;
  await page.mouse.move(start.x + 22, start.y + 22);
  await page.mouse.down();
  for (let i = 1; i <= 40; i++) await page.mouse.move(start.x + 22 + i * 4, start.y + 22 + (i % 3));
  await eventually(() => text("slider_log"), (t) => t === "Thumb at 160 px", "thumb while dragging");
  await page.mouse.move(start.x + 22 + bar, start.y + 30, { steps: 5 });
  await page.mouse.up();
  await eventually(() => text("slider_log"), (t) => t === `Thumb at ${travel} px`, "thumb at the end");
  const moved = await thumb.boundingBox();
  assert.ok(Math.abs(moved.x - start.x - travel) <= 1, `the thumb moved by ${moved.x - start.x}, not ${travel}`);
  const drags = sent.slice(before).filter((m) => m.includes('"t":"drag"'));
  assert.ok(drags.length > 2 && drags.length <= 47, `${drags.length} drag reports for 46 moves`);
  assert.ok(drags.at(-1).includes('"phase":"ended"'));
  await shot("gestures-slider-light");

  // Released short of the end, the thumb goes back.
  const now = await thumb.boundingBox();
  await page.mouse.move(now.x + 22, now.y + 22);
  await page.mouse.down();
  await page.mouse.move(now.x - 60, now.y + 22, { steps: 4 });
  await page.mouse.up();
  await eventually(() => text("slider_log"), (t) => t === "Thumb at 0 px", "thumb back at rest");
});

test("a styled button looks pressed while the pointer is down", async () => {
  const button = page.locator(byTestId("press_button"));
  const box = await button.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await eventually(() => button.textContent(), (t) => t === "Pressed", "pressed look");
  await shot("gestures-pressed-light");
  await page.mouse.up();
  await eventually(() => button.textContent(), (t) => t === "Press and hold", "released look");
});

test("a long press on a row reports that row, a short click does not", async () => {
  const row = page.locator(byTestId("row_3"));
  const ms = Number(await row.evaluate((el) => el.closest("[data-hvk-long-press]").dataset.hvkLongPress));
  // No later event can show that the click set off no long press (the next press cancels a pending
  // one): the page's clock stands still over the click and is then run on by the row's own
  // long-press time, which fires whatever the press left pending, however long the click took.
  await page.clock.install();
  await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 50);
  const mark = sent.length;
  try {
    await row.click();
    await page.clock.runFor(ms);
    // A round trip to the page: what it sent before has been reported.
    await page.evaluate(() => 0);
  } finally {
    await page.clock.resume();
  }
  assert.deepEqual(sent.slice(mark).filter((m) => m.includes('"t":"long-press"')), [], "a short click sends no long press");
  assert.equal(await text("long_press_log"), "No row long-pressed");
  const box = await row.boundingBox();
  await page.mouse.move(box.x + 40, box.y + box.height / 2);
  await page.mouse.down();
  try {
    // Held until the app reports the long press, however long the page and the app take for it.
    await eventually(() => text("long_press_log"), (t) => t === "Long-pressed row 3", "long press");
  } finally {
    await page.mouse.up();
  }
  await eventually(() => row.textContent(), (t) => t.includes("held"), "row marks itself");
});

test("a button scrolls the list to its last row", async () => {
  const last = page.locator(byTestId("row_60"));
  const inView = () =>
    last.evaluate((el) => {
      const box = (el.classList.contains("contents") ? el.firstElementChild : el).getBoundingClientRect();
      const scroller = el.closest(".scroll").getBoundingClientRect();
      return box.top >= scroller.top - 1 && box.bottom <= scroller.bottom + 1;
    });
  assert.equal(await inView(), false, "the last row starts out of sight");
  await page.click(byTestId("jump_button"));
  await eventually(inView, (v) => v === true, "last row in sight");
  await shot("gestures-scrolled-light");
});

test("dark appearance", async () => {
  await page.click('input[name="appearance"][value="dark"]');
  await page.waitForFunction(() => document.querySelector("#device")?.dataset.appearance === "dark");
  await page.locator(byTestId("row_60")).evaluate((el) => el.closest(".scroll").scrollTo(0, 0));
  await eventually(() => page.locator(byTestId("row_60")).evaluate((el) => el.closest(".scroll").scrollTop), 0, "the list at its top");
  await shot("gestures-dark");
});
