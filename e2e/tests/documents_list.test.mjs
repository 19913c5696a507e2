// The customer's documents in the offline demo, reached the way a customer does: the global menu's
// documents entry lists them by month, newest first; a statement opens in the viewer and shares as
// a PDF download; in edit mode several documents are selected and shared as one ZIP file. Every
// screen is shot light and dark. (The road from an account's details is in
// documents_list_account.draft.mjs until the account screens hand their account over as the
// documents route expects.)
import assert from "node:assert/strict";
import { afterEach, beforeEach, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, tapBack, untilInPage, untilVisible } from "../lib/page.mjs";
import { openGlobalMenu, startLoggedInDemo } from "../lib/road.mjs";
import { checkA11y } from "../lib/a11y.mjs";

let demo;
let page;

const shown = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => shown(byTestId(id)).last();
const shoot = (name) => shootLightAndDark(page, name);
const rows = () => shown('#display [data-testid^="documents_row_open_"]');
const checkMarks = () => shown('#display [data-testid^="documents_row_check_"]');
const shareSheet = () => page.locator(".system-sheet.share-sheet");

// Each test runs in an app of its own: what one leaves open (a sheet, edit mode, the menu with
// its pushed screens) never reaches the next.
beforeEach(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
});

afterEach(async () => demo?.end());

/** The documents list from the global menu, once its first months have arrived. */
async function openDocumentsFromMenu() {
  await openGlobalMenu(page);
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  const entry = el("global_menu_item_//e-documents");
  await entry.waitFor({ timeout: HANG_GUARD_MS });
  await entry.click();
  await untilVisible(page, byTestId("documents_list"), "the element documents_list");
  await rows().first().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
}

/** The bytes of the download the share sheet's first action starts. */
async function sharedDownload() {
  await shareSheet().waitFor({ timeout: HANG_GUARD_MS });
  const download = page.waitForEvent("download");
  await shareSheet().locator("a.sheet-action").first().click();
  const saved = await download;
  const chunks = [];
  for await (const chunk of await saved.createReadStream()) chunks.push(chunk);
  await shareSheet().waitFor({ state: "detached" });
  return { name: saved.suggestedFilename(), bytes: Buffer.concat(chunks) };
}

test("the menu's documents entry lists the documents by month, newest first, with unread marks", async () => {
  await openDocumentsFromMenu();
  const text = (await el("documents_list").textContent()).replace(/\s/g, " ");
  assert.doesNotMatch(text, /undefined|NaN/);
  const months = await shown('#display [data-testid^="documents_month_"]').evaluateAll((sections) =>
    sections.map((s) => s.getAttribute("data-testid").replace("documents_month_", "")));
  assert.ok(months.length >= 1, "at least one month");
  assert.deepEqual([...months].sort().reverse(), months, `months newest first: ${months.join(", ")}`);
  assert.ok((await shown(byTestId("documents_row_unread")).count()) >= 1, "some documents are unread");
  await el("documents_filter_cell").waitFor();
  await shoot("documents-list");
  const before = await rows().count();
  const footer = shown(byTestId("documents_load_more")).last();
  if ((await footer.count()) > 0) {
    // The footer asks for the next month as it shows: it may have shown already and gone with the
    // month it brought, or be drawn again, before the scroll reaches it. Scrolled to while it is
    // there, as a customer scrolls down until the month comes.
    const scrolledDown = async () => {
      if ((await rows().count()) <= before && (await footer.count()) > 0)
        await footer.scrollIntoViewIfNeeded().catch((error) => {
          if (!/not attached to the DOM/.test(error.message)) throw error;
        });
      return rows().count();
    };
    await eventually(scrolledDown, (n) => n > before, "the next month arrived", 15000);
    await shoot("documents-list-next-month");
  }
});

