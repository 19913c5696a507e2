// The formatted fields on the gallery page "//gallery/formatters", driven by keyboard and
// clipboard in Chromium against the real hvk program. An IBAN is upper-cased, cleaned and
// grouped in fours while it is typed, deleted, pasted and cut in the middle, with the caret
// where the marker computation puts it: after the character it followed, before a group's
// space when a deletion lands on one. Typing at full speed (no delay between keys) loses no
// keystroke. The amount field keeps the caret after what was typed or pasted.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk } from "../lib/hvk.mjs";
import { eventually, setAppearance, settled, shootDevice } from "../lib/page.mjs";

let hvk;
let chromium;
let context;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const field = (id) => page.locator(`:is(#display [data-testid="${id}"] :is(input, textarea), #display input[data-testid="${id}"])`).first();
const textOf = (id) => page.locator(byTestId(id)).first().textContent();
const caret = (id) => field(id).evaluate((el) => [el.selectionStart, el.selectionEnd]);

/** Waits until the field shows `value` with the caret (collapsed) at `at`. */
async function expectField(id, value, at, what) {
  await eventually(() => field(id).inputValue(), value, `${what}: text`);
  await eventually(async () => JSON.stringify(await caret(id)), JSON.stringify([at, at]), `${what}: caret`);
}

async function press(key, times = 1) {
  for (let i = 0; i < times; i++) await page.keyboard.press(key);
}

/** Puts the caret at `at` by keys, as a user would. */
async function caretTo(at) {
  await page.keyboard.press("Home");
  await press("ArrowRight", at);
}

async function paste(text) {
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.keyboard.press("Control+V");
}

async function shoot(name) {
  for (const value of ["light", "dark"]) {
    await setAppearance(page, value);
    await settled(page);
    await shootDevice(page, `${name}-${value}`);
  }
  await setAppearance(page, "light");
}

/** Where the caret stands in the grouped text after `n` raw characters. */
const grouped = (n) => (n === 0 ? 0 : n + Math.floor((n - 1) / 4));
const inFours = (raw) => raw.replace(/(.{4})(?=.)/g, "$1 ");

before(async () => {
  process.env.LC_ALL = "en_US.UTF-8";
  hvk = await startHvk(undefined, ["--open", "//gallery/formatters"]);
  chromium = await launchChromium();
  context = await chromium.browser.newContext({ viewport: { width: 1100, height: 900 } });
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(hvk.url).origin });
  page = await context.newPage();
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("formatters_gallery"));
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("the page shows every field in its states, light and dark", async () => {
  assert.equal(await field("formatters_code_filled").inputValue(), "4711");
  assert.equal(await field("formatters_iban_filled").inputValue(), "CH56 0483 5012 3456 7800 9");
  assert.equal(await field("formatters_iban_filled").isDisabled(), true);
  assert.equal(await field("formatters_reference").isDisabled(), true);
  assert.equal(await field("formatters_search_disabled").isDisabled(), true);
  assert.equal(await field("formatters_search_busy").inputValue(), "Anna");
  assert.ok(await page.locator(`${byTestId("formatters_search_busy")} .native, ${byTestId("formatters_search_busy")} [role="progressbar"], ${byTestId("formatters_search_busy")} progress`).count() > 0,
    "the busy search bar shows a spinner");
  await shoot("formatters-top");
  await page.locator(byTestId("formatters_search")).first().scrollIntoViewIfNeeded();
  await shoot("formatters-search");
});

test("an IBAN typed at full speed is upper-cased and grouped in fours, nothing lost", async () => {
  const id = "formatters_iban";
  await field(id).scrollIntoViewIfNeeded();
  await field(id).click();
  await page.keyboard.type("ch93 0076 2011 6238 5295 7", { delay: 0 });
  await expectField(id, "CH93 0076 2011 6238 5295 7", 26, "typed");
  await eventually(() => textOf("formatters_iban_raw"), "Raw: CH9300762011623852957", "raw text");
});

