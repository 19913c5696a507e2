// The payment pickers in the offline demo, after a fresh activation and login: the default debit
// account settings reached through the global menu, changed for domestic and international
// payments and looked at for account transfers; then, on the gallery page "//gallery/payment-pickers"
// opened in the session, the currency picker searched and a currency chosen with the indicative
// rate below the row, and the country picker searched and a country chosen. Every screen is shot.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, tapBack, visible, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { plainText } from "../lib/payments.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const plain = plainText;
const shownText = (text) => visible(page, "#display").getByText(text, { exact: true }).last();
const searchField = () => visible(page, `${byTestId("search_bar")} input`).last();
const shoot = (name) => shootLightAndDark(page, name);
/** The rows of the account picker on top, with whether each carries the checkmark. */
const accountRows = async () =>
  visible(page, `${byTestId("default_debit_account_page")} .list-row`).evaluateAll((rows) =>
    rows.map((row) => ({ text: row.textContent.replace(/\s+/g, " ").trim(), checked: !!row.querySelector('[data-image="checkmark"], .image-checkmark, [data-symbol="checkmark"]') })),
  );

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
});

after(async () => demo?.end());

test("the menu's default debit account row opens the options; another account becomes the default", async () => {
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  // The home screen at rest: its last part, the to-dos, has arrived.
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  await untilVisible(page, byTestId("default_debit_account_menu_item"), "the element default_debit_account_menu_item");
  await shoot("payment-pickers-menu");
  await el("default_debit_account_menu_item").click();
  await untilVisible(page, byTestId("default_debit_account_domestic_international"), "the element default_debit_account_domestic_international");
  assert.match(plain(await el("default_debit_account_account_transfer").textContent()), /For account transfers/);
  await shoot("payment-pickers-default-debit-options");

  await el("default_debit_account_domestic_international").click();
  await untilVisible(page, byTestId("default_debit_account_page"), "the element default_debit_account_page");
  await eventually(async () => (await accountRows()).filter((r) => r.checked).length, 1, "the default is checked", 15000);
  const before = await accountRows();
  assert.ok(before.length >= 2, `at least two accounts to choose from: ${JSON.stringify(before)}`);
  await shoot("payment-pickers-default-debit-domestic");

  const other = before.findIndex((r) => !r.checked);
  await visible(page, `${byTestId("default_debit_account_page")} .list-row`).nth(other).click();
  await eventually(async () => (await accountRows()).findIndex((r) => r.checked), other, "the tapped account is checked", 10000);
  await settled(page);
  assert.equal(await visible(page, `${byTestId("default_debit_account_page")} .status-banner`).count(), 0, "no failure banner");
  assert.equal((await accountRows()).findIndex((r) => r.checked), other, "the change was kept");
  await shoot("payment-pickers-default-debit-changed");

  await tapBack(page);
  await el("default_debit_account_account_transfer").click();
  await untilVisible(page, byTestId("default_debit_account_page"), "the element default_debit_account_page");
  await eventually(() => visible(page, "#display .navigation-title").last().textContent(), (t) => plain(t).includes("For account transfers"), "the transfer page", 10000);
  await eventually(async () => (await accountRows()).filter((r) => r.checked).length, 1, "the transfer default is checked", 15000);
  await shoot("payment-pickers-default-debit-transfer");
  await tapBack(page);
  await tapBack(page);
  await el("global_menu_cancel").click();
  await eventually(() => visible(page, byTestId("global_menu")).count(), 0, "the menu closed", 10000);
});

test("the currency picker lists the payment's currencies, searches them and its choice brings the indicative rate", async () => {
  await page.fill("#open-url", "//gallery/payment-pickers");
  await page.click("#open-url-send");
  await untilVisible(page, byTestId("payment_pickers_gallery"), "the element payment_pickers_gallery");
  assert.equal(plain(await el("payment_pickers_currency").textContent()), "CHF");
  assert.equal(await visible(page, byTestId("indicative_exchange_rate")).count(), 0, "no rate for a franc payment from a franc account");

  await el("payment_pickers_currency_row").click();
  await shownText("EUR - Euro").waitFor({ timeout: HANG_GUARD_MS });
  const rows = await visible(page, "#display .list-row").allTextContents();
  assert.ok(rows.some((r) => plain(r).startsWith("CHF - ")), "the franc is listed");
  await shoot("payment-pickers-currency-list");

  await searchField().click();
  await page.keyboard.type("kron", { delay: 30 });
  await eventually(async () => (await visible(page, "#display .list-row").allTextContents()).map(plain).filter((t) => / - /.test(t)),
    (t) => t.length === 3 && t.every((r) => /kron/i.test(r)), "only the crowns", 10000);
  await shoot("payment-pickers-currency-search");
  // The shots moved the focus away from the field.
  await searchField().click();
  for (let i = 0; i < "kron".length; i++) await page.keyboard.press("Backspace");
  await page.keyboard.type(" eu", { delay: 30 });
  await eventually(async () => (await visible(page, "#display .list-row").allTextContents()).map(plain).filter((t) => / - /.test(t)),
    (t) => t.length === 1 && t[0] === "EUR - Euro", "the euro by its code", 10000);
  await shownText("EUR - Euro").click();

  await untilVisible(page, byTestId("payment_pickers_gallery"), "the element payment_pickers_gallery");
  await eventually(() => el("payment_pickers_currency").textContent(), (t) => plain(t) === "EUR", "the euro chosen", 10000);
  await eventually(() => el("indicative_exchange_rate").textContent(), (t) => /Approx\.\s*CHF/.test(t) && /Indicative rate EUR\/CHF/.test(t),
    "the indicative rate shows", 10000);
  await shoot("payment-pickers-currency-rate");

  await el("payment_pickers_currency_row").click();
  await shownText("CHF - Swiss franc").waitFor({ timeout: HANG_GUARD_MS });
  await shownText("CHF - Swiss franc").click();
  await eventually(() => el("payment_pickers_currency").textContent(), (t) => plain(t) === "CHF", "the franc again", 10000);
  await eventually(() => visible(page, byTestId("indicative_exchange_rate")).count(), 0, "the rate left", 10000);
});

test("the country picker searches by code and name prefix and its choice returns to the row", async () => {
  await el("payment_pickers_country_row").click();
  await shownText("Switzerland").waitFor({ timeout: HANG_GUARD_MS });
  await searchField().click();
  await page.keyboard.type("li", { delay: 30 });
  await shownText("Liechtenstein").waitFor({ timeout: HANG_GUARD_MS });
  // Liechtenstein shows from the first key on: the list is read once the app has answered both.
  await settled(page);
  assert.equal(await visible(page, "#display").getByText("Switzerland", { exact: true }).count(), 0, "Switzerland does not start with li");
  await shoot("payment-pickers-country-search");
  await shownText("Liechtenstein").click();
  await eventually(() => el("payment_pickers_country").textContent(), (t) => plain(t) === "Liechtenstein (LI)", "the country chosen", 10000);
  await shoot("payment-pickers-country-chosen");
});
