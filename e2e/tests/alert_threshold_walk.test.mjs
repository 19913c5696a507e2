// The low-balance alert's amount as customers type it, in German on a Swiss device and in English on
// an American one: the neighbours' habits ("1 234,50", "1.234,50", "1’234.50", a currency code
// before or after, a trailing point) are the amount meant, and what is saved is that amount; a text
// that is none (a sign, an exponent, two separators, 20 digits, decimals beyond the currency's)
// stays as typed under the message that says why. A wrong key taken back with backspace leaves the
// digits around it in their places.
import assert from "node:assert/strict";
import { test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, tapBack, untilVisible, visible } from "../lib/page.mjs";
import { appText, startLoggedInDemo } from "../lib/road.mjs";
import { plainText } from "../lib/payments.mjs";

const household = "VST-0835-000100471001";
const nbsp = "\u00A0";
const quote = "\u2019";

const regions = [
  { name: "de-CH", args: ["--language", "de", "--region", "CH"], language: "de" },
  { name: "en-US", args: ["--language", "en", "--region", "US"], language: "en" },
];

for (const region of regions) {
  test(`${region.name}: the low-balance amount is read as meant or kept under its reason, and saved as read`, async () => {
    const demo = await startLoggedInDemo(region.args);
    const page = demo.page;
    try {
      const el = (id) => visible(page, byTestId(id)).last();
      const count = (id) => visible(page, byTestId(id)).count();
      const say = (key) => appText(key, region.language).replace("%lld", "2");
      const fieldOf = (id) => el(id).locator("input").last();
      const switchOf = (id) => visible(page, `#display input[data-testid="${id}"], ${byTestId(id)} input`).last();
      // Read in one step: the note of the text typed before may go between a count and a read, and
      // a read of an element that went waits for it.
      const problem = async () => plainText((await visible(page, byTestId("account_alert_amount_problem_balance_below"))
        .allTextContents()).at(-1) ?? "");
      const field = () => fieldOf("account_alert_amount_balance_below");
      const retype = async (keys) => {
        await field().click();
        await page.keyboard.press("Control+A");
        await page.keyboard.press("Backspace");
        await eventually(() => field().inputValue(), "", "the field is empty");
        await page.keyboard.type(keys, { delay: 20 });
        await settled(page);
      };

      await untilVisible(page, byTestId("home_screen"), "the element home_screen");
      await visible(page, byTestId("navigation_bar_items_group")).last().locator(".button").last().click();
      await untilVisible(page, byTestId("global_menu"), "the element global_menu");
      await el("global_menu_item_//app-settings").click();
      await el("app_settings_notifications").click();
      await untilVisible(page, byTestId("notifications_overview"), "the element notifications_overview");
      // Push on, so that the alerts can be changed.
      await el("notifications_overview_channels").click();
      await untilVisible(page, byTestId("appsettings_channels_push_switch"), "the element appsettings_channels_push_switch");
      await settled(page);
      await el("appsettings_channels_push_switch").locator("input, [role=switch]").last().click();
      const alertLayer = page.locator("#display .alert-layer >> visible=true").last();
      await alertLayer.waitFor({ timeout: HANG_GUARD_MS });
      await alertLayer.getByText(say("appsettings_notifications_channels_alert_dialog_confirm_button"), { exact: true }).click();
      await visible(page, byTestId("done_button")).last().click();
      await eventually(() => count("appsettings_notifications_channels"), 0, "the channels form closed once saved", 10000);
      if ((await count("notifications_overview")) === 0) {
        await visible(page, byTestId("navigation_bar_items_group")).last().locator(".button").last().click();
        await el("global_menu_item_//app-settings").click();
        await el("app_settings_notifications").click();
      }
      await untilVisible(page, byTestId("notifications_overview_account_alerts"), "the element notifications_overview_account_alerts");
      await el("notifications_overview_account_alerts").click();
      const openAccount = async () => {
        await el(`account_alerts_row_${household}`).waitFor({ timeout: HANG_GUARD_MS });
        await el(`account_alerts_row_${household}`).click();
        await untilVisible(page, byTestId("account_alerts_alias"), "the element account_alerts_alias");
        await eventually(async () => (await fieldOf("account_alerts_alias").inputValue()).length > 0, true, "the alias loaded", 15000);
        await settled(page);
      };
      await openAccount();
      await switchOf("account_alert_switch_balance_below").click();
      await untilVisible(page, byTestId("account_alert_amount_balance_below"), "the element account_alert_amount_balance_below");

      const kept = [
        ["-50", "generic_amount_input_sign"],
        ["+50", "generic_amount_input_sign"],
        ["1e3", "generic_amount_input_exponent"],
        ["12..50", "generic_amount_input_separator"],
        ["12,,50", "generic_amount_input_separator"],
        ["12.345", "generic_amount_input_decimals %lld"],
        ["12345678901234567890", "appsettings_notifications_accounts_events_amount_too_long"],
      ];
      for (const [keys, key] of kept) {
        await retype(keys);
        await eventually(problem, say(key), `${keys}: the message says why`, 10000);
        assert.equal(await field().inputValue(), keys, `${keys}: kept as typed`);
      }
      await shootLightAndDark(page, `alert-threshold-kept-${region.language}`);
      const read = ["1 234,50", `1${nbsp}234,50`, "1.234,50", `1${quote}234.50`, "1'234.50", "1234,5", "CHF 12.50",
        "12.50 CHF", "12."];
      for (const keys of read) {
        await retype(keys);
        await eventually(problem, "", `${keys}: read, no message`, 10000);
      }
      // A wrong key taken back: the digits around it keep their places.
      await retype("1234,5a");
      await eventually(problem, say("generic_amount_input_digits_only"), "the letter is named", 10000);
      await page.keyboard.press("Backspace");
      await page.keyboard.type("0", { delay: 20 });
      await eventually(problem, "", "1234,50: read again");
      await field().evaluate((input) => input.blur());
      await settled(page);
      await eventually(async () => (await field().inputValue()).replace(/\D/g, ""), "123450", "the amount once left");

      // What is saved is the amount meant.
      await tapBack(page);
      await untilVisible(page, byTestId("accounts_notifications_overview"), "the element accounts_notifications_overview");
      await openAccount();
      assert.equal(await switchOf("account_alert_switch_balance_below").isChecked(), true, "the alert was saved on");
      await eventually(async () => (await field().inputValue()).replace(/\D/g, ""), "123450", "the amount saved is 1234.50");
    } finally {
      await demo.end();
    }
  });
}
