// The transaction filter's amount fields in Chromium, in German and English with Swiss number
// formats, the way customers put amounts in: a thousand typed or pasted as "1'000" or "1 000" is
// the whole number 1000; a text that would read as another number ("1'000,50", "12,5", "1.000",
// "1'000.–") stays as it was put in, under a note, and filters by nothing instead of 100050 or 125.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { byTestId, eventually, retype, settled, shootLightAndDark } from "../lib/page.mjs";
import { appText } from "../lib/road.mjs";

for (const language of ["de", "en"]) {
  describe(`the amount filter in ${language} (CH)`, () => {
    let hvk;
    let chromium;
    let page;
    const pageErrors = [];

    const shown = (selector) => page.locator(`${selector} >> visible=true`);
    const applied = () => page.locator(byTestId("filter_gallery_applied")).first().textContent();
    const field = (id) => shown(`${byTestId(id)} input`).last();
    const note = (id) => shown(`${byTestId(id)} [data-testid="amount_filter_item_message"]`);
    const noteText = appText("documents_filter_invalid_amount_input_text", language);
    const showButton = () => shown(`${byTestId("transactions_filter_show")} button, ${byTestId("transactions_filter_show")}`).last();

    /** Empties the field, types `keys` into it or pastes them at once, and leaves it. */
    async function enter(id, keys, { paste = false } = {}) {
      const input = field(id);
      await retype(page, input, keys, { paste });
      await input.blur();
      await eventually(() => input.getAttribute("data-hvk-focus"), "false", "the field gives up its focus");
      await settled(page);
    }

    before(async () => {
      hvk = await startHvk(hvkBinary(), ["--open", "//gallery/transaction-filter", "--language", language, "--region", "CH"]);
      chromium = await launchChromium();
      page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
      page.on("pageerror", (error) => pageErrors.push(String(error)));
      await page.goto(hvk.url);
      await page.context().grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(page.url()).origin });
      await page.waitForSelector(byTestId("transaction_filter_gallery"));
      await shown(byTestId("filter_gallery_open")).first().click();
      await shown(byTestId("transactions_filter_view")).last().waitFor();
      await shown(byTestId("transactions_filter_amount_switch")).last().click();
      await field("transactions_filter_amount_min").waitFor();
      await settled(page);
    });

    after(async () => {
      await chromium?.close();
      await hvk?.stop();
    });

    test("a thousand as people write it is 1000, without the note", async () => {
      const cases = [
        { keys: "1'000", paste: false },
        { keys: "1'000", paste: true },
        { keys: "1’000", paste: true },
        { keys: "1 000", paste: true },
        { keys: "CHF 1'000", paste: true },
      ];
      for (const c of cases) {
        const what = `${c.paste ? "pasted" : "typed"} ${JSON.stringify(c.keys)}`;
        await enter("transactions_filter_amount_min", c.keys, c);
        assert.equal(await field("transactions_filter_amount_min").inputValue(), "1000", what);
        assert.equal(await note("transactions_filter_amount_min").count(), 0, `${what}: no note`);
      }
    });

    test("a text that would read as another number stays as put in, under the note, and filters by nothing", async () => {
      await enter("transactions_filter_amount_max", "2500");
      const cases = [
        { keys: "1'000,50", paste: true },
        { keys: "12,5", paste: false },
        { keys: "12.5", paste: false },
        { keys: "1.000", paste: true },
        { keys: "1'000.–", paste: true },
      ];
      for (const c of cases) {
        const what = `${c.paste ? "pasted" : "typed"} ${JSON.stringify(c.keys)}`;
        await enter("transactions_filter_amount_min", c.keys, c);
        assert.equal(await field("transactions_filter_amount_min").inputValue(), c.keys, `${what}: kept as put in`);
        assert.equal(await note("transactions_filter_amount_min").textContent(), noteText, `${what}: the note`);
      }
      await shootLightAndDark(page, `transaction-filter-amount-kept-${language}`);
      await showButton().click();
      await eventually(async () => await shown(byTestId("transactions_filter_view")).count(), 0, "the filter screen closes");
      assert.match(await applied(), /^Applied 1x\. Amount: any to 2500\./, "no lower amount, never 1000 or 100050");
    });

    test("corrected, the amount filters and the note goes", async () => {
      await shown(byTestId("filter_gallery_open")).first().click();
      await shown(byTestId("transactions_filter_view")).last().waitFor();
      await settled(page);
      await enter("transactions_filter_amount_min", "1 000", { paste: true });
      assert.equal(await note("transactions_filter_amount_min").count(), 0, "the note goes");
      await shootLightAndDark(page, `transaction-filter-amount-read-${language}`);
      await showButton().click();
      await eventually(async () => await shown(byTestId("transactions_filter_view")).count(), 0, "the filter screen closes");
      assert.match(await applied(), /^Applied 2x\. Amount: 1000 to 2500\./);
      assert.deepEqual(pageErrors, []);
    });
  });
}
