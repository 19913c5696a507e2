// The pending payments in the offline demo, watched from the moment the list opens: each row shows
// the account it is paid from, and it shows it from its first drawing on. A row that gained that
// line afterwards pushed the rows under it down while the customer's finger was on its way, and the
// tap opened another payment. Each row is tapped where it was first drawn and opens its own payment.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, visible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { plainText } from "../lib/payments.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const count = (id) => visible(page, byTestId(id)).count();

before(async () => {
  demo = await startLoggedInDemo(["--language", "en"]);
  page = demo.page;
  await untilHome();
});

async function untilHome() {
  await visible(page, byTestId("shortcuts_strip")).last().waitFor({ timeout: HANG_GUARD_MS });
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
}

after(async () => demo?.end());

/** Starts noting, in the page, each payment row's text and height when it is first drawn. */
const watchRows = () => page.evaluate(() => {
  window.__firstRows = {};
  const note = () => {
    for (const row of document.querySelectorAll('#display [data-testid^="payment_row_"]')) {
      const id = row.dataset.testid;
      if (id in window.__firstRows || !row.checkVisibility()) continue;
      window.__firstRows[id] = { text: row.textContent.replace(/\s+/g, " ").trim(), height: row.getBoundingClientRect().height };
    }
  };
  new MutationObserver(note).observe(document.querySelector("#display"), { childList: true, subtree: true, characterData: true });
});

test("the pending payments' rows come with the account they are paid from, and a row tapped opens its own payment", async () => {
  await watchRows();
  await page.fill("#open-url", "//payments/pending");
  await page.click("#open-url-send");
  await el("pending_payments").waitFor({ timeout: HANG_GUARD_MS });
  await eventually(() => el("single_payments_list").textContent(), (t) => plainText(t).includes("Maison Le Goff"),
    "the pending payments", 10000);
  await settled(page);
  const first = await page.evaluate(() => window.__firstRows);
  const rows = Object.keys(first);
  assert.ok(rows.length >= 3, `the demo's pending payments (${rows.join(", ")})`);
  for (const id of rows) {
    const now = await el(id).evaluate((row) => ({ text: row.textContent.replace(/\s+/g, " ").trim(), height: row.getBoundingClientRect().height }));
    assert.equal(now.text, first[id].text, `${id} shows what it showed when it was first drawn`);
    // A line more would make it taller; where it sits is left out, as rows slide in when drawn.
    assert.ok(Math.abs(now.height - first[id].height) < 8, `${id} keeps its height (${first[id].height} -> ${now.height})`);
  }
  assert.ok(rows.some((id) => /From /.test(first[id].text)), "the rows name the account they are paid from");

  const [id, recipient] = ["payment_row_10:PAY-000048/ORG-000048", "Maison Le Goff"];
  await el(id).click();
  await visible(page, byTestId("payment_wizard")).last().waitFor({ timeout: HANG_GUARD_MS });
  await eventually(async () => plainText(await el("payment_wizard_recipient_row").textContent()),
    (t) => t.includes(recipient), "the tapped payment opens", 10000);
  await page.locator("#display").getByRole("button", { name: "Cancel", exact: true }).locator("visible=true").last().click();
  await eventually(() => count("payment_wizard"), 0, "the wizard closed", 10000);
});
