// The dashboard's own routes opened from the device panel: the system-settings action with an
// exit request opens the settings page on the device and leaves the app running (no error page,
// no ended process), and the contract-error screen shows its two buttons.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { byTestId, eventually, shootDevice, shootLightAndDark, visible } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];
const openedURLs = []; // the device's "open-url" messages, in order

const shownText = (text) => visible(page, "#display").getByText(text, { exact: true }).last();

async function openRoute(route) {
  await page.fill("#open-url", route);
  await page.click("#open-url-send");
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 900 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  page.on("websocket", (socket) =>
    socket.on("framereceived", ({ payload }) => {
      const text = String(payload);
      if (!text.includes('"open-url"')) return;
      try {
        const message = JSON.parse(text);
        if (message.t === "open-url") openedURLs.push(message.url);
      } catch {
        /* another kind of frame */
      }
    }),
  );
  await page.goto(hvk.url);
  await page.uncheck("#follow-visibility");
  await page.locator("#display [data-testid]").first().waitFor({ timeout: 20000 });
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on its stop");
  assert.deepEqual(pageErrors, []);
});

test("the settings route with an exit request opens the device's settings and the app keeps running", async () => {
  await openRoute("//systemsettings?exit=true");
  // The device's notice of the opened settings page.
  await eventually(
    () => page.locator("#notice").textContent(),
    (text) => text.includes("app-settings:"),
    "the settings page opened on the device",
    10000,
  );
  await shootDevice(page, "dashboard-settings-opened");
  await page.waitForTimeout(500);
  assert.deepEqual(openedURLs, ["app-settings:"], "the settings page opened once");
  // The presentation closed itself: no error page while the settings opened.
  await page.waitForTimeout(1000);
  assert.equal(await visible(page, "#display").getByText("Something went wrong", { exact: true }).count(), 0);
  assert.equal(await page.locator(`${byTestId("general_error_view")} >> visible=true`).count(), 0);
});

test("after the settings the app still answers routes: the contract-error screen", async () => {
  await openRoute("//contract-error");
  await shownText("Something went wrong").waitFor({ timeout: 10000 });
  await shownText("Log out").waitFor();
  await shownText("Call hotline").waitFor();
  await shootLightAndDark(page, "dashboard-contract-error");
});
