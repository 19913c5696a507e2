// A standing order's rows in the German account transfer at the largest text size, in dark: every
// row's value, a menu's as a plain one's, ends at the row's trailing edge, and a short title beside
// a value that leaves it room ("Gültig bis" before "Bis auf Widerruf") stays on one line. Shot as
// standing-order-largest-text-de.png.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { byTestId, scrolledIntoView, settled, shootDevice, untilVisible, visible } from "../lib/page.mjs";
import { startLargestTextDemo } from "../lib/road.mjs";
import { chooseCreditAccount, shortcutTile } from "../lib/payments.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();

before(async () => {
  demo = await startLargestTextDemo("de", "dark");
  page = demo.page;
});

after(async () => demo?.end());

test("the standing order's values end at their rows' edge and a short title keeps one line", async () => {
  await settled(page);
  await shortcutTile(page, "Kontoübertrag").click();
  await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
  await settled(page);
  await chooseCreditAccount(page, "CH9708352000100471002");
  await settled(page);
  await el("payment_wizard_execution_kind").getByText("Dauerauftrag", { exact: true }).click();
  await untilVisible(page, byTestId("standing_order_end_rule"), "the element standing_order_end_rule");
  await settled(page);
  await scrolledIntoView(page, el("standing_order_end_rule"));
  await settled(page);

  // Per row: its title's lines, and how far its value's last text ends before the row's end.
  const rows = {};
  for (const id of ["standing_order_repetition", "standing_order_day_of_month", "standing_order_weekend_rule", "standing_order_end_rule"])
    rows[id] = await el(id).evaluate((row) => {
      const texts = [...row.querySelectorAll(".text")].filter((t) => t.getBoundingClientRect().width > 0);
      const [title, value] = [texts[0], texts.at(-1)];
      const range = document.createRange();
      range.selectNodeContents(title);
      const lines = new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size;
      return { title: title.textContent, lines, value: value.textContent,
        gap: Math.round(row.getBoundingClientRect().right - value.getBoundingClientRect().right) };
    });
  const shown = JSON.stringify(rows);
  for (const [id, row] of Object.entries(rows)) assert.equal(row.gap, 0, `${id}: ${row.value} ends at its row's edge: ${shown}`);
  assert.equal(rows.standing_order_end_rule.title, "Gültig bis");
  assert.equal(rows.standing_order_end_rule.lines, 1, `"Gültig bis" stays on one line: ${shown}`);
  await shootDevice(page, "standing-order-largest-text-de");
});
