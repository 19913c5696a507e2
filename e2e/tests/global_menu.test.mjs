// The dashboard's global menu and contact screens in Chromium on the gallery page "//gallery/global-menu":
// each opens in a sheet through the page's flag, as the login screens present them, shows what it should
// logged in or logged out, and closes through its own button, leaving the page in place.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, tapBack, visible, untilVisible } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const el = (id) => visible(page, byTestId(id)).last();
const sheetWith = (id) => `#display .presentation:has([data-testid="${id}"])`;
let closes = 0;

/** Opens a screen from its gallery button and waits for its sheet. */
async function open(button, screen) {
  await el(button).click();
  await visible(page, sheetWith(screen)).first().waitFor({ timeout: HANG_GUARD_MS });
}

/** Closes the sheet with `screen` through `close`, and checks that the page behind it stayed. */
async function closeWith(close, screen) {
  await close.click();
  await eventually(() => page.locator(sheetWith(screen)).count(), 0, `${screen} closes`);
  closes += 1;
  await eventually(() => el("global_menu_gallery_status").textContent(), (t) => t.includes(`${closes} closed`),
    "the screen cleared the page's flag");
  await el("global_menu_gallery").waitFor();
}

const menuText = () => el("global_menu").textContent();

/** How far each row's content (its first icon or text) starts in from its row's leading edge. */
const rowStarts = () => visible(page, `${sheetWith("global_menu")} .list-row`).evaluateAll((rows) => rows.map((row) => {
  const first = [...row.querySelectorAll(".text, .image, .symbol")].find((part) => part.getBoundingClientRect().width > 0);
  return { row: row.textContent.trim(), start: Math.round(first.getBoundingClientRect().left - row.getBoundingClientRect().left) };
}));

/** Every row starts its content at the first row's inset: a button row as a link row does. */
async function assertRowsAligned(names) {
  const starts = await rowStarts();
  assert.deepEqual(names.filter((name) => !starts.some((s) => s.row.startsWith(name))), [], `the rows: ${JSON.stringify(starts)}`);
  assert.deepEqual(starts.filter((s) => Math.abs(s.start - starts[0].start) > 1), [],
    `each row's content starts at ${starts[0].start}: ${JSON.stringify(starts)}`);
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/global-menu"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await untilVisible(page, byTestId("global_menu_gallery"), "the element global_menu_gallery");
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  if (ended) assert.deepEqual(ended, { code: 0, signal: null }, `hvk did not end cleanly: ${hvk.stderr()}`);
  assert.deepEqual(pageErrors, []);
});

test("logged in, the menu shows the configured entries, the contract, logout and the version, and Cancel closes it", async () => {
  await open("global_menu_gallery_menu_logged_in", "global_menu");
  await eventually(menuText, (t) => t.includes("Settings") && t.includes("Documents"), "the entries arrived", 15000);
  const text = await menuText();
  assert.ok(text.includes("Analytics"), "the finance manager's sheet entry");
  assert.ok(text.includes("Log out"), "the logout button");
  assert.ok(!text.includes("Become a client"), "no entry for logged-out users");
  assert.ok(!text.includes("secure-mail"), "a destination nobody offers is left out");
  await el("contact_call_button").waitFor();
  await el("opening_hours_view").waitFor();
  await el("contract_number_view").waitFor();
  await el("app_info_view").waitFor();
  await assertRowsAligned(["Settings", "Documents", "Analytics", "Call", "Log out"]);
  await shootLightAndDark(page, "global-menu-logged-in");

  await el("global_menu_item_//gallery/global-menu/settings").click();
  await el("global_menu_gallery_pushed").waitFor();
  await shootLightAndDark(page, "global-menu-pushed-entry");
  await page.locator("#display .navigation-back:not([data-hvk-closing] *)").last().click();
  await el("global_menu").waitFor();

  await closeWith(el("global_menu_cancel"), "global_menu");
});

