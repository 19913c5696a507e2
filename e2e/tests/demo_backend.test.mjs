// The device panel's "Demo back-end" section of the offline demo: it shows where the demonstration
// back-end answers, makes a fresh activation code in groups of four with the QR code of a QR
// activation (also as the camera's picture), and lists a switch per problem type; a switched-on
// problem answers the next matching call once and then turns itself off. An enrolment made over the
// wire (signed as the app signs) shows its SMS code here, and the completed device is listed.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { createHash, generateKeyPairSync, sign } from "node:crypto";
import { request } from "node:https";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, eventually, screenshots } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

async function shootSection(name) {
  mkdirSync(screenshots, { recursive: true });
  for (const colorScheme of ["light", "dark"]) {
    await page.emulateMedia({ colorScheme });
    await page.locator("#demobackend-group").screenshot({ path: path.join(screenshots, `${name}-${colorScheme}.png`) });
  }
  await page.emulateMedia({ colorScheme: "light" });
}

/**
 * A call to the demonstration back-end (it listens on 127.0.0.1 for the name "localhost"), signed with
 * `key` over method, host, path and body as the app signs. Its certificate is the app's to pin, so it
 * is not checked here.
 */
function call(base, method, pathName, body = "", key = null) {
  const url = new URL(pathName, base);
  const headers = { host: url.host, "content-type": "application/json; charset=utf-8" };
  if (key) headers["x-req-signature"] = sign("sha256", Buffer.from(`${method}\nlocalhost\n${url.pathname}\n${body}\n`), key).toString("base64");
  return new Promise((resolve, reject) => {
    const req = request(
      { host: "127.0.0.1", port: url.port, path: url.pathname, method, headers, rejectUnauthorized: false, servername: "localhost" },
      (res) => {
        let text = "";
        res.on("data", (chunk) => (text += chunk));
        res.on("end", () => resolve({ status: res.statusCode, body: text, json: () => JSON.parse(text) }));
      },
    );
    req.on("error", reject);
    req.end(body);
  });
}

const get = (url) => call(url, "GET", new URL(url).pathname);

