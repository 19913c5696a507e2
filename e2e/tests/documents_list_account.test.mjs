// The documents of one account in the offline demo: an account's details open the documents of
// that account alone, under the account's pill. Not yet a test: the account details hand their
// account to the documents route as a value of the accounts module, which the documents module
// cannot read, so the route opens the list of all documents instead.
import assert from "node:assert/strict";
import { afterEach, beforeEach, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, tapBack, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const shown = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => shown(byTestId(id)).last();
const shoot = (name) => shootLightAndDark(page, name);
const rows = () => shown('#display [data-testid^="documents_row_open_"]');
const checkMarks = () => shown('#display [data-testid^="documents_row_check_"]');
const barButtons = () => shown(`${byTestId("navigation_bar_items_group")} .button`);
const shareSheet = () => page.locator(".system-sheet.share-sheet");

// Each test runs in an app of its own: what one leaves open (a sheet, edit mode, the menu with
// its pushed screens) never reaches the next.
beforeEach(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
});

afterEach(async () => demo?.end());

test("an account's details open the documents of that account under its pill", async () => {
  await page.locator("#display nav.tab-bar .tab-item").filter({ hasText: "Assets" }).click();
  await untilVisible(page, byTestId("assets_list"), "the element assets_list");
  const account = shown('#display [data-testid^="assets_account_"]').first();
  await account.waitFor({ timeout: HANG_GUARD_MS });
  await account.click();
  await untilVisible(page, byTestId("account_details_screen"), "the element account_details_screen");
  const entry = shown("#display").getByText("Documents", { exact: true }).last();
  await entry.scrollIntoViewIfNeeded();
  await entry.click();
  await untilVisible(page, byTestId("documents_list"), "the element documents_list");
  await settled(page);
  await untilVisible(page, byTestId("documents_filter_pill_account"), "the element documents_filter_pill_account");
  await rows().first().waitFor({ timeout: HANG_GUARD_MS });
  await shoot("documents-account-list");
});
