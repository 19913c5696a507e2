// The card views in Chromium on the gallery page "//gallery/cards": the limit slider moved by the
// keyboard, by touch and by a mouse drag (whole steps, the value line and the spoken value follow,
// the fixed one does not move), the limit rows' taps, the card images' layers, icons and logos by
// state, and the action tiles hidden, disabled or usable by their modes, light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { byTestId, eventually, recordSent, scrolledIntoView, settled, shootLightAndDark, textSizeRoundTrip } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
let touch;
let sent;
let sentSince;
const pageErrors = [];

const sample = (id) => page.locator(byTestId(id)).first();
const nbsp = (text) => text.replace(/[\u00a0\u202f\u2019']/g, ",");
const slider = () => sample("limit_slider_view").locator("input.slider");
const chosen = async () => nbsp(await sample("limit_slider_value").textContent());
const valueLine = async () => nbsp((await sample("limit_slider_view").locator(".text").allTextContents()).join(" | "));
const STEP = 100;
const onStep = (v) => Number.isInteger((v - 100) / STEP) && v >= 100 && v <= 5000;

/** What the app shows as chosen, as a number ("Chosen: 1,300" is 1300). */
async function chosenNumber() {
  return Number((await chosen()).replace(/[^0-9]/g, ""));
}

/** The slider's own value as the page shows it once the app has answered. */
async function thumbValue() {
  return Number(await slider().inputValue());
}

/** A touch drag across the slider by CDP, a move a frame as a finger's come. */
async function touchDrag(fromFraction, toFraction, steps = 16) {
  const box = await slider().boundingBox();
  const y = box.y + box.height / 2;
  const at = (f) => box.x + 14 + (box.width - 28) * f; // the thumb's centre runs inside its radius
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: at(fromFraction), y }] });
  for (let i = 1; i <= steps; i++) {
    const f = fromFraction + ((toFraction - fromFraction) * i) / steps;
    await touch.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: at(f), y }] });
    await page.evaluate(() => new Promise(requestAnimationFrame));
  }
  await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/cards"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 }, hasTouch: true });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  ({ sent, since: sentSince } = recordSent(page));
  touch = await page.context().newCDPSession(page);
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("cards_gallery"));
  // Where the thumb was when it was let go: the value the app must end on, whatever answers to
  // earlier moves are still on their way then.
  await page.evaluate(() =>
    document.addEventListener("pointerup", () => {
      const el = document.querySelector('[data-testid="limit_slider_view"] input.slider');
      if (el) window.__hvkReleasedValue = Number(el.value);
    }, true),
  );
  await settled(page);
});

const releasedValue = () => page.evaluate(() => window.__hvkReleasedValue);

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("the limit slider shows a value between steps as it is, then the keys move it in whole steps", async () => {
  assert.match(await valueLine(), /^1,250 \| CHF \| Min\. CHF 100 \| Max\. CHF 5,000$/, "label values cut, not rounded");
  assert.match(await chosen(), /1,250$/);
  const input = slider();
  assert.equal(await input.getAttribute("min"), "100");
  assert.equal(await input.getAttribute("max"), "5000");
  assert.equal(await input.getAttribute("step"), "100");

  await input.focus();
  await page.keyboard.press("ArrowRight");
  await eventually(chosenNumber, (v) => v > 1250 && onStep(v), "an arrow key lands on a step above the value");
  const first = await chosenNumber();
  assert.equal(await thumbValue(), first, "the thumb shows what the app keeps");
  assert.match(await valueLine(), new RegExp(`^${first.toLocaleString("en-US")} \\| CHF`), "the value line follows");
  await page.keyboard.press("ArrowRight");
  await eventually(chosenNumber, first + STEP, "the next key one step further");
  await page.keyboard.press("ArrowLeft");
  await eventually(chosenNumber, first, "and back");

  await page.keyboard.press("End");
  await eventually(chosenNumber, 5000, "End goes to the upper bound");
  assert.equal(await input.getAttribute("aria-valuetext"), "100%", "what a reader says of it");
  await page.keyboard.press("Home");
  await eventually(chosenNumber, 100, "Home to the lower bound");
  assert.equal(await input.getAttribute("aria-valuetext"), "0%");
  assert.equal(await input.evaluate((el) => el.getAttribute("role") ?? el.type), "range", "a slider for readers");
});

