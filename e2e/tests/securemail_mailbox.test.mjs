// The secure mailbox in the offline demo: the unread to-do and the menu lead to the mailbox with
// its unread badge; a mail is read (its marker goes), its attachment opens in the preview, it is
// archived from its details; several received mails are archived at once; the sent and archived
// lists; the mailbox's entries in the global search. Shot light and dark.
import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { HANG_GUARD_MS, SHOWN_PRESENTATIONS, backToRoot, byTestId, eventually, openTab, settled, shootLightAndDark, tapBack, untilVisible, visible, untilSearched } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const button = (text) => visible(page, "#display .button:not([data-hvk-closing] *)").filter({ hasText: text }).last();
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const searchField = () => visible(page, `${byTestId("search_bar")} input`).last();
const row = (mailId) => el(`securemail_row_${mailId}`);
const unreadMarkerOpacity = (mailId) =>
  row(mailId).locator(byTestId("mail_row_unread_marker").replace("#display ", "")).first()
    .evaluate((node) => getComputedStyle(node).opacity);
/** Confirms the archive sheet with its destructive button. */
async function confirmArchive() {
  const dialog = page.locator("#display .alert-layer").last();
  await dialog.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(await dialog.textContent(), /Archive the selected messages\?/);
  await dialog.getByText("Archive", { exact: true }).last().click();
  await eventually(() => page.locator("#display .alert-layer >> visible=true").count(), 0, "the sheet closed");
}
/** A mail's row in edit mode: one checkbox, whose content takes no taps. */
const choosable = (mailId) =>
  visible(page, `#display .editable-row.selecting:has([data-testid="securemail_row_${mailId}"])`).last();
const rowShown = (mailId) => visible(page, byTestId(`securemail_row_${mailId}`)).count();

before(async () => {
  demo = await startLoggedInDemo(["--language", "en"]);
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
});

const presentations = () => page.locator(SHOWN_PRESENTATIONS).count();

/** Closes what the last test left presented, the innermost first, then goes back to the root. */
async function closePresentations() {
  for (let shown = await presentations(); shown > 0; shown = await presentations()) {
    await backToRoot(page);
    await button(/^(Cancel|Close|Done)$/).click();
    await eventually(presentations, (n) => n < shown, "a presentation closed", 10000);
  }
  await backToRoot(page);
}

beforeEach(async () => {
  await closePresentations();
  await settled(page);
});

after(async () => {
  await demo?.end();
});

async function openMenuMailbox() {
  await openTab(page, "Home");
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  const item = el("global_menu_item_//securemails");
  await item.waitFor({ timeout: HANG_GUARD_MS });
  await item.click();
  await untilVisible(page, byTestId("securemail_mailbox"), "the element securemail_mailbox");
}

async function openInbox() {
  await openMenuMailbox();
  await el("securemail_mailbox_inbox").click();
  await untilVisible(page, byTestId("securemail_list"), "the element securemail_list");
  await row("MAIL-IN-1005").waitFor({ timeout: HANG_GUARD_MS });
}

test("the unread to-do opens the received mails, and the mailbox behind them shows the count", async () => {
  await openTab(page, "Home");
  const todo = visible(page, byTestId("todo_row")).filter({ hasText: "Unread messages: 2" }).last();
  await todo.waitFor({ timeout: HANG_GUARD_MS });
  await todo.scrollIntoViewIfNeeded();
  await shootLightAndDark(page, "securemail-todo");
  await todo.click();
  await untilVisible(page, byTestId("securemail_list"), "the element securemail_list");
  await row("MAIL-IN-1007").waitFor({ timeout: HANG_GUARD_MS });
  assert.equal(await unreadMarkerOpacity("MAIL-IN-1007"), "1");
  await shootLightAndDark(page, "securemail-inbox");
  await tapBack(page);
  await untilVisible(page, byTestId("securemail_mailbox"), "the element securemail_mailbox");
  await eventually(() => el("securemail_mailbox_inbox").textContent(), (t) => t.includes("2"), "the badge", 15000);
});

test("the menu opens the mailbox with the unread badge and the information page", async () => {
  await openMenuMailbox();
  await eventually(() => el("securemail_mailbox_inbox").textContent(), (t) => t.includes("Inbox") && t.includes("2"),
    "the inbox row with its badge", 15000);
  assert.ok((await el("securemail_mailbox_sent").textContent()).includes("Sent"));
  assert.equal(await visible(page, byTestId("securemail_mailbox_new_mail")).count(), 1, "the new-mail button");
  await shootLightAndDark(page, "securemail-mailbox");
  await el("securemail_mailbox_information").click();
  await untilVisible(page, byTestId("securemail_information"), "the element securemail_information");
  await shootLightAndDark(page, "securemail-information");
});

