// The end of a buy order at the largest text size, in German, the language with the longest words:
// the check with its costs and the summary with its accounts. Every text of them shows whole (not
// wider than its box, cut by a box around it, out of its row or the display) and clear of its
// neighbours in the row.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { byTestId, eventually, settled, shootLightAndDark, unreadableTextsIn, untilVisible } from "../lib/page.mjs";
import { appText, startLargestTextDemo } from "../lib/road.mjs";
import { openBuyWizardOfTheDemoShare } from "../lib/trading.mjs";

let demo;
let page;

const shown = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => shown(byTestId(id)).last();
const shoot = (name) => shootLightAndDark(page, `trading-largest-text-${name}`);

before(async () => {
  demo = await startLargestTextDemo("de");
  page = demo.page;
  await page.locator("#display nav.tab-bar .tab-item").filter({ hasText: "Trading" }).click();
  await untilVisible(page, byTestId("trading_overview"), "the element trading_overview");
});

after(async () => demo?.end());

const unreadableTexts = (id) => unreadableTextsIn(el(id));

test("the check shows the fees whole beside their label of two lines", async () => {
  await openBuyWizardOfTheDemoShare(page);
  const input = shown(`${byTestId("trading_wizard_quantity_field")} input`).last();
  await input.scrollIntoViewIfNeeded();
  await input.click();
  await input.pressSequentially("10", { delay: 30 });
  await eventually(() => input.inputValue(), "10", "the quantity is typed");
  const bar = shown("#display .toolbar-keyboard");
  await bar.last().locator("button").filter({ hasText: appText("menu_done_button_text", "de") }).last().click();
  await eventually(() => bar.count(), 0, "the keyboard has closed");
  await settled(page);
  const validate = el("trading_wizard_validate");
  await eventually(() => validate.isEnabled(), true, "the order can be checked");
  await validate.click();
  await untilVisible(page, byTestId("trading_order_info"), "the element trading_order_info");
  await settled(page);
  assert.deepEqual(await unreadableTexts("trading_order_info"), []);
  // Each amount of the costs on one line beside its label.
  for (const id of ["indicative_costs_order_total", "indicative_costs_fees", "indicative_costs_debit_amount"]) {
    const lines = await el(id).evaluate((row) => {
      const amount = [...row.querySelectorAll(".text")].find((t) => /CHF/.test(t.textContent));
      return amount.getBoundingClientRect().height / parseFloat(getComputedStyle(amount).lineHeight);
    });
    assert.ok(lines < 1.5, `${id}: its amount takes ${lines.toFixed(1)} lines`);
  }
  await el("indicative_costs_fees").scrollIntoViewIfNeeded();
  await shoot("check");
});

test("the summary shows the accounts' labels beside their names and the IBAN inside the display", async () => {
  const accept = el("trading_order_info_accept_warning");
  await accept.scrollIntoViewIfNeeded();
  await accept.click();
  const submit = el("trading_order_info_submit");
  await eventually(() => submit.isEnabled(), true, "accepting the warning allows the order");
  await submit.click();
  await untilVisible(page, byTestId("trading_summary"), "the element trading_summary");
  // The labels break at their hyphenation points once the language's dictionary has been read,
  // off the main queue: on a busy machine that comes long after the summary shows, and the long
  // label runs out of its column until then. Checked as the app then shows it.
  const label = el("trading_summary_cash_account").locator(".text").first();
  await eventually(() => label.textContent(), (t) => t.includes("\u00ad"), "the debit account's label hyphenated");
  await settled(page);
  assert.deepEqual(await unreadableTexts("trading_summary"), []);
  await el("trading_summary_cash_account").scrollIntoViewIfNeeded();
  await shoot("summary");
});