test("a touch drag and a mouse drag move the thumb, and every value the app keeps is a whole step", async () => {
  await sample("limit_slider").scrollIntoViewIfNeeded();
  const from = sent.length;
  await touchDrag(0, 0.5);
  const released = await releasedValue();
  await eventually(chosenNumber, released, "the app shows where the finger let go");
  const slides = await eventually(() => sentSince(from, "slide"), (s) => s.at(-1)?.value === released, "the last move sent");
  assert.ok(slides.length >= 2, `the thumb reported its way, not only its end (${slides.length} slides)`);
  assert.ok(slides.every((m) => onStep(m.value)), "the page sends values on the steps");
  const afterTouch = await chosenNumber();
  assert.ok(afterTouch >= 2000 && afterTouch <= 3100 && onStep(afterTouch), `about half way: ${afterTouch}`);
  assert.equal(await thumbValue(), afterTouch, "the thumb stays where the finger let go");
  assert.equal(slides.at(-1).value, afterTouch, "the last move reached the app");

  // A mouse drag to the far right, checked while the button is still held: renders during the
  // drag leave the thumb under the pointer.
  const box = await slider().boundingBox();
  const y = box.y + box.height / 2;
  await page.mouse.move(box.x + 14 + (box.width - 28) * 0.5, y);
  await page.mouse.down();
  for (let i = 1; i <= 10; i++) {
    await page.mouse.move(box.x + 14 + (box.width - 28) * (0.5 + i * 0.06), y);
    await page.evaluate(() => new Promise(requestAnimationFrame));
  }
  await eventually(chosenNumber, 5000, "the app follows the held thumb");
  assert.equal(await thumbValue(), 5000);
  await page.mouse.up();
  await settled(page);
  assert.equal(await chosenNumber(), 5000);
  await shootLightAndDark(page, "card-views-slider");
});

test("the slider with equal bounds cannot be moved and still shows its value and labels", async () => {
  const fixed = sample("limit_slider_fixed_view");
  const input = fixed.locator("input.slider");
  assert.ok(await input.isDisabled());
  assert.equal(await input.getAttribute("min"), "2500", "one step below the upper bound");
  assert.equal(await input.getAttribute("max"), "3000");
  assert.match(nbsp((await fixed.locator(".text").allTextContents()).join(" | ")), /^3,000 \| CHF \| Min\. CHF 3,000 \| Max\. CHF 3,000$/);
  // Only this slider's own moves count: answers to the drags before may still be on their way.
  const id = await input.getAttribute("data-hvk-id");
  const mine = async () => (await sentSince(0, "slide")).filter((m) => m.id === id).length;
  const from = await mine();
  await input.focus().catch(() => {});
  await page.keyboard.press("ArrowLeft");
  const box = await input.boundingBox();
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: box.x + 20, y: box.y + box.height / 2 }] });
  await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await settled(page);
  assert.equal((await mine()) - from, 0, "nothing is sent");
  assert.equal(await input.inputValue(), "3000");
});

test("editable limit rows take taps, dimmed and plain ones do not; the temporary note shows", async () => {
  const taps = async () => Number((await sample("limit_row_taps").textContent()).replace(/\D/g, ""));
  await sample("limit_row_editable").scrollIntoViewIfNeeded();
  assert.equal(await taps(), 0);
  await sample("limit_row_editable").click();
  await eventually(taps, 1, "an editable row runs its action");
  await sample("limit_row_temporary").click();
  await eventually(taps, 2, "and so does the temporary one");
  await sample("limit_row_disabled").click({ force: true });
  await sample("limit_row_plain").click();
  // Through the app and back: a tap it ran has counted by the end.
  await textSizeRoundTrip(page, `${byTestId("limit_row_taps")}, ${byTestId("limit_row_taps")} .text`);
  assert.equal(await taps(), 2, "a dimmed or plain row ignores the tap");
  assert.ok(await sample("limit_row_disabled").isDisabled(), "shown dimmed");
  assert.equal(await sample("limit_row_plain").evaluate((el) => el.closest("button")), null, "a plain row is no button");
  assert.match(await sample("limit_row_temporary").textContent(), /temporar/i);
  assert.doesNotMatch(await sample("limit_row_editable").textContent(), /temporar/i);
  assert.match(nbsp(await sample("limit_row_temporary").textContent()), /7,999(?![.,]9)/, "the amount without decimals");
  await shootLightAndDark(page, "card-views-limit-rows");
});

