// The account transfer's amount and message fields in Chromium against the offline demo, in
// English at the usual text size and in German at the largest: the empty message to the recipient
// shows its label on the field's line, light and dark, its text keeps its size however large the
// text is set, and a long amount stays whole in its field.
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { byTestId, eventually, scrolledIntoView, setAppearance, settled, shootLightAndDark, untilVisible, visible, HANG_GUARD_MS } from "../lib/page.mjs";
import { appText, startLargestTextDemo, startLoggedInDemo } from "../lib/road.mjs";
import { plainText, shortcutTile, typeInto } from "../lib/payments.mjs";

const apostrophe = "\u2019";

// language, text size, the amounts typed and what the field shows once it is left.
const roads = [
  { language: "en", largest: false, amounts: [["1000000000", `1${apostrophe}000${apostrophe}000${apostrophe}000.00`],
    ["999999999.99", `999${apostrophe}999${apostrophe}999.99`]] },
  { language: "de", largest: true, amounts: [["1234567.5", `1${apostrophe}234${apostrophe}567.50`],
    ["999999999.99", `999${apostrophe}999${apostrophe}999.99`]] },
];

let demo;
after(async () => demo?.end());

// The message's text size at the usual text size: the field keeps it up to the largest.
let usualMessageSize = null;

/**
 * What covers the middle of the label: the elements above it there that paint something. `drawn`:
 * the label takes hits at its middle; a row the list has not drawn yet (one just scrolled to, as
 * rows away from the screen are skipped) lays its label out but takes no hit inside it.
 */
const labelShown = (field) => field.evaluate((root) => {
  const label = root.querySelector(".zstack > .text");
  const input = root.querySelector("textarea, input");
  const box = label.getBoundingClientRect();
  const line = input.getBoundingClientRect();
  const x = box.left + box.width / 2, y = box.top + box.height / 2;
  const hits = document.elementsFromPoint(x, y);
  const at = hits.findIndex((e) => e === label || label.contains(e));
  const above = [];
  for (const e of at < 0 ? [] : hits.slice(0, at)) {
    const style = getComputedStyle(e);
    const paints = !/rgba\(.*,\s*0\)$|transparent/.test(style.backgroundColor) || style.backgroundImage !== "none";
    if (paints) above.push(`${e.tagName.toLowerCase()}.${e.className} ${style.backgroundColor}`);
  }
  return { drawn: at >= 0 && label.checkVisibility({ contentVisibilityAuto: true }),
    seen: label.checkVisibility() && box.width > 0 && box.height > 0,
    onTheLine: box.top >= line.top - 1 && box.bottom <= line.bottom + 1, covered: above,
    ...(at < 0 ? { atItsMiddle: hits.slice(0, 4).map((e) => `${e.tagName.toLowerCase()}.${e.className}`) } : {}) };
});

for (const road of roads) {
  test(`${road.language}${road.largest ? ", largest text" : ""}: the empty message shows its label and an amount stays whole`, async () => {
    await demo?.end();
    demo = road.largest ? await startLargestTextDemo(road.language)
      : await startLoggedInDemo(["--language", road.language, "--region", "CH"]);
    const page = demo.page;
    await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
    await visible(page, byTestId("todo_row")).first().waitFor({ timeout: HANG_GUARD_MS });
    await settled(page);
    await shortcutTile(page, appText("payment_module_account_transfer", road.language)).click();
    const wizard = visible(page, byTestId("payment_wizard")).last();
    await wizard.waitFor({ timeout: HANG_GUARD_MS });
    // The debit account comes with the payment defaults.
    const debit = visible(page, byTestId("payment_wizard_debit_row")).last();
    await eventually(async () => plainText(await debit.textContent()), (t) => t.includes("CH2708352000100471001"),
      "the default debit account is chosen", 10000);
    const message = wizard.locator(byTestId("payment_wizard_recipient_note").replace("#display ", "")).first();

    for (const appearance of ["light", "dark"]) {
      await setAppearance(page, appearance);
      await settled(page);
      // Rows above it drawn for the first time as they come into view push it on.
      await scrolledIntoView(page, message);
      const shown = await eventually(() => labelShown(message), (r) => r.drawn, `${appearance}: the message's row drawn`);
      assert.deepEqual(shown, { drawn: true, seen: true, onTheLine: true, covered: [] },
        `${appearance}: the empty message field shows its label where the text goes`);
    }
    await setAppearance(page, "light");
    await settled(page);
    const messageSize = await message.locator("textarea").first()
      .evaluate((field) => parseFloat(getComputedStyle(field).fontSize));
    if (!road.largest) usualMessageSize = messageSize;
    else if (usualMessageSize !== null)
      assert.equal(messageSize, usualMessageSize, "the message's text does not grow beyond its cap with the text size");

    const amount = wizard.locator('[data-testid="payment_wizard_amount"] input').first();
    const isWhole = async (what) => {
      await settled(page);
      const fits = await amount.evaluate((input) => ({ text: input.scrollWidth, field: input.clientWidth }));
      assert.ok(fits.text <= fits.field, `${what} is whole in its field: ${JSON.stringify(fits)}`);
    };
    for (const [typed, shown] of road.amounts) {
      await amount.fill("");
      await typeInto(page, amount, typed, typed);
      await isWhole(`${typed} while typed`);
      await page.keyboard.press("Tab");
      await eventually(() => amount.inputValue(), shown, `typed ${typed}: the text once the field is left`);
      await isWhole(shown);
    }
    await shootLightAndDark(page, `payment-wizard-fields-${road.language}${road.largest ? "-largest" : ""}`);
  });
}
