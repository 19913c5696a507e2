// The amount fields, the form text field and the transforming text fields on the gallery page
// "//gallery/text-input", driven by keyboard and clipboard in Chromium against the real hvk
// program: typed, pasted and deleted in the middle, the caret stays where the user expects it
// and the amount the field commits (shown on the page) is exactly the decimal the text shows.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk } from "../lib/hvk.mjs";
import { eventually, setAppearance, settled, shootDevice } from "../lib/page.mjs";

let hvk;
let chromium;
let context;
let page;
const pageErrors = [];
// The edits the page sent ("id:seq") and the ones the device answered, from the socket's frames.
const sentEdits = [];
const answeredEdits = new Set();

function watchEdits(socket) {
  const parse = (payload) => {
    try {
      return typeof payload === "string" ? JSON.parse(payload) : null;
    } catch {
      return null;
    }
  };
  socket.on("framesent", ({ payload }) => {
    const message = parse(payload);
    if (message?.t === "edit") sentEdits.push(`${message.id}:${message.seq}`);
  });
  socket.on("framereceived", ({ payload }) => {
    const message = parse(payload);
    if (message?.t === "edit-result") answeredEdits.add(`${message.id}:${message.seq}`);
  });
}

/**
 * Runs `action`, which sends `count` edits, and waits until the device has answered every edit
 * sent so far: a refused edit changes nothing on the page, so its answer is what shows it came.
 */
async function answered(action, count, what) {
  const before = sentEdits.length;
  await action();
  await page.evaluate(() => 0); // frames the page sent before this round trip are reported by now
  await eventually(() => sentEdits.length >= before + count && sentEdits.every((edit) => answeredEdits.has(edit)), true,
    `${what}: the device answered`);
}

const byTestId = (id) => `#display [data-testid="${id}"]`;
const field = (id) => page.locator(`:is(#display [data-testid="${id}"] input, #display input[data-testid="${id}"])`).first();
const committed = (id) => page.locator(byTestId(`${id}_committed`)).first().textContent();
const caret = (id) => field(id).evaluate((el) => [el.selectionStart, el.selectionEnd]);

/** Waits until the field shows `value` with the caret (collapsed) at `at`. */
async function expectField(id, value, at, what) {
  await eventually(() => field(id).inputValue(), value, `${what}: text`);
  await eventually(async () => JSON.stringify(await caret(id)), JSON.stringify([at, at]), `${what}: caret`);
}

async function left(times) {
  for (let i = 0; i < times; i++) await page.keyboard.press("ArrowLeft");
}

async function paste(text) {
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.keyboard.press("Control+V");
}

/** Ends editing by tapping outside the fields. */
async function leaveField() {
  await page.locator(byTestId("text_input_gallery")).first().click({ position: { x: 5, y: 5 } });
}

async function shoot(name) {
  for (const value of ["light", "dark"]) {
    await setAppearance(page, value);
    await settled(page);
    await shootDevice(page, `${name}-${value}`);
  }
  await setAppearance(page, "light");
}

before(async () => {
  process.env.LC_ALL = "en_US.UTF-8"; // the device's region: grouping with commas, a full stop for decimals
  hvk = await startHvk(undefined, ["--open", "//gallery/text-input"]);
  chromium = await launchChromium();
  context = await chromium.browser.newContext({ viewport: { width: 1100, height: 900 } });
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(hvk.url).origin });
  page = await context.newPage();
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  page.on("websocket", watchEdits);
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("text_input_gallery"));
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("the gallery shows every field in its states, light and dark", async () => {
  assert.equal(await field("gallery_disabled").inputValue(), "1,234.50");
  assert.equal(await field("gallery_disabled").isDisabled(), true);
  await eventually(() => committed("gallery_disabled"), "1234.5", "committed disabled amount");
  assert.equal(await field("gallery_limited").inputValue(), "150.00");
  assert.equal(await page.locator(byTestId("gallery_limited_note")).first().textContent(), "Invalid amount");
  assert.equal(await field("gallery_read_only").isDisabled(), true);
  // The filter row takes its amount into its field as it appears, in a render after the first.
  await eventually(() => page.locator(`${byTestId("gallery_filter_from")} input`).first().inputValue(), "500", "the filter row's amount");
  await shoot("text-input-amounts");
  await page.locator(byTestId("gallery_message")).first().scrollIntoViewIfNeeded();
  await shoot("text-input-text-fields");
  await page.locator(byTestId("gallery_amount")).first().scrollIntoViewIfNeeded();
});

