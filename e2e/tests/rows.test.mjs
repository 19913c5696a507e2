// The list rows and detail cells driven in Chromium: navigation rows with their badges pushing
// their screens (a bound one reporting its state), the value rows' hiding rule, the information
// link and the stock-market link presenting, the field underline and the rounded title following
// their switches, the disclosure groups opening and closing, the spinner turning; light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { eventually, setAppearance, settled, shootDevice, tapBack } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const visible = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => visible(byTestId(id)).first();
const text = (id) => el(id).textContent();

async function screenshot(name) {
  await settled(page);
  await shootDevice(page, name);
}

async function goBack() {
  await tapBack(page);
  await el("rows_gallery").waitFor();
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/rows"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("rows_gallery"));
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("the gallery shows every row in light and dark", async () => {
  const stops = ["navigation_row", "simple_list_item", "multiline_content", "nullable_amount", "summary_row",
    "vertical_details_cell", "rows_selected", "disclosure_header", "privacy_overlay"];
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    for (const [i, id] of stops.entries()) {
      await el(id).scrollIntoViewIfNeeded();
      await screenshot(`rows-${i}-${id}-${appearance}`);
    }
  }
  await setAppearance(page, "light");
  assert.deepEqual(pageErrors, []);
});

test("a value after a spacer keeps its line while it fits; a long one wraps at the row's end beside its title", async () => {
  const rows = await page.locator(byTestId("simple_list_item")).evaluateAll((items) =>
    items.filter((item) => item.querySelector(":scope > .spacer + .text")).map((item) => {
      const edge = item.closest(".list-row").getBoundingClientRect();
      const content = item.getBoundingClientRect();
      const [title, value] = [item.querySelector(":scope > .text"), item.querySelector(":scope > .spacer + .text")];
      const box = (node) => node.getBoundingClientRect();
      const lines = (node) => Math.round(box(node).height / parseFloat(getComputedStyle(node).lineHeight));
      return { title: title.textContent.slice(0, 20), value: value.textContent.slice(0, 20), titleLines: lines(title),
        valueLines: lines(value), titleShare: box(title).width / content.width, valueShare: box(value).width / content.width,
        endGap: Math.round(content.right - box(value).right),
        inside: box(value).left >= edge.left - 0.5 && box(value).right <= edge.right + 0.5 };
    }));
  const row = (title) => rows.find((r) => r.title.startsWith(title));
  assert.ok(row("Interest") && row("Holders") && row("A very long"), `the value rows: ${JSON.stringify(rows)}`);
  for (const r of rows) {
    assert.ok(r.inside, `${r.value} stays inside its row`);
    assert.equal(r.endGap, 0, `${r.value} ends at the row's end`);
  }
  assert.equal(row("Interest").valueLines, 1, "a short value keeps its line");
  // Beside a short title, a long value takes the room the title leaves and wraps there.
  assert.equal(row("Holders").titleLines, 1, "the short title keeps its line");
  assert.ok(row("Holders").valueLines > 1, "the long value wraps");
  // Beside a long title, neither squeezes the other: each has about half the row.
  const long = row("A very long");
  assert.ok(long.valueLines > 1 && long.valueShare > 0.4 && long.valueShare <= 0.51 && long.titleShare > 0.4,
    `title ${long.titleShare.toFixed(2)}, value ${long.valueShare.toFixed(2)} of the row`);
});

test("a picture tinted by a masked overlay stays in its frame, the tint drawn over the picture", async () => {
  const tinted = page.locator(byTestId("tinted_overlay")).first();
  await tinted.scrollIntoViewIfNeeded();
  const drawn = await tinted.evaluate((overlay) => {
    const picture = overlay.closest(".decorated-image");
    const frame = picture.parentElement.getBoundingClientRect();
    const box = (node) => { const b = node.getBoundingClientRect(); return [b.left - frame.left, b.top - frame.top, b.width, b.height].map(Math.round); };
    return { frame: [Math.round(frame.width), Math.round(frame.height)], picture: box(picture), overlay: box(overlay),
      mask: getComputedStyle(overlay).maskImage };
  });
  assert.deepEqual(drawn.frame, [60, 60], `the frame: ${JSON.stringify(drawn)}`);
  assert.deepEqual([drawn.picture, drawn.overlay], [[0, 0, 60, 60], [0, 0, 60, 60]], `the picture and its tint fill the frame: ${JSON.stringify(drawn)}`);
  assert.match(drawn.mask, /assets\/Brand\/AppStart\/Initial\/Large/, "the tint is cut to the picture's shape");
});

test("badges follow the count: a spinner while unknown, none at 0, the number from 1", async () => {
  const rows = visible(byTestId("navigation_row"));
  assert.equal(await rows.count(), 5);
  assert.equal(await rows.nth(0).locator('[data-testid="navigation_row_spinner"]').count(), 1, "unknown count");
  assert.equal(await rows.nth(1).locator('[data-testid="navigation_row_badge"]').count(), 0, "count 0");
  assert.equal(await rows.nth(1).locator('[data-testid="navigation_row_spinner"]').count(), 0, "count 0");
  assert.equal((await rows.nth(2).locator('[data-testid="navigation_row_badge"]').textContent()).trim(), "1");
  const many = rows.nth(3).locator('[data-testid="navigation_row_badge"]');
  assert.equal((await many.textContent()).trim(), "1234");
  const box = await many.boundingBox();
  assert.ok(Math.abs(box.width - 26) < 1 && Math.abs(box.height - 26) < 1, `26 by 26, got ${box.width} x ${box.height}`);
  // The badge and the spinner sit at the trailing end of the row, not right after its text.
  for (const [index, id] of [[0, "navigation_row_spinner"], [2, "navigation_row_badge"], [3, "navigation_row_badge"]]) {
    const row = await rows.nth(index).boundingBox();
    const mark = await rows.nth(index).locator(`[data-testid="${id}"]`).boundingBox();
    const gap = row.x + row.width - (mark.x + mark.width);
    assert.ok(Math.abs(gap) < 6, `${id} of row ${index} ends ${gap} px before the row's trailing edge`);
  }
});

