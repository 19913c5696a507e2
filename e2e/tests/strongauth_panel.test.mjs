// The device panel's "Strong authentication" section, over the app's shared simulated service: an
// enrolment code made in the panel is shown whole; a second simulated device (the gallery's) enrols
// with its short code; the panel then makes payment and login sessions for the account, lists them
// with their time left, shows a session's QR code and an offline code, and sends a session's push
// message, which reaches the app as every push does; the code's QR code, held in front of the
// camera, is read by the app.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, eventually, screenshots, shootDevice } from "../lib/page.mjs";

const byTestId = (id) => `#display [data-testid="${id}"] >> visible=true`;

let hvk;
let chromium;
let page;
const pageErrors = [];

async function shootPanel(name, selector = "#strongauth-group") {
  mkdirSync(screenshots, { recursive: true });
  await page.locator(selector).screenshot({ path: path.join(screenshots, `${name}.png`) });
}

async function openInApp(route) {
  await page.fill("#open-url", route);
  await page.click("#open-url-send");
}

const enrolments = () => page.locator("#sa-enrolments li");
const sessions = () => page.locator("#sa-sessions li");

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/strongauth-device"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1300, height: 1400 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.uncheck("#follow-visibility");
  await page.locator(byTestId("strongauth_device")).first().waitFor({ timeout: HANG_GUARD_MS });
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

