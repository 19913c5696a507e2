// The delivery settings in the German app with the largest text, in dark: each account row's
// number (its IBAN) gives way to the account's delivery at the row's end, ending in an ellipsis on
// its line, and never runs under it. Shot as document-delivery-largest-text-<appearance>.png.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, settled, shootLightAndDark, untilVisible, visible } from "../lib/page.mjs";
import { openGlobalMenu, startLargestTextDemo } from "../lib/road.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const accountRows = () => visible(page, '#display [data-testid^="document_delivery_account_"]');

before(async () => {
  demo = await startLargestTextDemo("de", "dark");
  page = demo.page;
});

after(async () => demo?.end());

test("an account row's number gives way to its delivery and does not run under it", async () => {
  await openGlobalMenu(page);
  await el("global_menu_item_//app-settings").click();
  await el("app_settings_document_delivery").click();
  await untilVisible(page, byTestId("document_delivery_settings"), "the element document_delivery_settings");
  await accountRows().first().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);

  // Per row: the right edge of the account's number (the column's last line) and of its column,
  // and the left edge of the delivery's texts at the row's end.
  const rows = await accountRows().evaluateAll((nodes) =>
    nodes.map((row) => {
      const line = row.querySelector(".hstack");
      const column = line.querySelector(":scope > .vstack");
      const delivery = line.querySelector(":scope > .spacer ~ .hstack");
      const right = (el) => el.getBoundingClientRect().right;
      return {
        id: row.dataset.testid,
        number: column.lastElementChild.textContent,
        numberEnd: right(column.lastElementChild),
        columnEnd: right(column),
        deliveryStart: delivery ? Math.min(...[...delivery.querySelectorAll(".text")].map((t) => t.getBoundingClientRect().left)) : Infinity,
      };
    }));
  assert.ok(rows.length >= 5, `the demo's accounts: ${rows.length}`);
  for (const row of rows) {
    assert.ok(row.numberEnd <= row.columnEnd + 1, `${row.id}: ${row.number} stays inside its column: ${JSON.stringify(row)}`);
    assert.ok(row.numberEnd <= row.deliveryStart + 1, `${row.id}: ${row.number} ends before its delivery: ${JSON.stringify(row)}`);
  }
  await shootLightAndDark(page, "document-delivery-largest-text");
});