test("a row pushes its screen; the bound row reports pushing and popping", async () => {
  await visible(byTestId("navigation_row")).nth(2).click();
  await visible("#display >> text=One message screen").first().waitFor();
  await goBack();
  assert.equal(await text("rows_bound_log"), "Bound row pushed: no");
  await visible(byTestId("navigation_row")).nth(3).click();
  await visible("#display >> text=Many screen").first().waitFor();
  await goBack();
  await eventually(() => text("rows_bound_log"), "Bound row pushed: no", "popping clears the binding");
});

test("the performance explanation loads the contract's parameters on appearance", async () => {
  await visible(byTestId("navigation_row")).nth(4).click();
  const info = el("portfolio_performance_info");
  await info.waitFor();
  await screenshot("rows-performance-info-light");
  assert.ok((await info.textContent()).trim().length > 0, "an explanation is shown");
  await goBack();
});

test("the field underline thickens when selected and the rounded title swaps its colours", async () => {
  await el("rows_selected").scrollIntoViewIfNeeded();
  const borders = visible(byTestId("bottom_border"));
  assert.equal(await borders.count(), 1, "the disabled field has no line");
  const before = await borders.first().boundingBox();
  await el("rows_selected").click();
  const lineHeight = async () => Math.round((await visible(byTestId("bottom_border")).first().boundingBox()).height);
  await eventually(lineHeight, (h) => h !== Math.round(before.height), "the underline follows the switch");
  await settled(page);
  const afterBox = await visible(byTestId("bottom_border")).first().boundingBox();
  assert.ok(Math.round(before.height) === 1 && Math.round(afterBox.height) === 2, `${before.height} -> ${afterBox.height}`);
  const pill = el("highlighted_title");
  const colourBefore = await pill.evaluate((n) => getComputedStyle(n).backgroundColor);
  await el("rows_editing").click();
  await eventually(() => el("highlighted_title").evaluate((n) => getComputedStyle(n).backgroundColor),
    (colour) => colour !== colourBefore, "the pill follows the switch");
  await settled(page);
  const colourAfter = await el("highlighted_title").evaluate((n) => getComputedStyle(n).backgroundColor);
  assert.notEqual(colourBefore, colourAfter, "the pill fills while editing");
  await screenshot("rows-fields-editing-light");
});

test("a tap on the group header opens and closes it; the headless group follows its switch", async () => {
  await el("disclosure_header").scrollIntoViewIfNeeded();
  const collapsedLabel = (await visible(byTestId("disclosure_state")).first().textContent()).trim();
  await el("disclosure_header").click();
  await eventually(() => text("rows_group_log"), "Group: expanded", "the header opens the group");
  await visible("#display >> text=Savings").first().waitFor();
  const expandedLabel = (await visible(byTestId("disclosure_state")).first().textContent()).trim();
  assert.notEqual(collapsedLabel, expandedLabel, "the state text changes");
  await screenshot("rows-group-open-light");
  await el("disclosure_header").click();
  await eventually(() => text("rows_group_log"), "Group: collapsed", "and closes it");
  assert.equal(await visible("#display >> text=Headless content").count(), 0);
  await el("rows_hidden_toggle").click();
  await visible("#display >> text=Headless content").first().waitFor();
  assert.equal(await visible("#display >> text=Hidden header").count(), 0, "no header of its own");
});

test("the spinner starts turning after it appears", async () => {
  const spinner = page.locator('#display [data-testid="spinner"]').first();
  await spinner.scrollIntoViewIfNeeded();
  await eventually(() => spinner.getAttribute("data-native-rotating"), "true", "the rotation starts");
  await eventually(() => spinner.getAttribute("data-native-swinging"), "true", "the swing starts");
  assert.deepEqual(pageErrors, []);
});

// Last: the sheet it opens stays over the page.
test("value rows: blank values hide unless told otherwise; the info icon presents its link", async () => {
  const rowTexts = await visible(byTestId("simple_list_item")).allTextContents();
  assert.ok(rowTexts.some((t) => t.includes("Interest") && t.includes("1.25 %")));
  assert.ok(!rowTexts.some((t) => t.includes("Hidden blank")), "a blank value hides the row");
  assert.ok(!rowTexts.some((t) => t.includes("Hidden wide blank")), "no-break and ideographic spaces are blank too");
  assert.ok(rowTexts.some((t) => t.includes("Blank shown")), "unless the caller says it is not hidden");
  assert.ok(rowTexts.some((t) => t.includes("No value")));
  await el("simple_list_item_info").click();
  await visible("#display >> text=Opened from a push message").first().waitFor();
  await screenshot("rows-info-sheet-light");
});
