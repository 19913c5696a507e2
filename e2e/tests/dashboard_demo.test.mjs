// The home screen in the offline demo, after a fresh activation and login: the greeting with the
// contract owner, the account slider, the shortcut strip and the to-dos; the shortcuts edited;
// the offline-mode to-do opened; the global search finding an account and a transaction, each
// opened; the global menu with the contact sheet and its opening hours; and home again after a
// logout and a new login with the app PIN. Every screen is shot.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, SHOWN_PRESENTATIONS, byTestId, eventually, shootDevice, shootLightAndDark, textSizeRoundTrip, untilVisible, visible, watchNotices, untilSearched } from "../lib/page.mjs";
import { logInWithPin, logOutFromMenu, startLoggedInDemo } from "../lib/road.mjs";
import { plainText } from "../lib/payments.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
// A button of a screen that is closing takes no taps: never the one to press.
const button = (label) => visible(page, "#display .button:not([data-hvk-closing] *)").filter({ hasText: label }).last();
const presentations = () => page.locator(SHOWN_PRESENTATIONS).count();
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const searchField = () => visible(page, `${byTestId("search_bar")} input`).last();
const resultRow = (text) => visible(page, byTestId("search_result_row")).filter({ hasText: text });
const plain = plainText;
const shoot = (name) => shootLightAndDark(page, name);

async function openSearch(text) {
  await barButtons().first().click();
  await untilVisible(page, byTestId("search_view"), "the element search_view");
  await searchField().click();
  await page.keyboard.type(text, { delay: 30 });
  await untilSearched(page, text);
}

async function closeSearch() {
  await button("Cancel").click();
  await eventually(() => visible(page, byTestId("search_view")).count(), 0, "the search closed", 10000);
}

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
});

after(async () => demo?.end());

test("after login the home screen greets the owner and shows the slider, the shortcuts and the to-dos", async () => {
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await eventually(() => el("home_greeting").textContent(), (t) => t.includes("Regula Brunner-Zwahlen"),
    "the greeting names the contract owner", 20000);
  await el("account_slider_card_VST-0835-000100471001").waitFor({ timeout: HANG_GUARD_MS });
  const card = (await el("account_slider_card_VST-0835-000100471001").textContent()).replace(/\s/g, " ");
  assert.match(card, /CHF 8,412\.35/);
  // The slider spans the home screen's rows (and a little more, to the display's edges), and the
  // first card shows its name, balance and IBAN whole inside it.
  const layout = await el("account_slider").evaluate((slider) => {
    const box = (node) => node.getBoundingClientRect();
    const screen = box(document.querySelector('#display [data-testid="home_screen"]'));
    const own = box(slider);
    const card = slider.querySelector('[data-testid="account_slider_card_VST-0835-000100471001"]');
    const cut = [...card.querySelectorAll(".text")].filter((text) => {
      const b = box(text);
      return b.width > 0 && (text.scrollWidth > text.clientWidth + 1 || b.left < own.left - 0.5 || b.right > own.right + 0.5);
    }).map((text) => text.textContent.trim());
    return { slider: Math.round(own.width), screen: Math.round(screen.width), cut };
  });
  assert.ok(layout.slider >= layout.screen - 32, `the slider is ${layout.slider} wide on a screen ${layout.screen} wide`);
  assert.deepEqual(layout.cut, [], "the first card's texts show whole");
  await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
  // The tiles of the first page show whole, rounded corners and all: nothing around them cuts them.
  // The strip shows before its tiles, which come with the shortcuts the app reads.
  const firstPage = () => el("shortcuts_strip").evaluate((strip) => {
    const tiles = [...strip.querySelectorAll(".button.tile")].filter((t) => t.getBoundingClientRect().width > 0);
    const first = tiles.filter((t) => t.getBoundingClientRect().right <= strip.getBoundingClientRect().right);
    const cuts = [];
    for (const tile of first) {
      const b = tile.getBoundingClientRect();
      for (let up = tile.parentElement; up && up.id !== "display"; up = up.parentElement) {
        const style = getComputedStyle(up);
        if (style.overflowX === "visible" && style.clipPath === "none") continue;
        const c = up.getBoundingClientRect();
        if (b.left < c.left - 0.5 || b.right > c.right + 0.5 || b.top < c.top - 0.5 || b.bottom > c.bottom + 0.5)
          cuts.push(`${tile.textContent.trim()} by ${up.className}`);
      }
    }
    return { tiles: first.length, cuts };
  });
  await eventually(async () => (await firstPage()).tiles, (n) => n >= 3, "three tiles or more on the first page");
  const clipped = await firstPage();
  assert.deepEqual(clipped.cuts, [], "the tiles show whole");
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
  assert.doesNotMatch((await el("home_screen").textContent()) ?? "", /undefined|NaN|Something went wrong/);
  await shoot("dashboard-demo-home");
});

