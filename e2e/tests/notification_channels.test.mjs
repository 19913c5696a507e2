// The notification channels in the offline demo, after a fresh activation and login: from the
// settings menu to the notifications overview to the channels form; push switched on alone asks
// whether it may be the only channel; SMS and e-mail switched on, an invalid number and then an
// invalid address keep Done from closing the form with a message; with valid ones (an address
// with a plus sign and an international domain) Done saves and closes the menu the
// settings are shown in; reopened, the form shows what was saved. The
// registered devices, opened by their route, list this device and the others, and another device
// is deregistered. Every screen is shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, tapBack, visible, untilVisible } from "../lib/page.mjs";
import { plainText } from "../lib/payments.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const count = (id) => visible(page, byTestId(id)).count();
const text = async (id) => plainText(await el(id).textContent());
const shoot = (name) => shootLightAndDark(page, name);
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const switchOf = (id) => el(id).locator("input, [role=switch]").last();
const fieldOf = (id) => el(id).locator("input").last();
const alertLayer = () => page.locator("#display .alert-layer >> visible=true").last();
const doneButton = () => visible(page, byTestId("done_button")).last();

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
});

after(async () => demo?.end());

async function openChannels() {
  await el("notifications_overview_channels").click();
  await untilVisible(page, byTestId("appsettings_notifications_channels"), "the element appsettings_notifications_channels");
  await untilVisible(page, byTestId("appsettings_channels_sms_switch"), "the element appsettings_channels_sms_switch");
  await settled(page);
}

/** From the home screen through the global menu and the settings menu to the notifications overview. */
async function openOverview() {
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  await el("global_menu_item_//app-settings").click();
  await untilVisible(page, byTestId("app_settings_menu"), "the element app_settings_menu");
  await el("app_settings_notifications").click();
  await untilVisible(page, byTestId("notifications_overview"), "the element notifications_overview");
  await untilVisible(page, byTestId("notifications_overview_channels"), "the element notifications_overview_channels");
  await settled(page);
}

async function retype(id, value) {
  const field = fieldOf(id);
  await field.click();
  await page.keyboard.press("End");
  for (let left = (await field.inputValue()).length; left > 0; left--) await page.keyboard.press("Backspace");
  await eventually(() => field.inputValue(), "", `the field ${id} is empty`);
  await page.keyboard.type(value, { delay: 20 });
  await eventually(() => field.inputValue(), value, `the field ${id} holds what was typed`);
  await settled(page);
}

async function openRoute(route) {
  await page.fill("#open-url", route);
  await page.click("#open-url-send");
}

