// The form pickers and sections driven in Chromium: a list row chosen by index, an option picked
// from a menu, an optional date set, picked and cleared, the inline wheel opened and closed, the
// reloading switches through a save that fails and its retry, a form scrolled to its field, the
// expandable content and sections opened and closed, and the elastic grids' columns; light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { eventually, setAppearance, settled, shootDevice } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const el = (id) => page.locator(byTestId(id)).first();
const text = (id) => el(id).textContent();

async function screenshot(name) {
  await settled(page);
  await shootDevice(page, name);
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/sections"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("sections_gallery"));
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("the gallery shows every view in light and dark", async () => {
  const stops = ["list_picker", "menu_picker", "wheel_picker", "toggle_active", "show_error", "content_log", "grid_short"];
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    for (const [i, id] of stops.entries()) {
      await el(id).scrollIntoViewIfNeeded();
      await screenshot(`sections-${i}-${id}-${appearance}`);
    }
  }
  await setAppearance(page, "light");
  assert.deepEqual(pageErrors, []);
});

test("a list row is chosen by its index and carries the check mark", async () => {
  const list = el("list_picker").locator("xpath=ancestor-or-self::*[contains(@class,'list-section')][1]");
  const rows = list.locator(".button");
  assert.equal(await rows.count(), 4, "one row per option, the unusual and the long text included");
  await rows.first().click();
  await eventually(() => text("list_picker_log"), "Card limit: option 0", "the chosen index");
  await eventually(() => rows.first().locator('[data-symbol="checkmark"]').count(), 1, "the check mark moves");
  assert.equal(await rows.nth(1).locator('[data-symbol="checkmark"]').count(), 0);
});

test("an option is picked from the menu; the read-only row has no menu", async () => {
  const menu = el("menu_picker").locator(".menu").first();
  await menu.locator(".menu-label").click();
  await page.waitForSelector(`${byTestId("menu_picker")} .menu-popover:popover-open`);
  await screenshot("sections-menu-open-light");
  const choices = menu.locator(".menu-choice");
  assert.equal(await choices.count(), 3, "every option of the type");
  const last = (await choices.last().textContent()).trim();
  await choices.last().click();
  await eventually(() => text("menu_picker_log"), `Charges: ${last}`, "the choice reaches the caller");
  assert.ok((await el("menu_picker").textContent()).includes(last), "the caller's new value text");
  assert.equal(await el("menu_read_only").locator(".menu").count(), 0);
  assert.ok((await el("menu_read_only").textContent()).includes(last), "the read-only value as text");
});

test("an optional date is set, picked inside its range, held at its last day and cleared", async () => {
  const row = el("date_from");
  assert.equal(await row.locator("input.date-picker-input").count(), 0, "no picker while unset");
  await row.getByText("Not set").click();
  const input = row.locator("input.date-picker-input");
  await input.waitFor();
  const last = await input.getAttribute("max");
  assert.match(last, /^\d{4}-\d{2}-\d{2}$/);
  await eventually(() => text("date_from_log"), `From: ${last}`, "the not-set text sets the last possible date");
  const min = await input.getAttribute("min");
  assert.ok(min && min < last, "the range is bounded on both sides");
  await input.fill(min);
  await eventually(() => text("date_from_log"), `From: ${min}`, "a date in the range");
  // The native field behind the formatted date draws no text of its own: no ghost date beside it.
  assert.equal(await input.evaluate((node) => getComputedStyle(node).color), "rgba(0, 0, 0, 0)");
  await screenshot("sections-date-set-light");
  await row.locator("button").click();
  await eventually(() => text("date_from_log"), "From: none", "the clear button unsets the date");
  await row.getByText("Not set").waitFor();

  assert.equal(await el("date_disabled").locator("input.date-picker-input").isDisabled(), true, "a disabled row");
  assert.equal(await el("date_disabled").locator("button").isDisabled(), true, "its clear button too");
  const open = el("date_until").locator("input.date-picker-input");
  assert.equal(await open.getAttribute("min"), null, "an unbounded range");
  assert.equal(await open.getAttribute("max"), null);
  await open.fill("2031-01-02");
  await eventually(() => text("date_until_log"), "Until: 2031-01-02", "any date");
});

