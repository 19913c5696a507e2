// The app as it starts offline: the splash and the start-up checks, the privacy overlay while the
// app is in the background, and a route that no module answers.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk } from "../lib/hvk.mjs";
import { shootDevice } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;

async function shoot(name) {
  await page.waitForTimeout(500); // transitions settle
  await shootDevice(page, name);
}

async function lifecycle(state) {
  await page.click(`button[data-lifecycle="${state}"]`);
  await page.waitForSelector(`button[data-lifecycle="${state}"][aria-pressed="true"]`);
}

before(async () => {
  hvk = await startHvk();
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 900 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  // The page's visibility must not move the app's state under the test's own buttons.
  await page.uncheck("#follow-visibility");
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("the splash gives way to the notification opt-in of a fresh start", async () => {
  await page.waitForSelector(byTestId("splash_screen"), { state: "attached", timeout: 10000 });
  await shootDevice(page, "app-shell-splash");
  await page.waitForSelector(byTestId("push_notification_opt_in"), { timeout: 10000 });
  await shoot("app-shell-opt-in");
});

test("without biometry the device-protection check blocks once the opt-in is answered", async () => {
  await page.uncheck("#biometry-enrolled");
  await page.locator(byTestId("push_notification_opt_in")).getByText("Later", { exact: true }).click();
  await page.waitForSelector(byTestId("insecure_device_screen"), { timeout: 10000 });
  assert.equal(await page.locator(byTestId("push_notification_opt_in")).count(), 0);
  await shoot("app-shell-insecure-device");
  await page.check("#biometry-enrolled");
});

test("in the background the privacy overlay covers the app and goes when it is active again", async () => {
  await lifecycle("background");
  await page.waitForSelector(byTestId("privacy_overlay"));
  await shoot("app-shell-privacy-overlay");
  await lifecycle("active");
  await page.waitForSelector(byTestId("privacy_overlay"), { state: "detached" });
  // The checks ran again with biometry back: the insecure screen is gone.
  await page.waitForSelector(byTestId("insecure_device_screen"), { state: "detached", timeout: 10000 });
});

test("a route no module answers shows the general error screen", async () => {
  await page.fill("#open-url", "//authentication/login");
  await page.click("#open-url-send");
  await page.locator("#display").getByText("Something went wrong", { exact: true }).last().waitFor({ timeout: 10000 });
  await page.locator("#display").getByText("Call hotline", { exact: true }).last().waitFor();
  await shoot("app-shell-login-route");
});

test("no page errors", () => {
  assert.deepEqual(pageErrors, []);
});
