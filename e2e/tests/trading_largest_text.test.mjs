// The end of a buy order at the largest text size, in German, the language with the longest words:
// the check with its costs and the summary with its accounts. Every text of them shows whole (not
// wider than its box, cut by a box around it, out of its row or the display) and clear of its
// neighbours in the row.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { byTestId, eventually, settled, shootLightAndDark, untilVisible } from "../lib/page.mjs";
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

/**
 * The texts inside the element `id` shown last that a customer cannot read whole: cut by a box
 * that clips them, running out of their row or the display, or lying over another text of their
 * row. Each as "text: why".
 */
const unreadableTexts = (id) => el(id).evaluate((root) => {
  const display = document.querySelector("#display").getBoundingClientRect();
  const words = (e) => e.textContent.replace(/\u00ad/g, "").trim();
  const texts = [...root.querySelectorAll(".text")].filter((e) => e.checkVisibility() && words(e) &&
    ![...e.querySelectorAll(".text")].some((inner) => words(inner)))
    .map((e) => ({ e, box: e.getBoundingClientRect(), row: e.closest(".list-row") }));
  const found = [];
  for (const { e, box, row } of texts) {
    const why = [];
    if (e.scrollWidth > e.clientWidth + 1) why.push(`${e.scrollWidth} wide in ${e.clientWidth}`);
    if (box.left < display.left - 1 || box.right > display.right + 1) why.push("out of the display");
    for (let up = e.parentElement; up && up !== root.parentElement; up = up.parentElement) {
      const clips = getComputedStyle(up).overflowX !== "visible";
      if (!clips && up !== row) continue;
      const around = up.getBoundingClientRect();
      if (box.left < around.left - 1 || box.right > around.right + 1) {
        why.push(clips ? "cut by its box" : "out of its row");
        break;
      }
      if (up === row) break;
    }
    for (const other of texts)
      if (other.e !== e && row && other.row === row && box.left < other.box.right - 1 && other.box.left < box.right - 1 &&
        box.top < other.box.bottom - 1 && other.box.top < box.bottom - 1)
        why.push(`over "${words(other.e)}"`);
    if (why.length) found.push(`${words(e)}: ${why.join(", ")}`);
  }
  return found;
});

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
  await eventually(() => validate.isEnabled(), true, "the order can be checked", 10000);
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
  await settled(page);
  assert.deepEqual(await unreadableTexts("trading_summary"), []);
  await el("trading_summary_cash_account").scrollIntoViewIfNeeded();
  await shoot("summary");
});