test("an entry that opens a sheet has its chevron at the row's end, not beside its title", async () => {
  await open("global_menu_gallery_menu_logged_in", "global_menu");
  await eventually(menuText, (t) => t.includes("Analytics"), "the sheet entries arrived", 15000);
  await settled(page);
  // The title and its chevron are a row inside the entry's row, beside the icon.
  const entries = await visible(page, `${sheetWith("global_menu")} [data-testid^="global_menu_item_"]`).evaluateAll((items) =>
    items.filter((item) => item.querySelector('[data-symbol="chevron.right"]')).map((item) => {
      const label = item.querySelector(":scope > .hstack").getBoundingClientRect();
      const chevron = item.querySelector('[data-symbol="chevron.right"]').getBoundingClientRect();
      return { entry: item.textContent.trim(), gap: Math.round(label.right - chevron.right) };
    }));
  assert.ok(entries.length >= 1 && entries.some((e) => e.entry === "Analytics"), `the sheet entries: ${JSON.stringify(entries)}`);
  assert.deepEqual(entries.filter((e) => Math.abs(e.gap) > 1), [], "each chevron ends where its row's content ends");
  await closeWith(el("global_menu_cancel"), "global_menu");
});

test("a pushing entry has the list's chevron at the row's end, and a tap there pushes its screen", async () => {
  await open("global_menu_gallery_menu_logged_in", "global_menu");
  await eventually(menuText, (t) => t.includes("Analytics"), "the sheet entries arrived", 15000);
  await settled(page);
  const rows = visible(page, `${sheetWith("global_menu")} .list-row:has(> .button.navigation-link)`);
  assert.ok((await rows.count()) >= 1, "a pushing entry");
  const row = rows.first();
  const { chevron, rowRight, padding } = await row.evaluate((el) => {
    const after = getComputedStyle(el, "::after");
    return { chevron: { content: after.content, width: parseFloat(after.width) }, rowRight: el.getBoundingClientRect().right,
      padding: parseFloat(getComputedStyle(el).paddingRight) };
  });
  assert.ok(chevron.content !== "none" && chevron.width > 0, `the row's chevron: ${JSON.stringify(chevron)}`);
  const screens = () => visible(page, `${sheetWith("global_menu")} .navigation-screen`).count();
  const before = await screens();
  // On the chevron, outside the link's own box: the row's tap is the link's.
  const box = await row.boundingBox();
  await page.mouse.click(rowRight - padding - chevron.width / 2, box.y + box.height / 2);
  await eventually(screens, (n) => n > before, "the entry's screen pushed");
  await tapBack(page);
  await eventually(screens, before, "back on the menu");
  await closeWith(el("global_menu_cancel"), "global_menu");
});

test("at the largest text size a sheet entry's title is as large as a pushing entry's", async () => {
  const chosen = await page.inputValue("#content-size");
  await page.selectOption("#content-size", "accessibility5");
  try {
    await open("global_menu_gallery_menu_logged_in", "global_menu");
    await eventually(menuText, (t) => t.includes("Analytics") && t.includes("Settings"), "the entries arrived", 15000);
    await settled(page);
    const titles = await visible(page, `${sheetWith("global_menu")} [data-testid^="global_menu_item_"]`).evaluateAll((items) =>
      items.map((item) => {
        const title = [...item.querySelectorAll(".text")].find((text) => text.textContent.trim() !== "");
        return { entry: item.textContent.trim(), pushes: item.classList.contains("navigation-link"),
          size: title ? getComputedStyle(title).fontSize : "none" };
      }));
    assert.ok(titles.some((t) => t.pushes) && titles.some((t) => !t.pushes), `both kinds of entry: ${JSON.stringify(titles)}`);
    assert.deepEqual(titles.filter((t) => t.size !== titles[0].size), [], `every entry's title at ${titles[0].size}: ${JSON.stringify(titles)}`);
    await closeWith(el("global_menu_cancel"), "global_menu");
  } finally {
    await page.selectOption("#content-size", chosen);
  }
});

