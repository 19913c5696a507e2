// The e-bill account choice from the settings at the largest text size, in English (light) and
// German (dark): each account's switch stands whole inside its row at the row's trailing side, the
// IBAN gives way to it on its one line (cut with an ellipsis), and every account has a name that stays whole;
// at the default size too the switches share the rows' trailing edge. Shot as
// ebill-accounts-<size>-text-<language>-<appearance>.png.
import assert from "node:assert/strict";
import { test } from "node:test";
import { HANG_GUARD_MS, byTestId, settled, shootLightAndDark, untilVisible, visible } from "../lib/page.mjs";
import { openGlobalMenu, startLargestTextDemo, startLoggedInDemo } from "../lib/road.mjs";

const sizes = [
  { language: "en", appearance: "light", size: "largest" },
  { language: "de", appearance: "dark", size: "largest" },
  { language: "en", appearance: null, size: "default" },
];

for (const { language, appearance, size } of sizes) {
  test(`${language}, ${size} text: an account's switch stands inside its row at its end and its IBAN gives way to it`, async () => {
    const demo = size === "largest" ? await startLargestTextDemo(language, appearance) : await startLoggedInDemo(["--language", language, "--region", "CH"]);
    try {
      const page = demo.page;
      const el = (id) => visible(page, byTestId(id)).last();
      await untilVisible(page, byTestId("home_screen"), "the element home_screen");
      await openGlobalMenu(page);
      await el("global_menu_item_//app-settings").click();
      await el("ebill_settings_row").click();
      await untilVisible(page, byTestId("ebill_settings_menu"), "the element ebill_settings_menu");
      await el("ebill_accounts_menu_row").click();
      await untilVisible(page, byTestId("ebill_account_selection"), "the element ebill_account_selection");
      // An account's row is named after its account; the screen and its continue button share the prefix.
      const rows = () => visible(page, '#display .list-row [data-testid^="ebill_account_"]:not([data-testid^="ebill_account_selection"])');
      await rows().first().waitFor({ timeout: HANG_GUARD_MS });
      await settled(page);

      // Per account: the boxes of its list row, its switch, its name and its IBAN.
      const measured = await rows().evaluateAll((nodes) =>
        nodes.map((node) => {
          const box = (e) => {
            const r = e.getBoundingClientRect();
            return { left: r.left, right: r.right, width: r.width, height: r.height };
          };
          const texts = [...node.querySelectorAll(".text")];
          const iban = texts.find((t) => /^[A-Z]{2}\d{2}[A-Z0-9]{8,}$/.test(t.textContent.replace(/\s/g, "")));
          const name = texts.find((t) => t !== iban);
          const lineHeight = (t) => parseFloat(getComputedStyle(t).lineHeight) || parseFloat(getComputedStyle(t).fontSize) * 1.2;
          return {
            id: node.dataset.testid,
            row: box(node.closest(".list-row")),
            toggle: box(node.querySelector("input.toggle")),
            name: name && { ...box(name), text: name.textContent, cut: name.scrollWidth > name.clientWidth + 1 },
            iban: iban && { ...box(iban), text: iban.textContent, lines: Math.round(iban.getBoundingClientRect().height / lineHeight(iban)) },
          };
        }));
      assert.ok(measured.length >= 2, `the demo's accounts: ${measured.length}`);
      for (const m of measured) {
        const what = `${m.id}: ${JSON.stringify(m)}`;
        assert.ok(m.toggle.left >= m.row.left - 0.5 && m.toggle.right <= m.row.right + 0.5, `the switch stands inside its row: ${what}`);
        assert.ok(m.toggle.right - m.toggle.left >= 40, `the switch is drawn whole: ${what}`);
        assert.ok(m.name?.text.trim(), `the account has a name: ${what}`);
        assert.ok(!m.name.cut, `the name stays whole: ${what}`);
        if (m.iban) {
          assert.ok(m.iban.right <= m.toggle.left + 0.5, `the IBAN ends before the switch: ${what}`);
          assert.equal(m.iban.lines, 1, `the IBAN keeps to one line: ${what}`);
        }
      }
      assert.ok(measured.some((m) => m.iban), "an account with an IBAN");
      // Whatever the width of their texts, the switches share the rows' trailing edge.
      const ends = measured.map((m) => m.toggle.right);
      assert.ok(Math.max(...ends) - Math.min(...ends) <= 1, `the switches stand at one edge: ${ends}`);
      assert.ok(measured.every((m) => m.row.right - m.toggle.right <= 24), `at the rows' end: ${JSON.stringify(measured.map((m) => [m.row.right, m.toggle.right]))}`);
      await shootLightAndDark(page, `ebill-accounts-${size}-text-${language}`);
    } finally {
      await demo.end();
    }
  });
}
