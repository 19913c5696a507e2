// The camera scanner on the gallery page "//gallery/camera": Chromium's fake capture device plays
// a generated QR bill (or a plain QR code), the page sends its frames to the app, the app's capture
// session hands them at 1280 x 720 to the code scanner, and the scanner view writes its finds and
// failures into the page's bindings. The panel sets the camera access and takes the camera away;
// the overlay's torch switch shows in the panel; the overlay's mask and help, in both appearances.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, declaredStyle, eventually, setAppearance, settled, shootDevice } from "../lib/page.mjs";

const byTestId = (id) => `[data-testid="${id}"]`;
const pictures = mkdtempSync(path.join(tmpdir(), "hvk-camera-"));
after(() => rmSync(pictures, { recursive: true, force: true }));

/** The fake camera's video of a generated bill or code, made by the test build's picture tool. */
function cameraVideo(kind) {
  const video = path.join(pictures, `${kind}.y4m`);
  execFileSync(path.join(path.dirname(hvkBinary()), "hvk_camera_pictures"), [kind, video, path.join(pictures, `${kind}.jpeg`)]);
  return video;
}

async function openCamera(video, route = "//gallery/camera") {
  const app = await startHvk(hvkBinary(), ["--open", route]);
  const chrome = await launchChromium([
    "--use-fake-device-for-media-stream",
    "--use-fake-ui-for-media-stream",
    `--use-file-for-fake-video-capture=${video}`,
  ]);
  const context = await chrome.browser.newContext({ viewport: { width: 1200, height: 1000 }, permissions: ["camera"] });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(app.url);
  await page.locator(byTestId(route === "//gallery/camera" ? "gallery_camera_status" : "gallery_camera_states")).waitFor({ timeout: HANG_GUARD_MS });
  return {
    page,
    errors,
    text: (id) => page.locator(byTestId(id)).innerText(),
    close: async () => {
      await chrome.close();
      await app.stop();
    },
  };
}

async function answerCameraPrompt(page, button) {
  const prompt = page.locator(".system-alert");
  await prompt.waitFor();
  assert.match(await prompt.locator(".system-alert-title").textContent(), /Would Like to Access the Camera/);
  assert.deepEqual(await prompt.locator("button").allTextContents(), ["Allow", "Don\u2019t Allow"]);
  await prompt.getByText(button, { exact: true }).click();
}

/** A switch of the overlay is on when its outline takes the switch colour (grey when off). */
async function switchIsOn(page, id) {
  const outline = await declaredStyle(page.locator(`${byTestId(id)} .shape-body`).first());
  return outline.includes("componentsButtonSecondaryFill");
}

/** Shows the overlay's mask and hides it again: one answer of the app to a tap, and no state left. */
async function maskRoundTrip(page) {
  await page.locator(byTestId("scanner_mask_toggle")).click();
  await page.locator(byTestId("scanner_mask")).waitFor();
  await page.locator(byTestId("scanner_mask_toggle")).click();
  await eventually(() => page.locator(byTestId("scanner_mask")).count(), 0, "the mask gone");
}

const restart = (page) => page.locator(byTestId("gallery_camera_restart")).click();

