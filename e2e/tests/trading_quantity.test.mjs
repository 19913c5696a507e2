// The quantity of a buy order in the offline demo, the way customers put it in: "10", "1'000" and
// "1 000" typed or pasted are read as the number they write, the text kept as put in; a text that is no quantity ("-5",
// "1e3") stays in the field as it was put in, under the banner that says why (a sign, an exponent,
// whole units only), and the order cannot be checked until it is corrected. The field is outlined in the element
// colour and its text reads on its row in light and in dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, retype, setAppearance, settled, shootLightAndDark, untilVisible } from "../lib/page.mjs";
import { appText, startLoggedInDemo } from "../lib/road.mjs";
import { openBuyWizardOfTheDemoShare } from "../lib/trading.mjs";

let demo;
let page;

const shown = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => shown(byTestId(id)).last();
const text = async (id) => (await el(id).textContent()).replace(/\s/g, " ");
const quantityInput = () => shown(`${byTestId("trading_wizard_quantity_field")} input`).last();
const invalidQuantity = appText("trading_wizard_stock_quantity_invalid");
const reasons = ["generic_amount_input_sign", "generic_amount_input_exponent", "generic_amount_input_whole_only",
  "generic_amount_input_separator", "generic_amount_input_too_long"];

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  // The pasted quantities go through the clipboard, which the page may use only when allowed to.
  await page.context().grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(page.url()).origin });
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await page.locator("#display nav.tab-bar .tab-item").filter({ hasText: "Trading" }).click();
  await untilVisible(page, byTestId("trading_overview"), "the element trading_overview");
  await openBuyWizardOfTheDemoShare(page);
});

after(async () => demo?.end());

/** Empties the quantity field and types `keys` into it, or pastes them at once. */
async function enter(keys, { paste = false } = {}) {
  const input = quantityInput();
  await input.scrollIntoViewIfNeeded();
  await retype(page, input, keys, { paste });
}

// The banner follows the field's text in a render of its own, which a busy machine sends frames
// after the field's: it is awaited, not read once the field is answered.
const bannerShown = async () => (await text("trading_wizard_units_input")).includes(invalidQuantity);
/** The keys of the reasons the quantity's banner gives in `shownText`. */
const reasonsIn = (shownText) => reasons.filter((key) => shownText.includes(appText(key))).join(" ");
/** The keys of the reasons the quantity's banner gives now. */
const bannerSays = async () => reasonsIn(await text("trading_wizard_units_input"));

test("a thousand written as people write it is read as 1000, and the order can be checked", async () => {
  const cases = [
    { keys: "10", paste: false, shows: "10" },
    // Read as 1000, the text stays as put in while it is edited.
    { keys: "1'000", paste: false, shows: "1'000" },
    { keys: "1 000", paste: false, shows: "1 000" },
    { keys: "1'000", paste: true, shows: "1'000" },
    { keys: "1 000", paste: true, shows: "1 000" },
    { keys: "1\u00A0000", paste: true, shows: "1\u00A0000" },
    { keys: "1\u2019000", paste: true, shows: "1\u2019000" },
    { keys: "10.", paste: false, shows: "10." },
  ];
  for (const c of cases) {
    const what = `${c.paste ? "pasted" : "typed"} ${JSON.stringify(c.keys)}`;
    await enter(c.keys, c);
    assert.equal(await quantityInput().inputValue(), c.shows, what);
    await eventually(bannerShown, false, `${what}: no banner`);
    // A key typed before the last may have left a reason of its own (the "1'" of "1'000"), which the
    // banner's later render takes away.
    await eventually(bannerSays, "", `${what}: no reason`);
    await eventually(() => el("trading_wizard_validate").isEnabled(), true, `${what}: the order can be checked`);
  }
});

test("a text that is no quantity stays as put in, under the banner, and blocks the check until corrected", async () => {
  const cases = [
    { keys: "-5", paste: false, says: "generic_amount_input_sign" },
    { keys: "1e3", paste: false, says: "generic_amount_input_exponent" },
    { keys: "-5", paste: true, says: "generic_amount_input_sign" },
    { keys: "+5", paste: true, says: "generic_amount_input_sign" },
    { keys: "1e3", paste: true, says: "generic_amount_input_exponent" },
    // Whole units: a decimal mark typed is no quantity, never the 125 of "12,5".
    { keys: "12,5", paste: false, says: "generic_amount_input_whole_only" },
    { keys: "1.5", paste: false, says: "generic_amount_input_whole_only" },
    { keys: "1 234,50", paste: false, says: "generic_amount_input_whole_only" },
    { keys: "1'00", paste: false, says: "generic_amount_input_separator" },
    { keys: "12345678901234567890", paste: true, says: "generic_amount_input_too_long" },
  ];
  for (const c of cases) {
    const what = `${c.paste ? "pasted" : "typed"} ${JSON.stringify(c.keys)}`;
    await enter(c.keys, c);
    assert.equal(await quantityInput().inputValue(), c.keys, `${what}: the text stays as it was put in`);
    // The reason and the rule's text from one read: the banner follows the keys in renders of its
    // own, and two reads can meet two of them.
    await eventually(async () => {
      const shownText = await text("trading_wizard_units_input");
      return `${reasonsIn(shownText)}; ${shownText.includes(invalidQuantity) ? "breaks the rules" : "no rule broken"}`;
    }, `${c.says}; no rule broken`, `${what}: the banner says why, not the text for a quantity that breaks the rules`);
    await eventually(() => el("trading_wizard_validate").isDisabled(), true, `${what}: no check of another quantity`);
    if (c.keys === "-5" && !c.paste) await shootLightAndDark(page, "trading-quantity-not-a-quantity");
  }
  // Corrected, the quantity is read and the banner goes.
  await enter("12");
  assert.equal(await quantityInput().inputValue(), "12");
  await eventually(bannerShown, false, "the banner goes");
  await eventually(() => el("trading_wizard_validate").isEnabled(), true, "the order can be checked");
});

/** WCAG's contrast ratio of two computed CSS colours. */
function contrast(a, b) {
  const luminance = (css) => {
    const [r, g, b] = css.match(/[\d.]+/g).slice(0, 3).map(Number).map((v) => v / 255)
      .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

test("the quantity field is outlined and its text reads on its row in light and in dark", async () => {
  await enter("10");
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await settled(page);
    const colours = await el("trading_wizard_quantity_field").evaluate((field) => {
      const opaque = (node) => {
        for (let e = node; e; e = e.parentElement) {
          const c = getComputedStyle(e).backgroundColor;
          if (c !== "transparent" && !/rgba\(.*,\s*0\)$/.test(c)) return c;
        }
        return "rgb(255, 255, 255)";
      };
      // The outline is the stroke of the rounded shape over the field.
      const outline = field.querySelector(".decoration .shape-body");
      const style = getComputedStyle(outline);
      const stroke = [style.borderTopColor, style.outlineColor, style.backgroundColor]
        .find((c) => c && c !== "transparent" && !/rgba\(.*,\s*0\)$/.test(c));
      const input = field.querySelector("input");
      return { stroke, text: getComputedStyle(input).color, row: opaque(field.parentElement) };
    });
    assert.ok(colours.stroke, `${appearance}: the field has an outline (${JSON.stringify(colours)})`);
    assert.ok(contrast(colours.text, colours.row) >= 4.5, `${appearance}: the quantity reads on its row`);
  }
  await setAppearance(page, "light");
  await settled(page);
  await shootLightAndDark(page, "trading-quantity-field");
});
