// The device's camera on the gallery page "//gallery/camera": Chromium's fake capture device plays
// a generated QR bill (or a plain QR code), the page sends its frames to the app, and the app's
// capture session hands them at 1280 x 720 to the code scanner, whose result the page shows. The panel sets the camera
// access and takes the camera away; the torch shows in the panel.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { eventually, shootDevice } from "../lib/page.mjs";

const byTestId = (id) => `[data-testid="${id}"]`;
const pictures = mkdtempSync(path.join(tmpdir(), "hvk-camera-"));
after(() => rmSync(pictures, { recursive: true, force: true }));

/** The fake camera's video of a generated bill or code, made by the test build's picture tool. */
function cameraVideo(kind) {
  const video = path.join(pictures, `${kind}.y4m`);
  execFileSync(path.join(path.dirname(hvkBinary()), "hvk_camera_pictures"), [kind, video, path.join(pictures, `${kind}.jpeg`)]);
  return video;
}

async function openCamera(video) {
  const app = await startHvk(hvkBinary(), ["--open", "//gallery/camera"]);
  const chrome = await launchChromium([
    "--use-fake-device-for-media-stream",
    "--use-fake-ui-for-media-stream",
    `--use-file-for-fake-video-capture=${video}`,
  ]);
  const context = await chrome.browser.newContext({ viewport: { width: 1200, height: 1000 }, permissions: ["camera"] });
  const page = await context.newPage();
  await page.goto(app.url);
  await page.locator(byTestId("gallery_camera_status")).waitFor({ timeout: 15000 });
  return {
    page,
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

describe("a QR bill in front of the camera", () => {
  let device;
  before(async () => (device = await openCamera(cameraVideo("bill"))));
  after(async () => device?.close());

  test("asking for access shows the system prompt; once allowed the bill is read from the camera's frames", async () => {
    const { page, text } = device;
    assert.equal(await page.inputValue("#camera-permission"), "notDetermined");
    await answerCameraPrompt(page, "Allow");
    await eventually(() => page.inputValue("#camera-permission"), "authorized", "the panel's camera access");
    await eventually(() => text("gallery_camera_status"), "Scanning.", "the camera's state");
    const found = await eventually(() => text("gallery_camera_found"), (t) => t.startsWith("QR bill"), "the find", 20000);
    assert.match(found, /^QR bill CHF \d+(\.\d+)? to CH\d{2}/);
    // The same bill is found again and again while it stays in front of the camera.
    const firstFinds = parseInt(await text("gallery_camera_finds"), 10);
    await eventually(async () => parseInt(await text("gallery_camera_finds"), 10), (n) => n > firstFinds, "a further find", 10000);
    assert.equal(await page.locator(`${byTestId("gallery_camera_preview")} video[data-hvk-camera]`).count(), 1);
    await page.waitForTimeout(500);
    await shootDevice(page, "camera-bill-found");
  });

  test("the app's torch shows in the panel", async () => {
    const { page } = device;
    assert.equal(await page.isChecked("#camera-torch"), false);
    await page.locator(byTestId("gallery_camera_torch")).click();
    await eventually(() => page.isChecked("#camera-torch"), true, "the panel's torch");
    await page.locator(byTestId("gallery_camera_torch")).click();
    await eventually(() => page.isChecked("#camera-torch"), false, "the panel's torch");
  });

  test("access taken away in the panel is reported as denied earlier; a missing camera as no capture", async () => {
    const { page, text } = device;
    await page.selectOption("#camera-permission", "denied");
    await page.locator(byTestId("gallery_camera_restart")).click();
    await eventually(() => text("gallery_camera_status"), "accessPreviouslyDenied", "the camera's state");
    await page.selectOption("#camera-permission", "restricted");
    await page.locator(byTestId("gallery_camera_restart")).click();
    await eventually(() => text("gallery_camera_status"), "accessDenied", "the camera's state");
    await page.selectOption("#camera-permission", "authorized");
    await page.uncheck("#camera-available");
    await page.locator(byTestId("gallery_camera_restart")).click();
    await eventually(() => text("gallery_camera_status"), "videoCaptureNotAvailable", "the camera's state");
    await shootDevice(page, "camera-not-available");
    await page.check("#camera-available");
    await page.locator(byTestId("gallery_camera_restart")).click();
    await eventually(() => text("gallery_camera_status"), "Scanning.", "the camera's state");
  });
});

describe("a plain QR code, and a refused prompt", () => {
  let device;
  before(async () => (device = await openCamera(cameraVideo("code"))));
  after(async () => device?.close());

  test("refusing the prompt reports the refusal and gives no picture", async () => {
    const { page, text } = device;
    await answerCameraPrompt(page, "Don\u2019t Allow");
    await eventually(() => text("gallery_camera_status"), "accessDenied", "the camera's state");
    await eventually(() => page.inputValue("#camera-permission"), "denied", "the panel's camera access");
    await page.waitForTimeout(1500);
    assert.equal(await text("gallery_camera_found"), "Nothing found yet.");
  });

  test("allowed in the panel, the plain code is read as a QR code", async () => {
    const { page, text } = device;
    await page.selectOption("#camera-permission", "authorized");
    const found = await eventually(() => text("gallery_camera_found"), (t) => t !== "Nothing found yet.", "the find", 20000);
    assert.equal(found, "QR code https://example.com/pairing/4711");
  });
});
