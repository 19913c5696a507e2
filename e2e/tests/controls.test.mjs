// The buttons, bar items and modifiers driven in Chromium: the general button takes one of two
// quick taps and the next one after its second, a screen can keep it disabled; conditional
// views come and go without a gap; content scrolls only while it overflows; pushed screens
// with their own bar looks; light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { declaredStyle, eventually, setAppearance, settled, shootDevice } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const text = (id) => page.locator(byTestId(id)).first().textContent();
const actions = async () => Number(/Actions: (\d+)/.exec(await text("button_log"))[1]);
const felt = async () => Number(/taps felt: (\d+)/.exec(await text("button_log"))[1]);

async function screenshot(name) {
  await settled(page);
  await shootDevice(page, name);
}

/** Whether the general button `id` takes taps (it refuses them while its last one fires, and when disabled). */
const enabled = (id) => page.locator(`${byTestId(id)} button, button${byTestId(id).replace("#display ", "")}`)
  .evaluateAll((nodes) => nodes.length > 0 && nodes.every((n) => !n.disabled && n.getAttribute("aria-disabled") !== "true"));

/**
 * Switches the nickname and back, each answered by the app: what it answered to the messages the
 * page sent before (taps, layout reports of the last frames) has shown by then.
 */
async function roundTrip() {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const toggle = page.locator(byTestId("toggle_nickname")).first();
  const shown = await text("nickname_row");
  await toggle.click();
  await eventually(() => text("nickname_row"), (t) => t !== shown, "the nickname switched");
  await toggle.click();
  await eventually(() => text("nickname_row"), shown, "the nickname switched back");
}

async function bothAppearances(name) {
  await setAppearance(page, "light");
  await screenshot(`${name}-light`);
  await setAppearance(page, "dark");
  await screenshot(`${name}-dark`);
  await setAppearance(page, "light");
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/controls"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("controls_gallery"));
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
  assert.deepEqual(pageErrors, []);
});

test("the gallery shows every control in light and dark", async () => {
  await bothAppearances("controls-buttons");
  await page.locator(byTestId("drag_handle_sample")).scrollIntoViewIfNeeded();
  await bothAppearances("controls-bar-items");
  await page.locator(byTestId("card_sample")).scrollIntoViewIfNeeded();
  await bothAppearances("controls-cards");
  await page.locator(byTestId("section_sample")).scrollIntoViewIfNeeded();
  await bothAppearances("controls-sections");
});

test("a section header made plain keeps its case; the others are in capitals", async () => {
  const transform = (label) => page.locator(byTestId("section_sample")).getByText(label)
    .evaluate((node) => getComputedStyle(node).textTransform);
  assert.equal(await transform("Header as written"), "none");
  assert.equal(await transform("Header in capitals"), "uppercase");
});

test("two quick taps run the action once; a tap after the second is taken again", async () => {
  const button = page.locator(`${byTestId("button_primary_icon")}`).first();
  await button.scrollIntoViewIfNeeded();
  const before = await actions();
  const feltBefore = await felt();
  await button.dblclick();
  await eventually(actions, before + 1, "the first tap runs the action");
  await roundTrip();
  assert.equal(await actions(), before + 1, "the second tap inside the second is ignored");
  assert.equal(await felt(), feltBefore + 1, "one haptic tap for the one action");
  // The render that counted the first tap shows the button refusing taps; it takes them when its second is over.
  await eventually(() => enabled("button_primary_icon"), true, "the button takes taps again after its second");
  await button.click();
  await eventually(actions, before + 2, "a tap after the second runs it again");
});

test("a button the screen disables stays disabled after its second", async () => {
  const button = page.locator(byTestId("button_disables_itself")).first();
  await button.scrollIntoViewIfNeeded();
  const before = await actions();
  await button.click();
  await eventually(actions, before + 1, "the action runs");
  // Another button tapped later ends its second later: once it takes taps again, this one's second is over too.
  await page.locator(byTestId("button_secondary")).first().click();
  await eventually(actions, before + 2, "the later button's action runs");
  await eventually(() => enabled("button_secondary"), true, "the later button's second is over");
  const disabled = await page.locator(`${byTestId("button_disables_itself")} button, button${byTestId("button_disables_itself").replace("#display ", "")}`)
    .evaluateAll((nodes) => nodes.some((n) => n.disabled || n.getAttribute("aria-disabled") === "true"));
  assert.ok(disabled, "the screen's disabling wins");
});

test("a pasted title with control characters, emoji and right-to-left marks stays inside the button", async () => {
  const unruly = page.locator(byTestId("button_unruly")).first();
  await unruly.scrollIntoViewIfNeeded();
  const box = await unruly.boundingBox();
  const device = await page.locator("#display").boundingBox();
  assert.ok(box.width <= device.width + 1, `the button is ${box.width} wide on a ${device.width} display`);
  await screenshot("controls-unruly-title-light");
});

test("conditional views leave no gap when they show nothing and swap their branch", async () => {
  const row = page.locator(byTestId("hint_row")).first();
  await row.scrollIntoViewIfNeeded();
  assert.match(await row.textContent(), /beforehintafter/);
  await page.locator(`${byTestId("toggle_hint")}`).first().click();
  await eventually(() => row.textContent(), "beforeafter", "the hint is gone");
  assert.equal(await row.locator(":scope > *").count(), 2, "no empty element stays behind");
  await page.locator(byTestId("toggle_nickname")).first().click();
  await eventually(() => text("nickname_row"), "Nickname: Holidays", "the present value's branch");
  const highlightRow = () => page.locator(byTestId("highlight_row")).first().evaluate((el) => el.outerHTML);
  const plain = await highlightRow();
  await page.locator(byTestId("toggle_highlight")).first().click();
  await eventually(highlightRow, (html) => html !== plain, "the row highlighted");
  await screenshot("controls-conditional-light");
});

test("content scrolls only while it is taller than its space", async () => {
  const sample = page.locator(byTestId("overflow_sample")).first();
  await sample.scrollIntoViewIfNeeded();
  await roundTrip();
  assert.equal(await sample.locator(".scroll").count(), 0, "two lines fit");
  await page.locator(byTestId("toggle_long_content")).first().click();
  await eventually(() => sample.locator(".scroll").count(), 1, "twelve lines scroll");
  // The app has heard the layout of the scrolling content by the end of the round trip.
  await roundTrip();
  assert.equal(await sample.locator(".scroll").count(), 1, "and stay scrollable: no flicker back");
  await sample.scrollIntoViewIfNeeded();
  await bothAppearances("controls-overflow");
  await page.locator(byTestId("toggle_long_content")).first().click();
  await eventually(() => sample.locator(".scroll").count(), 0, "short again, unwrapped again");
});

test("pushed screens get the transparent and the filled bar", async () => {
  for (const [link, screen] of [["open_transparent_bar", "transparent_bar_screen"], ["open_filled_bar", "filled_bar_screen"]]) {
    const open = page.locator(byTestId(link)).first();
    await open.scrollIntoViewIfNeeded();
    await open.click();
    await page.waitForSelector(byTestId(screen));
    const bar = page.locator("#display .navigation-bar-group").last();
    const style = await declaredStyle(bar);
    if (screen === "transparent_bar_screen") assert.match(style, /--bar-edge-background:\s*transparent/);
    else assert.doesNotMatch(style, /--bar-edge-background:\s*transparent/);
    await bothAppearances(`controls-${screen.replaceAll("_", "-")}`);
    await page.locator("#display .navigation-back").last().click();
    await page.waitForSelector(byTestId(screen), { state: "detached" });
  }
});
