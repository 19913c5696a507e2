// An instant payment in the offline demo: sent to an earlier recipient that takes instant
// payments, its summary says so, the demo bank answers "pending" twice and then "executed", the
// local notification arrives in the device's notification tray, and tapping it opens the accounts.
// One to the bakery, whose bank takes no instant payments, is refused: its notification carries the
// bank's text and opens the cancelled payments. An amount above the recipient's instant limit is
// refused with that limit named. Shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, screenshots, settled, shootDevice, shootLightAndDark, visible, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { cancelWizard, plainText, shortcutTile, takesTaps, typeInto } from "../lib/payments.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const count = (id) => visible(page, byTestId(id)).count();
const wizard = () => el("payment_wizard");
/** How often the demo bank was asked for an instant payment's state (answered by the call `kind`). */
const stateAnswers = (kind = "\\w+") =>
  (demo.stderr().match(new RegExp(`offline payments: instant payment state answered by ${kind}\\b`, "g")) ?? []).length;
/** The demo bank's answers so far, by the call that gave them. */
const answersNow = () => Object.fromEntries(
  ["\\w+", "getInstantPaymentStatePending", "getInstantPaymentState", "getInstantPaymentStateRefused"].map((k) => [k, stateAnswers(k)]));
/**
 * The questions since `before`: pending twice, then only the decision (`decided`, the call that
 * answered it). A question the app sent again while the answer was still on its way, as on a busy
 * machine, is answered with the decision too. Resolves with the number of questions so far.
 */
async function askedUntilDecided(before, decided) {
  const since = (kind) => stateAnswers(kind) - before[kind];
  // The app's debug lines come through their own pipe, the decision's after the pending ones.
  await eventually(() => since(decided), (n) => n >= 1, "asked until decided");
  assert.equal(since("getInstantPaymentStatePending"), 2, "pending twice");
  assert.equal(since("\\w+"), 2 + since(decided), "answered only as pending or with the decision");
  return stateAnswers();
}
const tray = () => page.locator("#notification-tray li");
const successful = "The amount has been credited to the recipient.";
const refusal = "The recipient's bank did not accept the instant payment.";
const button = (label) => visible(page, "#display button:not([data-hvk-closing] *)").filter({ hasText: label }).last();

before(async () => {
  demo = await startLoggedInDemo(["--language", "en"], { HVK_DEBUG: "1" });
  page = demo.page;
  await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
  // The home screen has loaded all it shows: nothing replaces the screens opened from here.
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
  // The user allowed notifications in the system settings.
  await page.selectOption("#notification-permission", "authorized");
  await eventually(() => page.inputValue("#notification-permission"), "authorized", "the panel's permission");
});

after(async () => demo?.end());

/** Opens the wizard for the earlier `recipient`, types `amount` and makes the payment instant. */
async function instantFormFor(recipient, amount, formatted) {
  await shortcutTile(page, "New payment").click();
  await untilVisible(page, byTestId("recipient_search"), "the element recipient_search");
  await eventually(() => count("recipient_search_row"), (n) => n >= 8, "the earlier recipients", 10000);
  await settled(page);
  await visible(page, byTestId("recipient_search_row")).filter({ hasText: recipient }).last().click();
  await untilVisible(page, byTestId("recipient_form"), "the element recipient_form");
  await settled(page);
  await eventually(() => takesTaps(el("recipient_use_button")), true, "the earlier recipient is complete", 10000);
  await el("recipient_use_button").click();
  await wizard().waitFor({ timeout: HANG_GUARD_MS });
  await eventually(async () => plainText(await el("payment_wizard_debit_row").textContent()), (t) => t.includes("Household"),
    "the default debit account is chosen", 10000);
  const field = wizard().locator(`[data-testid="payment_wizard_amount"] input`).first();
  await typeInto(page, field, amount, amount);
  await page.keyboard.press("Tab");
  await eventually(() => field.inputValue(), formatted, "the amount is formatted once it is left");
  const instant = el("payment_wizard_instant").locator("input.toggle");
  await instant.waitFor({ timeout: HANG_GUARD_MS });
  assert.equal(await instant.isChecked(), false, "a payment is not instant until asked");
  await instant.click();
  await eventually(() => instant.isChecked(), true, "the payment is instant");
}