test("the wheel opens under its row, writes the choice, stays open and closes on a second tap", async () => {
  const row = el("wheel_picker");
  const choice = row.locator(".gesture-area .text").first();
  assert.equal(await row.locator("select").count(), 0);
  await choice.click();
  const wheel = row.locator("select");
  await wheel.waitFor();
  await screenshot("sections-wheel-open-light");
  const labels = await wheel.locator("option").allTextContents();
  assert.equal(labels.length, 3);
  await wheel.selectOption({ label: labels[2] });
  await eventually(() => text("wheel_picker_log"), `Frequency: ${labels[2].trim()}`, "the wheel writes the binding");
  assert.equal(await row.locator("select").count(), 1, "still open after a choice");
  await row.locator(".gesture-area .text").first().click();
  await eventually(() => row.locator("select").count(), 0, "closed by the second tap");

  const readOnly = el("wheel_read_only");
  await readOnly.locator(".text").last().click();
  const disabled = el("wheel_disabled");
  await disabled.locator(".text").last().click({ force: true });
  // Taps reach the app in order: once a later tap has opened the first wheel, the two before were answered.
  await row.locator(".gesture-area .text").first().click();
  await wheel.waitFor();
  assert.equal(await readOnly.locator("select").count(), 0, "read-only: the wheel does not open");
  assert.equal(await disabled.locator("select").count(), 0, "disabled: the wheel does not open");
  await row.locator(".gesture-area .text").first().click();
  await eventually(() => row.locator("select").count(), 0, "the first wheel closed again");
});

test("a switch saves with a spinner, shows the retry after a failure, and the retry saves again", async () => {
  await el("toggle_failed").locator("button").click();
  await eventually(() => text("toggle_log"), "Retries: 1, notifications on", "the retry button runs its action");
  assert.equal(await el("toggle_disabled").locator("button").isDisabled(), true, "disabled takes the retry button");
  assert.equal(await el("toggle_loading").locator("input.toggle").count(), 0, "no switch while loading");

  const saving = el("toggle_saving");
  await saving.locator("input.toggle").click();
  await eventually(() => text("toggle_saving_log"), "Switch: on, saving", "the save starts");
  assert.equal(await saving.locator("input.toggle").count(), 0, "the spinner stands in for the switch");
  await eventually(() => text("toggle_saving_log"), "Switch: on, saved", "the first save succeeds", 4000);
  await saving.locator("input.toggle").click();
  await eventually(() => text("toggle_saving_log"), "Switch: off, failed", "the second save fails", 4000);
  await el("toggle_saving").scrollIntoViewIfNeeded();
  await screenshot("sections-toggle-failed-light");
  await setAppearance(page, "dark");
  await screenshot("sections-toggle-failed-dark");
  await setAppearance(page, "light");
  assert.equal(await saving.locator("input.toggle").count(), 0, "no switch after the failure");
  await saving.locator("button").click();
  await eventually(() => text("toggle_saving_log"), "Switch: off, saving", "the retry saves again");
  await eventually(() => text("toggle_saving_log"), "Switch: off, saved", "and succeeds", 4000);
});

test("a new error scrolls the form to its field", async () => {
  const form = el("scrolling_form");
  await form.scrollIntoViewIfNeeded();
  const scroller = form.locator("xpath=descendant-or-self::*[contains(@class,'scroll')][1]");
  assert.equal(await scroller.evaluate((e) => e.scrollTop), 0);
  await el("show_error").click();
  await eventually(() => text("scroll_log"), "Errors shown: 1", "the error is set");
  await eventually(() => scroller.evaluate((e) => e.scrollTop > 300), true, "scrolled down to the field");
  // The scroll is animated: wait until it has brought the field into sight.
  const inSight = async () => {
    const field = await el("iban_field").boundingBox();
    const box = await scroller.boundingBox();
    return field.y >= box.y - 1 && field.y < box.y + box.height;
  };
  await eventually(inSight, true, "the field is in sight");
  await screenshot("sections-scrolled-light");
});

