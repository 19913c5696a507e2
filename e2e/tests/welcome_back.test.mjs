// The welcome-back screen, the lock notices and the activation steps driven in Chromium: the
// device's biometric prompt answers the login's biometric attempt (approve, fail, cancel), the
// panel changes the enrolment and locks biometry out and the screens follow; every screen in
// light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { eventually, setAppearance, settled, shootDevice, untilOnTop } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const visible = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => visible(byTestId(id)).first();
const prompt = () => page.locator(".system-alert--biometric >> visible=true").first();

async function screenshot(name) {
  await settled(page);
  await shootDevice(page, name);
}

/** Nothing lies over the gallery's list any more (the stack's first screen): what an earlier step opened has gone. */
const galleryOnTop = () => untilOnTop(page, `${byTestId("gallery_welcome_back")} > .navigation-screen:first-child`);

async function open(row) {
  await galleryOnTop();
  await el(`welcome_back_${row}`).click();
}

async function backToGallery() {
  // The gallery's own close button: these screens hide the navigation bar and have no way back.
  await visible(byTestId("welcome_back_close")).last().click();
  await galleryOnTop();
}

async function answerPrompt(button) {
  await prompt().waitFor();
  await prompt().locator(`button:has-text("${button}")`).click();
  await prompt().waitFor({ state: "detached" });
}

async function start() {
  await chromium?.close();
  await hvk?.stop();
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/welcome-back"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("gallery_welcome_back"));
}

// A screen pushed from a gallery screen covers the gallery's close button: those flows start afresh.
before(start);

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("the notices and activation steps in light and dark", async () => {
  const screens = [
    ["hard_lock", "hard_lock_view"],
    ["biometry_changed", "biometry_changed_view"],
    ["biometry_deactivated", "biometry_changed_view"],
    ["existing_pin", "activation_app_pin_view"],
    ["new_pin", "pin_dots"],
    ["enrolment", "biometrics_information_view"],
    ["enrolment_optional", "biometrics_information_banner"],
  ];
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await screenshot(`welcome-back-gallery-${appearance}`);
    for (const [row, shown] of screens) {
      await open(row);
      await el(shown).waitFor();
      await screenshot(`welcome-back-${row}-${appearance}`);
      await backToGallery();
    }
  }
  await setAppearance(page, "light");
  assert.deepEqual(pageErrors, []);
});

test("the screen asks for biometrics as it appears; cancel and fail lead to the PIN, approve to the login run", async () => {
  for (const [button, outcome] of [["Cancel", "cancel"], ["Fail", "fail"]]) {
    await start();
    await open("available");
    await el("welcome_back_view").waitFor();
    await prompt().waitFor();
    assert.match(await prompt().textContent(), /Face ID/);
    if (button === "Cancel") await screenshot("welcome-back-prompt-light");
    await answerPrompt(button);
    await el("pin_key_1").waitFor(); // the PIN entry with its keypad
    await screenshot(`welcome-back-after-${outcome}-light`);
  }
  await start();
  await open("available");
  await answerPrompt("Approve");
  // The run: its spinner while the back-end step waits.
  await el("loading_view_solid").waitFor();
  assert.equal(await prompt().count(), 0, "one prompt per attempt");
  await screenshot("welcome-back-after-approve-light");
});

test("biometrics locked out in the panel: the alert names them and OK leads to the PIN", async () => {
  await start();
  await page.check("#biometry-locked-out");
  await open("available");
  const alert = visible("#display >> text=/locked/i").first();
  await alert.waitFor();
  await screenshot("welcome-back-locked-alert-light");
  assert.equal(await prompt().count(), 0, "no prompt while locked out");
  await visible('#display button:has-text("OK")').first().click();
  await el("pin_key_1").waitFor(); // OK leads to the PIN entry
  await page.uncheck("#biometry-locked-out");
});

test("a changed enrolment leads to the forgotten-PIN screen without a prompt", async () => {
  await start();
  // The device handles its messages in order: the change comes before the tap below.
  await page.click("#biometry-change-enrolment");
  await open("available");
  await el("pin_forgotten_view").waitFor();
  assert.equal(await prompt().count(), 0, "no prompt for changed biometrics");
  await screenshot("welcome-back-biometry-changed-light");
});

test("the hard lock clears the activations and offers the reactivation", async () => {
  await start();
  await open("hard_lock");
  await el("hard_lock_view").waitFor();
  await visible('#display [data-testid="hard_lock_view"] button').first().click();
  await backToGallery();
  await eventually(() => el("welcome_back_log").textContent(), "Reactivation asked for", "the reactivation was asked for");
});

test("the enrolment checks the biometrics on the device's prompt and activates them", async () => {
  await open("enrolment_optional");
  await el("biometrics_information_confirm").click();
  await answerPrompt("Approve");
  await backToGallery();
  // The step stores its item through the keychain after the prompt: slow on a loaded machine.
  await eventually(() => el("welcome_back_log").textContent(), "The biometrics step finished", "the step finished", 15000);
});