test("the shortcuts are edited: an entry added in the editor becomes a tile of the strip", async () => {
  const tiles = () => visible(page, `${byTestId("shortcuts_pages")} .button`);
  const before = await tiles().count();
  await visible(page, byTestId("shortcuts_strip")).getByText("Customise shortcuts").last().click();
  const editor = el("shortcuts_editor");
  await editor.waitFor({ timeout: HANG_GUARD_MS });
  const add = '[data-testid="list_editor_plus.circle.fill"]';
  await editor.locator(add).first().waitFor({ timeout: HANG_GUARD_MS });
  const offered = editor.locator(".list-row", { has: page.locator(add) }).first();
  const added = plain(await offered.textContent());
  await offered.locator(add).click();
  await shootDevice(page, "dashboard-demo-shortcuts-editor");
  await page.locator(byTestId("done_button")).last().click();
  await eventually(() => visible(page, byTestId("shortcuts_editor")).count(), 0, "the editor closed", 10000);
  await eventually(() => tiles().count(), before + 1, "the strip has the new tile", 15000);
  const labels = (await tiles().allTextContents()).map(plain);
  assert.ok(labels.some((label) => label && added.includes(label)), `${labels.join(" | ")} holds ${added}`);
  await shoot("dashboard-demo-shortcuts-edited");
});

test("the offline-mode to-do opens the device's settings and home stays", async () => {
  const todo = visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last();
  const notices = await watchNotices(page);
  await todo.click();
  await eventually(notices, (shown) => shown.some((t) => t.includes("app-settings:")), "the device tells of the settings page", 10000);
  // An error page would be the content of the presentation the settings are opened in, rendered
  // right after the device was told to open them: the round trip comes after that render.
  await textSizeRoundTrip(page, byTestId("account_slider_edit_button"));
  assert.equal(await page.locator(`${byTestId("general_error_view")} >> visible=true`).count(), 0);
  await el("home_screen").waitFor();
  await shootDevice(page, "dashboard-demo-todo-opened");
});

test("the global search finds the financial overview by its keywords and opens it; an account's name is no entry", async () => {
  await openSearch("balance");
  const overview = () => resultRow("Assets").first();
  await overview().waitFor({ timeout: HANG_GUARD_MS });
  await shoot("dashboard-demo-search-overview");
  const shown = await presentations();
  await overview().click();
  await eventually(presentations, shown + 1, "the overview is presented", 15000);
  await eventually(() => visible(page, "#display .presentation").last().textContent().then(plain),
    (t) => t.includes("Financial overview") && t.includes("Household"), "the financial overview with the accounts", 15000);
  await shootDevice(page, "dashboard-demo-search-overview-opened");
  await button("Cancel").click();
  await eventually(presentations, shown, "the overview closed", 10000);
  await closeSearch();

  // The customer finds an account by its name in the overview, not among the search's entries.
  await openSearch("household");
  await eventually(() => visible(page, byTestId("search_no_results")).count(), 1, "no entry for an account's name", 15000);
  await closeSearch();
  await el("home_screen").waitFor();
});

test("the global menu opens the contact sheet with the opening hours", async () => {
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  await eventually(() => el("global_menu").textContent(), (t) => t.includes("Log out"), "the menu's logout", 10000);
  // The owner's name is the menu's large title; of two lines, both stand above the list.
  const title = visible(page, "#display .navigation-title").last();
  assert.equal(plainText(await title.textContent()), "Regula Brunner-Zwahlen");
  const { titleBottom, titleLines, listTop } = await title.evaluate((node) => {
    const box = node.getBoundingClientRect();
    const list = node.closest(".navigation-screen").querySelector(":scope > .list");
    return { titleBottom: box.bottom, titleLines: Math.round(box.height / parseFloat(getComputedStyle(node).fontSize)), listTop: list.getBoundingClientRect().top };
  });
  assert.ok(titleLines >= 2, `the name takes two lines at this width (${titleLines})`);
  assert.ok(titleBottom <= listTop, `the title ends (${titleBottom}) above the list (${listTop})`);
  await shoot("dashboard-demo-menu");
  await el("global_menu_cancel").click();
  await eventually(() => visible(page, byTestId("global_menu")).count(), 0, "the menu closed", 10000);

  await page.fill("#open-url", "//contact-sheet");
  await page.click("#open-url-send");
  await untilVisible(page, byTestId("contact_sheet"), "the element contact_sheet");
  await el("contact_sheet_opening_hours").waitFor();
  await shoot("dashboard-demo-contact-sheet");
  await el("contact_sheet_done").click();
  await eventually(() => visible(page, byTestId("contact_sheet")).count(), 0, "the sheet closed", 10000);
});

test("after a logout and a new login with the app PIN the home screen shows again", async () => {
  await logOutFromMenu(page);
  await visible(page, "#display").getByText("You have been logged out safely.").last().waitFor({ timeout: HANG_GUARD_MS });
  await shoot("dashboard-demo-logged-out");
  await button("Log in again").click();
  await logInWithPin(page);
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await eventually(() => el("home_greeting").textContent(), (t) => t.includes("Regula Brunner-Zwahlen"),
    "the greeting after the new login", 20000);
  await el("account_slider_card_VST-0835-000100471001").waitFor({ timeout: HANG_GUARD_MS });
  const tab = page.locator("#display nav.tab-bar .tab-item").first();
  assert.equal((await tab.textContent()).trim(), "Home");
  assert.equal(await tab.getAttribute("aria-selected"), "true");
  await shoot("dashboard-demo-home-after-login");
});