test("an amount typed, pasted and deleted in the middle keeps the caret and the committed decimal", async () => {
  const id = "gallery_amount";
  await field(id).click();
  await page.keyboard.type("12345");
  await expectField(id, "12345", 5, "typed");
  await eventually(() => committed(id), "12345", "committed amount");

  await left(2);
  await page.keyboard.type(".");
  await expectField(id, "123.45", 4, "separator typed in the middle");
  await eventually(() => committed(id), "123.45", "committed amount");

  await answered(() => page.keyboard.type("6"), 1, "third decimal"); // kept as typed, no amount
  await expectField(id, "123.645", 5, "third decimal");
  await eventually(() => committed(id), "none", "no amount for too many decimals");
  await page.keyboard.press("Backspace");
  await expectField(id, "123.45", 4, "third decimal taken back");
  await eventually(() => committed(id), "123.45", "committed amount");

  await left(3);
  await paste("00");
  await expectField(id, "10023.45", 3, "pasted in the middle");
  await eventually(() => committed(id), "10023.45", "committed amount");

  await page.keyboard.press("Backspace");
  await expectField(id, "1023.45", 2, "deleted in the middle");
  await eventually(() => committed(id), "1023.45", "committed amount");

  await page.keyboard.press("Delete");
  await expectField(id, "103.45", 2, "deleted forward");
  await eventually(() => committed(id), "103.45", "committed amount");

  await answered(() => paste("1.5"), 1, "pasted second separator"); // kept, no amount
  await expectField(id, "101.53.45", 5, "pasted second separator");
  await eventually(() => committed(id), "none", "no amount for two separators");
  for (let i = 0; i < 3; i++) await page.keyboard.press("Backspace");
  await expectField(id, "103.45", 2, "the paste taken back");
  await eventually(() => committed(id), "103.45", "committed amount");

  await page.keyboard.press("End");
  await page.keyboard.press("Backspace");
  await expectField(id, "103.4", 5, "last decimal deleted");
  await eventually(() => committed(id), "103.4", "committed amount");
  await shootDevice(page, "text-input-amount-editing");

  await leaveField();
  await eventually(() => field(id).inputValue(), "103.40", "formatted when editing ends");
  await eventually(() => committed(id), "103.4", "the committed amount is the one shown");
});

test("a digit beyond the limit stays where it was typed, with no amount, and leaves the others alone", async () => {
  const id = "gallery_trading";
  await field(id).click();
  await page.keyboard.type("1234567890123");
  await expectField(id, "1234567890123", 13, "thirteen digits");
  await left(5);
  await answered(() => page.keyboard.type("9"), 1, "a fourteenth digit in the middle");
  await expectField(id, "12345678990123", 9, "a fourteenth digit in the middle");
  await eventually(() => committed(id), "none", "no amount beyond the limit");
  await page.keyboard.press("Backspace");
  await expectField(id, "1234567890123", 8, "the fourteenth digit taken back");
  await eventually(() => committed(id), "1234567890123", "committed amount");

  await page.keyboard.type(".");
  await expectField(id, "12345678.90123", 9, "separator in the middle");
  await eventually(() => committed(id), "12345678.90123", "committed amount");
  await page.keyboard.press("End");
  await answered(() => page.keyboard.type("4"), 1, "a fourteenth digit at the end");
  await expectField(id, "12345678.901234", 15, "a fourteenth digit at the end");
  await eventually(() => committed(id), "none", "no amount beyond the limit");
  await page.keyboard.press("Backspace");
  await expectField(id, "12345678.90123", 14, "the fourteenth digit taken back");
  await leaveField();
  await eventually(() => field(id).inputValue(), "12,345,678.90123", "grouped when editing ends");
  await eventually(() => committed(id), "12345678.90123", "committed amount");
});

