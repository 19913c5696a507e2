// A card's details in the offline demo, after a fresh activation and login: reached from an
// account's cards, with the card's key data and rows; the full card number shown only after the
// device panel's Face ID prompt (a cancelled prompt opens nothing, and asks again), counting down
// and closing at its deadline, also when the app spent that time in the background; and with
// biometry switched off the device passcode instead. The plain number never reaches the log.
// From the details' tiles: block with a reason, unblock, a PIN letter and a replacement.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, tapBack, textSizeRoundTrip, untilVisible } from "../lib/page.mjs";
import { biometricPrompt, startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

// The demo's answer deciphers to this number with the shipped settings and the demo's login.
const plainNumber = "5413 1217 3479 4021";
const maskedNumber = "5413 **** **** 4021";
const displaySeconds = 30; // Configuration/cards_config.json

const shown = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => shown(byTestId(id)).last();
const shownText = (text) => shown("#display").getByText(text, { exact: true }).last();
const prompt = () => biometricPrompt(page);
const numberRowText = `${byTestId("card_details_card_number_row")} .text`;
const lifecycle = (state) => page.click(`#panel [data-lifecycle="${state}"]`);

before(async () => {
  demo = await startLoggedInDemo(["--language", "en"], { HVK_DEBUG: "1" });
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  // The home screen settles with its to-dos; a screen opened before that may be closed again.
  await shown(byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
});

after(async () => {
  if (demo) assert.ok(!demo.stderr().includes(plainNumber.replace(/ /g, "")) && !demo.stderr().includes(plainNumber), "the plain number is never logged");
  await demo?.end();
});

/** From the assets tab to the details of the demo's first debit card. */
async function openCardDetails() {
  await page.locator("#display nav.tab-bar .tab-item").filter({ hasText: "Assets" }).click();
  const row = el("assets_account_VST-0835-000100471001");
  // The overview hands its cards to the details: they have come once the row marks its card.
  await row.locator(byTestId("assets_account_item_debit_card").replace("#display ", "")).waitFor({ timeout: HANG_GUARD_MS });
  await row.click();
  await el("account_details_screen").waitFor();
  await shown("#display").getByText(maskedNumber).first().click({ timeout: HANG_GUARD_MS });
  await el("card_details_screen").waitFor();
  await eventually(() => el("card_details_holder").count(), 1, "the card's key data", 15000);
}

const countdown = async () => {
  const text = (await el("card_info_countdown").textContent()) ?? "";
  const seconds = text.match(/(\d+) seconds?/);
  return seconds ? Number(seconds[1]) : NaN;
};

test("the details show the card's key data and rows", async () => {
  await openCardDetails();
  assert.equal(await el("card_details_number").textContent(), maskedNumber);
  assert.match((await el("card_details_key_data").textContent()) ?? "", /Card holder/);
  for (const row of ["card_details_card_number_row", "card_details_limits_row"]) await el(row).waitFor();
  await shootLightAndDark(page, "card-details");
  await el("card_details_limits_row").scrollIntoViewIfNeeded();
  await settled(page);
  await shootLightAndDark(page, "card-details-rows");

  // The limits and the settings rows push their screens; back returns to the details.
  for (const [row, screen] of [["card_details_limits_row", "card_limit_overview"], ["card_details_settings_row", "card_settings"]]) {
    await el(row).click();
    await el(screen).waitFor({ timeout: HANG_GUARD_MS });
    await tapBack(page);
    await el("card_details_screen").waitFor();
  }
});

test("the full number shows only after the Face ID prompt, counts down and closes in the background at its deadline", async () => {
  // A cancelled prompt opens nothing; the next tap asks again.
  await el("card_details_card_number_row").click();
  await prompt().waitFor({ timeout: HANG_GUARD_MS });
  assert.match(await prompt().innerText(), /Face ID/);
  assert.match(await prompt().innerText(), /Confirm your identity to see the card details/);
  await prompt().locator('button:has-text("Cancel")').click();
  // Through the app and back: a screen the answer opened has shown by the end (a quiet display can
  // come before the app has the answer).
  await textSizeRoundTrip(page, numberRowText);
  assert.equal(await el("card_info_screen").count(), 0, "nothing opened");

  // A double tap raises one prompt.
  await el("card_details_card_number_row").dblclick();
  await prompt().waitFor({ timeout: HANG_GUARD_MS });
  await textSizeRoundTrip(page, numberRowText);
  assert.equal(await page.locator(".system-alert--biometric").count(), 1, "one prompt for a double tap");
  await prompt().locator('button:has-text("Approve")').click();
  await untilVisible(page, byTestId("card_info_screen"), "the element card_info_screen");
  const opened = Date.now();
  await eventually(() => el("card_info_number").textContent(), plainNumber, "the full number", 15000);
  const first = await countdown();
  assert.ok(first <= displaySeconds && first >= displaySeconds - 3, `the countdown starts near ${displaySeconds} (${first})`);
  await shootLightAndDark(page, "card-number-unmasked");
  await eventually(countdown, (s) => s < first, "the countdown goes down", 5000);

  // Away from the app until past the deadline: back in front the screen has closed.
  await lifecycle("background");
  // The deadline holds while the app is away: the screen closes then, not later.
  await eventually(() => page.locator(byTestId("card_info_screen")).count(), 0, "the card number closed in the background",
    displaySeconds * 1000 + 10000);
  assert.ok((Date.now() - opened) / 1000 >= displaySeconds - 2, "not before its deadline");
  await lifecycle("active");
  await untilVisible(page, byTestId("card_details_screen"), "the element card_details_screen");
  assert.equal(await shownText(plainNumber).count(), 0, "the plain number is gone");
});

test("the decision holds for the visit, and in the foreground the screen closes at its deadline", async () => {
  await el("card_details_card_number_row").click();
  await untilVisible(page, byTestId("card_info_screen"), "the element card_info_screen");
  assert.equal(await prompt().count(), 0, "no second prompt in the same visit");
  const opened = Date.now();
  await eventually(() => el("card_info_number").textContent(), plainNumber, "the full number", 15000);
  await eventually(() => el("card_info_screen").count(), 0, "the card number closed", displaySeconds * 1000 + 5000);
  const closedAfter = (Date.now() - opened) / 1000;
  assert.ok(closedAfter >= displaySeconds - 2, `not before its deadline (${closedAfter} s)`);
  await el("card_details_screen").waitFor();
});

test("with biometry off the device passcode is asked instead", async () => {
  await tapBack(page);
  await page.selectOption("#biometry-type", "none");
  await shown("#display").getByText(maskedNumber).first().click({ timeout: HANG_GUARD_MS });
  await el("card_details_screen").waitFor();
  await el("card_details_card_number_row").click();
  await prompt().waitFor({ timeout: HANG_GUARD_MS });
  assert.match(await prompt().innerText(), /Passcode/);
  await shootLightAndDark(page, "card-number-passcode-prompt");
  await prompt().locator('button:has-text("Approve")').click();
  await eventually(() => el("card_info_number").textContent(), plainNumber, "the full number", 15000);
  await page.selectOption("#biometry-type", "faceID");
});

test("from the details a tile blocks the card with a reason, another unblocks it, and a PIN letter is ordered", async () => {
  await tapBack(page);
  await el("card_details_screen").waitFor();
  await el("card_action_block").click();
  const picker = shown('#display .picker-menu:has([data-testid="card_blocking_reason_picker"])').last();
  await picker.locator(".menu-label").click();
  await picker.locator(".menu-choice", { hasText: "Card stolen" }).click();
  await eventually(() => picker.locator(".menu-label").textContent(), "Card stolen", "the chosen reason");
  await el("card_blocking_action_button").click();
  // The details show the card the back-end returned, with the action's banner.
  await untilVisible(page, byTestId("card_details_action_banner"), "the element card_details_action_banner");
  await el("card_action_unblock").waitFor();
  await eventually(() => shown(byTestId("card_action_block")).count(), 0, "a blocked card offers no block");
  // The details keep their scroll position: the banner above the card is brought into view.
  await el("card_details_action_banner").scrollIntoViewIfNeeded();
  await settled(page);
  await shootLightAndDark(page, "card-details-blocked");

  await el("card_action_unblock").click();
  await el("card_blocking_action_button").click();
  await untilVisible(page, byTestId("card_action_block"), "the element card_action_block");
  await el("card_details_action_banner").waitFor();

  await el("card_action_order_pin").click();
  await el("card_pin_order_button").click();
  await eventually(() => shown(byTestId("card_pin_order_button")).count(), 0, "the PIN letter screen closed", 15000);
  await el("card_details_action_banner").waitFor();
  // The details keep their scroll position: the banner above the card is brought into view.
  await el("card_details_action_banner").scrollIntoViewIfNeeded();
  await settled(page);
  await shootLightAndDark(page, "card-details-pin-ordered");
});

test("from the details a replacement is ordered for a charged reason and the details say so", async () => {
  await el("card_details_screen").waitFor();
  await el("card_action_replace").click();
  const reasons = el("card_replace_reasons");
  await reasons.waitFor({ timeout: HANG_GUARD_MS });
  await el("card_replace_pin").waitFor();
  await reasons.locator(".text", { hasText: "Change of name" }).click();
  await eventually(() => el("card_replace_button").textContent(), "Block and replace for CHF 20.00", "the fee of the chosen reason");
  await shownText("CHF 20.00, charged directly to your account").waitFor();
  await shootLightAndDark(page, "card-details-replacement");
  await el("card_replace_button").click();
  await eventually(() => shown(byTestId("card_replace_button")).count(), 0, "the replacement screen closed", 15000);
  // Back on the details, with the card the back-end returned and the replacement's banner.
  await el("card_details_screen").waitFor();
  const banner = el("card_details_action_banner");
  await banner.getByText("Replacement card ordered", { exact: true }).waitFor({ timeout: HANG_GUARD_MS });
  await banner.getByText("You will receive your new card by post.", { exact: true }).waitFor();
  // The details keep their scroll position: the banner above the card is brought into view.
  await el("card_details_action_banner").scrollIntoViewIfNeeded();
  await settled(page);
  await shootLightAndDark(page, "card-details-replaced");
});