test("a statement opens in the viewer and shares as a PDF", async () => {
  await openDocumentsFromMenu();
  // The statements are in the older months: the footer brings them as it shows.
  await eventually(() => rows().filter({ hasText: /auszug/i }).count(), (n) => n > 0, "a statement listed", 30000);
  const statement = shown('#display [data-testid^="documents_row_open_"]').filter({ hasText: /auszug/i }).first();
  await statement.click();
  await untilVisible(page, byTestId("document_content"), "the element document_content");
  await untilVisible(page, byTestId("document_content_viewer"), "the element document_content_viewer");
  // A statement has three pages; the first is drawn before the shot.
  await page.waitForFunction(() => {
    const images = [...document.querySelectorAll('#display [data-testid^="pdf_page_"] img')];
    return images.length >= 1 && images[0].complete && images[0].naturalWidth > 0;
  }, null);
  await shoot("documents-statement-viewer");
  await el("document_content_share").click();
  const { bytes } = await sharedDownload();
  assert.equal(bytes.subarray(0, 5).toString("latin1"), "%PDF-", "the statement is a PDF");
  await tapBack(page);
  await untilVisible(page, byTestId("documents_list"), "the element documents_list");
});

test("in edit mode several documents are selected and shared as one ZIP file", async () => {
  await openDocumentsFromMenu();
  await el("documents_edit").click();
  await untilVisible(page, byTestId("documents_edit_bar"), "the element documents_edit_bar");
  assert.match(await el("documents_selection_text").textContent(), /No document selected/);
  // The bar at the screen's foot stands above the home indicator; the list above it still scrolls.
  const { safeLine, bar, parts } = await el("documents_edit_bar").evaluate((node) => {
    const screen = node.closest(".navigation-screen");
    const inset = parseFloat(getComputedStyle(screen).getPropertyValue("--hvk-safe-bottom"));
    return {
      safeLine: screen.getBoundingClientRect().bottom - inset,
      bar: node.getBoundingClientRect().bottom,
      parts: [...node.querySelectorAll(".menu-label, .text")].map((p) => p.getBoundingClientRect())
        .filter((box) => box.width > 0).map((box) => box.bottom),
    };
  });
  assert.ok(parts.length >= 2 && [bar, ...parts].every((bottom) => bottom <= safeLine + 0.5),
    `the bar ends at ${bar}, its parts at ${parts}, the safe area at ${safeLine}`);
  await checkMarks().nth(0).click();
  await checkMarks().nth(1).click();
  await eventually(() => el("documents_selection_text").textContent(), (t) => /2 documents selected/.test(t), "two selected");
  await settled(page);
  // The options menu shows an icon alone: the reader names it by the icon.
  await checkA11y(page, "the documents list in edit mode");
  await shoot("documents-list-edit-mode");

  // The menu at the display's foot opens upwards: all of it on the display, the window below it
  // notwithstanding.
  const menu = el("documents_options_menu");
  const openMenu = async () => {
    if (!(await el("documents_options_menu_share").isVisible())) await menu.locator(".menu-label").click();
    await untilInPage(page, () => {
      const open = document.querySelector("#display .menu-popover:popover-open");
      const screen = document.querySelector("#display").getBoundingClientRect();
      const box = open?.getBoundingClientRect();
      return box && box.height > 0 && box.top >= screen.top && box.bottom <= screen.bottom && box.left >= screen.left && box.right <= screen.right;
    });
  };
  await openMenu();
  const labelTop = await menu.locator(".menu-label").evaluate((node) => node.getBoundingClientRect().top);
  for (const item of ["documents_options_menu_select_all", "documents_options_menu_mark_as_read", "documents_options_menu_share"]) {
    const box = await el(item).boundingBox();
    assert.ok(box && box.y + box.height <= labelTop, `${item} above the bar's menu: ${JSON.stringify(box)}`);
  }
  await shoot("documents-list-options-menu");
  // The shots redraw the screen, which closes the menu: open it again to choose.
  await openMenu();
  await el("documents_options_menu_share").click();
  const { name, bytes } = await sharedDownload();
  assert.match(name, /\.zip$/, `a ZIP file, not ${name}`);
  assert.equal(bytes.subarray(0, 2).toString("latin1"), "PK", "the archive is a ZIP");
  // Leaving edit mode drops the selection.
  await el("documents_edit").click();
  await eventually(() => checkMarks().count(), 0, "no check marks outside edit mode", 10000);
});
