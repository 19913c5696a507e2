// The account details in Chromium on the gallery page "//gallery/account-details", over the app's
// offline demo bank: a payment account with its entries, a custody account with its positions and
// stock switch, and an id that no account has; basic and advanced overview.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, eventually, shootLightAndDark, visible, untilVisible } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const el = (id) => visible(page, byTestId(id)).last();
const choose = (name) => page.locator(byTestId(`account_details_gallery_${name}`)).last().click();
const screenText = async () => (await el("account_details_screen").textContent()) ?? "";

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/account-details"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await el("account_details_gallery").waitFor();
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  if (ended) assert.deepEqual(ended, { code: 0, signal: null }, `hvk did not end cleanly: ${hvk.stderr()}`);
  assert.deepEqual(pageErrors, []);
});

/** Waits until the account screen's text matches `pattern` (the account loads after the screen shows). */
const waitForText = (pattern, timeout = 15000) =>
  eventually(screenText, (text) => pattern.test(text), `the account screen matches ${pattern}`, timeout);

test("a payment account shows its header and entries with the basic overview", async () => {
  const text = await waitForText(/Transactions/);
  assert.match(text, /Balance preview/);
  assert.match(text, /Scheduled/);
  assert.match(text, /CH\d\d/, "the header shows the IBAN");
  assert.doesNotMatch(text, /undefined|NaN/);
  await shootLightAndDark(page, "account-details-payment");
});

test("a custody account lists its positions by name and offers the stock switch", async () => {
  await choose("custody");
  await untilVisible(page, byTestId("account_details_stock_switch"), "the element account_details_stock_switch");
  await visible(page, '#display [data-testid^="account_details_position_"]').first().waitFor({ timeout: HANG_GUARD_MS });
  const text = await screenText();
  assert.doesNotMatch(text, /Transactions/);
  const badges = await visible(page, byTestId("account_details_position_performance_badge")).allTextContents();
  assert.ok(badges.length >= 2, `positions are listed (${badges.length})`);
  for (const badge of badges) assert.match(badge, /^[+-]?\d+\.\d\d %$/);
  await shootLightAndDark(page, "account-details-custody");
});

test("an id that no account has shows the not-found banner and no entries", async () => {
  await choose("unknown");
  const text = await waitForText(/could not be found/);
  assert.doesNotMatch(text, /Transactions/);
  await shootLightAndDark(page, "account-details-not-found");
});

test("the advanced overview hides the scheduled amounts", async () => {
  await choose("payment");
  await choose("overview_type");
  await visible(page, byTestId("account_details_gallery_overview_type")).getByText("AFO").waitFor();
  const text = await waitForText(/^(?![\s\S]*Scheduled)[\s\S]*Balance preview/);
  assert.match(text, /Transactions/);
  await shootLightAndDark(page, "account-details-payment-advanced");
});
