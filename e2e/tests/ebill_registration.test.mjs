// E-bill from registration to deregistration in the offline demo, for a customer not yet
// registered: the e-bill screen (from the search) opens the registration; the customer accepts the
// terms where they are asked for and registers; the account selection comes next when no account
// takes e-bills yet; the portal of the loopback test portal then opens signed on by a form post.
// A payment to the demo's landlord offers its bills as e-bills and the subscription is sent. The
// app's settings (from the global menu) hold the e-bill settings: the accounts in menu mode, where
// an account switched on stays on, and the deregistration, which asks first and ends with the
// success banner; the e-bill row then leaves the settings. Shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { startEBillPortal } from "../lib/ebill_portal.mjs";
import { HANG_GUARD_MS, SHOWN_PRESENTATIONS, byTestId, eventually, settled, shootLightAndDark, tapBack, untilVisible, visible, untilSearched } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { plainText, shortcutTile, takesTaps, typeInto } from "../lib/payments.mjs";

let demo;
let page;
let portal;

const el = (id) => visible(page, byTestId(id)).last();
const count = (id) => visible(page, byTestId(id)).count();
const text = async (id) => plainText(await el(id).textContent());
const button = (label) => visible(page, "#display .button:not([data-hvk-closing] *)").filter({ hasText: label }).last();
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const searchField = () => visible(page, `${byTestId("search_bar")} input`).last();
const resultRow = (label) => visible(page, byTestId("search_result_row")).filter({ hasText: label }).first();
const shoot = (name) => shootLightAndDark(page, name);
const layers = () => page.locator(SHOWN_PRESENTATIONS).count();

before(async () => {
  portal = await startEBillPortal();
  demo = await startLoggedInDemo(["--language", "en"], {
    HVK_EBILL_DEMO_CUSTOMER: "not-registered",
    HVK_EBILL_PORTAL_URL: portal.base,
    HVK_DEBUG: "1", // the debug log too must not show the artifact
  });
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
});

after(async () => {
  await demo?.end();
  await portal?.stop();
});

/** Closes every presented layer (a summary with its OK, the others with their cancel or close
 * button) until none is left. */
async function closeLayers() {
  if (await count("payment_summary")) {
    await el("payment_summary_close").click();
    await eventually(() => count("payment_summary"), 0, "the summary closed", 10000);
  }
  for (let i = 0; i < 4 && (await layers()) > 0; ++i) {
    const before = await layers();
    const cancel = visible(page, "#display .presentation .button:not([data-hvk-closing] *)")
      .filter({ hasText: /^(Cancel|Close)$/ }).last();
    if ((await cancel.count()) === 0) break;
    await cancel.click();
    await eventually(layers, (n) => n < before, "a layer closed", 10000);
  }
  await settled(page);
}

/** A domestic payment of `amount` to the earlier recipient with the IBAN `account`, sent; the summary shown. */
async function payEarlierRecipient(account, amount, formatted) {
  await shortcutTile(page, "New payment").click();
  await untilVisible(page, byTestId("recipient_search"), "the element recipient_search");
  await eventually(() => count("recipient_search_row"), (n) => n >= 8, "the earlier recipients", 10000);
  await visible(page, byTestId("recipient_search_row")).filter({ hasText: account }).last().click();
  await untilVisible(page, byTestId("recipient_form"), "the element recipient_form");
  await eventually(() => takesTaps(el("recipient_use_button")), true, "the earlier recipient is complete", 10000);
  await el("recipient_use_button").click();
  await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
  const field = el("payment_wizard").locator('[data-testid="payment_wizard_amount"] input').first();
  await typeInto(page, field, amount, amount);
  await page.keyboard.press("Tab");
  await eventually(() => field.inputValue(), formatted, "the amount is formatted once it is left");
  await eventually(() => takesTaps(el("payment_wizard_submit")), true, "the form is complete", 10000);
  await el("payment_wizard_submit").click();
  await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  await settled(page);
}

async function openSettings() {
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  const entry = el("global_menu_item_//app-settings");
  await entry.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plainText(await entry.textContent()), /Settings/);
  await entry.click();
  await untilVisible(page, byTestId("app_settings_menu"), "the element app_settings_menu");
  await settled(page);
}

async function openSearch(query) {
  await barButtons().first().click();
  await untilVisible(page, byTestId("search_view"), "the element search_view");
  await searchField().click();
  await page.keyboard.type(query, { delay: 30 });
  await untilSearched(page, query);
}

