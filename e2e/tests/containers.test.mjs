// The containers and controls of the UI layer driven in Chromium: menus, disclosure groups, the
// paged view, list editing and a sheet with detents, in light and dark appearance.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, GALLERY, hvkBinary } from "../lib/hvk.mjs";
import { eventually, setAppearance, settled, shootDevice } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `[data-testid="${id}"]`;
const text = (id) => page.locator(byTestId(id)).first().textContent();

async function screenshot(name) {
  await settled(page);
  await shootDevice(page, name);
}

const rows = () => page.locator('#display [data-testid="payees"] .editable-row .editable-row-content').allTextContents();

before(async () => {
  hvk = await startHvk(hvkBinary(), GALLERY);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 900 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.locator(byTestId("open_containers")).click();
  await page.waitForSelector(byTestId("actions_menu"));
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("a menu opens over the screen, runs the chosen item and closes; Escape closes it too", async () => {
  const menu = page.locator(byTestId("actions_menu"));
  const popover = menu.locator(".menu-popover");
  await menu.locator(".menu-label").click();
  await page.waitForSelector(`${byTestId("actions_menu")} .menu-popover:popover-open`);
  await screenshot("menu-open-light");
  await popover.getByRole("menuitem", { name: "Copy IBAN" }).click();
  await eventually(() => text("menu_log"), "Last action: copied, sorted by date", "the menu's action");
  assert.equal(await popover.evaluate((el) => el.matches(":popover-open")), false, "the menu stays open");

  await menu.locator(".menu-label").click();
  await popover.locator(".menu-choice", { hasText: "By amount" }).click();
  await eventually(() => text("menu_log"), "Last action: copied, sorted by amount", "the picker in the menu");
  assert.equal(await popover.evaluate((el) => el.matches(":popover-open")), false);

  await menu.locator(".menu-label").click();
  await page.waitForSelector(`${byTestId("actions_menu")} .menu-popover:popover-open`);
  await page.keyboard.press("Escape");
  await page.waitForFunction((sel) => !document.querySelector(sel).matches(":popover-open"), `${byTestId("actions_menu")} .menu-popover`);
  assert.equal(await text("menu_log"), "Last action: copied, sorted by amount", "Escape ran an item");

  // A picker in menu style is such a menu too.
  const currency = page.locator(`.picker-menu:has(${byTestId("currency_picker")})`);
  await currency.locator(".menu-label").click();
  await currency.locator(".menu-choice", { hasText: "EUR" }).click();
  await eventually(() => text("currency_log"), "Currency: EUR", "the menu-style picker");
  await eventually(() => currency.locator(".menu-label").textContent(), "EUR", "the picker's label");
});

test("a disclosure group shows its content when its header is tapped, and hides it again", async () => {
  const group = page.locator(byTestId("details_group"));
  const header = group.locator(".disclosure-header");
  assert.equal(await header.getAttribute("aria-expanded"), "false");
  assert.equal(await group.getByText("Opened 12 March 2019").count(), 0);
  await header.click();
  await group.getByText("Opened 12 March 2019").waitFor();
  assert.equal(await header.getAttribute("aria-expanded"), "true");
  // The styled one: its "Show" text opens it.
  await page.locator("#display .disclosure-styled .button", { hasText: "Portfolios" }).click();
  await page.getByText("Growth fund").waitFor();
  await page.locator(byTestId("details_group")).scrollIntoViewIfNeeded();
  await screenshot("disclosure-light");
  await header.click();
  await page.waitForFunction((sel) => !document.querySelector(sel).textContent.includes("Opened"), byTestId("details_group"));
});

test("the paged view follows swipes, dots and the app's selection", async () => {
  const pager = page.locator(byTestId("cards_pager"));
  const track = pager.locator(".page-track");
  await pager.scrollIntoViewIfNeeded();
  // A swipe: the track scrolls one page and snaps; the app hears of it.
  await track.evaluate((el) => el.scrollTo({ left: el.clientWidth, behavior: "instant" }));
  await eventually(() => text("page_log"), "Page: p1", "a swipe to the second page");
  await eventually(() => pager.getAttribute("data-page-index"), "1", "the page index");
  // The app selects the last page: the page scrolls there.
  await page.locator(byTestId("last_card")).click();
  await eventually(() => text("page_log"), "Page: p2", "the app's selection");
  // Settled on the page, not only past half of it: the dot is tapped after the smooth scroll ends.
  await eventually(
    () => track.evaluate((el) => Math.abs(el.scrollLeft - 2 * el.clientWidth) < 1),
    true,
    "the scroll position after the app chose a page",
  );
  // A dot.
  await pager.getByRole("tab", { name: "Page 1 of 3" }).click();
  await eventually(() => text("page_log"), "Page: p0", "a tap on the first dot");
  await eventually(() => track.evaluate((el) => Math.round(el.scrollLeft / el.clientWidth)), 0, "scrolled back");
  await screenshot("pages-light");
});

test("in edit mode rows are deleted and moved by buttons and by dragging", async () => {
  assert.equal(await page.locator("#display .row-delete").count(), 0, "delete buttons outside edit mode");
  await page.locator(byTestId("edit_button")).click();
  await eventually(() => page.locator(byTestId("edit_button")).textContent(), "Done", "the edit button");
  const row = (name) => page.locator("#display .editable-row", { hasText: name });
  await row("Gym").scrollIntoViewIfNeeded();
  await screenshot("editing-light");

  await row("Landlord").locator(".row-delete").click();
  await eventually(async () => (await rows()).join(","), "Anna Muster,Electricity,Gym", "deleting a row");
  await row("Anna Muster").locator(".row-move-down").click();
  await eventually(async () => (await rows()).join(","), "Electricity,Anna Muster,Gym", "moving a row down");
  await row("Gym").locator(".row-move-up").click();
  await eventually(async () => (await rows()).join(","), "Electricity,Gym,Anna Muster", "moving a row up");
  await row("Anna Muster").dragTo(row("Electricity"));
  await eventually(async () => (await rows()).join(","), "Anna Muster,Electricity,Gym", "dragging a row");

  await page.locator(byTestId("edit_button")).click();
  await eventually(() => page.locator("#display .row-delete").count(), 0, "delete buttons after Done");
});

test("a link that is an editable row's content takes the row's width: its one-line title ends in an ellipsis beside its amount", async () => {
  const orders = page.locator(byTestId("standing_orders"));
  await orders.scrollIntoViewIfNeeded();
  await screenshot("editable-links-light");
  const measured = await orders.locator(".editable-row-content > .navigation-link").evaluateAll((links) =>
    links.map((link) => {
      const row = link.closest(".list-row");
      const { paddingLeft, paddingRight } = getComputedStyle(row);
      const box = row.getBoundingClientRect();
      const [left, right] = [box.left + parseFloat(paddingLeft), box.right - parseFloat(paddingRight)];
      const [title, amount] = link.querySelectorAll(".vstack > .hstack > .text");
      const inside = (node) => {
        const b = node.getBoundingClientRect();
        return b.left >= left - 0.5 && b.right <= right + 0.5;
      };
      const [t, a] = [title.getBoundingClientRect(), amount.getBoundingClientRect()];
      return { title: title.textContent.split(" ")[0], inside: [link, title, amount].every(inside),
        lines: Math.round(t.height / parseFloat(getComputedStyle(title).lineHeight)),
        cut: title.scrollWidth > title.clientWidth + 1,
        amountBeside: Math.abs((a.top + a.bottom) / 2 - (t.top + t.bottom) / 2) < t.height / 2 && a.left >= t.right };
    }));
  assert.deepEqual(measured, [
    { title: "Monthly", inside: true, lines: 1, cut: true, amountBeside: true },
    { title: "Newspaper", inside: true, lines: 1, cut: false, amountBeside: true },
  ]);
});

test("images from URLs show once loaded, and a failure view when they cannot load", async () => {
  await page.locator(byTestId("loaded_image")).scrollIntoViewIfNeeded();
  await eventually(() => page.locator(byTestId("loaded_image")).getAttribute("data-phase"), "success", "the data: image");
  await eventually(() => page.locator(byTestId("failed_image")).getAttribute("data-phase"), "failure", "the blocked image");
  assert.equal(await page.locator(byTestId("failed_image")).getByText("No picture").isVisible(), true);
  assert.equal(await page.locator(`${byTestId("loaded_image")} img`).isVisible(), true);
});

test("a sheet with detents opens at half height over the dimmed screen; a cover would fill it", async () => {
  await page.locator(byTestId("show_detent_sheet")).scrollIntoViewIfNeeded();
  await page.locator(byTestId("show_detent_sheet")).click();
  const sheet = page.locator("#display .presentation.sheet .sheet-content");
  await sheet.waitFor();
  await settled(page); // measured where the sheet's entrance ends
  const screen = await page.locator("#display").boundingBox();
  const box = await sheet.boundingBox();
  assert.ok(Math.abs(box.height - screen.height / 2) < 2, `the medium sheet is ${box.height} of ${screen.height}`);
  assert.ok(Math.abs(box.y + box.height - (screen.y + screen.height)) < 2, "the sheet sits at the bottom");
  assert.equal(await sheet.locator(".sheet-grabber").isVisible(), true);
  const behind = await page.locator('#display > .window > [data-hvk-layer="root"]').evaluate((el) => getComputedStyle(el).transform);
  assert.notEqual(behind, "none", "the screen behind does not step back");
  await screenshot("sheet-light");

  await setAppearance(page, "dark");
  await screenshot("sheet-dark");
  await page.locator(byTestId("close_detent_sheet")).click();
  await page.waitForSelector("#display .presentation.sheet", { state: "detached" });
  // Dark pictures of the rest.
  await page.locator(byTestId("actions_menu")).scrollIntoViewIfNeeded();
  const popover = `${byTestId("actions_menu")} .menu-popover`;
  await page.locator(`${byTestId("actions_menu")} .menu-label`).click();
  await page.waitForSelector(`${popover}:popover-open`);
  await screenshot("menu-open-dark");
  await page.keyboard.press("Escape");
  await page.waitForFunction((sel) => !document.querySelector(sel).matches(":popover-open"), popover);
  await page.locator(byTestId("edit_button")).click();
  await page.locator("#display .row-delete").first().scrollIntoViewIfNeeded();
  await screenshot("editing-dark");
  await page.locator(byTestId("edit_button")).click();
  await eventually(() => page.locator("#display .row-delete").count(), 0, "delete buttons after Done");
  await page.locator(byTestId("cards_pager")).scrollIntoViewIfNeeded();
  await screenshot("pages-dark");
  await setAppearance(page, "light");
  assert.deepEqual(pageErrors, []);
});