describe("the strong-authentication section of the device panel", () => {
  let enrolment;

  test("starts empty, and a new enrolment code is listed with its full and its short code", async () => {
    await page.locator("#sa-enrolments-empty").waitFor();
    assert.equal(await page.isVisible("#sa-accounts-empty"), true);
    assert.equal(await page.isVisible("#sa-sessions-empty"), true);
    await page.fill("#sa-username", "Anna Demo");
    await page.click("#sa-enrol");
    await eventually(() => enrolments().count(), 1, "the issued code");
    const item = enrolments().first();
    const title = await item.locator("strong").textContent();
    assert.match(title, /^Anna Demo \(demo-[0-9a-f]{8}\)$/);
    const activationCode = await item.locator(".sa-activation-code").textContent();
    assert.ok(activationCode.length > 16, activationCode);
    const shortCode = await item.locator(".sa-short-code").textContent();
    assert.match(shortCode, /^Short code: \d{4} \d{4} \d{4} \d{4}$/);
    assert.match(await item.locator(".sa-status").textContent(), /^Valid for (9:[0-5]\d|10:00)\.$/);
    assert.equal(await page.isVisible("#sa-enrolments-empty"), false);
    assert.equal(await page.textContent("#sa-error"), "");
    enrolment = { userId: title.match(/\((demo-[0-9a-f]{8})\)/)[1], activationCode, shortCode: shortCode.replace(/\D/g, "") };
  });

  test("a device enrolled with the short code shows as an account, and the code as enrolled", async () => {
    await page.locator(`#display input[data-testid="strongauth_device_code"], #display [data-testid="strongauth_device_code"] input`).first().click();
    await page.keyboard.type(enrolment.shortCode);
    await page.locator(byTestId("strongauth_device_enrol")).click();
    await eventually(
      () => page.locator(byTestId("strongauth_device_status")).innerText(),
      `Enrolled as ${enrolment.userId}`,
      "the device's enrolment",
      15000,
    );
    const account = page.locator("#sa-accounts li");
    await eventually(() => account.count(), 1, "the enrolled account", 5000);
    assert.equal(await account.locator("strong").textContent(), `Anna Demo (${enrolment.userId})`);
    await eventually(() => enrolments().first().locator(".sa-status").textContent(), "Enrolled.", "the code's status");
    await shootDevice(page, "strongauth-panel-device-enrolled");
  });

  test("payment and login sessions are listed with their kind, user and time left; a login's QR code is userId:token", async () => {
    const account = page.locator("#sa-accounts li").first();
    await account.getByRole("button", { name: "Payment session" }).click();
    await eventually(() => sessions().count(), 1, "the payment session");
    await account.getByRole("button", { name: "Login session" }).click();
    await eventually(() => sessions().count(), 2, "the login session");
    assert.deepEqual(await sessions().locator(".sa-kind").allTextContents(), [
      `Payment for ${enrolment.userId}`,
      `Login for ${enrolment.userId}`,
    ]);
    for (const left of await sessions().locator(".sa-left").allTextContents()) {
      const seconds = Number(left.match(/^(\d+) s left$/)?.[1]);
      assert.ok(seconds > 200 && seconds <= 300, left);
    }
    await sessions().nth(1).getByRole("button", { name: "Show QR" }).click();
    await eventually(() => page.textContent("#sa-qr-text"), (t) => t.startsWith(`${enrolment.userId}:`), "the session's QR text");
    assert.match(await page.textContent("#sa-qr-text"), new RegExp(`^${enrolment.userId}:[^:\\s]+$`));

    await account.getByRole("button", { name: "Offline code" }).click();
    await eventually(() => page.textContent("#sa-qr-title"), `Offline code for ${enrolment.userId}`, "the offline code");
    assert.ok((await page.textContent("#sa-qr-text")).length > 0);
    await shootPanel("strongauth-panel-sessions");
  });

  test("Send push hands the session's push message to the app: in the background it is listed in the tray", async () => {
    await page.selectOption("#notification-permission", "authorized");
    await eventually(() => page.inputValue("#notification-permission"), "authorized", "the panel's permission");
    await page.click('[data-lifecycle="background"]');
    await page.waitForSelector('[data-lifecycle="background"][aria-pressed="true"]');
    await sessions().first().getByRole("button", { name: "Send push" }).click();
    await eventually(() => page.textContent("#sa-push-state"), (t) => /^Push sent for session .+\.$/.test(t), "the panel's note");
    const entry = page.locator("#notification-tray li", { hasText: "Confirm the request" });
    await entry.waitFor({ timeout: HANG_GUARD_MS });
    assert.deepEqual(await page.locator("#notification-tray li small").allTextContents(), ["Confirm the request"]);
    assert.equal(await page.textContent("#sa-error"), "");
    await shootDevice(page, "strongauth-panel-push-background");
    await shootPanel("strongauth-panel-after-push");
    await page.click('[data-lifecycle="active"]');
    await page.waitForSelector('[data-lifecycle="active"][aria-pressed="true"]');
  });

  test("the code's QR code is drawn in the panel and, held in front of the camera, the app reads the full code", async () => {
    await enrolments().first().getByRole("button", { name: "Show QR" }).click();
    await eventually(() => page.textContent("#sa-qr-text"), enrolment.activationCode, "the code's QR text");
    assert.equal(await page.textContent("#sa-qr-title"), "Enrolment of Anna Demo");
    assert.ok((await page.$eval("#sa-qr-canvas", (c) => c.width)) > 100);
    await shootPanel("strongauth-panel-enrolment-qr");
    await shootPanel("strongauth-panel-qr-code", "#sa-qr");

    await page.click("#sa-qr-camera");
    await eventually(() => page.textContent("#sa-qr-state"), "The camera sees this QR code.", "the camera's picture");
    await openInApp("//gallery/camera");
    const prompt = page.locator(".system-alert");
    await prompt.waitFor({ timeout: HANG_GUARD_MS });
    await prompt.getByText("Allow", { exact: true }).click();
    const found = await eventually(
      () => page.locator(byTestId("gallery_camera_found")).innerText(),
      (t) => t.startsWith("QR code"),
      "the code read from the picture",
      20000,
    );
    assert.equal(found, `QR code ${enrolment.activationCode}`);
    await shootDevice(page, "strongauth-panel-camera-reads-code");
    assert.deepEqual(pageErrors, []);
  });
});