test("typing, deleting, pasting and cutting in the middle of an IBAN keep the caret where it belongs", async () => {
  const id = "formatters_iban";
  await field(id).click();
  await caretTo(5); // after the first group's space, before "0076"
  await page.keyboard.type("1");
  await expectField(id, "CH93 1007 6201 1623 8529 57", 6, "typed after a separator");

  await press("Backspace");
  await expectField(id, "CH93 0076 2011 6238 5295 7", 4, "deleted: the caret before the group's space");

  await press("Delete"); // only the space: the grouping puts it back
  await expectField(id, "CH93 0076 2011 6238 5295 7", 4, "deleting a separator");

  await caretTo(10);
  await paste("ab cd");
  await expectField(id, "CH93 0076 ABCD 2011 6238 5295 7", 14, "pasted in the middle");

  await page.keyboard.down("Shift");
  await press("ArrowLeft", 4);
  await page.keyboard.up("Shift");
  await page.keyboard.press("Control+X");
  await expectField(id, "CH93 0076 2011 6238 5295 7", 9, "cut in the middle: the caret before the space");
  await eventually(() => textOf("formatters_iban_raw"), "Raw: CH9300762011623852957", "raw text");
  await shootDevice(page, "formatters-iban-editing");
});

test("keys typed at full speed in the middle of an IBAN all land, in order", async () => {
  const id = "formatters_iban";
  await field(id).click();
  await caretTo(5);
  await page.keyboard.type("12345", { delay: 0 });
  const raw = "CH93" + "12345" + "00762011623852957";
  await expectField(id, inFours(raw), grouped(9), "five keys in the middle");
  await page.keyboard.type("abcdefgh", { delay: 0 });
  const longer = "CH93" + "12345ABCDEFGH" + "00762011623852957";
  await expectField(id, inFours(longer), grouped(17), "eight more");
  await press("Backspace", 8);
  await expectField(id, inFours(raw), grouped(9), "eight deleted");
  await eventually(() => textOf("formatters_iban_raw"), `Raw: ${raw}`, "raw text");
  // Select all and type over it, fast.
  await page.keyboard.press("Control+A");
  await page.keyboard.type("de89 3704 0044 0532 0130 00", { delay: 0 });
  await expectField(id, "DE89 3704 0044 0532 0130 00", 27, "typed over everything");
});

test("bad pastes give a sane IBAN field: emoji, control characters, right-to-left marks, thousands of characters", async () => {
  const id = "formatters_iban";
  await field(id).click();
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Backspace");
  await expectField(id, "", 0, "emptied");
  const many = "7".repeat(3000);
  await paste("\u{1F600}ch93\u200F 0076\t2011 \u{1F1E8}\u{1F1ED}" + many);
  const raw = "CH93\u200F00762011" + many;
  const shown = await eventually(() => field(id).inputValue(), (v) => v.length > 3000, "a long paste lands");
  assert.equal(shown, inFours(raw));
  await eventually(async () => JSON.stringify(await caret(id)), JSON.stringify([shown.length, shown.length]), "caret at the end");
  await page.keyboard.press("Control+A");
  await page.keyboard.type("x");
  await expectField(id, "X", 1, "typed over the long text");
  await press("Backspace");
  await expectField(id, "", 0, "empty again");
  assert.deepEqual(pageErrors, []);
});

test("the recipient search groups only what looks like an IBAN", async () => {
  const id = "formatters_recipient";
  await field(id).click();
  await page.keyboard.type("anna m", { delay: 0 });
  await expectField(id, "anna m", 6, "a name stays as typed");
  await page.keyboard.press("Control+A");
  await page.keyboard.type("ch9300762", { delay: 0 });
  await expectField(id, "CH93 0076 2", 11, "an IBAN is grouped");
});

test("an amount typed, deleted, pasted and cut in the middle keeps the caret after the edit", async () => {
  const id = "formatters_amount";
  const committed = () => textOf("formatters_amount_committed");
  await field(id).scrollIntoViewIfNeeded();
  await field(id).click();
  await page.keyboard.type("12345", { delay: 0 });
  await expectField(id, "12345", 5, "typed at full speed");
  await press("ArrowLeft", 2);
  await page.keyboard.type(".");
  await expectField(id, "123.45", 4, "separator typed in the middle");
  await press("ArrowLeft", 3);
  await paste("00");
  await expectField(id, "10023.45", 3, "pasted in the middle");
  await press("Backspace");
  await expectField(id, "1023.45", 2, "deleted in the middle");
  await page.keyboard.down("Shift");
  await press("ArrowRight", 2);
  await page.keyboard.up("Shift");
  await page.keyboard.press("Control+X");
  await expectField(id, "10.45", 2, "cut in the middle");
  await eventually(committed, "Committed: 10.45", "committed after the cut");
  await page.keyboard.type("9876", { delay: 0 });
  await expectField(id, "109876.45", 6, "typed at full speed in the middle");
  await eventually(committed, "Committed: 109876.45", "committed amount");
});