test("card images draw the dark layer and the state icon only for blocked or inactive cards, logos within their frame", async () => {
  const cases = [
    ["card_image_active", null],
    ["card_image_blocked", "LockClosed/Outlined-48"],
    ["card_image_inactive", "Deactivated/Outlined-20"],
    ["card_image_inactive_blocked", "LockClosed/Outlined-48"],
    ["card_image_expired", null],
    ["card_image_to_be_activated", null],
    ["card_image_mastercard_credit", null],
    ["card_image_visa_credit", null],
    ["card_image_no_face", null],
  ];
  for (const [id, icon] of cases) {
    const card = sample(id).locator('[data-testid="card_image"]');
    assert.equal(await card.count(), 1, id);
    assert.equal(await card.getAttribute("aria-hidden"), "true", `${id}: silent for readers`);
    const layer = card.locator('[data-testid="card_image_state_layer"]');
    assert.equal(await layer.count(), icon ? 1 : 0, `${id}: the dark layer`);
    const logos = card.locator('[data-testid="card_image_scheme_logo"]');
    assert.equal(await logos.count(), id === "card_image_no_face" ? 0 : icon ? 2 : 1, `${id}: logos`);
    const cardBox = await card.boundingBox();
    for (const logo of await logos.all()) {
      const box = await logo.boundingBox();
      assert.ok(box.width <= 65.5 && box.height <= 60.5, `${id}: a logo fits 65 x 60 (${box.width} x ${box.height})`);
      assert.ok(box.x + box.width > cardBox.x + cardBox.width * 0.6 && box.y < cardBox.y + cardBox.height * 0.5,
        `${id}: the logo sits at the top right`);
    }
    if (icon) {
      const iconEl = layer.locator('[data-testid="card_image_state_icon"]');
      assert.match(await iconEl.evaluate((el) => el.outerHTML), new RegExp(icon.replace("/", "[/_-]")), `${id}: icon`);
      const box = await iconEl.boundingBox();
      assert.ok(box.width <= 55.5 && box.height <= 50.5, `${id}: the icon fits 55 x 50`);
      assert.ok(box.x < cardBox.x + cardBox.width * 0.4, `${id}: the icon sits at the top left`);
      const layerBox = await layer.boundingBox();
      assert.ok(layerBox.width >= cardBox.width - 1 && layerBox.height >= cardBox.height - 1, `${id}: the layer covers the card`);
    }
  }
  await sample("card_image_blocked").scrollIntoViewIfNeeded();
  await shootLightAndDark(page, "card-views-images");
  await sample("card_image_to_be_activated").scrollIntoViewIfNeeded();
  await shootLightAndDark(page, "card-views-images-more");
});

test("action tiles show by their modes: hidden ones take no room, read-only ones are disabled", async () => {
  const cases = [
    ["tiles_all_changeable", [["card_action_unblock", true], ["card_action_block", true], ["card_action_replace", true], ["card_action_order_pin", true]]],
    ["tiles_mixed", [["card_action_unblock", false], ["card_action_block", true], ["card_action_replace", false]]],
    ["tiles_replace_pin", [["card_action_replace", true], ["card_action_order_pin", true]]],
    ["tiles_none", []],
  ];
  for (const [id, expected] of cases) {
    const tiles = sample(id).locator('[data-testid^="card_action_"]');
    const shown = [];
    for (const tile of await tiles.all()) {
      const button = tile.locator("button").first();
      const target = (await button.count()) ? button : tile;
      shown.push([await tile.getAttribute("data-testid"), !(await target.isDisabled())]);
    }
    assert.deepEqual(shown, expected, id);
  }
  // A disabled tile opens nothing.
  const disabledTile = sample("tiles_mixed").locator('[data-testid="card_action_unblock"]');
  // The click goes to the tile's middle: there must be the tile, or it lands on a neighbour.
  await scrolledIntoView(page, disabledTile);
  const from = sent.length;
  const presentations = await page.locator("#display .presentation").count();
  await disabledTile.click({ force: true });
  await settled(page);
  assert.deepEqual(await sentSince(from, "tap"), [], "a disabled tile sends no tap");
  assert.equal(await page.locator("#display .presentation").count(), presentations, "and nothing is presented");
  const row = await sample("tiles_all_changeable").locator('[data-testid^="card_action_"]').evaluateAll((els) =>
    els.map((el) => el.getBoundingClientRect()).map((r) => [Math.round(r.x), Math.round(r.y)]));
  assert.ok(row.every(([, y]) => Math.abs(y - row[0][1]) <= 1) && row.every(([x], i) => i === 0 || x > row[i - 1][0]),
    "one row, left to right");
  await sample("tiles_all_changeable").scrollIntoViewIfNeeded();
  await shootLightAndDark(page, "card-views-tiles");
  assert.deepEqual(pageErrors, []);
});
