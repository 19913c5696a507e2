// The order wizard's quantity and limit as customers write them, in German and English on a Swiss
// device and in English on an American one: "12,5" units stay as typed under the quantity's banner
// (never 125), "1e3" as a limit stays as typed under the limit's banner (never 13), and a price
// written the region's way or a neighbour's ("97,35") is the limit the check screen shows. A comma
// before two digits groups no thousands anywhere, so "98,42" is 98.42 in every region; an
// apostrophe before two digits ("98’42") is no price and gets the banner, never 9842. A banner over
// a text that is no number says why (whole units only, an exponent, a separator out of place), as
// every number field does; its general text is for a number that breaks the order's rules.
import assert from "node:assert/strict";
import { test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, textSizeShown, untilVisible } from "../lib/page.mjs";
import { appText, startLoggedInDemo } from "../lib/road.mjs";
import { openBuyWizardOfTheDemoShare } from "../lib/trading.mjs";

const regions = [
  { name: "de-CH", args: ["--language", "de", "--region", "CH"], language: "de", limitType: "Limitiert",
    comma: { keys: "98,42", shows: "98,42", price: true }, price: "97,35" },
  { name: "en-CH", args: ["--language", "en", "--region", "CH"], language: "en", limitType: "Limit",
    comma: { keys: "98,42", shows: "98,42", price: true }, price: "97,35" },
  { name: "en-US", args: ["--language", "en", "--region", "US"], language: "en", limitType: "Limit",
    comma: { keys: "98,42", shows: "98,42", price: true }, price: "97,35" },
];

