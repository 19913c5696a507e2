// The settings in the offline demo, after a fresh activation and login: the settings menu from the
// global menu and from the search, with the entries the demo's modules serve; the notifications
// overview from the menu and from the search; a contract notification switched on and off and
// still so after reopening; the system permission missing: its warning, the device's prompt, and
// the warning gone once allowed; a refused permission leads to the device's settings, and coming
// back after allowing it there hides the warning. Every screen is shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, SHOWN_PRESENTATIONS, backToRoot, byTestId, eventually, settled, shootLightAndDark, tapBack, untilVisible, visible, watchNotices, untilSearched } from "../lib/page.mjs";
import { plainText } from "../lib/payments.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;
let notices;

const el = (id) => visible(page, byTestId(id)).last();
const count = (id) => visible(page, byTestId(id)).count();
const text = async (id) => plainText(await el(id).textContent());
const shoot = (name) => shootLightAndDark(page, name);
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const searchField = () => visible(page, `${byTestId("search_bar")} input`).last();
const resultRow = (label) => visible(page, byTestId("search_result_row")).filter({ hasText: label }).first();
const switchOf = (id) => el(id).locator("input, [role=switch]").last();
const layers = () => page.locator(SHOWN_PRESENTATIONS).count();
const permissionPrompt = () => page.locator(".system-alert >> visible=true").filter({ hasText: "Would Like to Send You Notifications" }).first();

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  notices = await watchNotices(page);
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
});

after(async () => demo?.end());

/** Back to the home screen: every pushed screen popped, every presented layer closed. */
async function home() {
  for (let i = 0; i < 4; ++i) {
    await backToRoot(page);
    const before = await layers();
    if (before === 0) break;
    const cancel = visible(page, "#display .presentation .button:not([data-hvk-closing] *)")
      .filter({ hasText: /^(Cancel|Close)$/ }).last();
    if ((await cancel.count()) === 0) break;
    await cancel.click();
    await eventually(layers, (n) => n < before, "a layer closed", 10000);
  }
  await settled(page);
}

async function setPermission(status) {
  await page.selectOption("#notification-permission", status);
  await eventually(() => page.inputValue("#notification-permission"), status, `the device's permission ${status}`);
}

/** The app goes to the background and comes back, as after a visit to the device's settings. */
async function backgroundAndBack() {
  await page.click('[data-lifecycle="background"]');
  await page.click('[data-lifecycle="active"]');
  await settled(page);
}

async function openSettingsFromMenu() {
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  const entry = el("global_menu_item_//app-settings");
  await entry.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plainText(await entry.textContent()), /Settings/);
  await entry.click();
  await untilVisible(page, byTestId("app_settings_menu"), "the element app_settings_menu");
  await settled(page);
}

async function search(query) {
  await barButtons().first().click();
  await untilVisible(page, byTestId("search_view"), "the element search_view");
  await searchField().click();
  await searchField().fill("");
  await page.keyboard.type(query, { delay: 30 });
  await untilSearched(page, query);
}

async function openOverviewFromMenu() {
  await el("app_settings_notifications").click();
  await untilVisible(page, byTestId("notifications_overview"), "the element notifications_overview");
  await untilVisible(page, byTestId("notifications_overview_payment_failed"), "the element notifications_overview_payment_failed");
  // Its switches show the bank's settings, and take a flip, once the overview has read them: the
  // screen may settle between its two reads, while the switches show nothing read yet.
  await eventually(() => switchOf("notifications_overview_payment_failed").isEnabled(), true, "the overview's settings read");
  await settled(page);
}

test("the settings menu shows the demo's entries, from the global menu and from the search", async () => {
  await openSettingsFromMenu();
  // The embedded entries of other features show once their own data has loaded.
  const expected = ["Announcements", "Documents", "eBill", "Default debit account", "Close contract",
    "Login and security", "Finance manager settings"];
  await eventually(async () => {
    const menu = await text("app_settings_menu");
    return expected.filter((entry) => !menu.includes(entry));
  }, (missing) => missing.length === 0, "the menu shows every entry of the demo", 15000);
  for (const id of ["app_settings_notifications", "app_settings_document_delivery", "app_settings_cancel_contract"])
    assert.equal(await count(id), 1, `the menu has ${id}`);
  assert.equal(await count("general_error_view"), 0, "no entry shows an error page");
  await shoot("app-settings-menu");
  await home();

  await search("app settings");
  await resultRow("Settings").waitFor({ timeout: HANG_GUARD_MS });
  await shoot("app-settings-search");
  await resultRow("Settings").click();
  await untilVisible(page, byTestId("app_settings_menu"), "the element app_settings_menu");
  await settled(page);
  await home();
});

