// Device management in the logged-in offline demo: opened from the global menu, the list shows
// this device and the contract's further devices; a further device's activation QR code is a
// real picture, drawn inside the protected container, and the device's own screenshot and screen
// recording leave it blank; removing another device (signed) shows the banner and a shorter list;
// removing this device shows the full-screen result, whose button logs out.
// Every screen shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import path from "node:path";
import { HANG_GUARD_MS, byTestId, eventually, screenshots, settled, shootDevice, shootLightAndDark, tapBack, visible, untilVisible } from "../lib/page.mjs";
import { plainText } from "../lib/payments.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const count = (id) => visible(page, byTestId(id)).count();
const text = async (id) => plainText(await el(id).textContent());
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
/** The rows of further devices on the list on top. */
const otherRows = () => el("device_management_overview").locator(`[data-testid^="device_management_other_device_"] >> visible=true`);
/** The list has loaded again (it does each time it appears) and stands still. */
async function listLoaded() {
  await eventually(async () => (await count("loading_view_blur")) + (await count("loading_view_solid")), 0,
    "the list has loaded", 20000);
  await settled(page);
}
const dialog = () => visible(page, "#display .alert-layer").last();
const dialogButton = (title) => visible(page, "#display .alert-layer button")
  .filter({ hasText: new RegExp(`^\\s*${title}\\s*$`) }).last();

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
});

after(async () => {
  await demo?.end();
});

test("the global menu opens the device list with this device and the contract's further devices", async () => {
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  const entry = el("global_menu_item_//device-management");
  await entry.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plainText(await entry.textContent()), /Devices/);
  await entry.click();
  await untilVisible(page, byTestId("device_management_overview"), "the element device_management_overview");
  await el("device_management_current_device").waitFor({ timeout: HANG_GUARD_MS }).catch(async (error) => {
    await shootDevice(page, "device-management-list-not-loaded");
    throw new Error(`${error.message}\nthe screen shows: ${plainText(await page.textContent("#display"))}`);
  });
  assert.match(await text("device_management_current_device"), /Demo device 1/);
  await eventually(() => otherRows().count(), 2, "the further devices", 20000);
  const others = await text("device_management_overview");
  assert.ok(others.includes("Family tablet") && others.includes("Work phone"), others);
  await shootLightAndDark(page, "device-management-list");
});

test("a further device's QR code is a picture in the protected container, blank in the device's captures", async () => {
  await el("device_management_add_device_row").click();
  await untilVisible(page, byTestId("device_management_add_device"), "the element device_management_add_device");
  const image = el("device_management_add_device_qr_image");
  await image.waitFor({ timeout: HANG_GUARD_MS });
  const code = await image.evaluate((el) => {
    const img = el.tagName === "IMG" ? el : el.querySelector("img");
    return img && { src: img.getAttribute("src"), width: img.naturalWidth, height: img.naturalHeight, shown: img.getBoundingClientRect().width };
  });
  assert.ok(code, "the code is a picture");
  assert.match(code.src, /^data:image\/png;base64,/, "the back-end's PNG");
  assert.ok(code.width > 50 && code.height === code.width, `a square QR picture: ${JSON.stringify({ ...code, src: "" })}`);
  assert.ok(Math.abs(code.shown - 214) < 2, `the code is 214 points wide on the 390-point screen: ${code.shown}`);
  const container = visible(page, "#display [data-hvk-capture-protected]");
  assert.equal(await container.count(), 1, "one protected container");
  assert.equal(await container.locator("img").count(), 1, "the picture is inside it");
  assert.equal(await page.locator("#display img[src^='data:image/png']:not([data-hvk-capture-protected] img)").count(), 0,
    "no picture of the code outside the container");
  const guarded = await container.evaluate((el) => getComputedStyle(el).userSelect);
  assert.equal(guarded, "none", "the code cannot be selected");
  const menuPrevented = await container.evaluate((el) => !el.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true })));
  assert.equal(menuPrevented, true, "no context menu over the code");
  assert.ok((await text("device_management_add_device_description")).length > 20);
  await el("device_management_add_device_warning").waitFor();
  await shootLightAndDark(page, "device-management-add-device");

  // The device's screenshot: the screen as it is, the code's region blank.
  await page.click("#capture-screenshot");
  const capture = page.locator("#screen-capture");
  await capture.waitFor({ state: "visible" });
  assert.equal(await capture.locator("[data-hvk-capture-protected]").count(), 0);
  assert.equal(await capture.locator("img[src^='data:image/png']").count(), 0, "the screenshot holds no code");
  assert.equal(await capture.locator(".capture-blank").count(), 1, "its region is blank");
  const captured = await capture.textContent();
  assert.ok(captured.includes("further device"), "the rest of the screen is in the screenshot");
  const blank = await capture.locator(".capture-blank").evaluate((el) => el.getBoundingClientRect().width);
  assert.ok(blank > 100, `the blank box keeps the code's size (at half scale): ${blank}`);
  await capture.scrollIntoViewIfNeeded();
  await capture.screenshot({ path: path.join(screenshots, "device-management-screenshot-capture.png") });

  // A screen recording blanks it in every frame.
  await page.click("#capture-record");
  await eventually(() => page.textContent("#capture-state"), (t) => /Recording: [2-9]/.test(t), "frames recorded", 5000);
  assert.equal(await capture.locator("img[src^='data:image/png']").count(), 0, "no frame holds the code");
  await page.click("#capture-record");
  assert.match(await page.textContent("#capture-state"), /Recording stopped/);
  assert.equal(await page.locator("#device[data-recording]").count(), 0);
  await shootDevice(page, "device-management-add-device-captured");
  await tapBack(page);
  await untilVisible(page, byTestId("device_management_current_device"), "the element device_management_current_device");
});

