// The app as it starts offline: the splash and the start-up checks, the privacy overlay while the
// app is in the background, a route that no module answers, and, on a second start, notifications
// switched on at the system prompt and push messages with good and bad deep links.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, eventually, settled, shootDevice } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;

async function shoot(name) {
  await settled(page);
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
  await page.waitForSelector(byTestId("splash_screen"), { state: "attached" });
  await shootDevice(page, "app-shell-splash");
  await page.waitForSelector(byTestId("push_notification_opt_in"));
  await shoot("app-shell-opt-in");
});

test("without biometry the device-protection check blocks once the opt-in is answered", async () => {
  await page.uncheck("#biometry-enrolled");
  await page.locator(byTestId("push_notification_opt_in")).getByText("Later", { exact: true }).click();
  await page.waitForSelector(byTestId("insecure_device_screen"));
  assert.equal(await page.locator(byTestId("push_notification_opt_in")).count(), 0);
  await shoot("app-shell-insecure-device");
  await page.check("#biometry-enrolled");
});

/** Whether what is drawn at a few points across the display belongs to the privacy overlay. */
const overlayIsOnTop = (target) =>
  target.evaluate(() => {
    const box = document.querySelector("#display").getBoundingClientRect();
    return [0.2, 0.5, 0.8].every((fraction) => {
      const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height * fraction);
      return Boolean(hit?.closest('[data-testid="privacy_overlay"]'));
    });
  });

test("in the background the privacy overlay covers the app and goes when it is active again", async () => {
  await lifecycle("background");
  await page.waitForSelector(byTestId("privacy_overlay"));
  // Present in the page is not enough: it must be drawn above the screen it hides.
  await eventually(() => overlayIsOnTop(page), true, "the privacy overlay on top of the app");
  await shoot("app-shell-privacy-overlay");
  await lifecycle("active");
  await page.waitForSelector(byTestId("privacy_overlay"), { state: "detached" });
  // The checks ran again with biometry back: the insecure screen is gone.
  await page.waitForSelector(byTestId("insecure_device_screen"), { state: "detached" });
});

test("a route no module answers shows the general error screen", async () => {
  await page.fill("#open-url", "//no-such-module/route");
  await page.click("#open-url-send");
  await page.locator("#display").getByText("Something went wrong", { exact: true }).last().waitFor({ timeout: HANG_GUARD_MS });
  await page.locator("#display").getByText("Call hotline", { exact: true }).last().waitFor();
  await shoot("app-shell-login-route");
});

test("no page errors", () => {
  assert.deepEqual(pageErrors, []);
});

