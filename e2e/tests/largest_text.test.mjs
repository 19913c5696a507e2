// The screens a customer who reads with the largest text size meets first, in German and in
// English (region CH): the tab bar, a card's details with its action tiles, the unmasked card
// number with its countdown, the account transfer's credit accounts, whose rows lie inside the
// display and take taps there, the question before a filled payment is discarded, and a custody
// account's chart summary, whose labels stand above their amounts. No text is
// cut, runs out of the screen or under a neighbour, and the dialog's texts grow with the text
// size. Each screen is shot in light and dark as largest-text-<language>-<screen>-<appearance>.png.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { HANG_GUARD_MS, backToRoot, byTestId, eventually, openTab, settled, shootLightAndDark, tapBack, textSizeShown, untilVisible, visible } from "../lib/page.mjs";
import { appText, biometricPrompt, openGlobalMenu, startLoggedInDemo } from "../lib/road.mjs";
import { cancelWizard, openAccountTransfer, plainText, shortcutTile, typeInto } from "../lib/payments.mjs";

/**
 * The texts inside `selector` that do not show whole: wider or taller than their box (cut, or
 * ending in an ellipsis), or reaching out of the display. Each as "text: why".
 */
function cutTexts(page, selector) {
  return page.locator(selector).last().evaluate((root) => {
    const display = document.querySelector("#display").getBoundingClientRect();
    const cut = [];
    const texts = root.querySelectorAll(".text, .alert-title, .alert-message, .alert-button");
    for (const el of [root, ...texts]) {
      if (!el.matches(".text, .alert-title, .alert-message, .alert-button")) continue;
      const box = el.getBoundingClientRect();
      const words = (el.textContent ?? "").replace(/\u00ad/g, "").trim();
      if (!words || box.width === 0) continue;
      const why = [];
      if (el.scrollWidth > el.clientWidth + 1) why.push(`${el.scrollWidth} wide in ${el.clientWidth}`);
      if (el.scrollHeight > el.clientHeight + 1) why.push(`${el.scrollHeight} high in ${el.clientHeight}`);
      if (box.left < display.left - 1 || box.right > display.right + 1) why.push(`out of the display (${Math.round(box.left)}..${Math.round(box.right)})`);
      if (why.length) cut.push(`${words}: ${why.join(", ")}`);
    }
    return cut;
  });
}

/**
 * The words inside `selector` that break across lines inside themselves: not between words, at
 * a hyphen or at a soft hyphen (which shows one), nor where the word alone is wider than the
 * room of its lines (a long name beside its row's icon and disclosure chevron), which no layout
 * could keep whole.
 */
function brokenWords(page, selector) {
  return page.locator(selector).last().evaluate((root) => {
    const broken = [];
    // The room of a text's lines: its row's, where it stands in a row (a name before its
    // balance), not what the row leaves it, so a text squeezed by its neighbours still counts.
    const lineWidth = (node) => {
      const text = node.parentElement.closest(".text") ?? node.parentElement;
      const line = text.parentElement?.classList.contains("hstack") ? text.parentElement : text;
      const style = getComputedStyle(line);
      return line.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    };
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      for (const match of node.data.matchAll(/[^\s\u00ad-]{2,}/g)) {
        const range = document.createRange();
        range.setStart(node, match.index);
        range.setEnd(node, match.index + match[0].length);
        const parts = [...range.getClientRects()].filter((r) => r.width > 0);
        const tops = new Set(parts.map((r) => Math.round(r.top)));
        const width = parts.reduce((sum, r) => sum + r.width, 0);
        if (tops.size > 1 && width <= lineWidth(node) + 0.5) broken.push(match[0]);
      }
    }
    return broken;
  });
}

/** The text inside `selector` line by line, as it is laid out. */
function lineTexts(page, selector) {
  return page.locator(selector).last().evaluate((root) => {
    const lines = new Map();
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode())
      for (let i = 0; i < node.data.length; i++) {
        const range = document.createRange();
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        const box = [...range.getClientRects()].find((r) => r.width > 0);
        if (!box) continue;
        const top = Math.round(box.top + box.height / 2);
        const key = [...lines.keys()].find((t) => Math.abs(t - top) < box.height / 2) ?? top;
        lines.set(key, (lines.get(key) ?? "") + node.data[i]);
      }
    return [...lines.entries()].sort(([a], [b]) => a - b).map(([, line]) => line.trim());
  });
}