test("a mail is read, its attachment previewed and the mail archived from its details", async () => {
  await openInbox();
  await row("MAIL-IN-1007").click();
  await untilVisible(page, byTestId("securemail_details"), "the element securemail_details");
  assert.match(await el("securemail_details_body").textContent(), /\S/);
  const headerMarker = el("securemail_details_header").locator('[data-testid="mail_row_unread_marker"]').first();
  await eventually(() => headerMarker.evaluate((node) => getComputedStyle(node).opacity), "0",
    "the opened mail is marked as read", 15000);
  await shootLightAndDark(page, "securemail-details");
  await tapBack(page);
  await untilVisible(page, byTestId("securemail_list"), "the element securemail_list");
  await eventually(() => unreadMarkerOpacity("MAIL-IN-1007"), "0", "the mail is shown as read", 15000);

  await row("MAIL-IN-1007").click();
  await untilVisible(page, byTestId("securemail_details"), "the element securemail_details");
  await el("securemail_details_attachment_ATT-2026-1201").click();
  const before = await presentations();
  await eventually(presentations, before + 1, "the preview opened", 15000);
  await visible(page, SHOWN_PRESENTATIONS).last()
    .filter({ hasText: "Account_statement_December_2026.pdf" }).waitFor({ timeout: HANG_GUARD_MS });
  await shootLightAndDark(page, "securemail-attachment-preview");
  await button("Done").click();
  await eventually(presentations, before, "the preview closed", 10000);

  await el("securemail_archive_button").click();
  await confirmArchive();
  await untilVisible(page, byTestId("securemail_list"), "the element securemail_list");
  await eventually(() => rowShown("MAIL-IN-1007"), 0, "the archived mail left the list", 15000);
  await untilVisible(page, byTestId("securemail_list_archived_banner"), "the element securemail_list_archived_banner");
  await shootLightAndDark(page, "securemail-archived-from-details");
});

test("several received mails are archived at once and then show in the archive", async () => {
  await openInbox();
  await button("Edit").click();
  await untilVisible(page, byTestId("securemail_list_select_all"), "the element securemail_list_select_all");
  await choosable("MAIL-IN-1005").click();
  await choosable("MAIL-IN-1004").click();
  await eventually(() => choosable("MAIL-IN-1005").getAttribute("aria-checked"), "true", "the first mail chosen");
  await eventually(() => choosable("MAIL-IN-1004").getAttribute("aria-checked"), "true", "the second mail chosen");
  assert.equal(await choosable("MAIL-IN-1003").getAttribute("aria-checked"), "false");
  await shootLightAndDark(page, "securemail-edit-mode");
  await el("securemail_archive_button").click();
  await confirmArchive();
  await eventually(async () => (await rowShown("MAIL-IN-1005")) + (await rowShown("MAIL-IN-1004")), 0,
    "both archived mails left the list", 15000);
  assert.equal(await rowShown("MAIL-IN-1003"), 1, "the others stay");
  await untilVisible(page, byTestId("securemail_list_archived_banner"), "the element securemail_list_archived_banner");

  await tapBack(page);
  await el("securemail_mailbox_archive").click();
  await untilVisible(page, byTestId("securemail_list"), "the element securemail_list");
  await row("MAIL-IN-1005").waitFor({ timeout: HANG_GUARD_MS });
  await row("MAIL-IN-1004").waitFor({ timeout: HANG_GUARD_MS });
  await row("MAIL-ARC-3002").waitFor({ timeout: HANG_GUARD_MS });
  assert.equal(await visible(page, "#display .button").filter({ hasText: /^Edit$/ }).count(), 0,
    "the archive has no edit mode");
  await shootLightAndDark(page, "securemail-archive");
});

test("the sent list shows the customer's mails", async () => {
  await openMenuMailbox();
  await el("securemail_mailbox_sent").click();
  await row("MAIL-OUT-2001").waitFor({ timeout: HANG_GUARD_MS });
  await row("MAIL-OUT-2002").waitFor({ timeout: HANG_GUARD_MS });
  await shootLightAndDark(page, "securemail-sent");
});

test("the global search offers the mailbox entries", async () => {
  await openTab(page, "Home");
  await barButtons().first().click();
  await untilVisible(page, byTestId("search_view"), "the element search_view");
  await searchField().click();
  await page.keyboard.type("inbox", { delay: 30 });
  await untilSearched(page, "inbox");
  const inbox = visible(page, byTestId("search_result_row")).filter({ hasText: "Inbox" }).first();
  await inbox.waitFor({ timeout: HANG_GUARD_MS });
  await shootLightAndDark(page, "securemail-search");
  await inbox.click();
  await untilVisible(page, byTestId("securemail_list"), "the element securemail_list");
});