describe("push messages once notifications are allowed", () => {
  let pushHvk;
  let pushPage;
  const pushErrors = [];
  const inDisplay = (text) => pushPage.locator("#display").getByText(text, { exact: true });

  async function sendPush(title, deeplink) {
    await pushPage.fill("#push-title", title);
    await pushPage.fill("#push-body", "A test message");
    await pushPage.fill("#push-deeplink", deeplink);
    await pushPage.click("#push-send");
    assert.equal(await pushPage.textContent("#push-error"), "");
  }

  before(async () => {
    pushHvk = await startHvk();
    pushPage = await chromium.browser.newPage({ viewport: { width: 1100, height: 900 } });
    pushPage.on("pageerror", (error) => pushErrors.push(String(error)));
    await pushPage.goto(pushHvk.url);
    await pushPage.uncheck("#follow-visibility");
  });

  after(async () => {
    await pushPage?.close();
    await pushHvk?.stop();
  });

  test("switching on notifications shows the system prompt; allowing it lets the start go on", async () => {
    const optIn = pushPage.locator(byTestId("push_notification_opt_in"));
    await optIn.waitFor({ timeout: HANG_GUARD_MS });
    assert.equal(await pushPage.inputValue("#notification-permission"), "notDetermined");
    await optIn.getByText("Switch on notifications", { exact: true }).click();
    const prompt = pushPage.locator(".system-alert");
    await prompt.waitFor();
    assert.match(await prompt.locator(".system-alert-title").textContent(), /Would Like to Send You Notifications/);
    assert.deepEqual(await prompt.locator("button").allTextContents(), ["Allow", "Don\u2019t Allow"]);
    await settled(pushPage);
    await shootDevice(pushPage, "app-shell-notification-prompt");
    await prompt.getByText("Allow", { exact: true }).click();
    await eventually(() => pushPage.inputValue("#notification-permission"), "authorized", "the panel's permission");
    await optIn.waitFor({ state: "detached" });
    assert.equal(await pushPage.locator(".system-alert").count(), 0);
  });

  test("pushes whose deep link is no known internal route are ignored; a good one opens its route when tapped", async () => {
    const tooLong = `//gallery/push-target?q=${"a".repeat(2100)}`;
    for (const [title, link] of [
      ["Web", "https://phishing.example/login"],
      ["Unknown", "//nosuchhost/page"],
      ["Long", tooLong],
    ])
      await sendPush(title, link);
    await sendPush("Statement ready", "//gallery/push-target");
    // In order on the device: once the good one shows, the bad ones have been handled.
    const banner = pushPage.locator("#banner-layer .banner", { hasText: "Statement ready" });
    await banner.waitFor({ timeout: HANG_GUARD_MS });
    assert.deepEqual(await pushPage.locator("#notification-tray li strong").allTextContents(), ["Statement ready"]);
    assert.equal(await pushPage.locator("#banner-layer .banner").count(), 1);
    assert.equal(await inDisplay("Something went wrong").count(), 0);
    assert.equal(await pushPage.locator(byTestId("gallery_push_target")).count(), 0);
    // The banner hides itself after five seconds, so it is tapped at once: a screenshot first
    // could outlast it on a loaded machine, and the tap would then fall on the screen below.
    await banner.click();
    await pushPage.locator(byTestId("gallery_push_target")).waitFor({ timeout: HANG_GUARD_MS });
    await inDisplay("with its payload").waitFor();
    assert.equal(await pushPage.locator("#notification-tray li").count(), 0, "the tapped one left the tray");
    await settled(pushPage);
    await shootDevice(pushPage, "app-shell-push-deep-link");
  });

  test("a tapped local notification of an instant payment that was not executed opens the cancelled payments", async () => {
    await pushPage.fill("#open-url", "//gallery/notifications");
    await pushPage.click("#open-url-send");
    await pushPage.locator(byTestId("gallery_notification_cancelled")).last().click();
    const banner = pushPage.locator("#banner-layer .banner", { hasText: "The payment was not executed." });
    await banner.waitFor({ timeout: HANG_GUARD_MS });
    await banner.click();
    await pushPage.locator(`${byTestId("single_payments_list")} >> visible=true`).last().waitFor({ timeout: HANG_GUARD_MS });
    assert.equal(await pushPage.locator("#notification-tray li").count(), 0);
  });

  test("a notification tapped in the tray while the app is in the background brings the app to the foreground", async () => {
    await pushPage.click('[data-lifecycle="background"]');
    await pushPage.waitForSelector(byTestId("privacy_overlay"));
    await sendPush("Card blocked", "//gallery/push-target");
    const entry = pushPage.locator("#notification-tray li", { hasText: "Card blocked" });
    await entry.waitFor({ timeout: HANG_GUARD_MS });
    const targets = await pushPage.locator(byTestId("gallery_push_target")).count();
    await entry.locator("button").click();
    assert.equal(await pushPage.getAttribute('[data-lifecycle="active"]', "aria-pressed"), "true");
    await pushPage.waitForSelector(byTestId("privacy_overlay"), { state: "detached" });
    await eventually(() => pushPage.locator(byTestId("gallery_push_target")).count(), (n) => n > targets, "the push target", 10000);
    assert.equal(await pushPage.locator("#banner-layer .banner").count(), 0, "its banner went with it");
  });

  test("the panel's permission switch takes the permission away: a push then shows nothing", async () => {
    await pushPage.selectOption("#notification-permission", "denied");
    await eventually(() => pushPage.inputValue("#notification-permission"), "denied", "the panel's permission");
    await sendPush("Hidden", "//gallery/push-target");
    // A message the app answers after the push proves the push handled: one more error screen.
    const errorScreens = await inDisplay("Something went wrong").count();
    await pushPage.fill("#open-url", "//nosuchhost/after-push");
    await pushPage.click("#open-url-send");
    await eventually(() => inDisplay("Something went wrong").count(), (n) => n > errorScreens, "the error screen after the push", 10000);
    assert.equal(await pushPage.locator("#notification-tray li").count(), 0);
    assert.equal(await pushPage.locator("#banner-layer .banner").count(), 0);
  });

  test("no page errors on the second start", () => {
    assert.deepEqual(pushErrors, []);
  });
});