test("logged out, the menu has no logout, no version and no title, and closes", async () => {
  await open("global_menu_gallery_menu_logged_out", "global_menu");
  await eventually(menuText, (t) => t.includes("Become a client"), "the logged-out entry", 15000);
  const text = await menuText();
  assert.ok(!text.includes("Settings"), "no entry for logged-in users");
  assert.ok(!text.includes("Log out"), "no logout");
  assert.equal(await page.locator(`${sheetWith("global_menu")} [data-testid="app_info_view"]`).count(), 0, "no version");
  assert.equal(await page.locator(`${sheetWith("global_menu")} [data-testid="contract_number_view"]`).count(), 0,
    "no contract-number header");
  await el("contact_call_button").waitFor();
  await settled(page);
  // The call row's icon is a resizable picture: it is drawn at its title's line height, and the
  // title keeps its word on one line beside it.
  const call = await el("contact_call_button").evaluate((button) => {
    const title = button.querySelector(".label .text");
    const icon = button.querySelector(".label .image");
    const word = document.createRange();
    word.selectNodeContents(title);
    const box = title.getBoundingClientRect();
    return { text: title.textContent, width: box.width, height: box.height, wordWidth: word.getBoundingClientRect().width,
      lineHeight: parseFloat(getComputedStyle(title).lineHeight), iconHeight: icon.getBoundingClientRect().height,
      lines: word.getClientRects().length };
  });
  assert.equal(call.text, "Call");
  assert.equal(call.lines, 1, `the title stays on one line: ${JSON.stringify(call)}`);
  assert.ok(call.height <= call.lineHeight + 0.5, `the title is one line tall: ${JSON.stringify(call)}`);
  assert.ok(call.width >= call.wordWidth - 0.5, `the title is as wide as its word: ${JSON.stringify(call)}`);
  assert.ok(call.iconHeight > 0 && call.iconHeight <= call.lineHeight + 0.5, `the icon is no taller than the title's line: ${JSON.stringify(call)}`);
  await assertRowsAligned(["Call", "Become a client"]);
  await shootLightAndDark(page, "global-menu-logged-out");
  await closeWith(el("global_menu_cancel"), "global_menu");
});

test("the menu over the app's own configuration leaves out what no module offers", async () => {
  await open("global_menu_gallery_menu_app", "global_menu");
  await eventually(menuText, (t) => t.includes("Log out"), "logged in", 15000);
  assert.ok(!(await menuText()).includes("Something went wrong"), "no error screen inside the list");
  await shootLightAndDark(page, "global-menu-app-configuration");
  await closeWith(el("global_menu_cancel"), "global_menu");
});

test("the contact sheet shows the call and the opening hours, and Done closes it", async () => {
  await open("global_menu_gallery_contact_sheet", "contact_sheet");
  await el("contact_sheet_call").waitFor();
  await el("contact_sheet_opening_hours").waitFor();
  await shootLightAndDark(page, "contact-sheet");
  await closeWith(el("contact_sheet_done"), "contact_sheet");
});

for (const [button, screen, shot] of [
  ["global_menu_gallery_opening_hours", "opening_hours_view", "opening-hours"],
  ["global_menu_gallery_contact", "contact_call_button", "contact"],
  ["global_menu_gallery_contract_number", "contract_number_view", "contract-number"],
]) {
  test(`the ${shot} view shows as a list row and closes`, async () => {
    await open(button, screen);
    if (screen === "contract_number_view")
      await eventually(() => el(screen).textContent(), (t) => /Contract/i.test(t), "the contract line while logged in", 15000);
    await shootLightAndDark(page, shot);
    await closeWith(el("global_menu_gallery_done"), screen);
  });
}

test("the contract cancellation offers the call and closes with Cancel", async () => {
  await open("global_menu_gallery_cancel_contract", "cancel_contract_view");
  const screen = el("cancel_contract_view");
  assert.ok((await screen.textContent()).length > 20);
  await shootLightAndDark(page, "cancel-contract");
  await closeWith(screen.locator(".button", { hasText: "Cancel" }).last(), "cancel_contract_view");
});

// Last: after the page's stand-in for the session's end, a sheet opened at once closed by itself in
// this gallery (the cause is not known yet), so nothing is opened after it.
test("logout covers the menu until the session's end closes it", async () => {
  await open("global_menu_gallery_menu_logged_in", "global_menu");
  await eventually(menuText, (t) => t.includes("Log out"), "the logout button", 15000);
  await el("global_menu_logout").click();
  await el("loading_view_blur").waitFor();
  await shootLightAndDark(page, "global-menu-logging-out");
  await eventually(() => page.locator(sheetWith("global_menu")).count(), 0, "the end of the session closes the menu", 10000);
  closes += 1;
  await eventually(() => el("global_menu_gallery_status").textContent(), (t) => t.includes("1 logout(s)") && t.includes("Logged out"),
    "one logout");
});
