// The contract list in the offline demo, after a fresh activation and login: opened from the
// search and from the global menu; a further contract added through the list's add row (it leads
// into the activation of a further contract and logs in with it); a switch to the other contract,
// which ends the session and logs in to the chosen one, so the list shows it current; the other
// contract removed after the confirmation (its activation deleted at the back-end, which ends its
// account, and its data gone from the device; the banner names it); then two further contracts,
// the last of which becomes current. Every screen is shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, SHOWN_PRESENTATIONS, backToRoot, byTestId, eventually, settled, shootLightAndDark, untilVisible, visible } from "../lib/page.mjs";
import { plainText } from "../lib/payments.mjs";
import { activateFromNotActivated, logInWithPin, startLoggedInDemo, typePin, demoAppPin, waitForLoggedIn, untilStep, untilCodeEntryFocused } from "../lib/road.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const count = (id) => visible(page, byTestId(id)).count();
const text = async (id) => plainText(await el(id).textContent());
const shoot = (name) => shootLightAndDark(page, name);
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const searchField = () => visible(page, `${byTestId("search_bar")} input`).last();
const resultRow = (label) => visible(page, byTestId("search_result_row")).filter({ hasText: label }).first();
const layers = () => page.locator(SHOWN_PRESENTATIONS).count();
const button = (label) => visible(page, "#display button:not([data-hvk-closing] *)").filter({ hasText: label }).last();

const list = () => el("contract_management_list");
const otherRows = () => visible(page, `${byTestId("contract_management_list")} [data-testid^="contract_management_contract_"]`);
const otherNames = async () => (await otherRows().allTextContents()).map(plainText);
const currentContract = () => text("contract_management_current_contract");

/** Back to the home screen: every pushed screen popped, every presented layer closed. */
async function home() {
  for (let i = 0; i < 4; ++i) {
    await backToRoot(page);
    const before = await layers();
    if (before === 0) break;
    const cancel = visible(page, "#display .presentation .button:not([data-hvk-closing] *)")
      .filter({ hasText: /^(Cancel|Close)$/ }).last();
    if ((await cancel.count()) === 0) break;
    await cancel.click();
    await eventually(layers, (n) => n < before, "a layer closed", 10000);
  }
  await settled(page);
}

/** The list opened through the search, once its contracts have loaded. */
async function openFromSearch() {
  await home();
  await barButtons().first().click();
  await untilVisible(page, byTestId("search_view"), "the element search_view");
  await searchField().click();
  // Pasted, not typed: keys that a busy machine answers further apart than the search's pause
  // are searched as a shorter query first, and the rows of that answer go when the whole query's
  // comes, a tap on one of them with them.
  await searchField().fill("contracts");
  await resultRow("Contracts").waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  await resultRow("Contracts").click();
  await loaded();
}

async function loaded() {
  await list().waitFor({ timeout: HANG_GUARD_MS });
  await untilVisible(page, byTestId("contract_management_current_contract"), "the element contract_management_current_contract");
  await settled(page);
}

/** From the list's add row through the activation of a further contract to the logged-in app. */
async function addContract(user) {
  await el("contract_management_add_contract").click();
  // The session ends and the activation starts at its first question.
  await untilVisible(page, byTestId("qr_code_questionnaire_view"), "the element qr_code_questionnaire_view");
  await activateFurther(user);
}

/** The activation of a further contract: no new app PIN, the confirmation, then the login. */
async function activateFurther(user) {
  await button("No, I have no QR code").click();
  await button("With an activation code").click();
  await button("Enter activation code").click();
  await el("secure_code_entry_cells").waitFor();
  await untilCodeEntryFocused(page);
  const before = (await page.textContent("#db-code")) ?? "";
  await page.fill("#db-username", user);
  await page.click("#db-new-code");
  const code = await eventually(() => page.textContent("#db-code"),
    (t) => t !== before && /^\d{4} \d{4} \d{4} \d{4}$/.test(t), "the panel's code");
  const input = page.locator(`${byTestId("secure_code_entry_input")}:is(input, textarea), ${byTestId("secure_code_entry_input")} input`).last();
  await input.focus();
  await page.keyboard.type(code.replace(/ /g, ""), { delay: 15 });
  await untilStep(page, "sms_code_resend_timer", "the SMS step after the activation code");
  const sms = await eventually(() => page.textContent("#db-sms"), (t) => /\d{6}/.test(t), "the SMS code", 10000);
  await input.focus();
  await page.keyboard.type(sms.match(/\d{6}/)[0], { delay: 15 });
  await untilStep(page, "verification_code_without_pin_success_view", "the check after the SMS code");
  await visible(page, `${byTestId("verification_code_without_pin_success_view")} [data-testid="one_app_page_primary"]`).last().click();
  // The new contract's key is kept under the app PIN the device already has.
  await untilVisible(page, byTestId("sdk_pin_entry_view"), "the element sdk_pin_entry_view");
  await settled(page);
  await typePin(page, demoAppPin);
  await untilVisible(page, byTestId("one_app_activation_success_view"), "the element one_app_activation_success_view");
  await button("Get started").click();
  await loggedInAfterLogin();
}

