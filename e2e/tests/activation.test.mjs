// The activation outcome screens and the one-app error pages in Chromium: each page shows its
// title, description and buttons; retry clears the error and runs once; the hotline opens the
// contact sheet, which closes through its own button; a technical error without retry leads to
// the not-activated screen; the terms screen tells a failed agreement and opens its document; the
// activation error screen, the second-factor disclaimer and a two-app activation whose token has
// no push confirmation; light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { eventually, settled, shootDevice, shootLightAndDark, untilOnTop } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const visible = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => visible(byTestId(id)).first();
const button = (scope, label) => visible(`${byTestId(scope)} button`).filter({ hasText: label }).first();
const contactSheet = '#display .presentation:has([data-testid="contact_sheet"])';

const shootBoth = (name) => shootLightAndDark(page, name);

/** Nothing lies over the gallery any more: what an earlier step opened has gone. */
const galleryOnTop = () => untilOnTop(page, byTestId("activation_gallery"));

async function openEntry(id) {
  await galleryOnTop();
  await el(id).click();
}

async function backToGallery() {
  await visible("#display .navigation-back").last().click();
  await galleryOnTop();
}

/** The error pages hide the back button: the gallery's own bar control leads back. */
async function closeDemo() {
  await el("activation_gallery_close").click();
  await galleryOnTop();
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/activation"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await galleryOnTop();
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
  assert.deepEqual(pageErrors, []);
});

test("the activation outcome screens and the not-activated screen", async () => {
  const reactivated = "The app has been activated on another device";
  for (const [entry, screen, name, withCopy] of [
    ["activation_gallery_entry_success", "activation_success", "activation-success", false],
    ["activation_gallery_entry_reactivated", "activation_success", "activation-success-reactivated", true],
    ["activation_gallery_entry_contract", "add_contract_success", "activation-contract-added", false],
  ]) {
    await openEntry(entry);
    await el(screen).waitFor();
    assert.ok((await el(`${screen}_title`).textContent()).trim().length > 0, `${name}: a title`);
    assert.equal(await visible(byTestId(screen)).filter({ hasText: reactivated }).count() > 0, withCopy, name);
    await shootBoth(name);
    await button(screen, "Get started").click();
    await galleryOnTop();
  }

  await openEntry("activation_gallery_entry_not_activated");
  await el("not_activated_view").waitFor();
  assert.ok(await button("not_activated_view", "Activate").isVisible());
  await shootBoth("activation-not-activated");
  await backToGallery();
});

test("each one-app error page has its texts; retry clears the error and runs once", async () => {
  const pages = [
    ["technical", "one_app_technical_error_view", "Activation failed", "Try again"],
    ["permanent", "one_app_permanent_error_view", "Activation failed", "Contact us"],
    ["user_locked", "one_app_user_locked_error_view", "Access locked", "Contact us"],
    ["invalid_enrollment", "one_app_technical_error_view", "Activation failed", "Try again"],
    ["expired", "qr_code_expired_error_view", "QR code expired", "Contact us"],
    ["no_phone", "no_phone_number_error_view", "No mobile number registered", "Try again"],
    ["maintenance", "one_app_maintenance_view", "Maintenance in progress", "Contact us"],
  ];
  for (const [entry, screen, title, primary] of pages) {
    await openEntry(`activation_gallery_entry_${entry}`);
    await el(screen).waitFor();
    const shown = (await el(screen).textContent()).trim();
    assert.ok(shown.includes(title), `${entry}: its title in "${shown}"`);
    assert.ok(await button(screen, primary).isVisible(), `${entry}: ${primary}`);
    await shootBoth(`one-app-error-${entry.replace(/_/g, "-")}`);
    if (primary === "Try again") {
      await button(screen, "Try again").click();
      await el("activation_gallery_content").waitFor();
      assert.equal((await el("activation_gallery_retries").textContent()).trim(), "Retries: 1");
      assert.equal(await visible(byTestId(screen)).count(), 0, `${entry}: the error is cleared`);
    }
    await closeDemo();
  }

  await openEntry("activation_gallery_entry_update");
  await visible("#display").filter({ hasText: "Update" }).first().waitFor();
  await shootBoth("one-app-error-update");
  await closeDemo();
});

