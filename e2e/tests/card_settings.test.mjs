// The card settings in the offline demo, opened the way a customer does after the login: the cards
// tab, a card's details and their settings row. Contactless switched on with its confirmation and
// the details following the new card, a region's use allowed for a period, and an account linked
// to the card. Every screen shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, backToRoot, byTestId, eventually, openTab, settled, shootLightAndDark, tapBack, visible, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const count = (id) => visible(page, byTestId(id)).count();
const plain = (text) => (text ?? "").replace(/\s+/g, " ").trim();
const text = async (id) => plain(await el(id).textContent());

const tabItems = () => page.locator("#display nav.tab-bar .tab-item");

/** The settings of the demo card with this masked number, from the cards tab through its details. */
async function openSettings(number) {
  await backToRoot(page);
  await openTab(page, "Cards");
  await untilVisible(page, byTestId("cards_list_active"), "the element cards_list_active");
  // Back from a card whose details changed, the list loads again under its loading cover, which
  // takes the taps until the cards are in.
  await settled(page);
  await eventually(() => visible(page, '[data-testid^="loading_view"]').count(), 0, "the cards list loaded", 15000);
  await visible(page, byTestId("cards_list_active")).getByText(number).last().click();
  await untilVisible(page, byTestId("card_details_settings_row"), "the element card_details_settings_row");
  await el("card_details_settings_row").click();
  await untilVisible(page, byTestId("card_settings"), "the element card_settings");
  await settled(page);
}

before(async () => {
  demo = await startLoggedInDemo(["--language", "en"]);
  page = demo.page;
  await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
});

after(async () => demo?.end());

test("contactless is switched on, confirmed, and the new card goes back to the opener", async () => {
  await openSettings("5413 **** **** 5521");
  const settings = await text("card_settings");
  assert.match(settings, /Pay contactless/i);
  assert.match(settings, /International use|abroad|region/i, `the regions entry: ${settings}`);
  await shootLightAndDark(page, "card-settings");

  const toggle = el("card_settings_contactless_switch").locator("input, [role=switch]").last();
  assert.equal(await toggle.isChecked(), false, "the card allows the activation: the switch is off");
  await toggle.click();
  const dialog = page.locator("#display .alert-layer").last();
  await dialog.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plain(await dialog.textContent()), /switched on/i);
  await shootLightAndDark(page, "card-settings-contactless-activated");
  await dialog.getByText("OK", { exact: true }).last().click();
  await eventually(() => page.locator("#display .alert-layer >> visible=true").count(), 0, "the alert closed");
  await eventually(() => toggle.isChecked(), true, "the switch shows the answer's card");
  await tapBack(page);
  // The details show the card that the change returned: the same card, not another one.
  await untilVisible(page, byTestId("card_details_settings_row"), "the element card_details_settings_row");
  await visible(page, "#display .text").filter({ hasText: "5413 **** **** 5521" }).last().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  await shootLightAndDark(page, "card-settings-details-after-contactless");
});

test("a region's use is allowed for a period and its row shows the period", async () => {
  await openSettings("5413 **** **** 5521");
  await el("card_settings_international_usage").click();
  await untilVisible(page, byTestId("international_card_usage"), "the element international_card_usage");
  await el("region_row_ASIA").waitFor({ timeout: HANG_GUARD_MS });
  assert.match(await text("region_row_ASIA"), /Blocked/i);
  await settled(page);
  // The state icon is drawn in the colour of its line, like the state text beside it.
  const colours = await el("region_row_ASIA").evaluate((node) => {
    const icon = node.querySelector("img.image");
    const state = [...node.querySelectorAll(".text")].find((t) => /Blocked/.test(t.textContent));
    return [icon && getComputedStyle(icon).backgroundColor, state && getComputedStyle(state).color];
  });
  assert.ok(colours[1] && colours[0] === colours[1], `the blocked region's icon in the line's colour: ${colours}`);
  await shootLightAndDark(page, "card-settings-regions");

  await el("region_row_ASIA").click();
  await untilVisible(page, byTestId("region_details"), "the element region_details");
  await el("region_allow_use").click();
  await untilVisible(page, byTestId("region_time_restriction"), "the element region_time_restriction");
  await el("region_time_restriction").click();
  await untilVisible(page, byTestId("region_start_date"), "the element region_start_date");
  await untilVisible(page, byTestId("region_end_date"), "the element region_end_date");
  await settled(page);
  await shootLightAndDark(page, "card-settings-region-period");
  await el("region_save").click();
  await eventually(() => count("region_details"), 0, "the details close after the save", 10000);
  await eventually(() => text("region_row_ASIA"), (t) => /Allowed from .+ to .+/.test(t), "the row shows the period", 10000);
  const period = await text("region_row_ASIA");
  await settled(page);
  await shootLightAndDark(page, "card-settings-regions-saved");
  await tapBack(page);
  // Opened again, the list is loaded anew and keeps the saved period.
  await el("card_settings_international_usage").click();
  await eventually(() => text("region_row_ASIA"), period, "the saved period stays", 10000);
  await tapBack(page);
  await tapBack(page);
});

test("an account is linked from the linked accounts", async () => {
  await openSettings("5413 **** **** 5521");
  await el("card_settings_linked_accounts").click();
  await untilVisible(page, byTestId("linked_accounts"), "the element linked_accounts");
  await el("linked_account_VST-0835-000100471002").waitFor({ timeout: HANG_GUARD_MS });
  const rows = await text("linked_accounts");
  assert.ok(rows.indexOf("Household") < rows.indexOf("Private account"), `the main account first: ${rows}`);
  await settled(page);
  await shootLightAndDark(page, "card-settings-linked-accounts");

  const link = () => el("linked_account_switch_VST-0835-000100471002").locator("input, [role=switch]").last();
  assert.equal(await link().isChecked(), false, "not linked yet");
  await link().click();
  // The row's request, then the whole list loaded again under the overlay, with the account linked.
  await eventually(() => link().isChecked(), true, "the reloaded list shows the account linked", 10000);
  await settled(page);
  assert.equal(await count("linked_accounts_retry"), 0, "no failure");
  await shootLightAndDark(page, "card-settings-linked-accounts-after-link");
  await tapBack(page);
  await tapBack(page);
});
