// The device panel's "Demo back-end" section of the offline demo: it shows where the demonstration
// back-end answers, makes a fresh activation code in groups of four with the QR code of a QR
// activation (also as the camera's picture), and lists a switch per problem type; a switched-on
// problem answers the next matching call once and then turns itself off.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { request } from "node:https";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { eventually, screenshots } from "../lib/page.mjs";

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

/** A GET to the demonstration back-end (it listens on 127.0.0.1); its certificate is the app's to pin, so it is not checked here. */
function get(url) {
  return new Promise((resolve, reject) => {
    const req = request(url.replace("//localhost:", "//127.0.0.1:"), { rejectUnauthorized: false, servername: "localhost" }, (res) => {
      let body = "";
      res.on("data", (chunk) => (body += chunk));
      res.on("end", () => resolve({ status: res.statusCode, body }));
    });
    req.on("error", reject);
    req.end();
  });
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1300, height: 2400 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.locator("#demobackend-group").waitFor({ state: "visible", timeout: 15000 });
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

  test("a new activation code is shown in groups of four with its user and validity, and its QR code goes to the camera", async () => {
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
    await page.click("#db-qr-camera");
    await eventually(() => page.textContent("#db-qr-state"), "The camera sees this QR code.", "the camera's picture");
    assert.equal(await page.textContent("#db-error"), "");
    await shootSection("demo-backend-panel-code");
  });

  test("a switched-on problem answers the next matching call with its status and type, once", async () => {
    const base = await page.textContent("#db-base-url");
    const row = page.locator('#db-problems li[data-problem="serviceMaintenance"]');
    assert.match(await row.locator("small").textContent(), /^503 · any call$/);
    await row.locator("input").check();
    // The device keeps the switch: the page's state comes back with it on.
    await page.waitForTimeout(300);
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
});