test("the channels are switched on with checked addresses and stay so after reopening", async () => {
  await openOverview();
  await openChannels();
  const form = await text("appsettings_notifications_channels");
  for (const expected of ["Push notification", "SMS", "E-mail"])
    assert.ok(form.includes(expected), `the form offers ${expected}: ${form}`);
  for (const id of ["appsettings_channels_push_switch", "appsettings_channels_sms_switch", "appsettings_channels_email_switch"])
    assert.equal(await switchOf(id).isChecked(), false, `${id} starts off`);
  await shoot("notification-channels");

  // Push alone: the form asks whether it may be the only channel; it is saved at once.
  await switchOf("appsettings_channels_push_switch").click();
  await alertLayer().waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plainText(await alertLayer().textContent()), /Only this channel\?/);
  await shoot("notification-channels-push-alert");
  await alertLayer().getByText("Keep it on", { exact: true }).click();
  await eventually(() => page.locator("#display .alert-layer >> visible=true").count(), 0, "the alert closed");
  await eventually(() => switchOf("appsettings_channels_push_switch").isChecked(), true, "push stays on", 10000);

  // SMS with push on asks nothing and takes the number; an incomplete number keeps Done back.
  await switchOf("appsettings_channels_sms_switch").click();
  await untilVisible(page, byTestId("appsettings_channels_phone_field"), "the element appsettings_channels_phone_field");
  assert.equal(await page.locator("#display .alert-layer >> visible=true").count(), 0, "no alert with push on");
  // The bank's number for the customer is there, under a hint that says what it is for.
  assert.equal(await fieldOf("appsettings_channels_phone_field").inputValue(), "+41 79 482 16 35");
  const sms = await text("appsettings_notifications_channels");
  assert.ok(sms.includes("We send your SMS notifications to this mobile number."), `the hint: ${sms}`);
  assert.doesNotMatch(sms, /contact us/, "no word of asking the bank for a field that takes typing");
  await retype("appsettings_channels_phone_field", "079 123 45");
  await doneButton().click();
  await untilVisible(page, byTestId("appsettings_channels_phone_error"), "the element appsettings_channels_phone_error");
  assert.match(await text("appsettings_channels_phone_error"), /valid mobile number/);
  assert.equal(await count("appsettings_notifications_channels"), 1, "the form stays open");
  await shoot("notification-channels-invalid-number");
  await retype("appsettings_channels_phone_field", "079 123 45 67");
  await eventually(() => count("appsettings_channels_phone_error"), 0, "a valid number takes the message away");

  // E-mail: the demo's address is there; an incomplete one keeps Done back too.
  await switchOf("appsettings_channels_email_switch").click();
  await untilVisible(page, byTestId("appsettings_channels_email_field"), "the element appsettings_channels_email_field");
  assert.equal(await fieldOf("appsettings_channels_email_field").inputValue(), "regula.brunner@example.ch");
  await retype("appsettings_channels_email_field", "anna+hvk@");
  await doneButton().click();
  await untilVisible(page, byTestId("appsettings_channels_email_error"), "the element appsettings_channels_email_error");
  assert.equal(await count("appsettings_channels_phone_error"), 0, "the number is fine");
  await shoot("notification-channels-invalid-address");
  await retype("appsettings_channels_email_field", "anna+hvk@müller.ch");
  await eventually(() => count("appsettings_channels_email_error"), 0, "a valid address takes the message away");
  await shoot("notification-channels-filled");

  // Done closes the presentation level the form is shown in: the menu with the settings.
  await doneButton().click();
  await eventually(() => count("appsettings_notifications_channels"), 0, "Done closes the form once saved", 10000);
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await settled(page);

  await openOverview();
  await openChannels();
  await eventually(() => switchOf("appsettings_channels_push_switch").isChecked(), true, "push saved", 10000);
  assert.equal(await switchOf("appsettings_channels_sms_switch").isChecked(), true, "SMS saved");
  assert.equal(await switchOf("appsettings_channels_email_switch").isChecked(), true, "e-mail saved");
  assert.equal(await fieldOf("appsettings_channels_phone_field").inputValue(), "079 123 45 67");
  assert.equal(await fieldOf("appsettings_channels_email_field").inputValue(), "anna+hvk@müller.ch");
  await shoot("notification-channels-reopened");
  await tapBack(page);
  await untilVisible(page, byTestId("notifications_overview"), "the element notifications_overview");
  // The menu with the settings closes; the home screen is on top again.
  await visible(page, "#display button, #display .button").filter({ hasText: /^\s*Cancel\s*$/ }).last().click();
  await eventually(() => count("notifications_overview"), 0, "the menu closed", 10000);
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await settled(page);
});

test("the registered devices list this device first and another one is deregistered", async () => {
  await openRoute("//app-settings/notifications-active-devices");
  await untilVisible(page, byTestId("appsettings_notifications_channels_details"), "the element appsettings_notifications_channels_details");
  await untilVisible(page, byTestId("appsettings_devices_current"), "the element appsettings_devices_current");
  const tablet = "appsettings_devices_other_7C9E2B14-3A5F-4D6B-8E1A-9F0C2D4B6A81";
  await el(tablet).waitFor({ timeout: HANG_GUARD_MS });
  const screen = await text("appsettings_notifications_channels_details");
  for (const expected of ["Other devices", "Apple iPad", "Apple iPhone"])
    assert.ok(screen.includes(expected), `the devices show ${expected}: ${screen}`);
  await shoot("registered-devices");

  await el("appsettings_devices_deregister_7C9E2B14-3A5F-4D6B-8E1A-9F0C2D4B6A81").click();
  await eventually(() => count(tablet), 0, "the tablet leaves the list", 10000);
  assert.equal(await count("appsettings_devices_other_3B8D1F60-9C2E-4A7B-B5D4-6E0F1A2C3D49"), 1, "the other device stays");
  assert.equal(await count("appsettings_devices_current"), 1, "this device stays");
  assert.equal(await count("appsettings_devices_deregister_error"), 0, "no error");
  await shoot("registered-devices-deregistered");
});