test("the hotline opens the contact sheet, which closes through its own button", async () => {
  for (const [entry, screen] of [
    ["technical", "one_app_technical_error_view"],
    ["expired", "qr_code_expired_error_view"],
    ["maintenance", "one_app_maintenance_view"],
  ]) {
    await openEntry(`activation_gallery_entry_${entry}`);
    await el(screen).waitFor();
    // In place first: a tap while the screen still slides in lands beside its moving button.
    await settled(page);
    await button(screen, "Contact us").click();
    await eventually(() => page.locator(contactSheet).count(), 1, `${entry}: the contact sheet opens`);
    assert.ok(await visible(byTestId("contact_sheet_opening_hours")).count(), "the contact sheet with its opening hours");
    if (entry === "technical") await shootBoth("one-app-error-contact-sheet");
    await visible(byTestId("contact_sheet_done")).click();
    await eventually(() => page.locator(contactSheet).count(), 0, `${entry}: the contact sheet closes`);
    assert.ok(await el(screen).isVisible(), `${entry}: the page stays`);
    await closeDemo();
  }
});

test("the terms screen: a failed agreement is told in an alert, the screen stays; the document opens and shares", async () => {
  await openEntry("activation_gallery_entry_terms");
  const terms = el("authentication_terms_view");
  await terms.waitFor();
  assert.match(await terms.textContent(), /Terms of use/);
  await shootBoth("activation-terms");

  const alert = () => visible("#display [role=alertdialog]").first();
  await button("authentication_terms_view", "Accept").click();
  await alert().waitFor();
  assert.match(await alert().textContent(), /Something went wrong/);
  await shootBoth("activation-terms-agreement-failed");
  await alert().locator("button").filter({ hasText: "OK" }).click();
  await eventually(() => visible("#display [role=alertdialog]").count(), 0, "the alert closes");
  assert.ok(await button("authentication_terms_view", "Accept").isEnabled(), "the screen stays usable");

  await button("authentication_terms_view", "Read terms of use").click();
  await el("activation_gallery_terms_document").waitFor();
  assert.ok(await el("terms_sheet_done").isVisible());
  await shootBoth("activation-terms-document");
  await el("terms_sheet_share").click();
  await page.waitForSelector(".system-sheet.share-sheet");
  await shootDevice(page, "activation-terms-share-light");
  assert.match(await page.locator(".system-sheet.share-sheet").textContent(), /\/\/gallery\/activation-terms/,
    "the share sheet offers the document's address");
  await page.locator(".system-sheet.share-sheet .sheet-cancel").click();
  await page.waitForSelector(".system-sheet.share-sheet", { state: "detached" });
  await el("terms_sheet_done").click();
  await eventually(() => visible(byTestId("terms_sheet")).count(), 0, "done closes the document");
  await closeDemo();
});

test("the activation error screen: back leads away, the hotline opens the contact sheet", async () => {
  await openEntry("activation_gallery_entry_activation_error");
  await el("activation_error_view").waitFor();
  assert.match(await el("activation_error_view").textContent(), /Something went wrong/);
  await shootBoth("activation-error");
  await button("activation_error_view", "Call hotline").click();
  await eventually(() => page.locator(contactSheet).count(), 1, "the contact sheet opens");
  await visible(byTestId("contact_sheet_done")).click();
  await eventually(() => page.locator(contactSheet).count(), 0, "the contact sheet closes");
  await button("activation_error_view", "Back").click();
  await galleryOnTop();
});

test("the second-factor disclaimer and the two-app activation without push confirmation", async () => {
  await openEntry("activation_gallery_entry_disclaimer");
  await el("second_factor_disclaimer").waitFor();
  assert.ok(await el("second_factor_activate").isVisible());
  assert.equal(await visible(byTestId("second_factor_install")).count(), 0, "no store link configured: no install button");
  await shootBoth("activation-second-factor-disclaimer");
  await closeDemo();

  await openEntry("activation_gallery_entry_two_app");
  await el("not_activated_view").waitFor();
  await button("not_activated_view", "Activate with E-Banking").click();
  await el("second_factor_disclaimer").waitFor();
  await el("second_factor_activate").click();
  await el("second_factor_push_error").waitFor();
  assert.match(await el("second_factor_push_error").textContent(), /Activate push confirmation/);
  await shootBoth("activation-two-app-push-missing");
  await button("second_factor_push_error", "OK").click();
  await el("not_activated_view").waitFor();
  await closeDemo();
});

test("a technical error without retry leads to the not-activated screen", async () => {
  await openEntry("activation_gallery_entry_technical_no_retry");
  await el("one_app_technical_error_view").waitFor();
  await button("one_app_technical_error_view", "Try again").click();
  await el("one_app_not_activated_view").waitFor();
  await shootBoth("one-app-error-quit-to-not-activated");
});
