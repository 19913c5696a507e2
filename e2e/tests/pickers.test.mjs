// The input controls of the forms driven in Chromium: an option picked from the pushed list, a
// date picked inside and outside its range, an account chosen (the disabled one refuses), the
// outlined toggles, the back button and both ways of the cancel button, light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { eventually, setAppearance, settled, shootDevice, tapBack } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const text = (id) => page.locator(byTestId(id)).first().textContent();
const dateInput = (id) => page.locator(`#display input.date-picker-input[data-testid="${id}"]`);

async function screenshot(name) {
  await settled(page);
  await shootDevice(page, name);
}

async function goBack() {
  await tapBack(page);
}

/** Starts keeping every text the element with `id` shows from now on; the returned function reads them. */
async function recordTexts(id) {
  await page.evaluate((selector) => {
    const seen = (window.__hvkSeenTexts = [document.querySelector(selector)?.textContent]);
    new MutationObserver(() => {
      const now = document.querySelector(selector)?.textContent;
      if (now !== seen[seen.length - 1]) seen.push(now);
    }).observe(document.querySelector("#display"), { childList: true, subtree: true, characterData: true });
  }, byTestId(id));
  return () => page.evaluate(() => window.__hvkSeenTexts);
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/pickers"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("pickers_gallery"));
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("the gallery shows every control in light and dark", async () => {
  await setAppearance(page, "light");
  await screenshot("pickers-gallery-light");
  await page.locator(byTestId("toggle_log")).scrollIntoViewIfNeeded();
  await screenshot("pickers-gallery-lower-light");
  await setAppearance(page, "dark");
  await screenshot("pickers-gallery-lower-dark");
  await page.locator(byTestId("charges_navigation")).first().scrollIntoViewIfNeeded();
  await screenshot("pickers-gallery-dark");
  await setAppearance(page, "light");
});

test("an option is picked in the pushed list; the row shows the caller's new text after going back", async () => {
  await page.locator(byTestId("charges_navigation")).first().click();
  const list = page.locator("#display .list").last();
  await list.waitFor();
  await screenshot("pickers-option-list-light");
  const before = await text("charges_log");
  const rows = list.locator(".button");
  assert.equal(await rows.count(), 3, "every option of the type is listed");
  await rows.nth(2).click();
  await eventually(() => text("charges_log"), (value) => value !== before, "the chosen option reaches the caller");
  assert.equal(await list.locator(".button").count(), 3, "the list stays on screen");
  await setAppearance(page, "dark");
  await screenshot("pickers-option-list-dark");
  await setAppearance(page, "light");
  await goBack();
  await page.waitForSelector(byTestId("pickers_gallery"));
  const chosen = (await text("charges_log")).replace("Charges: ", "");
  assert.ok((await page.locator(byTestId("charges_navigation")).first().textContent()).includes(chosen));
  assert.equal(await page.locator(`${byTestId("charges_read_only")}`).locator("a, .navigation-link").count(), 0,
    "the read-only row does not navigate");
});

test("a date inside the range is stored as picked; one past the range is held at its last day", async () => {
  const input = dateInput("date_in_range");
  assert.equal(await input.getAttribute("min"), "2027-03-10");
  assert.equal(await input.getAttribute("max"), "2027-03-20");
  await input.fill("2027-03-18");
  await eventually(() => text("date_log"), "Execution date: 2027-03-18", "a date in the range");
  await input.fill("2027-04-02");
  await eventually(() => text("date_log"), "Execution date: 2027-03-20", "a date past the range");
  await eventually(() => input.inputValue(), "2027-03-20", "the picker shows the stored date");
  assert.ok(await page.locator(byTestId("date_read_only")).first().textContent(), "the read-only date shows");
});

test("an earlier date stays shown, and a day picked before the first one is stored as the first", async () => {
  const input = dateInput("date_out_of_range");
  assert.equal(await input.inputValue(), "2027-02-01", "the out-of-range date is shown unchanged");
  assert.equal(await input.getAttribute("min"), null, "the range is opened on the side of the date");
  await input.fill("2027-02-20");
  await eventually(() => text("early_date_log"), "Earlier date: 2027-03-10", "a day before the first day");
  await eventually(() => input.inputValue(), "2027-03-10", "the picker shows the first day");
  await screenshot("pickers-dates-light");
});

test("an account is chosen from the grouped list; the disabled one refuses", async () => {
  await page.locator(byTestId("open_accounts")).first().click();
  await page.waitForSelector(byTestId("account_log"));
  await screenshot("pickers-accounts-light");
  assert.equal(await text("account_log"), "Account: CH-1");
  const headers = await page.locator("#display .list-section-header").allTextContents();
  assert.deepEqual(headers.map((h) => h.trim()), ["Anna Muster", "Ben Beispiel"]);
  // The row's tap target lies under its texts.
  const row = (name) => page.locator("#display .list").last().locator(".zstack", { hasText: name }).locator("button").first();
  assert.equal(await row("Savings account").isDisabled(), true);
  const accountTexts = await recordTexts("account_log");
  await row("Savings account").click({ force: true });
  // A tap on the disabled row would reach the app before the next one: its text would show in between.
  await row("Household").click();
  await eventually(() => text("account_log"), "Account: CH-3", "the chosen account");
  assert.deepEqual(await accountTexts(), ["Account: CH-1", "Account: CH-3"], "the disabled account cannot be chosen");
  await setAppearance(page, "dark");
  await screenshot("pickers-accounts-dark");
  await setAppearance(page, "light");
  await goBack();
  await eventually(() => text("chosen_account_log"), "Account: CH-3", "the caller's binding");

  // Choosing a default debit account: no headers, the owner in the rows; the choice is not listed.
  await page.locator(byTestId("open_default_debit")).first().click();
  await eventually(() => text("account_log"), "Account: CH-9", "the unlisted choice");
  assert.equal(await page.locator("#display .list-section-header").count(), 0, "no section headers");
  assert.equal(await page.locator('#display .list [data-symbol="checkmark"]').count(), 0, "no checkmark");
  await screenshot("pickers-default-debit-light");
  await row("Private account").click();
  await eventually(() => text("account_log"), "Account: CH-1", "a listed account chosen");
  assert.equal(await page.locator('#display .list [data-symbol="checkmark"]').count(), 1);
  await goBack();
  await eventually(() => text("default_debit_log"), "Account: CH-1", "the caller's binding");
});

test("the outlined toggles switch on a tap; the back button runs its action", async () => {
  assert.equal(await text("toggle_log"), "Light: off, information: on");
  await page.locator(byTestId("toggle_light")).first().click();
  await eventually(() => text("toggle_log"), "Light: on, information: on", "the light switch");
  await page.locator(byTestId("toggle_info")).first().click();
  await eventually(() => text("toggle_log"), "Light: on, information: off", "the information switch");
  await page.locator(byTestId("toggle_bare")).first().click();
  await eventually(() => text("toggle_log"), "Light: off, information: off", "the switch without label");
  await page.locator(byTestId("back_labelled")).first().click();
  await eventually(() => text("back_log"), "Back taps: 1", "the back button");
  const box = await page.locator(byTestId("back_labelled")).first().boundingBox();
  assert.ok(box && Math.abs(box.width - 80) < 2 && Math.abs(box.height - 30) < 2, `the back button is 80 by 30: ${JSON.stringify(box)}`);
  // A long label stays inside the 80 by 30 points and ends in an ellipsis.
  const long = await page.locator(byTestId("back_long")).first().evaluate((button) => {
    const label = [...button.querySelectorAll(".text")].pop();
    const outer = button.getBoundingClientRect(), inner = label.getBoundingClientRect();
    return { width: outer.width, height: outer.height, overflow: inner.right - outer.right, cut: label.scrollWidth > label.clientWidth, ellipsis: getComputedStyle(label).textOverflow };
  });
  assert.ok(Math.abs(long.width - 80) < 2 && Math.abs(long.height - 30) < 2, `the long back button is 80 by 30: ${JSON.stringify(long)}`);
  assert.ok(long.overflow <= 0.5 && long.cut && long.ellipsis === "ellipsis", `the long label is cut with an ellipsis: ${JSON.stringify(long)}`);
  await page.locator(byTestId("toggle_log")).scrollIntoViewIfNeeded();
  await screenshot("pickers-toggles-light");
  await setAppearance(page, "dark");
  await screenshot("pickers-toggles-dark");
  await setAppearance(page, "light");
});

test("the cancel button closes a sheet through dismiss, and one kept by a route by clearing it", async () => {
  await page.locator(byTestId("open_dismiss_sheet")).first().click();
  await page.waitForSelector(byTestId("dismiss_sheet"));
  await screenshot("pickers-cancel-sheet-light");
  await page.locator(byTestId("cancel_dismiss")).first().click();
  await page.waitForSelector(byTestId("dismiss_sheet"), { state: "detached" });
  await eventually(() => text("sheet_log"), "Sheets: dismiss sheet closed, route cleared", "after dismiss");

  await page.locator(byTestId("open_route_sheet")).first().click();
  await page.waitForSelector(byTestId("route_sheet"));
  await eventually(() => text("sheet_log"), "Sheets: dismiss sheet closed, route set", "the route is set");
  await setAppearance(page, "dark");
  await screenshot("pickers-route-sheet-dark");
  await setAppearance(page, "light");
  await page.locator(byTestId("cancel_route")).first().click();
  await page.waitForSelector(byTestId("route_sheet"), { state: "detached" });
  await eventually(() => text("sheet_log"), "Sheets: dismiss sheet closed, route cleared", "the route is cleared");
  assert.deepEqual(pageErrors, []);
});
