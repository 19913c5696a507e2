// The offline demo answers for the card the user chose: the Visa Gold's full number is its own and
// the debit card's its own, and blocking the Visa Gold blocks that card, which the details and the
// cards list then show until it is unblocked again. Of the owner's like debit cards, the blocking and
// replacement screens name the one they act on, and only that one is blocked. In English, from the
// cards tab.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, backToRoot, byTestId, eventually, openTab, settled, shootLightAndDark, tapBack, visible, untilVisible } from "../lib/page.mjs";
import { biometricPrompt, startLoggedInDemo } from "../lib/road.mjs";
import { plainText } from "../lib/payments.mjs";

let demo;
let page;

// What each card's enciphered answer deciphers to (VestrelCards/tests/Offline/demo_card_numbers.py).
const visaGold = { masked: "4761 **** **** 0098", plain: "4761 0806 4150 0098" };
const debit = { masked: "5413 **** **** 4021", plain: "5413 1217 3479 4021" };

const el = (id) => visible(page, byTestId(id)).last();
const title = () => visible(page, "#display .navigation-title:not([data-hvk-closing] *)").last().textContent();
const section = async (id) => ((await visible(page, byTestId(id)).count()) ? plainText(await el(id).textContent()) : "");

before(async () => {
  demo = await startLoggedInDemo(["--language", "en"]);
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
});

after(async () => {
  await demo?.end();
});

/** The cards tab's list, once its cards have come. */
async function showList() {
  await openTab(page, "Cards");
  await backToRoot(page);
  await untilVisible(page, byTestId("cards_list"), "the element cards_list");
  await untilVisible(page, byTestId("cards_list_active"), "the element cards_list_active");
  await settled(page);
}

/** From the list to the details of the card `masked`. */
async function openDetails(masked) {
  await showList();
  await visible(page, "#display").getByText(masked, { exact: true }).first().click({ timeout: HANG_GUARD_MS });
  await untilVisible(page, byTestId("card_details_screen"), "the element card_details_screen");
  await eventually(() => el("card_details_holder").count(), 1, "the card's key data", 15000);
  assert.equal(await el("card_details_number").textContent(), masked);
}

/** The full number of the card whose details are shown, after the owner check. */
async function fullNumber() {
  await el("card_details_card_number_row").click();
  const prompt = biometricPrompt(page);
  await Promise.race([prompt.waitFor({ timeout: HANG_GUARD_MS }), el("card_info_screen").waitFor({ timeout: HANG_GUARD_MS })]);
  if (await prompt.count()) await prompt.locator('button:has-text("Approve")').click();
  await untilVisible(page, byTestId("card_info_screen"), "the element card_info_screen");
  await eventually(() => el("card_info_number").count(), 1, "a number row", 15000);
  return el("card_info_number").textContent();
}

test("each card's full number is that card's own", async () => {
  await openDetails(visaGold.masked);
  await eventually(fullNumber, visaGold.plain, "the Visa Gold's number");
  assert.equal(await el("card_info_number_unavailable").count(), 0, "no message for the card's own number");
  await shootLightAndDark(page, "card-number-visa-gold");
  await tapBack(page);
  await el("card_details_screen").waitFor();

  await openDetails(debit.masked);
  await eventually(fullNumber, debit.plain, "the debit card's number");
  await tapBack(page);
  await el("card_details_screen").waitFor();
});