test("removing another device asks first, then shows the banner and the shorter list", async () => {
  await eventually(() => otherRows().count(), 2, "the further devices", 20000);
  await listLoaded();
  const row = otherRows().first();
  const rowId = await row.getAttribute("data-testid");
  const deviceId = rowId.replace("device_management_other_device_", "");
  const name = plainText(await row.textContent()).replace(/Remove$/, "").trim();
  await el(`device_management_delete_other_${deviceId}`).click();
  await dialog().waitFor({ timeout: HANG_GUARD_MS });
  assert.ok((await dialog().textContent()).includes(name), "the dialog names the device");
  await settled(page);
  await shootLightAndDark(page, "device-management-remove-other-confirmation");
  await dialogButton("Remove").click();
  await untilVisible(page, byTestId("device_management_delete_other_success_banner"), "the element device_management_delete_other_success_banner");
  assert.match(await text("device_management_delete_other_success_banner"), new RegExp(`${name} has been removed`));
  await eventually(() => otherRows().count(), 1, "one further device left", 10000);
  await shootLightAndDark(page, "device-management-removed-other");
  // The back-end removed it: a new visit lists one further device as well. The list shown now
  // stays under the new one: the new one is waited for, not its rows.
  const lists = await page.locator(byTestId("device_management_overview")).count();
  await page.fill("#open-url", "//device-management");
  await page.click("#open-url-send");
  await eventually(() => page.locator(byTestId("device_management_overview")).count(), lists + 1, "the new visit's list", 20000);
  await settled(page);
  await untilVisible(page, byTestId("device_management_current_device"), "the element device_management_current_device");
  await eventually(() => otherRows().count(), 1, "the back-end kept the removal", 20000);
  await listLoaded();
});

test("removing this device shows the full-screen result, whose button logs out", async () => {
  await el("device_management_delete_current").click();
  await dialog().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  await dialogButton("Remove this device").click();
  await untilVisible(page, byTestId("device_management_deletion_result_success"), "the element device_management_deletion_result_success");
  assert.match(await text("device_management_deletion_result_title"), /Device removed/);
  assert.match(await text("device_management_deletion_result_text"), /Demo device 1/);
  await shootLightAndDark(page, "device-management-removed-this-device");
  await el("device_management_deletion_result_button").click();
  await untilVisible(page, byTestId("logged_out_view"), "the element logged_out_view");
  await shootLightAndDark(page, "device-management-logged-out");
});
