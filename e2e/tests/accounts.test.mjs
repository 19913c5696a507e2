// The financial overview in Chromium on the gallery page "//gallery/accounts", over the app's
// offline demo bank: the accounts in their owner sections, a row that opens the account details,
// and the overview's account rows, asset header and card sections in their variants, light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, eventually, shootLightAndDark, visible, untilVisible } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const el = (id) => visible(page, byTestId(id)).last();
const accountRows = () => visible(page, '#display [data-testid^="assets_account_"]:not([data-testid^="assets_account_item"])');

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/accounts"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await el("accounts_gallery").waitFor();
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  if (ended) assert.deepEqual(ended, { code: 0, signal: null }, `hvk did not end cleanly: ${hvk.stderr()}`);
  assert.deepEqual(pageErrors, []);
});

test("the rows page shows account rows, the asset header and card sections", async () => {
  await el("accounts_gallery_switch").click();
  await el("accounts_gallery_rows").waitFor();
  assert.ok((await visible(page, byTestId("assets_account_item")).count()) >= 3);
  assert.equal(await visible(page, byTestId("assets_account_item_debit_card")).count(), 1);
  await el("finance_asset_details_item").waitFor();
  assert.match(await el("finance_asset_performance").textContent(), /\+12\.35 %|\+12\.34 %/);
  await el("cards_section_loading").waitFor();
  await el("cards_section_error").waitFor();
  await shootLightAndDark(page, "accounts-rows");
  await el("accounts_gallery_switch").click();
  await el("accounts_gallery_overview").waitFor();
});

test("the overview lists the demo bank's accounts by owner", async () => {
  await el("accounts_gallery_overview").waitFor();
  await untilVisible(page, byTestId("assets_list"), "the element assets_list");
  await accountRows().first().waitFor({ timeout: HANG_GUARD_MS });
  const count = await accountRows().count();
  assert.ok(count >= 2, `the demo bank's accounts are listed (${count})`);
  const text = await el("assets_list").textContent();
  assert.match(text, /CH\d\d/, "rows show their IBAN");
  assert.doesNotMatch(text, /undefined|NaN/);
  await shootLightAndDark(page, "accounts-overview");
});

test("a row opens the account details, which stand behind the login", async () => {
  const first = accountRows().first();
  await first.click();
  await untilVisible(page, byTestId("account_details_screen"), "the element account_details_screen");
  // The gallery has no session: the details screen shows the login in its place (it comes after the screen).
  await eventually(() => el("account_details_screen").textContent(), (t) => /Welcome|Activate|Log in/.test(t),
    "the login in place of the details", 15000);
  await shootLightAndDark(page, "accounts-overview-details");
});