test("the expandable content and sections open and close by tap and by their owner", async () => {
  // The header is the button of "Conditions" (the view puts no stack of its own around its parts).
  const header = page.locator("#display .list-row > .button", { hasText: "Conditions" });
  await header.scrollIntoViewIfNeeded();
  assert.equal(await el("content_more").count(), 0);
  await header.click();
  await eventually(() => text("content_log"), "Conditions: open", "a tap opens it");
  await el("content_more").waitFor();
  await screenshot("sections-expanded-light");
  await header.click();
  await eventually(() => el("content_more").count(), 0, "a second tap closes it");

  const chevronHeader = page.locator("#display .list-section-header", { hasText: "Positions" }).locator("button");
  assert.equal(await el("chevron_row").count(), 0, "closed: no rows");
  assert.ok((await el("chevron_footer").count()) === 1, "the footer of a closed section shows");
  await chevronHeader.click();
  await el("chevron_row").waitFor();
  const labelHeader = page.locator("#display .list-section-header", { hasText: "Accounts" }).locator("button");
  const openText = (await labelHeader.textContent()).replace("Accounts", "").trim();
  await labelHeader.click();
  await eventually(() => el("label_row").count(), 0, "the show/hide header closes its rows");
  const closedText = (await labelHeader.textContent()).replace("Accounts", "").trim();
  assert.notEqual(openText, closedText, "the text offers the other way");
  const transform = await labelHeader.locator(".text").last().evaluate((e) => getComputedStyle(e).textTransform);
  assert.equal(transform, "none", "the show/hide text keeps its case");
  const plainHeader = page.locator("#display .list-section-header", { hasText: "Credit lines" }).locator("button");
  assert.equal(await plainHeader.locator(".spacer").count(), 0, "no indication");
  await plainHeader.click();
  await el("plain_row").waitFor();
  await setAppearance(page, "dark");
  await screenshot("sections-sections-open-dark");
  await setAppearance(page, "light");

  // The owner's bindings open them all without a tap (one was closed), then close them all.
  await el("toggle_all").click();
  await el("label_row").waitFor();
  assert.equal(await el("chevron_row").count() + await el("plain_row").count(), 2, "the open ones stay open");
  await el("toggle_all").click();
  await eventually(async () => (await el("chevron_row").count()) + (await el("plain_row").count()) + (await el("label_row").count()),
    0, "closed by the owner");
});

test("the grids settle on three, two and one columns and cap the cells with an ellipsis", async () => {
  const columns = (id) =>
    el(id).locator(".grid-tracks").evaluate((e) => getComputedStyle(e).gridTemplateColumns.split(" ").length);
  await el("grid_short").scrollIntoViewIfNeeded();
  await eventually(() => columns("grid_short"), 3, "short dates: three columns");
  await eventually(() => columns("grid_medium"), 2, "longer dates: two columns");
  await eventually(() => columns("grid_long"), 1, "long texts: one column");
  await eventually(() => columns("grid_capped"), 3, "the capped grid");
  const cells = el("grid_capped").locator(".grid-tracks > *");
  assert.equal(await cells.count(), 9, "at most nine cells");
  assert.equal((await cells.last().textContent()).trim(), "...", "the last one is the ellipsis");
  assert.equal(await el("grid_empty").locator(".grid-tracks > *").count(), 0, "an empty list: no cell");
  const wide = await el("grid_long").locator(".text").first().boundingBox();
  const grid = await el("grid_long").boundingBox();
  assert.ok(wide.width <= grid.width + 1, "the long item fits its one column");
  await screenshot("sections-grids-light");
  await setAppearance(page, "dark");
  await screenshot("sections-grids-dark");
  await setAppearance(page, "light");
  assert.deepEqual(pageErrors, []);
});