/** Whether `lines` are `number` on one line, or its first two groups over its last two. */
const inHalves = (lines, number) => {
  const groups = number.split(" ");
  const halves = [groups.slice(0, 2).join(" "), groups.slice(2).join(" ")];
  return JSON.stringify(lines) === JSON.stringify([number]) || JSON.stringify(lines) === JSON.stringify(halves);
};

for (const language of ["de", "en"]) {
  describe(`at the largest text size in ${language === "de" ? "German" : "English"}`, () => {
    let demo;
    let page;
    const text = (key) => appText(key, language);
    // The demo bank answers in the app's language.
    const bankText = (german, english) => (language === "de" ? german : english);
    const el = (id) => visible(page, byTestId(id)).last();
    const shoot = (screen) => shootLightAndDark(page, `largest-text-${language}-${screen}`);

    before(async () => {
      demo = await startLoggedInDemo(["--language", language, "--region", "CH"]);
      page = demo.page;
      await untilVisible(page, byTestId("home_screen"), "the element home_screen");
      await textSizeShown(page, "accessibility5", visible(page, `${byTestId("home_greeting")} .text`).first());
      await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
      await visible(page, byTestId("todo_row")).filter({ hasText: text("offline_demo_mode") }).last().waitFor({ timeout: HANG_GUARD_MS });
    });

    after(async () => {
      await demo?.end();
    });

    test("every tab's title shows whole beneath its icon and clear of the next tab", async () => {
      await settled(page);
      await shoot("tabs");
      const tabs = await page.locator("#display nav.tab-bar .tab-item").evaluateAll((items) =>
        items.map((item) => {
          const title = item.querySelector(".text");
          const icon = item.querySelector(".image");
          const box = (node) => {
            const r = node.getBoundingClientRect();
            return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
          };
          return { title: title.textContent, titleBox: box(title), iconBox: icon ? box(icon) : null,
            itemBox: box(item), cut: title.scrollWidth > title.clientWidth + 1 };
        }));
      assert.ok(tabs.length >= 4, `the tabs: ${tabs.map((t) => t.title)}`);
      const overlap = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
      for (const [i, tab] of tabs.entries()) {
        assert.ok(!tab.cut, `"${tab.title}" is cut`);
        assert.ok(tab.titleBox.left >= tab.itemBox.left - 0.5 && tab.titleBox.right <= tab.itemBox.right + 0.5,
          `"${tab.title}" stays within its tab`);
        for (const [j, other] of tabs.entries())
          if (j !== i && other.iconBox) assert.ok(!overlap(tab.titleBox, other.iconBox), `"${tab.title}" runs under the icon of "${other.title}"`);
        if (tab.iconBox) assert.ok(tab.iconBox.bottom <= tab.titleBox.top + 0.5, `"${tab.title}" lies beneath its icon`);
      }
    });

    test("the names of the assets' accounts break between words, never inside one", async () => {
      await openTab(page, text("generic_assets"));
      await untilVisible(page, "#display .list-row", "the assets' rows");
      await visible(page, "#display").getByText(bankText("Vermögensverwaltung", "Asset management")).first().waitFor({ timeout: HANG_GUARD_MS });
      await settled(page);
      await shoot("assets");
      assert.deepEqual(await brokenWords(page, "#display .tab-content >> visible=true"), []);
      await visible(page, "#display").getByText(bankText("Festgeld", "Time deposit"), { exact: true }).first().scrollIntoViewIfNeeded();
      await settled(page);
      await shoot("assets-names");
    });

    test("the pillar 3a deposits show their amounts and labels whole", async () => {
      const box = el("pillar3a_section_deposit_box");
      await box.waitFor({ timeout: HANG_GUARD_MS });
      await box.scrollIntoViewIfNeeded();
      await settled(page);
      await shoot("pillar3a");
      assert.deepEqual(await cutTexts(page, byTestId("pillar3a_section_deposit_box")), []);
      assert.deepEqual(await brokenWords(page, byTestId("pillar3a_section_deposit_box")), []);
    });

    test("the recipients of the planned payments break between words, never inside one", async () => {
      await page.fill("#open-url", "//payments/pending");
      await page.click("#open-url-send");
      await untilVisible(page, byTestId("pending_payments"), "the element pending_payments");
      await eventually(async () => (await el("single_payments_list").textContent()) ?? "", (t) => t.includes("Immobilien Seeblick AG"),
        "the pending payments", 10000);
      await settled(page);
      await shoot("pending");
      assert.deepEqual(await brokenWords(page, byTestId("single_payments_list")), []);
      await page.locator("#display").getByRole("button", { name: text("generic_cancel"), exact: true }).locator("visible=true").last().click();
      await eventually(() => visible(page, byTestId("pending_payments")).count(), 0, "the list closed", 10000);
      await settled(page);
    });

    test("the documents filter, pushed from the documents list, keeps the app's cap on the text size", async () => {
      // The same screen pushed at the cap and at the largest size: its texts are as large in both.
      const pushedAt = async (size) => {
        await page.selectOption("#content-size", size);
        await backToRoot(page);
        await openGlobalMenu(page);
        await el("global_menu_item_//e-documents").click();
        await untilVisible(page, byTestId("documents_list"), "the element documents_list");
        await visible(page, '#display [data-testid^="documents_row_open_"]').first().waitFor({ timeout: HANG_GUARD_MS });
        await settled(page);
        await el("documents_filter_cell").click();
        await untilVisible(page, byTestId("documents_filter"), "the element documents_filter");
        await eventually(() => el("documents_filter_show").textContent(), (t) => /\d/.test(t), "the show button counts", 15000);
        await settled(page);
        // Each text by what it says, its digits aside: the default dates are today's, and a run
        // across midnight shows the second filter with other dates than the first.
        const sizes = await el("documents_filter").evaluate((screen) =>
          [...screen.querySelectorAll(".text")].map((t) => `${t.textContent.replace(/\u00ad/g, "").trim().replace(/\d/g, "#")}: ${getComputedStyle(t).fontSize}`));
        await shoot(`documents-filter-${size}`);
        // Back to the menu, which the documents were pushed on, and the menu closed.
        await backToRoot(page);
        await el("global_menu_cancel").click();
        await eventually(() => visible(page, byTestId("global_menu")).count(), 0, "the menu closed", 10000);
        await settled(page);
        return sizes;
      };
      const capped = await pushedAt("xxxLarge");
      assert.ok(capped.length > 5, `the filter's texts: ${capped}`);
      assert.deepEqual(await pushedAt("accessibility5"), capped);
    });

    test("a card's details show its number and the tiles' labels whole", async () => {
      await backToRoot(page);
      await openTab(page, text("generic_cards"));
      await untilVisible(page, byTestId("cards_list_active"), "the element cards_list_active");
      await visible(page, "#display").getByText("4761 **** **** 0098", { exact: true }).first().click({ timeout: HANG_GUARD_MS });
      await untilVisible(page, byTestId("card_details_screen"), "the element card_details_screen");
      await eventually(() => el("card_details_holder").count(), 1, "the card's key data", 15000);
      await el("card_action_order_pin").waitFor({ timeout: HANG_GUARD_MS });
      await settled(page);
      await shoot("card-details");
      for (const id of ["card_details_holder", "card_details_number", "card_action_block", "card_action_replace", "card_action_order_pin"])
        assert.deepEqual(await cutTexts(page, byTestId(id)), [], `${id} shows whole`);
      // A card number breaks, if at all, once between its groups of four, in the middle.
      assert.ok(inHalves(await lineTexts(page, byTestId("card_details_number")), "4761 **** **** 0098"),
        `the masked number's lines: ${JSON.stringify(await lineTexts(page, byTestId("card_details_number")))}`);
    });

    test("the unmasked number and the countdown above it show whole", async () => {
      await el("card_details_card_number_row").click();
      const prompt = biometricPrompt(page);
      await Promise.race([prompt.waitFor({ timeout: HANG_GUARD_MS }), el("card_info_screen").waitFor({ timeout: HANG_GUARD_MS })]);
      if (await prompt.count()) await prompt.locator("button").first().click();
      await untilVisible(page, byTestId("card_info_screen"), "the element card_info_screen");
      await eventually(() => el("card_info_number").textContent(), "4761 0806 4150 0098", "the Visa Gold's own number", 15000);
      await settled(page);
      await shoot("card-number");
      for (const id of ["card_info_countdown", "card_info_number", "card_info_holder", "card_info_expiry"])
        assert.deepEqual(await cutTexts(page, byTestId(id)), [], `${id} shows whole`);
      const lines = await lineTexts(page, `${byTestId("card_info_number")} .text`);
      assert.ok(inHalves(lines, "4761 0806 4150 0098"), `the number's lines: ${JSON.stringify(lines)}`);
      await tapBack(page);
      await settled(page);
    });

    test("the credit accounts' rows and their tap targets lie inside the display, and a tap on one chooses it", async () => {
      const iban = "CH9708352000100471002";
      await backToRoot(page);
      await openTab(page, text("generic_home"));
      await backToRoot(page);
      await shortcutTile(page, text("payment_module_account_transfer")).click();
      await el("payment_wizard").waitFor({ timeout: HANG_GUARD_MS });
      await eventually(async () => plainText(await el("payment_wizard_debit_row").textContent()), (t) => t.includes(bankText("Haushalt", "Household")),
        "the default debit account", 10000);
      await el("payment_wizard_credit_row").click();
      const picker = el("payment_wizard_credit_picker");
      await picker.waitFor({ timeout: HANG_GUARD_MS });
      await settled(page);
      await shoot("credit-picker");
      const outside = await picker.evaluate((list) => {
        const display = document.querySelector("#display").getBoundingClientRect();
        const out = [];
        for (const row of list.querySelectorAll(".list-row")) {
          const target = row.querySelector("button");
          if (!target) continue;
          const words = (row.textContent ?? "").replace(/\u00ad/g, "").replace(/\s+/g, " ").trim();
          for (const [what, node] of [["row", row], ["tap target", target]]) {
            const box = node.getBoundingClientRect();
            if (box.left < display.left - 0.5 || box.right > display.right + 0.5)
              out.push(`${words}: its ${what} spans ${Math.round(box.left)}..${Math.round(box.right)} in ${Math.round(display.left)}..${Math.round(display.right)}`);
          }
          // No text, the balance least of all, runs past the row's edge, where it is cut off.
          const edge = row.getBoundingClientRect();
          for (const part of row.querySelectorAll(".text")) {
            const box = part.getBoundingClientRect();
            if (box.width > 0 && (box.left < edge.left - 0.5 || box.right > edge.right + 0.5))
              out.push(`${part.textContent.trim()}: spans ${Math.round(box.left)}..${Math.round(box.right)} in its row ${Math.round(edge.left)}..${Math.round(edge.right)}`);
          }
        }
        return out;
      });
      assert.ok((await picker.locator(".list-row button").count()) >= 2, "the picker lists the credit accounts");
      assert.deepEqual(outside, []);
      const row = picker.locator(".list-row", { hasText: iban }).first();
      await row.scrollIntoViewIfNeeded();
      await settled(page);
      // A tap at the middle of the row's target lands on that target, not beside the display.
      const hit = await row.evaluate((r) => {
        const box = r.querySelector("button").getBoundingClientRect();
        const top = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
        return top?.closest("button") === r.querySelector("button") ? "" : `${top?.id || top?.className}`;
      });
      assert.equal(hit, "", "the middle of the row takes the tap");
      await row.locator("button").first().click();
      await tapBack(page);
      await eventually(async () => plainText(await el("payment_wizard_credit_row").textContent()), (t) => t.includes(iban),
        "the credit account is the one chosen", 10000);
      await cancelWizard(page);
    });

    test("the question before a filled payment is discarded grows with the text size and shows whole", async () => {
      await backToRoot(page);
      await openTab(page, text("generic_home"));
      await backToRoot(page);
      const transfer = text("payment_module_account_transfer");
      await shortcutTile(page, transfer).click();
      await el("payment_wizard").waitFor({ timeout: HANG_GUARD_MS });
      await typeInto(page, el("payment_wizard").locator('[data-testid="payment_wizard_amount"] input').first(), "42", "42");
      await page.keyboard.press("Tab");
      await el("payment_wizard_cancel").click();
      const dialog = "#display .alert-layer .alert >> visible=true";
      await page.locator(dialog).last().waitFor({ timeout: HANG_GUARD_MS });
      await settled(page);
      await shoot("discard");
      const sizes = await page.locator(dialog).last().evaluate((alert) => {
        const size = (selector) => parseFloat(getComputedStyle(alert.querySelector(selector)).fontSize);
        return { title: size(".alert-title"), message: size(".alert-message"), button: size(".alert-button") };
      });
      // The standard sizes are 17, 13 and 17 points.
      assert.ok(sizes.title > 17 && sizes.message > 13 && sizes.button > 17, `the dialog's sizes grew: ${JSON.stringify(sizes)}`);
      assert.deepEqual(await cutTexts(page, dialog), [], "the dialog shows whole");
      const discard = text("payment_wizard_discard_dialog_confirm_button");
      await page.locator(dialog).last().locator("button").filter({ hasText: discard }).last().click();
      await eventually(() => visible(page, byTestId("payment_wizard")).count(), 0, "the wizard closed", 10000);
    });

    test("the chart summary of a custody account shows each label above its value, none cut", async () => {
      await backToRoot(page);
      await page.fill("#open-url", "//accounts/detail?accountId=VST-0835-000100471501");
      await page.click("#open-url-send");
      const block = el("custody_account_chart");
      await block.waitFor({ timeout: HANG_GUARD_MS });
      // The summary of the chart page in view.
      const inView = () => block.evaluate((root) => {
        const pages = root.querySelector('[data-testid$="_pages"]');
        if (!pages || root.querySelector('[data-testid$="_loading"]')) return null;
        const onPage = pages.querySelectorAll(":scope > .page-track > .page")[Number(pages.dataset.pageIndex)];
        const summary = onPage?.querySelector('[data-testid="chart_summary"]');
        if (!summary?.querySelector('[data-testid="chart_summary_unrealized_profit"]')) return null;
        const display = document.querySelector("#display").getBoundingClientRect();
        // The pages clip what runs out of them at the bottom.
        const pageTrack = onPage.closest(".page-track");
        const track = pageTrack.getBoundingClientRect();
        const clipped = pageTrack.scrollHeight > pageTrack.clientHeight + 1;
        const rows = [...summary.querySelectorAll('[data-testid^="chart_summary_"]')].map((row) => {
          const texts = [...row.querySelectorAll(".text")].filter((t) => t.getBoundingClientRect().width > 0);
          const label = texts[0].getBoundingClientRect();
          const value = texts[texts.length - 1].getBoundingClientRect();
          const cut = texts.filter((t) => {
            const box = t.getBoundingClientRect();
            return t.scrollWidth > t.clientWidth + 1 || t.scrollHeight > t.clientHeight + 1 ||
              box.left < display.left - 1 || box.right > display.right + 1 || box.bottom > track.bottom + 1;
          }).map((t) => t.textContent.trim());
          if (clipped) cut.push(`the pages, ${pageTrack.scrollHeight} high in ${pageTrack.clientHeight}`);
          return { row: row.dataset.testid, texts: texts.length, above: label.bottom <= value.top + 0.5, cut };
        });
        return rows;
      });
      await eventually(async () => (await inView())?.length ?? 0, 4, "the summary's four rows", 15000);
      await block.scrollIntoViewIfNeeded();
      await settled(page);
      await shoot("chart-summary");
      for (const row of await inView())
        assert.ok(row.texts >= 2 && row.above && row.cut.length === 0, `${row.row}: the label stands above its value, nothing cut (${JSON.stringify(row)})`);
      await backToRoot(page);
    });

    test("the change of address shows its submit text whole inside the button's fill", async () => {
      await page.fill("#open-url", "//mdm");
      await page.click("#open-url-send");
      await untilVisible(page, byTestId("mdm_personal_details"), "the element mdm_personal_details");
      await el("mdm_personal_details_change_address").waitFor({ timeout: HANG_GUARD_MS });
      await el("mdm_personal_details_change_address").click();
      await untilVisible(page, byTestId("mdm_change_address_form"), "the element mdm_change_address_form");
      // A layer that has just closed (the wizard of the test before) sends the screen anew once its
      // exit ends: an element taken before that is no longer the page's.
      await settled(page);
      await el("mdm_change_address_submit").scrollIntoViewIfNeeded();
      await settled(page);
      await shoot("change-address");
      assert.deepEqual(await cutTexts(page, byTestId("mdm_change_address_submit")), []);
      const outside = await el("mdm_change_address_submit").evaluate((button) => {
        const fill = button.querySelector(".decoration.background")?.getBoundingClientRect();
        const title = button.querySelector(".text")?.getBoundingClientRect();
        if (!fill || !title) return "no fill or no title";
        return title.left >= fill.left - 0.5 && title.right <= fill.right + 0.5 && title.top >= fill.top - 0.5 && title.bottom <= fill.bottom + 0.5
          ? "" : `title ${Math.round(title.left)}..${Math.round(title.right)} in fill ${Math.round(fill.left)}..${Math.round(fill.right)}`;
      });
      assert.equal(outside, "", "the submit text stays inside its button");
    });
  });
}
