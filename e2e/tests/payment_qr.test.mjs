// Paying a QR bill in the offline demo, in Chromium: the payment scanner reads a bill held up to
// the camera (the panel's "Use a picture instead") and pushes the recipient form filled from it,
// which hands over to the wizard. A PDF or picture
// bill opened in the app goes through the QR wizard to the wizard; a file without a usable bill
// shows the invalid-file screen, whose tiles replace it with the scanner. A bill named on the
// command line (`--open bill.pdf`) waits for the login and then reaches the wizard the same way.
import assert from "node:assert/strict";
import { copyFileSync, existsSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, shownViews, tapBack, visible, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { plainText } from "../lib/payments.mjs";

// The shared test bills, beside the main checkout or beside a worktree's folder.
const bills = [
  path.resolve(import.meta.dirname, "../../../shared/testdata/qrbill/images"),
  path.resolve(import.meta.dirname, "../../../../shared/testdata/qrbill/images"),
].find((folder) => existsSync(folder));
const haveBills = bills !== undefined;

let demo;
let page;
let folder;
const { el, count, input } = shownViews(() => page);

before(async () => {
  folder = mkdtempSync(path.join(os.tmpdir(), "hvk-payment-qr-"));
  demo = await startLoggedInDemo();
  page = demo.page;
  await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
  // The start's own screens have come and gone once the home screen's to-dos are loaded.
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
});

after(async () => {
  await demo?.end();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

/** Opens `route` as a link from outside would, through the panel. */
async function openRoute(route) {
  await page.fill("#open-url", route);
  await page.click("#open-url-send");
}

/** Closes every presented layer with its cancel or close button until none is left. */
async function closeLayers() {
  for (let i = 0; i < 4 && (await page.locator("#display .presentation").count()) > 0; ++i) {
    const layers = await page.locator("#display .presentation").count();
    const cancel = visible(page, "#display .presentation button, #display .presentation .button")
      .filter({ hasText: /^(Cancel|Close)$/ }).last();
    if ((await cancel.count()) === 0) break;
    await cancel.click();
    // A wizard filled from a bill asks before it throws the bill's data away.
    const discard = visible(page, "#display .alert-layer button").filter({ hasText: /^\s*Discard\s*$/ }).last();
    await eventually(async () => (await discard.count()) > 0 || (await page.locator("#display .presentation").count()) < layers,
      true, "a layer closes or asks", 10000);
    if ((await discard.count()) > 0) await discard.click();
    await eventually(() => page.locator("#display .presentation").count(), (n) => n < layers, "a layer closed", 10000);
  }
  await settled(page);
}

let opened = 0;
/** Opens a copy of `file` with the app through the panel's "Open in the app". */
async function openInTheApp(file) {
  const copy = path.join(folder, `${++opened}-${path.basename(file)}`);
  copyFileSync(file, copy);
  const started = performance.now();
  await page.setInputFiles("#open-file", copy);
  return started;
}

test("the camera reads a bill: the recipient form opens filled and hands over to the wizard", { skip: !haveBills }, async () => {
  await page.selectOption("#camera-permission", "authorized");
  await openRoute("//payments/scan");
  await untilVisible(page, byTestId("payment_scanner_view"), "the element payment_scanner_view");
  assert.match(plainText(await page.locator("#display .presentation").last().textContent()), /Scan/i,
    "the scanner's title");
  await shootLightAndDark(page, "payment-scanner");
  assert.equal(await count("payment_scanner_view"), 1, "the scanner stays on screen");

  // The recipient form filled from the bill knows its recipient and replaces the scanner with
  // the wizard at once.
  await page.setInputFiles("#camera-picture", path.join(bills, "full.png"));
  await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
  await settled(page);
  assert.match(plainText(await el("payment_wizard_recipient_row").textContent()), /Test Recipient AG.*CH33 8914 4927 9774 7318 2/,
    "the wizard's recipient is the bill's");
  assert.equal(await input("payment_wizard_amount_field").inputValue(), "1,337.42", "the bill's amount");
  assert.equal(await count("payment_scanner_view"), 0, "the wizard took the scanner's place");
  await shootLightAndDark(page, "payment-scanner-wizard");
  await closeLayers();
});

test("a PDF bill opened in the app reaches the wizard filled from it", { skip: !haveBills }, async () => {
  assert.equal(await page.locator("#display .presentation").count(), 0, "nothing presented before");
  const started = await openInTheApp(path.join(bills, "full.pdf"));
  await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
  await eventually(async () => plainText(await el("payment_wizard_recipient_row").textContent()),
    (t) => /Test Recipient AG.*CH33 8914 4927 9774 7318 2/.test(t), "the wizard's recipient is the bill's", 15000);
  const elapsed = performance.now() - started;
  assert.equal(await page.locator("#open-error").textContent(), "", "the panel handed the file over");
  console.log(`PDF bill, file chooser to the filled wizard: ${elapsed.toFixed(0)} ms`);
  assert.equal(await count("payment_wizard_invalid_qr_file_banner"), 0, "no invalid-file banner for a bill");
  await settled(page);
  await shootLightAndDark(page, "qr-wizard-pdf-bill");
  // A bill is paid in francs or euros: the picker offers those two only.
  await el("payment_wizard_currency").click();
  const euro = visible(page, "#display .list-row").filter({ hasText: "EUR - " }).last();
  await euro.waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  const codes = (await visible(page, "#display .list-row").allTextContents())
    .map(plainText).map((t) => /^([A-Z]{3}) - /.exec(t)?.[1]).filter(Boolean);
  assert.deepEqual(codes, ["CHF", "EUR"]);
  await tapBack(page);
  await el("payment_wizard").waitFor({ timeout: HANG_GUARD_MS });
  await closeLayers();
});

test("the recipient of a bill-filled wizard opens its form with the creditor's address and the reference", { skip: !haveBills }, async () => {
  assert.equal(await page.locator("#display .presentation").count(), 0, "nothing presented before");
  await openInTheApp(path.join(bills, "full.pdf"));
  await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
  const row = el("payment_wizard_recipient_row");
  await eventually(async () => plainText(await row.textContent()), (t) => /Test Recipient AG/.test(t),
    "the wizard's recipient is the bill's", 15000);
  // The wizard fills in steps, each after an answer: the bill's data, then the debit account, the
  // offer of an account in the bill's currency and last the indicative rate. Its rows are made anew
  // on the way, and a tap on a row of an earlier step (a busy machine's page rests between two
  // steps) went to a row that was then replaced: the row is tapped once the last step shows.
  await untilVisible(page, byTestId("indicative_exchange_rate"), "the element indicative_exchange_rate");
  // The banner asks the user to check what the bill filled in: the recipient's form shows it.
  assert.match(plainText(await el("payment_wizard").textContent()), /check/i, "the bill's banner");
  const layers = await page.locator("#display .presentation").count();
  // A wizard still coming in takes no taps: the row is tapped once it has settled.
  await settled(page);
  await row.click();
  await untilVisible(page, byTestId("recipient_form"), "the element recipient_form");
  await settled(page);
  assert.equal(await page.locator("#display .presentation").count(), layers, "the form is pushed in the wizard");
  assert.equal(await count("recipient_use_button"), 0, "the wizard's own recipient: no use button");
  assert.equal(await input("recipient_account_field").inputValue(), "CH33 8914 4927 9774 7318 2");
  // Grouped as the form appears, in the render after the one that shows it.
  await eventually(() => input("recipient_reference_field").inputValue(), "RF54 1234", "the bill's reference");
  assert.equal(await input("recipient_name_field").inputValue(), "Test Recipient AG");
  assert.equal(await input("recipient_street_field").inputValue(), "Teststreet");
  assert.equal(await input("recipient_street_number_field").inputValue(), "42a");
  assert.equal(await input("recipient_zip_field").inputValue(), "9000");
  assert.equal(await input("recipient_city_field").inputValue(), "Zürich");
  assert.match(plainText(await el("recipient_country_row").textContent()), /Switzerland/);
  await shootLightAndDark(page, "qr-wizard-bill-recipient");
  // It stays open: the bank's answer about the recipient does not hand the bill over again.
  await el("recipient_reference_field").click();
  await settled(page);
  assert.equal(await count("recipient_form"), 1, "the form is still shown");
  await tapBack(page);
  await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
  assert.match(plainText(await row.textContent()), /Test Recipient AG.*CH33 8914 4927 9774 7318 2/);
  await closeLayers();
});

test("a file without a usable bill shows the invalid-file screen, whose scan tile opens the scanner", async () => {
  assert.equal(await page.locator("#display .presentation").count(), 0, "nothing presented before");
  const notAPicture = path.join(folder, "not-a-picture.png");
  writeFileSync(notAPicture, "these bytes are text, not a PNG picture");
  await openInTheApp(notAPicture);
  await untilVisible(page, byTestId("invalid_file_view"), "the element invalid_file_view");
  const screen = plainText(await el("invalid_file_view").textContent());
  assert.equal(await count("invalid_file_tiles"), 1, "logged in: the two tiles");
  assert.equal(await count("invalid_file_dashboard_button"), 0, "logged in: no dashboard button");
  assert.equal(await el("invalid_file_tiles").locator("button").count(), 2);
  // One bar, with the screen's own title: the opened file's name titles nothing.
  const layer = page.locator("#display .presentation").last();
  assert.equal(await visible(page, "#display .presentation .navigation-bar").count(), 1, "one navigation bar");
  assert.match(plainText(await visible(page, "#display .presentation .navigation-bar").last().textContent()),
    /Read QR-bill from file/);
  assert.doesNotMatch(plainText(await layer.textContent()), /not-a-picture/, "the file's name is not shown");
  await settled(page);
  await shootLightAndDark(page, "qr-wizard-invalid-file");
  assert.ok(screen.length > 0);
  if (haveBills) {
    await closeLayers();
    await openInTheApp(path.join(bills, "none.pdf"));
    await untilVisible(page, byTestId("invalid_file_view"), "the element invalid_file_view");
  }
  // The scan tile puts the payment scanner in the wizard's place.
  await page.selectOption("#camera-permission", "authorized");
  await el("invalid_file_tiles").locator("button").nth(1).click();
  await untilVisible(page, byTestId("payment_scanner_view"), "the element payment_scanner_view");
  await eventually(() => count("invalid_file_view"), 0, "the invalid-file screen replaced");
  await closeLayers();
});

test("a PDF bill named on the command line reaches the wizard after the login", { skip: !haveBills }, async () => {
  // A name as people give their files: blanks and umlauts.
  const bill = path.join(folder, "Rechnung Zürich März 2026.pdf");
  copyFileSync(path.join(bills, "full.pdf"), bill);
  // As a shell gives it: the file's path.
  const other = await startLoggedInDemo(["--language", "en", "--open", bill]);
  try {
    const wizard = visible(other.page, byTestId("payment_wizard_recipient_row")).last();
    await wizard.waitFor({ timeout: HANG_GUARD_MS });
    await eventually(async () => plainText(await wizard.textContent()),
      (t) => /Test Recipient AG.*CH33 8914 4927 9774 7318 2/.test(t), "the wizard's recipient is the bill's", 15000);
    assert.ok(existsSync(bill), "the named file itself is left as it was");
  } finally {
    await other.end();
  }
});