test("the filter row keeps the text as typed and sets its amount at every key", async () => {
  const to = page.locator(`${byTestId("gallery_filter_to")} input`).first();
  await to.click();
  await page.keyboard.type("1a2");
  await eventually(() => to.inputValue(), "1a2", "the letter stays, so the digits never join");
  // The field shows the keys before the app has read them all: its amount is read once it has.
  await eventually(() => page.locator(byTestId("gallery_filter_committed")).first().textContent(), "Filter: 500 to none",
    "no amount while a letter is in the text");
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("Backspace");
  await eventually(() => to.inputValue(), "12", "the letter taken back");
  await eventually(() => page.locator(byTestId("gallery_filter_committed")).first().textContent(), "Filter: 500 to 12",
    "the amount follows the text");
  await leaveField();
  await eventually(() => page.locator(byTestId("gallery_filter_committed")).first().textContent(), "Filter: 500 to 12",
    "and stays when the field is left");
});

test("the transforming fields rewrite typing and pasting with the caret after the insertion", async () => {
  const upper = "gallery_upper";
  await field(upper).scrollIntoViewIfNeeded();
  await field(upper).click();
  await page.keyboard.type("ch93");
  await expectField(upper, "CH93", 4, "upper-cased");
  await left(2);
  await paste("xy");
  await expectField(upper, "CHXY93", 4, "pasted in the middle");

  const digits = "gallery_digits";
  await field(digits).click();
  await paste("12ab3");
  await expectField(digits, "123", 3, "digits kept from a paste");

  const message = "gallery_message";
  await field(message).click();
  await page.keyboard.type("Genève");
  await expectField(message, "Geneve", 6, "accent stripped");
  await answered(() => paste("12345"), 1, "too long a paste");
  await expectField(message, "Geneve", 6, "too long a paste inserts nothing");
});

test("the form text field floats its label, limits its length and clears", async () => {
  const name = "gallery_name";
  await field(name).scrollIntoViewIfNeeded();
  await field(name).click();
  await page.keyboard.type("Anna");
  await expectField(name, "Anna", 4, "typed");
  await answered(() => paste("x".repeat(32)), 1, "too long a paste"); // 36 characters: refused whole
  await expectField(name, "Anna", 4, "too long a paste");
  assert.equal(await page.locator("#display .toolbar-keyboard").count(), 0, "no Done button is left behind by the amount fields");
  await shootDevice(page, "text-input-name-editing");
  await page.locator(`${byTestId(name)} [data-testid="text_field_clear"]`).first().click();
  await eventually(() => field(name).inputValue(), "", "cleared");
});

test("the IBAN field groups an IBAN of any country in fours and keeps every character", async () => {
  const iban = "gallery_iban";
  await field(iban).scrollIntoViewIfNeeded();
  await field(iban).click();
  // A Maltese IBAN has 31 characters, ten more than a Swiss one.
  await page.keyboard.type("mt84malt011000012345mtlcast001s", { delay: 0 });
  await expectField(iban, "MT84 MALT 0110 0001 2345 MTLC AST0 01S", 38, "typed");
  await left(4); // before "01S"
  await page.keyboard.press("Backspace");
  await expectField(iban, "MT84 MALT 0110 0001 2345 MTLC AST0 1S", 33, "a character deleted in the middle");
  await shootDevice(page, "text-input-iban-editing");
});

test("a field of sensitive data lets paste in but nothing be copied or cut out", async () => {
  const code = "gallery_sensitive";
  await field(code).scrollIntoViewIfNeeded();
  await field(code).focus();
  await paste("4711");
  await expectField(code, "4711", 4, "pasted");
  await page.evaluate(() => navigator.clipboard.writeText("before"));
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Control+C");
  // A cut the page let through would be an edit: whatever was sent has its answer before the checks.
  await answered(() => page.keyboard.press("Control+X"), 0, "the cut");
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), "before");
  assert.equal(await field(code).inputValue(), "4711", "a cut removes nothing");
  assert.equal(await field("gallery_upper_disabled").isDisabled(), true);
  assert.deepEqual(pageErrors, []);
});
