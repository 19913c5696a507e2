// The E-Banking login shortcut of the logged-in offline demo, in Chromium without a camera, as a
// new user meets it: its scanner asks for the camera, shows black until the camera sees
// something and then the picture chosen in the device panel; the mask switch lays the frame over
// it. Pictures are made with qrencode.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { startLoggedInDemo } from "../lib/road.mjs";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootDevice, visible, untilVisible } from "../lib/page.mjs";

const pictures = mkdtempSync(path.join(tmpdir(), "hvk-scanner-road-"));
let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const cameraState = () => page.locator("#camera-state").innerText();

/** The colour the user sees in the middle of `id`: that of the topmost painted element there. */
function paintedColourAt(id) {
  return page.locator(byTestId(id)).last().evaluate((target) => {
    const box = target.getBoundingClientRect();
    let e = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
    for (; e; e = e.parentElement) {
      if (e instanceof HTMLImageElement && !e.hidden) return "picture";
      const colour = getComputedStyle(e).backgroundColor;
      if (colour !== "rgba(0, 0, 0, 0)" && colour !== "transparent") return colour;
    }
    return "none";
  });
}

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
});
after(async () => {
  await demo?.end();
  rmSync(pictures, { recursive: true, force: true });
});

test("the shortcut's scanner asks for the camera and stays black until the camera sees something", async () => {
  assert.equal(await page.inputValue("#camera-permission"), "notDetermined");
  // The strip's own entry, once the home has built it (a tap on a screen still building is lost).
  await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
  await settled(page);
  await visible(page, byTestId("shortcuts_strip")).getByText("Customise shortcuts").last().click();
  const editor = el("shortcuts_editor");
  await editor.waitFor({ timeout: HANG_GUARD_MS });
  // Among the shortcuts offered, the one of the scanner.
  const add = '[data-testid="list_editor_plus.circle.fill"]';
  const offered = editor.locator(".list-row", { has: page.locator(add), hasText: "E-Banking login and confirmation" }).last();
  await offered.waitFor({ timeout: HANG_GUARD_MS });
  await offered.locator(add).click();
  await settled(page);
  await el("done_button").click();
  await eventually(() => visible(page, byTestId("shortcuts_editor")).count(), 0, "the editor closed", 10000);
  await visible(page, "#display button").filter({ hasText: "E-Banking login and confirmation" }).first().click();
  await untilVisible(page, byTestId("qr_code_scan_scanner"), "the element qr_code_scan_scanner");

  const prompt = page.locator(".system-alert");
  await prompt.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(await prompt.locator(".system-alert-title").textContent(), /Would Like to Access the Camera/);
  await settled(page);
  await shootDevice(page, "scanner-road-camera-prompt");
  await prompt.getByText("Allow", { exact: true }).click();
  await eventually(() => page.inputValue("#camera-permission"), "authorized", "the panel's camera access");
  await eventually(async () => (await cameraState()).startsWith("On"), true, "the camera on");
  assert.equal(await paintedColourAt("activation_code_scanner"), "rgb(0, 0, 0)", "black, not the page's grey");
});

test("the picture chosen in the panel is what the scanner shows; the mask switch frames it", async () => {
  const file = path.join(pictures, "other.png");
  execFileSync("qrencode", ["-o", file, "-s", "8", "-m", "4", "not a code of the bank"]);
  await page.setInputFiles("#camera-picture", file);
  await eventually(() => paintedColourAt("activation_code_scanner"), "picture", "the camera's picture in the scanner");
  await visible(page, byTestId("qr_code_scan_invalid_banner")).getByText("Invalid QR code").waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  await shootDevice(page, "scanner-road-picture");

  await el("scanner_mask_toggle").click();
  await el("scanner_mask").waitFor();
  const mask = await el("scanner_mask").boundingBox();
  const camera = await el("activation_code_scanner").boundingBox();
  assert.ok(mask.height > 200 && mask.y >= camera.y - 1, `the frame lies over the camera (${JSON.stringify(mask)})`);
  await settled(page);
  await shootDevice(page, "scanner-road-mask");
  await el("scanner_mask_toggle").click();
  await eventually(() => page.locator(byTestId("scanner_mask")).count(), 0, "the mask gone");
});
