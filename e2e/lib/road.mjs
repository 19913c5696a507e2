// The offline demo's road to a logged-in app: a fresh data folder, activation by the device
// panel's code and SMS code, the app PIN set twice, biometrics skipped, "Get started". Later
// starts on the same folder log in with the app PIN.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { cpSync, existsSync, mkdirSync, readFileSync, renameSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { hvkBinary, keptDataFolder, launchChromium, startHvk } from "./hvk.mjs";
import { HANG_GUARD_MS, byTestId, checkLightAndDark, eventually, setAppearance, settled, shootLightAndDark, slideThumb, textSizeShown, untilInPage, untilShown, untilVisible, visible } from "./page.mjs";

export { untilShown };

export const demoAppPin = "258014";

const visibleIn = (page, selector) => page.locator(`${selector} >> visible=true`);
const el = (page, id) => visibleIn(page, byTestId(id)).last();
// A button of a screen that is closing takes no taps: never the one to press.
const button = (page, label) =>
  visibleIn(page, "#display button:not([data-hvk-closing] *)").filter({ hasText: label }).last();

const resources = path.resolve(import.meta.dirname, "../../resources");
// Later files override earlier ones, as the app lets the bank's texts override the core's.
const textFiles = [
  "VestrelSDK_VestrelCore.bundle",
  "ConfigurationPackage_ConfigurationPackage.bundle",
  "Texts",
];
const textsByLanguage = new Map();