describe("a QR bill in front of the camera", () => {
  let device;
  before(async () => (device = await openCamera(cameraVideo("bill"))));
  after(async () => device?.close());

  test("asking for access shows the system prompt; once allowed the bill is read from the camera's frames", async () => {
    const { page, text } = device;
    assert.equal(await page.inputValue("#camera-permission"), "notDetermined");
    await answerCameraPrompt(page, "Allow");
    await eventually(() => page.inputValue("#camera-permission"), "authorized", "the panel's camera access");
    const found = await eventually(() => text("gallery_camera_found"), (t) => t.startsWith("QR bill"), "the find", 20000);
    assert.equal(found, "QR bill CHF 1949.75 to CH4431999123000889012");
    // The same bill is written again and again while it stays in front of the camera.
    const firstFinds = parseInt(await text("gallery_camera_finds"), 10);
    await eventually(async () => parseInt(await text("gallery_camera_finds"), 10), (n) => n > firstFinds, "a further find", 10000);
    assert.equal(await text("gallery_camera_status"), "No failure.");
    assert.equal(await page.locator(`${byTestId("gallery_camera_preview")} video[data-hvk-camera]`).count(), 1);
    await settled(page);
    await shootDevice(page, "camera-bill-found");
  });

  test("the overlay's torch switch turns the torch on and off; the scene going to the background turns it off", async () => {
    const { page } = device;
    assert.equal(await page.isChecked("#camera-torch"), false);
    assert.equal(await switchIsOn(page, "scanner_torch_toggle"), false);
    await page.locator(byTestId("scanner_torch_toggle")).click();
    await eventually(() => page.isChecked("#camera-torch"), true, "the panel's torch");
    await eventually(() => switchIsOn(page, "scanner_torch_toggle"), true, "the torch switch");
    await page.locator(byTestId("scanner_torch_toggle")).click();
    await eventually(() => page.isChecked("#camera-torch"), false, "the panel's torch");

    await page.locator(byTestId("scanner_torch_toggle")).click();
    await eventually(() => page.isChecked("#camera-torch"), true, "the panel's torch");
    await page.locator('[data-lifecycle="background"]').click();
    await eventually(() => page.isChecked("#camera-torch"), false, "the panel's torch in the background");
    await eventually(() => switchIsOn(page, "scanner_torch_toggle"), false, "the torch switch");
    await page.locator('[data-lifecycle="active"]').click();
    // The mask's answer comes after the app has handled the return: a torch it lit would show by now.
    await maskRoundTrip(page);
    assert.equal(await page.isChecked("#camera-torch"), false, "the torch stays off on return");
  });

  test("the mask shows over the camera above the control bar, in light and dark", async () => {
    const { page } = device;
    assert.equal(await page.locator(byTestId("scanner_mask")).count(), 0);
    await page.locator(byTestId("scanner_mask_toggle")).click();
    await page.locator(byTestId("scanner_mask")).waitFor();
    await settled(page);
    const mask = await page.locator(byTestId("scanner_mask")).boundingBox();
    const bar = await page.locator(byTestId("scanner_control_bar")).boundingBox();
    const preview = await page.locator(byTestId("gallery_camera_preview")).boundingBox();
    assert.ok(mask.height > 100, `the mask fills the area above the bar (${mask.height} high)`);
    assert.ok(Math.abs(mask.y + mask.height - bar.y) <= 1, "the mask ends where the bar begins");
    assert.ok(Math.abs(mask.y - preview.y) <= 1 && Math.abs(bar.y + bar.height - (preview.y + preview.height)) <= 1,
      "mask and bar fill the camera area");
    await settled(page);
    await shootDevice(page, "camera-mask-light");
    await setAppearance(page, "dark");
    await settled(page);
    await shootDevice(page, "camera-mask-dark");
    await setAppearance(page, "light");
    await page.locator(byTestId("scanner_mask_toggle")).click();
    await eventually(() => page.locator(byTestId("scanner_mask")).count(), 0, "the mask gone");
  });

  test("the help switch pushes the help screen, which stops the camera and puts the torch out; going back starts it again", async () => {
    const { page, text } = device;
    await page.locator(byTestId("scanner_torch_toggle")).click();
    await eventually(() => page.isChecked("#camera-torch"), true, "the panel's torch");
    assert.match(await page.locator("#camera-state").innerText(), /^On/);
    await page.locator(byTestId("scanner_info_toggle")).click();
    await page.locator(byTestId("code_scanner_info")).waitFor();
    await eventually(async () => (await page.locator("#camera-state").innerText()).startsWith("Off"), true, "the camera off under the help screen");
    await eventually(() => page.isChecked("#camera-torch"), false, "the torch off under the help screen");
    assert.equal(await text("scanner_info_text"), "Hold your camera over the QR code of the QR-bill.");
    assert.equal(await page.locator(`${byTestId("scanner_info_image")}`).getAttribute("aria-label"), "Scan QR-bill");
    await settled(page);
    await shootDevice(page, "camera-help-light");
    await setAppearance(page, "dark");
    await settled(page);
    await shootDevice(page, "camera-help-dark");
    await setAppearance(page, "light");
    await page.locator("#display .navigation-screen:not([hidden]) .navigation-back").last().click();
    await page.locator(byTestId("code_scanner_info")).waitFor({ state: "detached" });
    assert.equal(await switchIsOn(page, "scanner_info_toggle"), false);
    await eventually(async () => (await page.locator("#camera-state").innerText()).startsWith("On"), true, "the camera on again");
    const finds = parseInt(await text("gallery_camera_finds"), 10);
    await eventually(async () => parseInt(await text("gallery_camera_finds"), 10), (n) => n > finds, "a find again", 20000);
    assert.equal(await page.isChecked("#camera-torch"), false, "the torch stays off");
  });

  test("access denied earlier shows the settings prompt; Cancel hands the cancellation to the screen", async () => {
    const { page, text } = device;
    await page.selectOption("#camera-permission", "denied");
    await restart(page);
    const alert = page.locator("#display .alert:not(.alert-layer)");
    await alert.waitFor();
    assert.match(await alert.locator(".alert-title").textContent(), /^.* has no access to the camera$/);
    assert.match(await alert.textContent(), /Please allow access to the camera in your device settings\./);
    assert.deepEqual(await alert.locator("button").allTextContents(), ["Cancel", "Settings"]);
    assert.equal(await text("gallery_camera_status"), "No failure.", "the alert, not the error, reports it");
    await eventually(async () => (await page.locator("#camera-state").innerText()).startsWith("Off"), true, "the page's camera off without access");
    await settled(page);
    await shootDevice(page, "camera-settings-prompt-light");
    await setAppearance(page, "dark");
    await settled(page);
    await shootDevice(page, "camera-settings-prompt-dark");
    await setAppearance(page, "light");
    await alert.getByText("Cancel", { exact: true }).click();
    await eventually(() => text("gallery_camera_status"), "userCancelledSettingsAlert", "the scanner's failure");
    await alert.waitFor({ state: "detached" });
  });

  test("restricted access and a missing camera reach the screen as failures, without the settings prompt", async () => {
    const { page, text } = device;
    await page.selectOption("#camera-permission", "restricted");
    await restart(page);
    await eventually(() => text("gallery_camera_status"), "accessDenied", "the scanner's failure");
    await page.selectOption("#camera-permission", "authorized");
    await page.uncheck("#camera-available");
    await restart(page);
    await eventually(() => text("gallery_camera_status"), "videoCaptureNotAvailable", "the scanner's failure");
    assert.equal(await page.locator("#display .alert:not(.alert-layer)").count(), 0);
    await settled(page);
    await shootDevice(page, "camera-not-available");
    await page.check("#camera-available");
    const finds = parseInt(await text("gallery_camera_finds"), 10);
    await restart(page);
    await eventually(() => text("gallery_camera_status"), "No failure.", "the scanner's state");
    await eventually(async () => parseInt(await text("gallery_camera_finds"), 10), (n) => n > finds, "a find again", 20000);
    assert.deepEqual(device.errors, []);
  });
});