for (const region of regions) {
  test(`${region.name}: the order wizard reads the quantity and the limit as written or keeps them under their banners`, async () => {
    const demo = await startLoggedInDemo(region.args);
    const page = demo.page;
    try {
      const shown = (selector) => page.locator(`${selector} >> visible=true`);
      const el = (id) => shown(byTestId(id)).last();
      const text = async (id) => (await el(id).textContent()).replace(/\s/g, " ");
      const input = (id) => shown(`${byTestId(id)} input`).last();
      const say = (key) => appText(key, region.language);

      /** Empties the field `id` and types `keys` into it as a keyboard does. */
      const enter = async (id, keys) => {
        const field = input(id);
        await field.scrollIntoViewIfNeeded();
        await field.click();
        await field.fill("");
        await settled(page);
        await field.pressSequentially(keys, { delay: 30 });
        await settled(page);
      };
      // A banner follows its field's text in a render of its own, which a busy machine sends frames
      // after the field's: it is awaited, not read once the field is answered.
      const banner = async (blockId, key) => (await text(blockId)).includes(say(key));
      const checkDisabled = () => el("trading_wizard_validate").isDisabled();

      await untilVisible(page, byTestId("home_screen"), "the element home_screen");
      await page.locator("#display nav.tab-bar .tab-item").filter({ hasText: say("trading_module_general_title_text") }).click();
      await untilVisible(page, byTestId("trading_overview"), "the element trading_overview");
      await openBuyWizardOfTheDemoShare(page);

      // Whole units: "12,5" is no quantity, never 125, and the banner says whole units only.
      await enter("trading_wizard_quantity_field", "12,5");
      assert.equal(await input("trading_wizard_quantity_field").inputValue(), "12,5", "the quantity stays as typed");
      // Both texts from one read of the banner: two reads can meet two of its renders.
      const unitsBanner = async () => {
        const shownText = await text("trading_wizard_units_input");
        return ["generic_amount_input_whole_only", "trading_wizard_stock_quantity_invalid"]
          .filter((key) => shownText.includes(say(key))).join(" ");
      };
      await eventually(unitsBanner, "generic_amount_input_whole_only",
        "the quantity's banner says whole units only, not the general text");
      await eventually(checkDisabled, true, "no check of another quantity");
      // Zero is read and breaks the order's rules: the general text.
      await enter("trading_wizard_quantity_field", "0");
      await eventually(() => banner("trading_wizard_units_input", "trading_wizard_stock_quantity_invalid"), true,
        "0: the quantity's general banner");
      await enter("trading_wizard_quantity_field", "10");
      assert.equal(await input("trading_wizard_quantity_field").inputValue(), "10");
      await eventually(unitsBanner, "", "the quantity's banner gone");

      const menu = el("trading_wizard_limit_type_menu");
      await menu.scrollIntoViewIfNeeded();
      await menu.locator(".menu-label").click();
      await shown(`${byTestId("trading_wizard_limit_type_menu")} [role=menu] button`)
        .filter({ hasText: new RegExp(`^\\s*${region.limitType}\\s*$`) }).last().click();
      await eventually(async () => (await menu.locator(".menu-label").textContent()).trim(), region.limitType,
        `the order type is ${region.limitType}`);
      await el("trading_wizard_rate_limit_field").waitFor({ timeout: HANG_GUARD_MS });

      const reasons = ["trading_wizard_rate_limit_invalid", "generic_amount_input_exponent",
        "generic_amount_input_separator", "generic_amount_input_sign"];
      /** The keys of the texts the limit's banner shows now. */
      const limitSays = async () => {
        const shownText = await text("trading_wizard_rate_limit");
        return reasons.filter((key) => shownText.includes(say(key))).join(" ");
      };
      const limitBanner = async () => (await limitSays()) !== "";
      // An exponent is no limit, never 13: the banner says so.
      await enter("trading_wizard_rate_limit_field", "1e3");
      assert.equal(await input("trading_wizard_rate_limit_field").inputValue(), "1e3", "the limit stays as typed");
      await eventually(limitSays, "generic_amount_input_exponent", "1e3: the limit's banner names the exponent");
      await eventually(checkDisabled, true, "1e3: no check of another limit");
      if (region.name === "de-CH") {
        await shootLightAndDark(page, "trading-limit-not-a-limit");
        await textSizeShown(page, "accessibility5", input("trading_wizard_rate_limit_field"));
        await input("trading_wizard_rate_limit_field").scrollIntoViewIfNeeded();
        await shootLightAndDark(page, "trading-limit-not-a-limit-largest");
        await textSizeShown(page, "large", input("trading_wizard_rate_limit_field"));
      }

      // An apostrophe that groups no thousands: no price, never 9842.
      await enter("trading_wizard_rate_limit_field", "98\u201942");
      assert.equal(await input("trading_wizard_rate_limit_field").inputValue(), "98\u201942", "the limit stays as typed");
      await eventually(limitSays, "generic_amount_input_separator", "98’42: the banner names the separator");
      // A sign is no limit either.
      await enter("trading_wizard_rate_limit_field", "-5");
      await eventually(limitSays, "generic_amount_input_sign", "-5: the banner names the sign");
      await eventually(checkDisabled, true, "-5: no check of another limit");
      // The walk: a neighbour's habit or a currency code around the price is the price; a text that
      // is none names why.
      const walk = [
        ["1 234,50", ""], ["1\u00A0234,50", ""], ["1.234,50", ""], ["1'234.50", ""], ["1\u2019234.50", ""],
        ["1234,5", ""], ["CHF 12.50", ""], ["12.50 CHF", ""], ["12.", ""],
        ["+50", "generic_amount_input_sign"], ["-50", "generic_amount_input_sign"],
        ["12..5", "generic_amount_input_separator"], ["1e3", "generic_amount_input_exponent"],
      ];
      for (const [keys, says] of walk) {
        await enter("trading_wizard_rate_limit_field", keys);
        assert.equal(await input("trading_wizard_rate_limit_field").inputValue(), keys, `${keys}: the limit stays as typed`);
        await eventually(limitSays, says, `${keys}: the limit's banner`);
      }
      // A limit read that breaks the rules keeps the general text.
      await enter("trading_wizard_rate_limit_field", "0");
      await eventually(limitSays, "trading_wizard_rate_limit_invalid", "0: the limit's general banner");
      await eventually(checkDisabled, true, "98’42: no check of another limit");

      // A comma before two digits: the decimals of a price in every region.
      await enter("trading_wizard_rate_limit_field", region.comma.keys);
      assert.equal(await input("trading_wizard_rate_limit_field").inputValue(), region.comma.shows);
      await eventually(limitBanner, !region.comma.price, `${region.comma.keys}: the banner only when it is no price`);
      if (!region.comma.price) await eventually(checkDisabled, true, `${region.comma.keys}: no check`);
      else await eventually(checkDisabled, false, `${region.comma.keys}: the order can be checked`);

      // The price as the region writes it is the limit of the order checked.
      await enter("trading_wizard_rate_limit_field", region.price);
      await eventually(limitBanner, false, `${region.price}: no banner`);
      const bar = shown("#display .toolbar-keyboard");
      if ((await bar.count()) > 0) {
        await bar.last().locator("button").last().click();
        await eventually(() => bar.count(), 0, "the keyboard has closed");
      }
      await settled(page);
      const check = el("trading_wizard_validate");
      await eventually(() => check.isEnabled(), true, "the order can be checked", 10000);
      await check.click();
      await untilVisible(page, byTestId("trading_order_info"), "the element trading_order_info");
      await settled(page);
      assert.match(await text("trading_order_info_quantity"), /(^|\D)10\s/, "10 units");
      assert.match(await text("trading_order_info_rate_limit"), /97\.35/, "the limit typed");
      // 10 units at 97.35.
      assert.match(await text("trading_order_info_indicative_amount"), /973\.50/);
    } finally {
      await demo.end();
    }
  });
}