test("a contract notification is switched on and off and stays so after reopening", async () => {
  await openSettingsFromMenu();
  await openOverviewFromMenu();
  const overview = await text("notifications_overview");
  for (const expected of ["Notifications", "Payment not executed"])
    assert.ok(overview.includes(expected), `the overview shows ${expected}: ${overview}`);
  await shoot("notifications-overview");

  const failed = () => switchOf("notifications_overview_payment_failed");
  const before = await failed().isChecked();
  await failed().click();
  await eventually(() => failed().isChecked(), !before, "the switch shows the saved state", 10000);
  await shoot("notifications-overview-switched");

  await tapBack(page);
  await untilVisible(page, byTestId("app_settings_menu"), "the element app_settings_menu");
  await openOverviewFromMenu();
  await eventually(() => failed().isChecked(), !before, "the saved state after reopening", 10000);

  await failed().click();
  await eventually(() => failed().isChecked(), before, "switched back", 10000);
  await tapBack(page);
  await openOverviewFromMenu();
  await eventually(() => failed().isChecked(), before, "the first state after reopening", 10000);
  await home();
});

test("the missing permission is asked for on the device and its warning goes once allowed", async () => {
  await home();
  await setPermission("notDetermined");
  await search("notifications");
  await resultRow("Notifications").waitFor({ timeout: HANG_GUARD_MS });
  await resultRow("Notifications").click();
  await untilVisible(page, byTestId("notifications_overview"), "the element notifications_overview");
  await untilVisible(page, byTestId("notifications_overview_not_authorized"), "the element notifications_overview_not_authorized");
  assert.match(await text("notifications_overview_enable_notifications"), /Switch on notifications/);
  await shoot("notifications-overview-permission-missing");

  await el("notifications_overview_enable_notifications").click();
  await permissionPrompt().waitFor({ timeout: HANG_GUARD_MS });
  await shoot("notifications-overview-permission-prompt");
  await permissionPrompt().getByText("Allow", { exact: true }).click();
  await eventually(() => page.inputValue("#notification-permission"), "authorized", "the device allows notifications");
  await eventually(() => count("notifications_overview_not_authorized"), 0, "the warning goes", 10000);
  await shoot("notifications-overview-permission-allowed");
});

test("a refused permission leads to the device's settings and the way back reads it again", async () => {
  await untilVisible(page, byTestId("notifications_overview"), "the element notifications_overview");
  await setPermission("denied");
  await backgroundAndBack();
  await untilVisible(page, byTestId("notifications_overview_not_authorized"), "the element notifications_overview_not_authorized");
  assert.match(await text("notifications_overview_enable_notifications"), /Go to settings/);
  await shoot("notifications-overview-permission-denied");

  await el("notifications_overview_enable_notifications").click();
  await eventually(async () => (await notices()).some((t) => t.includes("app-settings:")), true, "the device opens its settings", 10000);
  await setPermission("authorized");
  assert.equal(await count("notifications_overview_not_authorized"), 1, "read again only on the way back");
  await backgroundAndBack();
  await eventually(() => count("notifications_overview_not_authorized"), 0, "the warning goes after coming back", 10000);
});

test("the overview's rows lead to the account alerts, and a deep link of the host ends at the menu", async () => {
  await home();
  await openSettingsFromMenu();
  await openOverviewFromMenu();
  // The demo's channels are all off: a payment switch that is on asks for a channel.
  if (!(await switchOf("notifications_overview_payment_failed").isChecked())) {
    await switchOf("notifications_overview_payment_failed").click();
    await eventually(() => switchOf("notifications_overview_payment_failed").isChecked(), true, "switched on", 10000);
  }
  await untilVisible(page, byTestId("notifications_overview_no_active_channel"), "the element notifications_overview_no_active_channel");
  await el("notifications_overview_account_alerts").click();
  await untilVisible(page, byTestId("accounts_notifications_overview"), "the element accounts_notifications_overview");
  await settled(page);
  await tapBack(page);
  await untilVisible(page, byTestId("notifications_overview"), "the element notifications_overview");
  await home();

  await page.fill("#open-url", "//app-settings/no-such-screen");
  await page.click("#open-url-send");
  await untilVisible(page, byTestId("app_settings_menu"), "the element app_settings_menu");
  assert.equal(await count("general_error_view"), 0, "another path of the host is the menu, no error page");
  await settled(page);
  await home();
});