describe("a plain QR code, and a refused prompt", () => {
  let device;
  before(async () => (device = await openCamera(cameraVideo("code"))));
  after(async () => device?.close());

  test("refusing the prompt reports the refusal and reads nothing", async () => {
    const { page, text } = device;
    await answerCameraPrompt(page, "Don\u2019t Allow");
    await eventually(() => text("gallery_camera_status"), "accessDenied", "the scanner's failure");
    await eventually(() => page.inputValue("#camera-permission"), "denied", "the panel's camera access");
    // The mask's answer comes after the refusal's: a camera that answer switched on would show by now.
    await maskRoundTrip(page);
    assert.match(await page.locator("#camera-state").innerText(), /^Off/, "the camera stays off after the refusal");
    assert.equal(await text("gallery_camera_found"), "Nothing found yet.");
  });

  test("allowed in the panel, the plain code is read as a QR code", async () => {
    const { page, text } = device;
    await page.selectOption("#camera-permission", "authorized");
    await restart(page);
    const found = await eventually(() => text("gallery_camera_found"), (t) => t !== "Nothing found yet.", "the find", 20000);
    assert.equal(found, "QR code https://example.com/pairing/4711");
    await settled(page);
    await shootDevice(page, "camera-code-found");
  });
});

describe("the overlay's states", () => {
  let device;
  before(async () => (device = await openCamera(cameraVideo("code"), "//gallery/camera-states")));
  after(async () => device?.close());

  test("without help button the bar holds the mask and torch switches only, the mask switch leading", async () => {
    const { page } = device;
    const withHelp = page.locator(byTestId("gallery_overlay_with_help"));
    const without = page.locator(byTestId("gallery_overlay_without_help"));
    await settled(page);
    assert.equal(await withHelp.locator(byTestId("scanner_info_toggle")).count(), 1);
    assert.equal(await without.locator(byTestId("scanner_info_toggle")).count(), 0);
    const bar = await without.locator(byTestId("scanner_control_bar")).boundingBox();
    const mask = await without.locator(byTestId("scanner_mask_toggle")).boundingBox();
    const torch = await without.locator(byTestId("scanner_torch_toggle")).boundingBox();
    assert.ok(mask.x - bar.x < 24, "the mask switch at the leading edge");
    assert.ok(torch.x > mask.x + mask.width, "the torch switch after the mask switch");
    assert.ok(torch.x + torch.width <= bar.x + bar.width, "the torch switch inside the bar");
    await settled(page);
    await shootDevice(page, "camera-states-light");
    await setAppearance(page, "dark");
    await settled(page);
    await shootDevice(page, "camera-states-dark");
    assert.deepEqual(device.errors, []);
  });
});
