// Rows of labels and values that a new customer meets at the largest text size, in German (the
// language with the longest words) and English: the total of a group of credits, an order's sustainability
// rating and service type, the e-mail address of the personal details and the
// biometrics button under the PIN keypad, whose short title keeps its line. Every text shows whole (not
// wider than its box, cut by a box around it, out of its row or the display, over a neighbour).
// Each screen is shot in light and dark as details-largest-text-<language>-<screen>-<appearance>.png.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { HANG_GUARD_MS, SHOWN_PRESENTATIONS, backToRoot, byTestId, eventually, openTab, settled, shootLightAndDark, unreadableTextsIn, untilVisible, visible } from "../lib/page.mjs";
import { untilOverviewReloaded, watchOverviewLoads } from "../lib/assets.mjs";
import { appText, startLargestTextDemo } from "../lib/road.mjs";

for (const language of ["de", "en"]) {
  describe(`in ${language === "de" ? "German" : "English"}`, () => {
    let demo;
    let page;

    const el = (id) => visible(page, byTestId(id)).last();
    const shoot = (name) => shootLightAndDark(page, `details-largest-text-${language}-${name}`);
    const openUrl = async (url) => {
      await page.fill("#open-url", url);
      await page.click("#open-url-send");
    };

    before(async () => {
      demo = await startLargestTextDemo(language, "dark");
      page = demo.page;
    });

    after(async () => demo?.end());

    test("the total of the Lombard credits shows its label and amount whole in its row", async () => {
      await watchOverviewLoads(page);
      await openTab(page, appText("generic_assets", language));
      await untilOverviewReloaded(page);
      // The overview's parts come in one by one and rows move as they come: the row is taken once all
      // have come.
      await visible(page, '#display [data-testid^="multi_banking_account_"]').first().waitFor({ timeout: HANG_GUARD_MS });
      await eventually(() => visible(page, '[data-testid$="_loading"], [data-testid^="loading_view"]').count(), 0, "the overview has loaded", 20000);
      await settled(page);
      const total = visible(page, '#display [data-testid^="single_credits_section"] [data-testid="total_balance_item"]').last();
      await total.waitFor({ timeout: HANG_GUARD_MS });
      await total.scrollIntoViewIfNeeded();
      await settled(page);
      await shoot("credits-total");
      assert.deepEqual(await unreadableTextsIn(total), []);
    });

    test("an order's rating and service type show whole beside their labels", async () => {
      await backToRoot(page);
      await openTab(page, "Trading");
      await untilVisible(page, byTestId("trading_overview"), "the element trading_overview");
      const tile = el("trading_tile_orders");
      await tile.scrollIntoViewIfNeeded();
      await tile.click();
      const order = el("stock_exchange_order_ORD-7002");
      await order.waitFor({ timeout: HANG_GUARD_MS });
      await settled(page);
      await order.scrollIntoViewIfNeeded();
      await order.click();
      await untilVisible(page, byTestId("stock_exchange_order_details"), "the element stock_exchange_order_details");
      const rating = el("order_details_sustainability_rating");
      await eventually(async () => (await rating.textContent()) ?? "", (t) => !/-\s*$/.test(t), "the rating has arrived (no dash)", 15000);
      await rating.scrollIntoViewIfNeeded();
      await settled(page);
      await shoot("order-rating");
      assert.deepEqual(await unreadableTextsIn(rating), []);
      const service = el("order_details_service_type");
      await service.scrollIntoViewIfNeeded();
      await settled(page);
      await shoot("order-service-type");
      assert.deepEqual(await unreadableTextsIn(service), []);
    });

    test("the e-mail address of the personal details shows whole", async () => {
      await backToRoot(page);
      await openUrl("//mdm/personalDetails");
      const mail = visible(page, '#display [data-testid^="mdm_personal_details_digital_"]').first();
      await mail.waitFor({ timeout: HANG_GUARD_MS });
      await settled(page);
      await shoot("personal-details");
      assert.match((await mail.textContent()) ?? "", /@example\./);
      assert.deepEqual(await unreadableTextsIn(mail), []);
      await backToRoot(page);
    });

    test("the contact details' fields show their values as large as the personal details do", async () => {
      // The personal details opened by their link have no back button, so those of the test before
      // stay open under the ones opened here, with the same rows and buttons: everything is read
      // off the new ones on top, once they have come.
      const covers = page.locator(SHOWN_PRESENTATIONS);
      const shownBefore = await covers.count();
      await openUrl("//mdm/personalDetails");
      await eventually(() => covers.count(), (n) => n > shownBefore, "the personal details opened again over those before");
      const details = covers.last();
      const mail = details.locator('[data-testid="mdm_personal_details_digital_EMAIL_PRIVATE"] >> visible=true').last();
      const change = details.locator('[data-testid="mdm_personal_details_change_contact_details"] >> visible=true').last();
      await mail.waitFor({ timeout: HANG_GUARD_MS });
      await change.waitFor({ timeout: HANG_GUARD_MS });
      await settled(page);
      const shownSize = await mail.evaluate((row) =>
        parseFloat(getComputedStyle([...row.querySelectorAll(".text")].find((t) => t.textContent.includes("@"))).fontSize));
      await change.click();
      await untilVisible(page, byTestId("mdm_contact_details_form"), "the element mdm_contact_details_form");
      await settled(page);
      await shoot("contact-details-form");
      const field = el("mdm_contact_details_field_EMAIL_PRIVATE").locator("input").first();
      assert.match(await field.inputValue(), /@example\./);
      assert.equal(await field.evaluate((input) => parseFloat(getComputedStyle(input).fontSize)), shownSize);
      await backToRoot(page);
    });

    test("the biometrics button under the PIN keypad keeps its title on one line beside the other button", async () => {
      await openUrl("//gallery/welcome-back");
      await el("welcome_back_available").click();
      const prompt = page.locator(".system-alert--biometric >> visible=true").first();
      await prompt.waitFor({ timeout: HANG_GUARD_MS });
      await prompt.locator("button").filter({ hasText: "Cancel" }).click();
      const biometrics = el("pin_biometrics_button");
      await biometrics.waitFor({ timeout: HANG_GUARD_MS });
      await settled(page);
      await shoot("pin-buttons");
      for (const id of ["pin_biometrics_button", "pin_forgotten_button"])
        assert.deepEqual(await unreadableTextsIn(el(id)), [], `${id} shows whole`);
      const lines = await biometrics.evaluate((button) => {
        const title = [...button.querySelectorAll(".text")].find((t) => t.textContent.trim());
        return Math.round(title.getBoundingClientRect().height / parseFloat(getComputedStyle(title).lineHeight));
      });
      assert.equal(lines, 1, "Face ID stands on one line");
    });
  });
}