before(async () => {
  // The gallery's second simulated device enrols at the app's service as a phone would.
  hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/strongauth-device"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1300, height: 2400 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.locator("#demobackend-group").waitFor({ state: "visible" });
  await page.locator('#display [data-testid="strongauth_device"] >> visible=true').first().waitFor({ timeout: HANG_GUARD_MS });
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

describe("the demo back-end section of the device panel", () => {
  test("shows the back-end's loopback address, no code yet, no devices and a switch per problem type", async () => {
    await eventually(() => page.textContent("#db-base-url"), (t) => /^https:\/\/localhost:\d+\/$/.test(t), "the address");
    assert.equal(await page.isVisible("#db-code-empty"), true);
    assert.equal(await page.isVisible("#db-code-box"), false);
    assert.equal(await page.isVisible("#db-devices-empty"), true);
    assert.equal(await page.textContent("#db-sms"), "None sent.");
    assert.equal(await page.locator("#db-problems li").count(), 49);
    const names = await page.locator("#db-problems .db-problem-name").allTextContents();
    assert.ok(names.includes("enrollment.attempts.confirmationCode.invalid"));
    assert.ok(names.includes("applicationVersion.tooOld"));
    assert.equal(await page.locator("#db-problems input:checked").count(), 0);
    await shootSection("demo-backend-panel-empty");
  });

  test("a new activation code is shown in groups of four with its user and validity, and with its QR code", async () => {
    await page.fill("#db-username", "Anna Demo");
    await page.click("#db-new-code");
    await eventually(() => page.textContent("#db-code"), (t) => /^\d{4} \d{4} \d{4} \d{4}$/.test(t), "the code in groups of four");
    assert.equal(await page.isVisible("#db-code-box"), true);
    assert.equal(await page.isVisible("#db-code-empty"), false);
    assert.match(await page.textContent("#db-code-user"), /^Anna Demo \(demo-[0-9a-f]{8}\)$/);
    assert.match(await page.textContent("#db-code-expiry"), /^Valid for (9:[0-5]\d|10:00)\.$/);
    await page.click("#db-show-qr");
    await eventually(() => page.isVisible("#db-qr"), true, "the QR code");
    assert.ok((await page.textContent("#db-qr-text")).length > 16);
    assert.equal(await page.textContent("#db-qr-title"), "QR activation of Anna Demo");
    assert.equal(await page.textContent("#db-error"), "");
    await shootSection("demo-backend-panel-code");
  });

  test("a switched-on problem answers the next matching call with its status and type, once", async () => {
    const base = await page.textContent("#db-base-url");
    const row = page.locator('#db-problems li[data-problem="serviceMaintenance"]');
    assert.match(await row.locator("small").textContent(), /^503 · any call$/);
    const box = await row.locator("input").elementHandle();
    await row.locator("input").check();
    // The device keeps the switch: the page's state comes back with it on, and draws the rows anew.
    await page.waitForFunction((old) => !old.isConnected, box);
    await box.dispose();
    assert.equal(await row.locator("input").isChecked(), true);
    const answered = await get(`${base}fut/mapp/versions/check`);
    assert.equal(answered.status, 503);
    assert.equal(JSON.parse(answered.body).type, "urn:problem-type:mapp:serviceMaintenance");
    await eventually(() => row.locator("input").isChecked(), false, "the switch after its answer");
    const next = await get(`${base}fut/mapp/versions/check`);
    assert.equal(next.status, 200);
    assert.deepEqual(JSON.parse(next.body), { updateAvailable: false, updateRecommended: false });
    assert.deepEqual(pageErrors, []);
  });

  test("an enrolment shows its SMS code in the section, and the completed device is listed", async () => {
    const base = await page.textContent("#db-base-url");
    // A code of its own, typed as the code entry sends it.
    const earlier = await page.textContent("#db-code");
    assert.equal(await page.textContent("#db-qr-state"), "");
    await page.fill("#db-username", "Ben Demo");
    await page.click("#db-new-code");
    const shortCode = await eventually(() => page.textContent("#db-code"), (t) => t !== earlier && /^\d{4} \d{4} \d{4} \d{4}$/.test(t), "the new code");
    const userId = (await page.textContent("#db-code-user")).match(/\((demo-[0-9a-f]{8})\)$/)[1];
    const { publicKey, privateKey } = generateKeyPairSync("rsa", { modulusLength: 2048 });
    const spki = publicKey.export({ type: "spki", format: "der" }).toString("base64");
    const hash = createHash("sha256").update(shortCode).digest("hex").toUpperCase();
    const created = await call(base, "POST", "fut/enrollment/attempts", JSON.stringify({ activationCodeHash: hash, publicKey: spki }), privateKey);
    assert.equal(created.status, 200, created.body);
    const attempt = created.json().enrollmentAttemptUuid.toLowerCase();
    const sent = await call(base, "POST", "fut/enrollment/attempts/confirmation-code", JSON.stringify({ enrollmentAttemptUuid: attempt }), privateKey);
    assert.equal(sent.status, 200, sent.body);
    const sms = await eventually(() => page.textContent("#db-sms"), (t) => /^\d{6}$/.test(t), "the SMS code in the panel");
    const submitted = await call(base, "PUT", "fut/enrollment/attempts/confirmation-code", JSON.stringify({ enrollmentAttemptUuid: attempt, confirmationCode: sms }), privateKey);
    assert.equal(submitted.status, 200, submitted.body);

    // The SDK's side: the gallery's device enrols with the same code, without its spaces.
    await page.locator('#display [data-testid="strongauth_device_code"] input, #display input[data-testid="strongauth_device_code"]').first().click();
    await page.keyboard.type(shortCode.replace(/\s/g, ""));
    await page.locator('#display [data-testid="strongauth_device_enrol"] >> visible=true').click();
    await eventually(
      () => page.locator('#display [data-testid="strongauth_device_status"] >> visible=true').innerText(),
      `Enrolled as ${userId}`,
      "the device's enrolment",
      15000,
    );
    const account = page.locator(`#sa-accounts li[data-user-id="${userId}"]`);
    await account.waitFor({ timeout: HANG_GUARD_MS });
    const deviceId = (await account.locator("small").textContent()).replace(/^Device /, "");
    const completed = await call(base, "PUT", "fut/enrollment/attempts/complete", JSON.stringify({ enrollmentAttemptUuid: attempt, userId, deviceId }), privateKey);
    assert.equal(completed.status, 200, completed.body);

    const device = page.locator(`#db-devices li[data-device-id="${deviceId}"]`);
    await device.waitFor();
    assert.equal(await device.locator("strong").textContent(), "Demo device 1");
    assert.equal(await page.isVisible("#db-devices-empty"), false);
    await eventually(() => page.isVisible("#db-code-empty"), true, "the used code's removal");
    await page.locator("#db-devices").scrollIntoViewIfNeeded();
    await shootSection("demo-backend-panel-enrolled");
    assert.deepEqual(pageErrors, []);
  });

  // Last: the gallery's device reads what the camera sees.
  test("the QR code of a fresh code becomes the camera's picture", async () => {
    await page.click("#db-new-code");
    await eventually(() => page.isVisible("#db-code-box"), true, "a fresh code");
    await page.click("#db-show-qr");
    await eventually(() => page.isVisible("#db-qr"), true, "the QR code");
    await page.click("#db-qr-camera");
    await eventually(() => page.textContent("#db-qr-state"), "The camera sees this QR code.", "the camera's picture");
    assert.equal(await page.textContent("#db-error"), "");
  });
});