/** The app's texts in `language` by key, read from the files the app reads them from. */
export function appTexts(language = "en") {
  if (!textsByLanguage.has(language)) {
    const texts = {};
    for (const folder of textFiles) {
      let source = "";
      try {
        source = readFileSync(path.join(resources, folder, `${language}.lproj`, "Localizable.strings"), "utf8");
      } catch {
        continue;
      }
      for (const [, key, value] of source.matchAll(/^"([^"]+)"\s*=\s*"((?:[^"\\]|\\.)*)";/gm))
        texts[key] = value.replace(/\\n/g, "\n").replace(/\\(["\\])/g, "$1");
    }
    textsByLanguage.set(language, texts);
  }
  return textsByLanguage.get(language);
}

/** The text of `key` in `language`; a key the files lack fails here instead of a wait for a button. */
export function appText(key, language = "en") {
  const text = appTexts(language)[key];
  assert.ok(text, `no text "${key}" in ${language}`);
  return text;
}

/** The language hvk is started in with `args` (its `--language`, English without one). */
export const languageOf = (args) => {
  const at = args.indexOf("--language");
  return at >= 0 ? args[at + 1] : "en";
};


/** `untilShown` for the element with the accessibility identifier `id`. */
export const untilStep = (page, id, what) => untilShown(page, byTestId(id), what);

/**
 * Waits until the code entry shown last, if one is shown, has the focus the app gives it shortly
 * after it appears. A panel field typed into before that would lose its text to the code entry.
 */
export async function untilCodeEntryFocused(page) {
  await untilInPage(page, () => {
    const entries = [...document.querySelectorAll('#display [data-testid="secure_code_entry_input"]')];
    const last = entries.filter((el) => el.checkVisibility()).at(-1);
    return !last || last === document.activeElement || last.contains(document.activeElement);
  });
}

/** Types `code` into the code entry shown last, or pastes it from the clipboard with `paste`. */
async function typeCode(page, code, paste = false) {
  const input = page
    .locator(`${byTestId("secure_code_entry_input")}:is(input, textarea), ${byTestId("secure_code_entry_input")} input`)
    .last();
  await input.focus();
  if (!paste) return page.keyboard.type(code, { delay: 15 });
  await page.evaluate((t) => navigator.clipboard.writeText(t), code);
  await page.keyboard.press("Control+V");
}

/** Taps `digits` on the PIN keypad shown last. */
export async function typePin(page, digits) {
  for (const digit of digits) await el(page, `pin_key_${digit}`).click();
}

/** Waits until the login flow has left and the logged-in root with its tab bar shows. */
export async function waitForLoggedIn(page) {
  // A login may pass a notice on the way (a changed Face ID): only the root ends the wait.
  await untilShown(page, "#display .tab-view", "the logged-in root", { count: 1, alerts: false });
}

/** The device's biometric prompt shown now. */
export const biometricPrompt = (page) => page.locator(".system-alert--biometric >> visible=true").first();

/** From the first start of a fresh data folder to the logged-in app; `biometrics` enables them on
 * the way, approved on the device's prompt, instead of skipping them. `checkScreens` checks each
 * screen of the road with axe-core, in light and dark. */
export async function activateAndLogIn(page, user = "Regula Brunner-Zwahlen",
  { biometrics = false, language = "en", pasteCodes = false, checkScreens = false } = {}) {
  const later = button(page, appText("generic_later", language));
  await later.waitFor({ timeout: HANG_GUARD_MS });
  if (checkScreens) await checkLightAndDark(page, "the welcome screen");
  await later.click({ timeout: HANG_GUARD_MS });
  await el(page, "one_app_not_activated_screen").waitFor();
  await activateFromNotActivated(page, user, { biometrics, language, pasteCodes, checkScreens });
}

/**
 * The road from the not-activated screen to the logged-in app, the buttons found by their texts in
 * `language`; `pasteCodes` pastes the activation code as the panel shows it, in groups with blanks,
 * and the SMS code split in two groups. `afterRepeatedPin` runs as soon as
 * the PIN's last digit is tapped the second time (a test that ends the app there starts its clock).
 */
export async function activateFromNotActivated(page, user,
  { biometrics = false, afterRepeatedPin = () => {}, language = "en", pasteCodes = false, checkScreens = false } = {}) {
  const text = (key) => appText(key, language);
  // The screen on top once `next` shows on it: checked when asked, then `next` is tapped.
  const checked = async (next, what) => {
    if (!checkScreens) return next;
    await next.waitFor({ timeout: HANG_GUARD_MS });
    await checkLightAndDark(page, what);
    return next;
  };
  await (await checked(el(page, "not_activated_primary"), "the not-activated screen")).click();
  await (await checked(button(page, text("authentication_activation_qr_code_question_secondary_button_text")),
    "the question for a QR code")).click();
  await (await checked(button(page, text("authentication_activation_no_qr_code_select_activation_option_short_code_option")),
    "the activation options")).click();
  await (await checked(button(page, text("authentication_activation_code_primary_button_text")),
    "the activation code's introduction")).click();
  await el(page, "secure_code_entry_cells").waitFor();
  // Checked once the app has focused the field: the panel's appearance switch takes the focus
  // from it, and the code is typed into it afresh.
  await untilCodeEntryFocused(page);
  if (checkScreens) await checkLightAndDark(page, "the activation code's entry");
  const before = (await page.textContent("#db-code")) ?? "";
  await page.fill("#db-username", user);
  await page.click("#db-new-code");
  const code = await eventually(
    () => page.textContent("#db-code"),
    (t) => t !== before && /^\d{4} \d{4} \d{4} \d{4}$/.test(t),
    "the panel's code",
  );
  await typeCode(page, pasteCodes ? code : code.replace(/ /g, ""), pasteCodes);
  await untilStep(page, "sms_code_resend_timer", "the SMS step after the activation code");
  if (checkScreens) await checkLightAndDark(page, "the SMS code's entry");
  const sms = await eventually(() => page.textContent("#db-sms"), (t) => /\d{6}/.test(t), "the SMS code", 10000);
  const smsCode = sms.match(/\d{6}/)[0];
  await typeCode(page, pasteCodes ? `${smsCode.slice(0, 3)} ${smsCode.slice(3)}` : smsCode, pasteCodes);
  await untilStep(page, "verification_code_success_view", "the check after the SMS code");
  await (await checked(button(page, text("generic_continue")), "the SMS code's success")).click();
  await (await checked(button(page, text("authentication_activation_setting_app_pin_button_text")),
    "the app PIN's introduction")).click();
  await checked(el(page, "pin_key_1"), "the app PIN's entry");
  await typePin(page, demoAppPin);
  await visibleIn(page, "#display").getByText(text("app_pin_texts_repeat_subtitle")).last().waitFor();
  await typePin(page, demoAppPin);
  afterRepeatedPin();
  await untilStep(page, "app_pin_set_successfully_view", "the app PIN set");
  if (checkScreens) await checkLightAndDark(page, "the app PIN set");
  if (biometrics) {
    await button(page, text("authentication_activation_setting_app_pin_success_button_text")).click();
    await (await checked(el(page, "biometrics_information_confirm"), "the biometrics' introduction")).click();
    await biometricPrompt(page).locator('button:has-text("Approve")').click();
  } else {
    await button(page, text("generic_skip")).click();
  }
  await untilStep(page, "one_app_activation_success_view", "the activation's success screen");
  await (await checked(button(page, text("authentication_activation_success_button_title")),
    "the activation's success screen")).click();
  await waitForLoggedIn(page);
  if (checkScreens) await checkLightAndDark(page, "the logged-in home");
}

/** A later start on an activated data folder: the app PIN entry, then the logged-in app. */
export async function logInWithPin(page) {
  await el(page, "app_pin_entry_view").waitFor({ timeout: HANG_GUARD_MS });
  await typePin(page, demoAppPin);
  await waitForLoggedIn(page);
}

/**
 * The global menu from the bar's last button. The screen is let settle first: a tap while a sheet
 * still closes goes to that sheet.
 */
export async function openGlobalMenu(page) {
  await settled(page);
  await visible(page, `${byTestId("navigation_bar_items_group")} .button`).last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
}

/**
 * The logout from the global menu, up to the logged-out screen. The menu is let settle first: its
 * entries that other features embed arrive after it opens and move the logout row, and a click
 * during that move can land on another row.
 */
export async function logOutFromMenu(page) {
  // The screen before (a login's, whose bar opens the contact menu) may still be leaving: its bar
  // button would take the click.
  await settled(page);
  await visible(page, `${byTestId("navigation_bar_items_group")} .button`).last().click();
  await el(page, "global_menu_logout").waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  await el(page, "global_menu_logout").click();
  await el(page, "logged_out_view").waitFor({ timeout: HANG_GUARD_MS });
}

const alive = (pid) => {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
};

/**
 * hvk on `folder` and Chromium showing its page, with the page's visibility not following the
 * browser's; each goes into `device` (`hvk`, `chromium`, `page`) as soon as it runs, so that a
 * start that fails half-way leaves the caller what to end.
 */
async function openDevice(device, args, folder, env = {}, beforeLoad = () => {}) {
  device.hvk = await startHvk(hvkBinary(), args, folder, env);
  device.chromium = await launchChromium();
  device.page = await device.chromium.browser.newPage({ viewport: { width: 1300, height: 1100 } });
  beforeLoad(device.page);
  await device.page.goto(device.hvk.url);
  await device.page.uncheck("#follow-visibility");
}

/**
 * A data folder activated once for this program and these start arguments (the demo user, the
 * app PIN set, biometrics skipped), shared by every test file of a run: an activation is most of
 * what a logged-in start costs, and only the activation's own tests need to watch one. The first
 * file to ask makes it while the others wait on its lock; a lock whose maker has ended is taken
 * over. They lie in e2e/run.sh's folder of the run (HVK_E2E_ACTIVATED), which it removes at its end;
 * a file run alone keeps its folder in the temporary folder, made again when hvk is rebuilt.
 */
async function activatedFolder(args) {
  const binary = hvkBinary();
  const { mtimeMs, size } = statSync(binary);
  const key = createHash("sha256").update(JSON.stringify([binary, mtimeMs, size, args])).digest("hex").slice(0, 16);
  const ready = path.join(process.env.HVK_E2E_ACTIVATED ?? tmpdir(), `hvk-e2e-activated-${key}`);
  const lock = `${ready}.lock`;
  for (;;) {
    if (existsSync(path.join(ready, "activated"))) return ready;
    try {
      mkdirSync(lock);
    } catch (error) {
      if (error.code !== "EEXIST") throw error;
      let maker = NaN;
      try {
        maker = Number(readFileSync(path.join(lock, "pid"), "utf8"));
      } catch {}
      // A maker that ended half-way leaves its lock: taken over. One still writing its pid waits.
      if (Number.isInteger(maker) && maker > 0 && !alive(maker)) rmSync(lock, { recursive: true, force: true });
      await new Promise((resolve) => setTimeout(resolve, 200));
      continue;
    }
    writeFileSync(path.join(lock, "pid"), String(process.pid));
    const folder = keptDataFolder();
    try {
      const device = {};
      try {
        await openDevice(device, args, folder);
        const { page } = device;
        await activateAndLogIn(page, undefined, { language: languageOf(args) });
        // The home's first use stores the slider's selection in two steps: an empty list, then the
        // default account once its answer comes. A stop between the two leaves every copy with an
        // empty slider for good, so the folder is kept only once the slider shows that account.
        await visibleIn(page, '#display [data-testid^="account_slider_card_"]').first().waitFor({ timeout: HANG_GUARD_MS });
        await settled(page);
      } finally {
        await device.chromium?.close();
        const ended = await device.hvk?.stop();
        assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly after the shared activation");
      }
      writeFileSync(path.join(folder, "activated"), "");
      rmSync(ready, { recursive: true, force: true });
      renameSync(folder, ready);
    } catch (error) {
      rmSync(folder, { recursive: true, force: true });
      throw error;
    } finally {
      rmSync(lock, { recursive: true, force: true });
    }
  }
}

/**
 * The offline demo on a data folder of its own, logged in: `page` on the device, `restart()`, which
 * starts both again on the same folder and logs in, and `end()`, which closes both, removes the folder and checks that the device ended cleanly and that the page
 * threw nothing. The folder is a copy of one activated before (`activatedFolder`), logged in with
 * the app PIN; a start that pastes its codes, opens something at once or brings resources of its
 * own activates afresh. A start that fails ends what it began.
 */
export async function startLoggedInDemo(args = ["--language", "en"], env = {}, { pasteCodes = false } = {}) {
  const folder = keptDataFolder();
  const pageErrors = [];
  const device = {};
  // `stderr()`: what hvk has written there so far (its debug lines with HVK_DEBUG in `env`).
  // `pid()`: hvk's process id, for what /proc tells of it.
  const demo = { page: null, stderr: () => device.hvk?.stderr() ?? "", pid: () => device.hvk?.pid };
  demo.end = async () => {
    await device.chromium?.close();
    const ended = await device.hvk?.stop();
    rmSync(folder, { recursive: true, force: true });
    if (ended) assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly");
    assert.deepEqual(pageErrors, []);
  };
  // Ends hvk and the page cleanly and starts them again on the same data folder, logged in.
  demo.restart = async () => {
    await device.chromium?.close();
    const ended = await device.hvk?.stop();
    assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly before the restart");
    await openDevice(device, args, folder, env, (page) => page.on("pageerror", (error) => pageErrors.push(String(error))));
    demo.page = device.page;
    await logInWithPin(demo.page);
    return demo.page;
  };
  const fresh = pasteCodes || args.includes("--open") || "HVK_RESOURCES" in env;
  try {
    if (!fresh) cpSync(await activatedFolder(args), folder, { recursive: true });
    await openDevice(device, args, folder, env, (page) => page.on("pageerror", (error) => pageErrors.push(String(error))));
    demo.page = device.page;
    if (pasteCodes)
      await demo.page.context().grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(device.hvk.url).origin });
    if (fresh) await activateAndLogIn(demo.page, undefined, { language: languageOf(args), pasteCodes });
    else await logInWithPin(demo.page);
  } catch (error) {
    await demo.end().catch(() => {});
    throw error;
  }
  return demo;
}

/**
 * The logged-in demo in `language` (region CH) as a reader of the largest text meets it: the home
 * shown, the text size at its largest and, when given, the appearance set.
 */
export async function startLargestTextDemo(language = "de", appearance = null) {
  const demo = await startLoggedInDemo(["--language", language, "--region", "CH"]);
  try {
    await untilVisible(demo.page, byTestId("home_screen"), "the element home_screen");
    // Drawn at that size before the caller's first step: a tap or a measure could meet the home
    // as it was.
    await textSizeShown(demo.page, "accessibility5", visible(demo.page, `${byTestId("home_greeting")} .text`).first());
    if (appearance) await setAppearance(demo.page, appearance);
  } catch (error) {
    await demo.end().catch(() => {});
    throw error;
  }
  return demo;
}

/**
 * Signs what the app handed to the one-app signing screen: the app PIN where the locked
 * authenticator asks for it, then the slide. Screenshots as `<shots>-signing-pin` and
 * `<shots>-signing`; `beforeSlide`, when given, reads the signing screen before it is slid.
 */
export async function signWithPinAndSlide(page, shots, { beforeSlide } = {}) {
  const count = (id) => visible(page, byTestId(id)).count();
  const asksForPin = () => count("pin_key_1");
  const signingFailed = () => count("general_signing_error_view");
  await eventually(
    async () => (await asksForPin()) + (await count("slide_to_unlock_thumb")) + (await signingFailed()),
    (n) => n > 0, "the signing screen shows", 20000);
  if (await asksForPin()) {
    await settled(page);
    await shootLightAndDark(page, `${shots}-signing-pin`);
    await typePin(page, demoAppPin);
  }
  await eventually(async () => (await count("slide_to_unlock_thumb")) + (await signingFailed()), (n) => n > 0,
    "the signing screen answers the PIN", 20000);
  assert.equal(await signingFailed(), 0, "the signing screen offers the signature, not its error page");
  await settled(page);
  await shootLightAndDark(page, `${shots}-signing`);
  if (beforeSlide) await beforeSlide();
  await slideThumb(page, 1.2);
  // The slide signs once the authenticator is unlocked: where it locked again since the PIN above
  // (its unlock lasts a while, which a busy machine's screenshots can outlast) the keypad comes
  // back. The app's answer is awaited, not a quiet page: the keypad, or the confirmation gone.
  await eventually(async () => (await asksForPin()) + ((await count("signing_confirmation")) === 0 ? 1 : 0),
    (n) => n > 0, "the slide is answered", 20000);
  if (await asksForPin()) {
    await settled(page);
    await typePin(page, demoAppPin);
  }
  await settled(page);
}
