// What a new user met on the login and activation screens, in Chromium: the keypad of a new app
// PIN stays in place between entering and repeating it; the buttons under the PIN keypad show
// their whole German titles; after the alert of a wrong activation code the code field takes the
// next typing without a tap.
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootDevice, typePin, untilOnTop, visible } from "../lib/page.mjs";
import { untilStep } from "../lib/road.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const el = (id) => visible(page, byTestId(id)).last();
const button = (label) => visible(page, "#display button:not([data-hvk-closing] *)").filter({ hasText: label }).last();
const alert = () => visible(page, "#display [role=alertdialog]").last();

async function launch(args) {
  await chromium?.close();
  await hvk?.stop();
  hvk = await startHvk(hvkBinary(), args);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.uncheck("#follow-visibility");
}

after(async () => {
  await chromium?.close();
  await hvk?.stop();
  assert.deepEqual(pageErrors, []);
});

test("the biometric prompt names and shows the device's biometry, and no fingerprint on a face", async () => {
  for (const [kind, name, glyph] of [["faceID", "Face ID", "faceid"], ["touchID", "Touch ID", "touchid"]]) {
    await launch(["--open", "//gallery/welcome-back", "--language", "en"]);
    await page.selectOption("#biometry-type", kind);
    // The biometrics step of an activation asks on the device's prompt.
    await el("welcome_back_enrolment_optional").click();
    await el("biometrics_information_confirm").click();
    const prompt = page.locator(".system-alert--biometric >> visible=true").first();
    await prompt.waitFor();
    assert.equal((await prompt.locator(".system-alert-title").innerText()).trim(), name);
    assert.equal(await prompt.locator(".system-alert-glyph").getAttribute("data-symbol"), glyph, `${name} glyph`);
    if (kind === "faceID") assert.doesNotMatch(await prompt.innerText(), /fingerprint/i);
    await shootDevice(page, `auth-biometric-prompt-${glyph}-light`);
  }
});

test("the keypad of a new app PIN stays in place from entering to repeating it", async () => {
  await launch(["--open", "//gallery/welcome-back", "--language", "en"]);
  await el("welcome_back_new_pin").click();
  await el("pin_key_1").waitFor();
  await settled(page);
  const keys = async () => {
    const boxes = [];
    for (const key of ["1", "0"]) boxes.push(await el(`pin_key_${key}`).boundingBox());
    return boxes.map(({ x, y }) => [Math.round(x), Math.round(y)]);
  };
  const entering = await keys();
  await typePin(page, "258014");
  await visible(page, "#display").getByText("Repeat your app PIN").last().waitFor();
  await settled(page);
  assert.deepEqual(await keys(), entering, "the keys did not move");
  await shootDevice(page, "auth-new-pin-repeat-light");
});

test("the buttons under the PIN keypad show their whole German titles", async () => {
  await launch(["--open", "//gallery/welcome-back", "--language", "de"]);
  await el("welcome_back_available").click();
  const prompt = page.locator(".system-alert--biometric >> visible=true").first();
  await prompt.waitFor();
  await prompt.locator('button:has-text("Cancel")').click();
  await untilOnTop(page, byTestId("app_pin_entry_view"));
  await settled(page);
  for (const [id, title] of [["pin_forgotten_button", "App-PIN vergessen?"], ["pin_biometrics_button", "Face ID"]]) {
    const control = el(id);
    assert.equal((await control.innerText()).replace(/\s+/g, " ").trim(), title);
    // Nothing of the title lies outside its button, nor is any of it cut off inside.
    const cut = await control.evaluate((root) => {
      const button = root.closest("button") ?? root;
      const outer = button.getBoundingClientRect();
      return [...button.querySelectorAll("*")]
        .filter((node) => node.scrollWidth > node.clientWidth + 1 || (() => {
          const r = node.getBoundingClientRect();
          return r.width > 0 && (r.left < outer.left - 1 || r.right > outer.right + 1);
        })())
        .map((node) => node.className);
    });
    assert.deepEqual(cut, [], `${title} is shown whole`);
  }
  await shootDevice(page, "auth-pin-entry-de-light");
});

test("after the alert of a wrong activation code the field takes the next code without a tap", async () => {
  await launch(["--language", "en"]);
  await button("Later").click({ timeout: HANG_GUARD_MS });
  await el("not_activated_primary").click();
  await button("No, I have no QR code").click();
  await button("With an activation code").click();
  await button("Enter activation code").click();
  await el("secure_code_entry_cells").waitFor();
  const input = page.locator(`${byTestId("secure_code_entry_input")} >> visible=true`).last();
  // The field takes the focus by itself as it is shown.
  await eventually(() => input.evaluate((node) => node === document.activeElement), true, "the field's focus");
  await page.keyboard.type("1111222233334444", { delay: 15 });
  await alert().waitFor({ timeout: HANG_GUARD_MS });
  // One alert, its title and message as the screen gives them.
  assert.equal(await visible(page, "#display [role=alertdialog]").count(), 1);
  assert.match(await alert().innerText(), /The activation code is incorrect/);
  await alert().locator("button").first().click();
  await eventually(() => visible(page, "#display [role=alertdialog]").count(), 0, "the alert closes");
  await eventually(() => visible(page, byTestId("code_cell_filled")).count(), 0, "the emptied field");
  // The app gives the field its focus back once the alert has gone, in a render of its own.
  await eventually(() => input.evaluate((node) => node === document.activeElement), true, "the field's focus after the alert");

  const before = (await page.textContent("#db-code")) ?? "";
  await page.fill("#db-username", "Anna Demo");
  await page.click("#db-new-code");
  const code = await eventually(() => page.textContent("#db-code"), (t) => t !== before && /^\d{4} \d{4} \d{4} \d{4}$/.test(t), "the panel's code");
  await input.focus(); // the panel took it: the phone's user would be typing still
  await page.keyboard.type(code.replace(/ /g, ""), { delay: 15 });
  await untilStep(page, "sms_code_resend_timer", "the SMS step after the activation code");
});