async function instantPaymentTo(recipient, amount, formatted) {
  await instantFormFor(recipient, amount, formatted);
  await eventually(() => takesTaps(el("payment_wizard_submit")), true, "the form is complete", 10000);
}

test("an amount above the recipient's instant limit is refused with that limit named", async () => {
  // The recipient takes instant payments up to CHF 20,000.00.
  await instantFormFor("CH9300762011623852957", "25000", "25,000.00");
  await eventually(async () => plainText(await wizard().textContent()),
    (t) => t.includes("Instant payments are possible up to CHF 20,000.00."), "the warning names the limit", 10000);
  assert.equal(await takesTaps(el("payment_wizard_submit")), false, "the payment cannot be sent");
  await shootDevice(page, "instant-payment-above-limit-light");
  await cancelWizard(page);
  await settled(page);
});

test("an instant payment is followed from its summary to the notification, which opens the accounts", async () => {
  await instantPaymentTo("CH9300762011623852957", "250", "250.00");
  await shootLightAndDark(page, "instant-payment-form");
  const asked = answersNow();
  await el("payment_wizard_submit").click();
  await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  const summary = plainText(await el("payment_summary").textContent());
  assert.match(summary, /Instant payment sent/);
  assert.match(summary, /Executed within seconds/);
  await shootDevice(page, "instant-payment-summary-light");

  // Pending twice, executed on the third question: about three seconds.
  const entry = tray().filter({ hasText: successful });
  await entry.waitFor({ timeout: HANG_GUARD_MS });
  assert.equal(await tray().count(), 1, "one notification");
  const decided = await askedUntilDecided(asked, "getInstantPaymentState");
  await settled(page);
  await shootDevice(page, "instant-payment-notification-light");
  await page.locator("#notification-tray").screenshot({ path: `${screenshots}/instant-payment-tray-light.png` });

  const shown = await count("assets_view");
  await entry.locator("button").click();
  await eventually(() => count("assets_view"), (n) => n > shown, "the accounts are opened", 10000);
  assert.equal(await tray().count(), 0, "the tapped notification left the tray");
  await settled(page);
  await shootLightAndDark(page, "instant-payment-opened-accounts");

  // Back home for the next payment: the accounts, then the summary.
  await button("Cancel").click();
  await eventually(() => count("assets_view"), shown, "the accounts closed", 10000);
  await el("payment_summary_close").click();
  await eventually(() => count("payment_summary"), 0, "the summary closed", 10000);
  await settled(page);
  assert.equal(stateAnswers(), decided, "no question after the decision");
});

test("an instant payment the recipient's bank refuses is told with the bank's text and opens the cancelled payments", async () => {
  await instantPaymentTo("CH7200235123456789012", "80", "80.00");
  const asked = answersNow();
  await el("payment_wizard_submit").click();
  await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  assert.match(plainText(await el("payment_summary").textContent()), /Instant payment sent/);

  const entry = tray().filter({ hasText: refusal });
  await entry.waitFor({ timeout: HANG_GUARD_MS });
  assert.equal(await tray().count(), 1, "one notification");
  const decided = await askedUntilDecided(asked, "getInstantPaymentStateRefused");
  await settled(page);
  await page.locator("#notification-tray").screenshot({ path: `${screenshots}/instant-payment-refused-tray-light.png` });

  await entry.locator("button").click();
  await visible(page, byTestId("single_payments_list")).last().waitFor({ timeout: HANG_GUARD_MS });
  assert.equal(await tray().count(), 0, "the tapped notification left the tray");
  await settled(page);
  await shootLightAndDark(page, "instant-payment-refused-opened-cancelled");
  assert.equal(stateAnswers(), decided, "no question after the decision");
});