test("a customer registers, accepts the terms, activates an account and reaches the portal", async () => {
  await openSearch("ebill");
  await resultRow("eBill").waitFor({ timeout: HANG_GUARD_MS });
  await resultRow("eBill").click();

  await untilVisible(page, byTestId("ebill_registration"), "the element ebill_registration");
  await settled(page);
  assert.match(await text("ebill_registration"), /Receive your bills digitally/);
  assert.match(await text("ebill_registration_button"), /Register for eBill/);
  // The demo asks for the terms only while they are new to the customer: then the button waits
  // for the switch.
  if (await count("ebill_registration_terms_switch")) {
    await eventually(() => takesTaps(el("ebill_registration_button")), false, "the button waits for the terms", 10000);
    await shoot("ebill-registration");
    await el("ebill_registration_terms_switch").click();
    await eventually(() => takesTaps(el("ebill_registration_button")), true, "the accepted terms enable the button", 10000);
    await shoot("ebill-registration-accepted");
  } else {
    await eventually(() => takesTaps(el("ebill_registration_button")), true, "the button is ready", 10000);
    await shoot("ebill-registration");
  }
  await el("ebill_registration_button").click();

  // Without an account that takes e-bills the account selection comes first.
  await eventually(async () => (await count("ebill_account_selection")) + portal.requests.length, (n) => n > 0,
    "the account selection or the portal", 20000);
  if (await count("ebill_account_selection")) {
    await settled(page);
    assert.match(await text("ebill_account_selection"), /Choose the accounts from which you want to pay eBills/);
    await eventually(() => takesTaps(el("ebill_account_selection_continue")), false, "no account is active yet", 10000);
    await shoot("ebill-account-selection");
    await visible(page, `${byTestId("ebill_account_selection")} .toggle`).first().click();
    await eventually(() => takesTaps(el("ebill_account_selection_continue")), true, "the activated account enables continue", 15000);
    await shoot("ebill-account-selection-active");
    await el("ebill_account_selection_continue").click();
  }
  await eventually(() => portal.requests.some((r) => r.url === "/portal/"), true, "the portal page was opened", 20000);
  assert.equal(portal.refusals.length, 0, JSON.stringify(portal.refusals));
  assert.equal(portal.signOns.length, 1, "signed on once, with a valid one-time artifact");
  assert.equal(portal.signOns[0].method, "POST", "the artifact travels in a form post, in no address");
  await settled(page);
  await shoot("ebill-portal");
  assert.ok(!demo.stderr().includes(portal.signOns[0].artifact), "the artifact is never logged");
  assert.doesNotMatch(demo.stderr(), /SAMLart=/);
});

test("the newly registered customer subscribes to a biller from a payment's summary", async () => {
  await closeLayers();
  await payEarlierRecipient("CH9300762011623852957", "1850", "1,850.00");
  await eventually(() => count("payment_summary_ebill_offer"), 1, "the e-bill offer for the biller", 15000);
  await el("payment_summary_ebill_offer").click();
  const sheet = page.locator("#display .alert-layer").last();
  await sheet.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plainText(await sheet.textContent()), /receive bills from Immobilien Seeblick AG as eBill/);
  await sheet.getByText("Add", { exact: true }).last().click();
  await eventually(() => count("payment_summary_ebill_info_banner"), 1, "the biller is added", 10000);
  assert.equal(await count("payment_summary_ebill_error_banner"), 0);
  await shoot("ebill-registration-subscribed");
  await closeLayers();
});

test("the settings hold the e-bill accounts and the deregistration, which asks first and ends with the banner", async () => {
  await openSettings();
  await untilVisible(page, byTestId("app_settings_document_delivery"), "the element app_settings_document_delivery");
  await untilVisible(page, byTestId("ebill_settings_row"), "the element ebill_settings_row");
  await shoot("app-settings-menu");
  await el("ebill_settings_row").click();
  await untilVisible(page, byTestId("ebill_settings_menu"), "the element ebill_settings_menu");
  await settled(page);
  await shoot("ebill-settings-menu");

  // The accounts in menu mode: with the back button, without the continue button.
  await el("ebill_accounts_menu_row").click();
  await untilVisible(page, byTestId("ebill_account_selection"), "the element ebill_account_selection");
  await settled(page);
  assert.equal(await count("ebill_account_selection_continue"), 0, "no continue from the settings");
  const switches = () => visible(page, `${byTestId("ebill_account_selection")} .toggle`);
  await eventually(() => switches().count(), (n) => n >= 2, "a switch per account", 10000);
  // An account switched on here is activated at once; its switch stays on once the bank took it.
  // A row shows a spinner instead of its switch while its activation runs: rows are found by
  // their account, never by the position of their switch.
  const rowIds = await el("ebill_account_selection")
    .locator('[data-testid^="ebill_account_"]:has(input.toggle:not(:checked))')
    .evaluateAll((rows) => rows.map((row) => row.dataset.testid));
  assert.ok(rowIds.length > 0, "an account without e-bills");
  const row = el(rowIds[0]);
  const isOn = async () => ((await row.locator("input.toggle").count()) === 1 ? row.locator("input.toggle").isChecked() : "busy");
  await row.locator("input.toggle").click();
  await eventually(isOn, true, "the account is active", 15000);
  await settled(page);
  assert.equal(await isOn(), true, "still on once the activation was answered");
  await shoot("ebill-settings-accounts");
  await tapBack(page);
  await untilVisible(page, byTestId("ebill_settings_menu"), "the element ebill_settings_menu");
  await settled(page);

  await el("ebill_deregister_row").click();
  const sheet = page.locator("#display .alert-layer").last();
  await sheet.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plainText(await sheet.textContent()), /Deregister from eBill\?.*no longer receive eBills/);
  await shoot("ebill-deregister-question");
  await sheet.getByText("Deregister", { exact: true }).last().click();

  await untilVisible(page, byTestId("ebill_deregistration_success_banner"), "the element ebill_deregistration_success_banner");
  await untilVisible(page, byTestId("app_settings_menu"), "the element app_settings_menu");
  assert.match(await text("ebill_deregistration_success_banner"), /Deregistered from eBill/);
  assert.equal(await count("ebill_deregistration_error_banner"), 0, "a success is no failure");
  await eventually(() => count("ebill_settings_row"), 0, "the e-bill row leaves the settings", 10000);
  await shoot("ebill-deregistered");
});
