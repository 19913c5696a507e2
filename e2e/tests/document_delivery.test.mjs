// Document delivery in the offline demo, after a fresh activation and login: the settings menu's
// delivery row opens the settings with the default switch and the accounts by owner; the household
// account goes from delivery by post to digital delivery, its row says so back on the settings,
// and it goes back to post. Every screen is shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, tapBack, visible, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const plain = (text) => (text ?? "").replace(/\s+/g, " ").trim();
const shoot = (name) => shootLightAndDark(page, name);
const accountRow = () => el("document_delivery_account_100.471.001");
/** The choice that carries the check mark on the selection screen: "EDOC", "POST", or "" for none. */
const checkedOption = async () => {
  for (const key of ["EDOC", "POST", "POST_EDOC"]) {
    const row = visible(page, byTestId(`document_delivery_option_${key}`));
    if ((await row.count()) > 0 && (await row.last().locator('[data-testid="document_delivery_checkmark"]').count()) > 0)
      return key;
  }
  return "";
};

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
});

after(async () => demo?.end());

/** Chooses `key` on the selection screen and waits for the saved banner and the check mark. */
async function choose(key) {
  await el(`document_delivery_option_${key}`).click();
  await eventually(checkedOption, key, `the check mark on ${key}`, 15000);
  await untilVisible(page, byTestId("document_delivery_success_banner"), "the element document_delivery_success_banner");
  assert.equal(await visible(page, byTestId("document_delivery_error_banner")).count(), 0, "no failure banner");
}

test("an account's delivery goes from post to digital and back, from the settings menu's delivery row", async () => {
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  const settings = el("global_menu_item_//app-settings");
  await settings.waitFor({ timeout: HANG_GUARD_MS });
  await settings.click();
  await untilVisible(page, byTestId("app_settings_menu"), "the element app_settings_menu");
  const entry = el("app_settings_document_delivery");
  await entry.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plain(await entry.textContent()), /Documents/);
  await shoot("document-delivery-menu");
  await entry.click();

  await untilVisible(page, byTestId("document_delivery_settings"), "the element document_delivery_settings");
  await accountRow().waitFor({ timeout: HANG_GUARD_MS });
  await untilVisible(page, byTestId("document_delivery_default_toggle"), "the element document_delivery_default_toggle");
  const settingsText = plain(await el("document_delivery_settings").textContent());
  for (const expected of ["Delivery of documents", "Regula Brunner-Zwahlen", "Beat Brunner"])
    assert.ok(settingsText.includes(expected), `the settings show ${expected}: ${settingsText}`);
  assert.match(plain(await accountRow().textContent()), /By post/);
  assert.ok((await visible(page, byTestId("document_delivery_pending_clock")).count()) >= 1, "a change waiting for the bank");
  await shoot("document-delivery-settings");

  await accountRow().click();
  await untilVisible(page, byTestId("document_delivery_selection"), "the element document_delivery_selection");
  await eventually(checkedOption, "POST", "the current delivery is checked", 10000);
  assert.equal(await visible(page, byTestId("document_delivery_option_POST_EDOC")).count(), 0, "one channel per account");
  await shoot("document-delivery-selection-post");

  await choose("EDOC");
  await shoot("document-delivery-selection-digital");
  await tapBack(page);
  await untilVisible(page, byTestId("document_delivery_settings"), "the element document_delivery_settings");
  await eventually(async () => plain(await accountRow().textContent()), (t) => t.includes("Digital only"), "the row shows digital delivery", 15000);
  await shoot("document-delivery-settings-digital");

  await accountRow().click();
  await untilVisible(page, byTestId("document_delivery_selection"), "the element document_delivery_selection");
  await eventually(checkedOption, "EDOC", "digital delivery is checked now", 10000);
  await choose("POST");
  await tapBack(page);
  await eventually(async () => plain(await accountRow().textContent()), (t) => t.includes("By post"), "the row shows delivery by post again", 15000);
  await shoot("document-delivery-settings-post-again");
});

test("an account whose change waits for the bank shows the check and offers no choice", async () => {
  await untilVisible(page, byTestId("document_delivery_settings"), "the element document_delivery_settings");
  const pending = el("document_delivery_account_100.471.011");
  await pending.waitFor({ timeout: HANG_GUARD_MS });
  await pending.click();
  await untilVisible(page, byTestId("document_delivery_selection"), "the element document_delivery_selection");
  await eventually(async () => plain(await el("document_delivery_pending_banner").textContent()),
    (t) => t.includes("change to digital delivery is being checked"), "the pending banner", 10000);
  await eventually(checkedOption, "EDOC", "the pending choice is checked", 10000);
  for (const key of ["EDOC", "POST"])
    assert.ok(await el(`document_delivery_option_${key}`).isDisabled(), `${key} cannot be chosen`);
  await shoot("document-delivery-selection-pending");
  await tapBack(page);
});