test("blocking the Visa Gold blocks that card in its details and the list until it is unblocked", async () => {
  await openDetails(visaGold.masked);
  assert.match(await title(), /Visa Gold/);
  await el("card_action_block").click();
  // A credit card is blocked without a reason: the button is ready at once.
  await el("card_blocking_action_button").click();
  await untilVisible(page, byTestId("card_details_action_banner"), "the element card_details_action_banner");
  await el("card_action_unblock").waitFor();
  // Once the blocking screen has gone, the details are still the Visa Gold's.
  await eventually(() => visible(page, byTestId("card_blocking_action_button")).count(), 0, "the blocking screen closed", 15000);
  await eventually(title, (text) => /Visa Gold/.test(text ?? ""), "still the Visa Gold", 10000);
  assert.equal(await el("card_details_number").textContent(), visaGold.masked, "still its number");
  await el("card_details_action_banner").scrollIntoViewIfNeeded();
  await settled(page);
  await shootLightAndDark(page, "card-details-visa-gold-blocked");

  // The list shows it among the blocked cards, the debit card still active.
  await showList();
  await eventually(() => section("cards_list_blocked"), (text) => text.includes(visaGold.masked), "the Visa Gold blocked", 15000);
  const active = await section("cards_list_active");
  assert.ok(active.includes(debit.masked), `the debit card stays active: ${active}`);
  assert.ok(!active.includes(visaGold.masked), `the Visa Gold is not among the active: ${active}`);
  await shootLightAndDark(page, "cards-list-visa-gold-blocked");

  // Opened again, the details say it is blocked; unblocked, both say so no more.
  await openDetails(visaGold.masked);
  await untilVisible(page, byTestId("card_action_unblock"), "the element card_action_unblock");
  await el("card_action_unblock").click();
  await el("card_blocking_action_button").click();
  await untilVisible(page, byTestId("card_action_block"), "the element card_action_block");
  await eventually(() => visible(page, byTestId("card_blocking_action_button")).count(), 0, "the unblocking screen closed", 15000);
  await eventually(title, (text) => /Visa Gold/.test(text ?? ""), "still the Visa Gold", 10000);
  await showList();
  await eventually(() => section("cards_list_blocked"), (text) => !text.includes(visaGold.masked), "the Visa Gold no longer blocked", 15000);
  assert.ok((await section("cards_list_active")).includes(visaGold.masked));
});

/** The text of the action screen's explanation block, which names its card first. */
const actionContent = () => el("card_action_content").textContent().then(plainText);

test("of three like debit cards the blocking screen names the one it blocks and only that one is blocked", async () => {
  const like = ["5413 **** **** 4021", "5413 **** **** 5512", "5413 **** **** 4188"];
  const chosen = like[1];
  await openDetails(chosen);
  await el("card_action_block").click();
  await eventually(actionContent, (text) => text.includes("Debit Mastercard") && text.includes(chosen), "the screen names the card");
  for (const other of like.filter((number) => number !== chosen))
    assert.ok(!(await actionContent()).includes(other), `not ${other}`);
  // The first reason is charged: the button names the fee with one blank after the currency.
  await eventually(() => el("card_blocking_action_button").textContent(), "Block for a fee of CHF 20.00", "the fee");
  await shootLightAndDark(page, "card-block-names-card");
  await el("card_blocking_action_button").click();
  await untilVisible(page, byTestId("card_action_unblock"), "the element card_action_unblock");
  assert.equal(await el("card_details_number").textContent(), chosen);

  await showList();
  await eventually(() => section("cards_list_blocked"), (text) => text.includes(chosen), "the chosen card blocked", 15000);
  const blocked = await section("cards_list_blocked");
  for (const other of like.filter((number) => number !== chosen))
    assert.ok(!blocked.includes(other), `${other} is not blocked: ${blocked}`);
  assert.ok((await section("cards_list_active")).includes(like[0]), "the first like card stays active");
});

test("a card blocked and replaced offers no block any more and is listed among the blocked cards", async () => {
  const chosen = "5413 **** **** 4021";
  await openDetails(chosen);
  await el("card_action_replace").click();
  await eventually(actionContent, (text) => text.includes("Debit Mastercard") && text.includes(chosen), "the screen names the card");
  await untilVisible(page, byTestId("card_replace_button"), "the element card_replace_button");
  await eventually(() => el("card_replace_button").isEnabled(), true, "the order can be sent");
  await el("card_replace_button").click();
  await untilVisible(page, byTestId("card_details_action_banner"), "the element card_details_action_banner");
  await eventually(() => visible(page, byTestId("card_replace_button")).count(), 0, "the replacement screen closed", 15000);
  assert.equal(await el("card_details_number").textContent(), chosen);
  assert.equal(await el("card_action_block").count(), 0, "no block offered for the replaced card");
  await showList();
  await eventually(() => section("cards_list_blocked"), (text) => text.includes(chosen), "the replaced card blocked", 15000);
  assert.ok(!(await section("cards_list_active")).includes(chosen), "no longer among the active cards");
});