test("the sensitive code keeps its limit, the search bar counts, the clear button empties and a drag ends editing", async () => {
  const code = "formatters_code";
  await field(code).scrollIntoViewIfNeeded();
  await field(code).click();
  await page.keyboard.type("12345678", { delay: 0 });
  await expectField(code, "123456", 6, "at most six characters");

  const search = "formatters_search";
  await field(search).scrollIntoViewIfNeeded();
  await field(search).click();
  await page.keyboard.type("an", { delay: 0 });
  await eventually(() => textOf("formatters_search_count"), "2 found", "results");
  const label = await field(search).getAttribute("aria-label");
  assert.ok(label && label.includes("2"), `the spoken label tells the count: ${label}`);
  await shootDevice(page, "formatters-search-editing");
  await page.locator(`${byTestId(search)} [data-testid="search_bar_clear"]`).first().click();
  await eventually(() => field(search).inputValue(), "", "the search bar's clear button");

  const clearable = "formatters_clearable";
  await page.locator(`${byTestId(clearable)} [data-testid="text_field_clear"]`).first().click();
  await eventually(() => field(clearable).inputValue(), "", "the always visible clear button");

  const done = "formatters_done";
  await field(done).click();
  await page.keyboard.type("ok");
  await eventually(() => page.locator("#display .toolbar-keyboard button").count(), 1, "Done above the keyboard");
  // The panel's appearance switch takes the focus: focus the field again for each look.
  for (const look of ["light", "dark"]) {
    await setAppearance(page, look);
    await field(done).click();
    await eventually(() => page.locator("#display .toolbar-keyboard button").count(), 1, `Done above the keyboard, ${look}`);
    await settled(page);
    await shootDevice(page, `formatters-keyboard-${look}`);
  }
  await setAppearance(page, "light");
  // A drag over the page's content ends editing. A mouse press would itself move the browser's
  // focus away, so the drag comes as the pointer events a finger sends, which move no focus.
  // Scrolling is a drag too: the caption is brought into view before the field takes the focus.
  const caption = page.locator(byTestId("formatters_search_count")).first();
  await caption.scrollIntoViewIfNeeded();
  const focusedTag = () => page.evaluate(() => document.activeElement?.tagName ?? "");
  await field(done).click();
  await eventually(focusedTag, "INPUT", "the field is being edited before the finger moves");
  const finger = (dy) =>
    caption.evaluate(async (el, dy) => {
      const box = el.getBoundingClientRect();
      const at = (y) => ({ bubbles: true, isPrimary: true, pointerId: 7, pointerType: "touch", button: 0, clientX: box.left + 5, clientY: y });
      const y0 = box.top + box.height / 2;
      el.dispatchEvent(new PointerEvent("pointerdown", at(y0)));
      for (let i = 1; i <= 5; i++) {
        el.dispatchEvent(new PointerEvent("pointermove", { ...at(y0 - (dy * i) / 5), button: -1 }));
        await new Promise((r) => requestAnimationFrame(r));
      }
      el.dispatchEvent(new PointerEvent("pointerup", at(y0 - dy)));
    }, dy);
  await finger(6);
  // A letter typed and deleted, each answered by the app: an end of editing that the short move
  // brought would have come before these answers (and the letter would not have reached the field).
  const typed = await field(done).inputValue();
  await page.keyboard.type("x");
  await eventually(() => field(done).inputValue(), (v) => v.length === typed.length + 1, "a letter after the short move");
  await page.keyboard.press("Backspace");
  await eventually(() => field(done).inputValue(), typed, "the letter deleted");
  assert.equal(await focusedTag(), "INPUT", "six points are no drag yet");
  await finger(40);
  await eventually(focusedTag, (tag) => tag !== "INPUT", "the drag took the focus away");
  await eventually(() => page.locator("#display .toolbar-keyboard button").count(), 0, "Done goes with the keyboard");
  assert.deepEqual(pageErrors, []);
});
