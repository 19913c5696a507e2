// The transaction filter's amount fields in Chromium, in German with Swiss and English with
// American number formats, the way customers put amounts in: a thousand typed or pasted as
// "1'000", "1 000" or "1,000.00" is the whole number 1000; a text that is no whole amount
// ("1'000,50", "12,5", "1.000", "-50", "1e3") stays as it was put in, under a note that says
// why, with the show button off, never filtering by 100050, 125 or nothing.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { byTestId, eventually, retype, settled, shootLightAndDark } from "../lib/page.mjs";
import { appText } from "../lib/road.mjs";
import { takesTaps } from "../lib/payments.mjs";

for (const [language, region] of [["de", "CH"], ["en", "US"]]) {
  describe(`the amount filter in ${language}-${region}`, () => {
    let hvk;
    let chromium;
    let page;
    const pageErrors = [];

    const shown = (selector) => page.locator(`${selector} >> visible=true`);
    const applied = () => page.locator(byTestId("filter_gallery_applied")).first().textContent();
    const field = (id) => shown(`${byTestId(id)} input`).last();
    const note = (id) => shown(`${byTestId(id)} [data-testid="amount_filter_item_message"]`);
    const noteText = (key) => appText(key, language);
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
      hvk = await startHvk(hvkBinary(), ["--open", "//gallery/transaction-filter", "--language", language, "--region", region]);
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
        { keys: "1000.00", paste: false },
        { keys: "1\u00A0000", paste: true },
        { keys: "1000 CHF", paste: false },
        { keys: "1000.", paste: false },
      ];
      for (const c of cases) {
        const what = `${c.paste ? "pasted" : "typed"} ${JSON.stringify(c.keys)}`;
        await enter("transactions_filter_amount_min", c.keys, c);
        assert.equal(await field("transactions_filter_amount_min").inputValue(), c.keys, `${what}: kept as put in`);
        // The note follows the keys in renders of its own: one a key before the last left goes later.
        await eventually(() => note("transactions_filter_amount_min").count(), 0, `${what}: no note`);
      }
    });

    test("a text that is no whole amount stays as put in, under a note that says why, the button off", async () => {
      await enter("transactions_filter_amount_max", "2500");
      const cases = [
        { keys: "1'000,50", paste: true, note: "generic_amount_input_whole_only" },
        { keys: "12,5", paste: false, note: "generic_amount_input_whole_only" },
        { keys: "12.5", paste: false, note: "generic_amount_input_whole_only" },
        { keys: "1.000", paste: true, note: "generic_amount_input_whole_only" },
        { keys: "-50", paste: false, note: "generic_amount_input_sign" },
        { keys: "1e3", paste: false, note: "generic_amount_input_exponent" },
        { keys: "1'000.–", paste: true, note: "generic_amount_input_digits_only" },
        { keys: "1 234,50", paste: false, note: "generic_amount_input_whole_only" },
        { keys: "1\u00A0234,50", paste: true, note: "generic_amount_input_whole_only" },
        { keys: "1.234,50", paste: false, note: "generic_amount_input_whole_only" },
        { keys: "1’234.50", paste: true, note: "generic_amount_input_whole_only" },
        { keys: "1234,5", paste: false, note: "generic_amount_input_whole_only" },
        { keys: "12.50 CHF", paste: false, note: "generic_amount_input_whole_only" },
        { keys: "+50", paste: false, note: "generic_amount_input_sign" },
        { keys: "12..5", paste: false, note: "generic_amount_input_separator" },
        { keys: "12345678901234567890", paste: true, note: "generic_amount_input_too_long" },
      ];
      for (const c of cases) {
        const what = `${c.paste ? "pasted" : "typed"} ${JSON.stringify(c.keys)}`;
        await enter("transactions_filter_amount_min", c.keys, c);
        assert.equal(await field("transactions_filter_amount_min").inputValue(), c.keys, `${what}: kept as put in`);
        await eventually(async () => (await note("transactions_filter_amount_min").count()) > 0
          ? note("transactions_filter_amount_min").textContent() : null, noteText(c.note), `${what}: the note`);
        await eventually(() => takesTaps(showButton()), false, `${what}: the button is off`);
      }
      await shootLightAndDark(page, `transaction-filter-amount-kept-${language}`);
    });

    test("corrected, the amount filters and the note goes", async () => {
      await enter("transactions_filter_amount_min", "1 000", { paste: true });
      await eventually(() => note("transactions_filter_amount_min").count(), 0, "the note goes");
      await eventually(() => takesTaps(showButton()), true, "the button is on again");
      await shootLightAndDark(page, `transaction-filter-amount-read-${language}`);
      await showButton().click();
      await eventually(async () => await shown(byTestId("transactions_filter_view")).count(), 0, "the filter screen closes");
      assert.match(await applied(), /^Applied 1x\. Amount: 1000 to 2500\./);
      assert.deepEqual(pageErrors, []);
    });
  });
}