/** The login that follows the end of a session: the app PIN where it is asked, then the home screen. */
async function loggedInAfterLogin() {
  await eventually(async () => (await count("app_pin_entry_view")) + (await visible(page, "#display .tab-view").count()),
    (n) => n > 0, "the PIN entry or the logged-in app", 30000);
  if (await count("app_pin_entry_view")) await logInWithPin(page);
  await waitForLoggedIn(page);
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await settled(page);
}

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await settled(page);
});

after(async () => demo?.end());

test("the list opens from the search and shows the one contract of a fresh activation", async () => {
  await openFromSearch();
  assert.match(await currentContract(), /Contract /);
  assert.equal(await otherRows().count(), 0);
  assert.equal(await count("contract_management_edit"), 0, "no edit button without other contracts");
  await shoot("contract-management-single");
});

test("adding leads into the activation of a further contract, and the list then shows both", async () => {
  const first = await currentContract();
  await addContract("Ben Demo");
  await openFromSearch();
  await eventually(otherNames, (names) => names.length === 1 && names[0] === first, "the first contract is another now");
  assert.match(await currentContract(), /Ben Demo/);
  assert.equal(await count("contract_management_edit"), 1, "the edit button with another contract");
  await shoot("contract-management-list");
});

test("the global menu leads to the list too", async () => {
  await home();
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  const entry = el("global_menu_item_//contract-management");
  await entry.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plainText(await entry.textContent()), /Contracts/);
  await entry.click();
  await loaded();
});

test("switching ends the session and logs in to the chosen contract, which the list shows current", async () => {
  await openFromSearch();
  const previous = await currentContract();
  const chosen = (await otherNames())[0];
  await otherRows().first().click();
  // The session ends first (the logged-in root goes), then the chosen contract's login asks.
  await untilVisible(page, byTestId("app_pin_entry_view"), "the element app_pin_entry_view");
  await shoot("contract-management-switch-login");
  await logInWithPin(page);
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await settled(page);
  await openFromSearch();
  await eventually(currentContract, chosen, "the chosen contract is current");
  assert.deepEqual(await otherNames(), [previous], "the previous one is another now");
  await shoot("contract-management-switched");
});

test("another contract is removed after the confirmation, at the back-end and on the device", async () => {
  await openFromSearch();
  const [gone] = await otherNames();
  const accounts = () => page.textContent("#sa-accounts");
  assert.match(await accounts(), /Ben Demo/, "the service holds both accounts");
  await el("contract_management_edit").click();
  await eventually(() => count("contract_management_add_contract"), 0, "edit mode hides the add row");
  assert.equal(await count("contract_management_current_contract"), 0, "and the current contract");
  await shoot("contract-management-edit");
  await visible(page, `${byTestId("contract_management_list")} [data-testid^="contract_management_remove_"]`).last().click();
  const remove = visible(page, "#display .alert-button, #display [role=alertdialog] button").filter({ hasText: "Remove" }).last();
  await remove.waitFor({ timeout: HANG_GUARD_MS });
  await shoot("contract-management-remove-confirmation");
  await remove.click();
  await untilVisible(page, byTestId("contract_management_banner"), "the element contract_management_banner");
  assert.match(await text("contract_management_banner"), /has been removed/);
  await eventually(otherNames, (names) => names.length === 0, "the list without it", 15000);
  assert.equal(await count("contract_management_edit"), 0, "no edit button without other contracts");
  await el("contract_management_add_contract").waitFor();
  await shoot("contract-management-removed");
  await eventually(accounts, (t) => !t.includes("Ben Demo"), "the service no longer holds its account");

  await openFromSearch();
  assert.deepEqual(await otherNames(), [], `still gone when the list opens again (${gone})`);
});

test("with two contracts on the device, a further one is added and becomes current", async () => {
  await openFromSearch();
  await addContract("Ben Demo");
  await openFromSearch();
  const before = await otherNames();
  await addContract("Cleo Demo");
  await openFromSearch();
  assert.match(await currentContract(), /Cleo Demo/);
  await eventually(otherNames, (names) => names.length === 2 && before.every((n) => names.includes(n)),
    "both earlier contracts are others now");
});
