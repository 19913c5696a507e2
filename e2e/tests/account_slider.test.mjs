// The account slider in Chromium on the gallery page "//gallery/account-slider", over the offline
// demo bank: the first use shows the contract's default debit account; the editor adds two more; then it
// removes one, adds another and moves one up, and Done gives the slider the new order; a second
// round of edits left with Cancel changes nothing.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, SHOWN_PRESENTATIONS, byTestId, eventually, settled, shootLightAndDark, untilVisible, visible } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const el = (id) => visible(page, byTestId(id)).last();
const editor = () => el("account_slider_editor");
const editorRow = (iban) => editor().locator(".list-row", { hasText: iban }).last();

// The demo bank's accounts by IBAN and id.
const household = { iban: "CH2708352000100471001", id: "VST-0835-000100471001" };
const private_ = { iban: "CH9708352000100471002", id: "VST-0835-000100471002" };
const rainyDay = { iban: "CH7508352000100471010", id: "VST-0835-000100471010" };
const beatHousehold = { iban: "CH2508352000100472201", id: "VST-0835-000100472201" };

/** The account ids of the slider's pages, in page order. */
async function sliderPages() {
  return page
    .locator(`${byTestId("account_slider")} [data-testid^="account_slider_card_"]`)
    .evaluateAll((cards) => cards.map((c) => c.dataset.testid.replace("account_slider_card_", "")));
}

/** The texts of the editor's selected rows, in order. */
async function selectedIbans() {
  const sections = await editor().locator(".list-section-group").evaluateAll((groups) =>
    groups.map((g) => [...g.querySelectorAll(".list-row")].map((row) => row.textContent)));
  const ibans = (sections[0] ?? []).map((text) => (text.match(/CH\d{19}/) ?? ["?"])[0]);
  return ibans;
}

async function openEditor() {
  await el("account_slider_edit_button").click();
  await editor().waitFor({ timeout: HANG_GUARD_MS });
  await editor().locator('[data-testid="list_editor_plus.circle.fill"]').first().waitFor({ timeout: HANG_GUARD_MS });
  // The sheet is still coming in: a tap before it stands lands beside the row it aims at.
  await settled(page);
}

async function add(account) {
  await editorRow(account.iban).locator('[data-testid="list_editor_plus.circle.fill"]').click();
  await eventually(async () => (await selectedIbans()).includes(account.iban), true, `${account.iban} is chosen`);
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/account-slider"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await el("account_slider_gallery").waitFor();
  await untilVisible(page, byTestId("account_slider_edit_button"), "the element account_slider_edit_button");
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  if (ended) assert.deepEqual(ended, { code: 0, signal: null }, `hvk did not end cleanly: ${hvk.stderr()}`);
  assert.deepEqual(pageErrors, []);
});

test("the editor's choice, edited and confirmed with Done, is the slider's order", async () => {
  // The first use stores the contract's default debit account, the household account.
  await eventually(() => el("account_slider_gallery_stored").textContent(), (t) => t.startsWith("Stored: 1"),
    "the first use stored the default account", 15000);
  await eventually(() => sliderPages().then((p) => p.join(" ")), household.id, "the default account's card", 15000);
  await shootLightAndDark(page, "account-slider-first-use");

  await openEditor();
  assert.deepEqual(await selectedIbans(), [household.iban]);
  for (const account of [private_, rainyDay]) await add(account);
  await page.locator(byTestId("done_button")).last().click();
  await eventually(() => editor().count(), 0, "Done closes the editor");
  await eventually(() => sliderPages().then((p) => p.join(" ")), [household, private_, rainyDay].map((a) => a.id).join(" "),
    "the slider shows the three accounts in the chosen order", 15000);
  await shootLightAndDark(page, "account-slider-three-accounts");

  await openEditor();
  assert.deepEqual(await selectedIbans(), [household.iban, private_.iban, rainyDay.iban]);
  await editor().locator(".editable-row", { hasText: private_.iban }).locator(".row-delete").click();
  await eventually(() => selectedIbans().then((s) => s.join(" ")), [household.iban, rainyDay.iban].join(" "),
    "the removed account left the choice");
  await add(beatHousehold);
  await editor().locator(".editable-row", { hasText: beatHousehold.iban }).locator(".row-move-up").click();
  await eventually(() => selectedIbans().then((s) => s.join(" ")),
    [household.iban, beatHousehold.iban, rainyDay.iban].join(" "), "the added account moved up");
  await shootLightAndDark(page, "account-slider-editor-edited");
  await page.locator(byTestId("done_button")).last().click();
  await eventually(() => editor().count(), 0, "Done closes the editor");
  await eventually(() => sliderPages().then((p) => p.join(" ")), [household, beatHousehold, rainyDay].map((a) => a.id).join(" "),
    "the slider follows the new order", 15000);
  assert.match(await el("account_slider_gallery_stored").textContent(), /^Stored: 3 element/);
  await shootLightAndDark(page, "account-slider-edited");

  // The second dot turns the carousel to the added account's card.
  await page.locator(`${byTestId("account_slider")} .page-dot`).nth(1).click();
  const slider = await el("account_slider").boundingBox();
  await eventually(async () => {
    const card = await page.locator(byTestId(`account_slider_card_${beatHousehold.id}`)).boundingBox();
    return card.x >= slider.x && card.x + card.width <= slider.x + slider.width;
  }, true, "the second page shows the added account", 5000);
  await shootLightAndDark(page, "account-slider-second-page");
});

test("edits left with Cancel change nothing", async () => {
  const before = await sliderPages();
  assert.equal(before.length, 3);
  await openEditor();
  await editor().locator(".editable-row", { hasText: household.iban }).locator(".row-delete").click();
  await eventually(() => selectedIbans().then((s) => s.join(" ")), [beatHousehold.iban, rainyDay.iban].join(" "),
    "the removed account left the choice");
  await add(private_);
  await shootLightAndDark(page, "account-slider-editor-before-cancel");
  await page.locator("#display .presentation .button", { hasText: "Cancel" }).last().click();
  await eventually(() => editor().count(), 0, "Cancel closes the editor");
  // The slider refreshes whenever the editor closes: its cards are placeholders until the stored
  // choice is read again, and then the same as before.
  await eventually(() => sliderPages().then((p) => p.join(" ")), before.join(" "),
    "the slider, refreshed after Cancel, shows the pages it showed before");
  assert.match(await el("account_slider_gallery_stored").textContent(), /^Stored: 3 element/);

  await openEditor();
  assert.deepEqual(await selectedIbans(), [household.iban, beatHousehold.iban, rainyDay.iban],
    "the editor shows the stored choice again");
  await page.locator("#display .presentation .button", { hasText: "Cancel" }).last().click();
  await eventually(() => editor().count(), 0, "Cancel closes the editor");
  await eventually(() => sliderPages().then((p) => p.join(" ")), before.join(" "),
    "the slider, refreshed after the second Cancel, still shows the pages it showed before");
  assert.match(await el("account_slider_gallery_stored").textContent(), /^Stored: 3 element/);
});

test("a mouse drag across a card turns the page and opens nothing; a tap opens the account", async () => {
  const presentations = () => page.locator(SHOWN_PRESENTATIONS).count();
  const shown = await presentations();
  const slider = await el("account_slider").boundingBox();
  const onPage = (account) => async () => {
    const card = await page.locator(byTestId(`account_slider_card_${account.id}`)).boundingBox();
    return card.x >= slider.x && card.x + card.width <= slider.x + slider.width;
  };
  await page.locator(`${byTestId("account_slider")} .page-dot`).first().click();
  await eventually(onPage(household), true, "the first page", 5000);
  const drag = async (account, by) => {
    const card = await page.locator(byTestId(`account_slider_card_${account.id}`)).boundingBox();
    const [x, y] = [card.x + card.width / 2, card.y + card.height / 2];
    await page.mouse.move(x, y);
    await page.mouse.down();
    for (let step = 1; step <= 10; step++) await page.mouse.move(x + (by * step) / 10, y);
    await page.mouse.up();
  };
  await drag(household, -200);
  await eventually(onPage(beatHousehold), true, "dragged left: the next page", 5000);
  await eventually(() => page.locator(`${byTestId("account_slider")} .page-dot`).nth(1).getAttribute("aria-selected"),
    "true", "the app chose the page the drag went to");
  await drag(beatHousehold, 30); // too short: springs back
  await eventually(onPage(beatHousehold), true, "a short drag stays", 5000);
  await drag(beatHousehold, 200);
  await eventually(onPage(household), true, "dragged right: back to the first page", 5000);
  assert.equal(await presentations(), shown, "no drag opened the account");
  await shootLightAndDark(page, "account-slider-dragged");

  await page.locator(byTestId(`account_slider_card_${household.id}`)).click();
  await eventually(presentations, shown + 1, "a tap opens the account", 15000);
  await page.locator("#display .presentation .button", { hasText: "Cancel" }).last().click();
  await eventually(presentations, shown, "the account closed", 10000);
});

/**
 * The editor's "+" circles that stand off the "−" circles above them: another place or size of
 * the circle, or their row's content starting at another edge.
 */
const circlesApart = () => editor().evaluate((root) => {
  const box = (el) => el.getBoundingClientRect();
  const place = (circle, content) => {
    const c = box(circle);
    return { left: c.left, width: c.width, content: content ? box(content).left : NaN };
  };
  const removes = [...root.querySelectorAll(".editable-row")].filter((row) => row.querySelector(".row-delete"))
    .map((row) => place(row.querySelector(".row-delete"), row.querySelector(".editable-row-content > *")));
  const adds = [...root.querySelectorAll('[data-testid="list_editor_plus.circle.fill"]')]
    .map((button) => place(button.querySelector(".symbol"), button.nextElementSibling));
  if (!removes.length || !adds.length) return ["no circles to compare"];
  const off = (a, b) => ["left", "width", "content"].filter((key) => !(Math.abs(a[key] - b[key]) <= 0.5));
  return adds.flatMap((add) => {
    const apart = off(add, removes[0]);
    return apart.length ? [`+ ${JSON.stringify(add)} against − ${JSON.stringify(removes[0])}: ${apart.join(", ")}`] : [];
  });
});

/** The editor's IBANs that take more than one line. */
const splitIbans = () => editor().evaluate((root) => [...root.querySelectorAll(".text")]
  .filter((t) => /^CH\d{19}$/.test(t.textContent))
  .filter((t) => {
    const range = document.createRange();
    range.selectNodeContents(t);
    return new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top))).size > 1;
  })
  .map((t) => `${t.textContent} on ${t.getBoundingClientRect().height} px`));

test("the editor's IBANs end before the move arrows on one line and its add and remove circles stand in one column, also at the largest text size, where the card fits its page with its names whole", async () => {
  await openEditor();
  const overlaps = () => editor().locator(".editable-row").evaluateAll((rows) => rows.flatMap((row) => {
    const iban = [...row.querySelectorAll(".text")].find((t) => /^CH\d{19}$/.test(t.textContent));
    const arrow = row.querySelector(".row-move-up");
    if (!iban || !arrow) return [];
    const end = iban.getBoundingClientRect().right;
    return end > arrow.getBoundingClientRect().left + 0.5 ? [`${iban.textContent} ends at ${end}`] : [];
  }));
  await eventually(() => editor().locator(".editable-row").count(), (n) => n >= 3, "the chosen rows");
  assert.deepEqual(await overlaps(), []);
  assert.deepEqual(await circlesApart(), []);
  assert.deepEqual(await splitIbans(), []);
  await shootLightAndDark(page, "account-slider-editor-ibans");
  await page.locator("#display .presentation .button", { hasText: "Cancel" }).last().click();
  await eventually(() => editor().count(), 0, "Cancel closes the editor");

  const card = () => page.locator(byTestId(`account_slider_card_${household.id}`));
  const nameSize = () => card().locator(".text").first().evaluate((n) => getComputedStyle(n).fontSize);
  const before = await nameSize();
  await page.selectOption("#content-size", "accessibility5");
  try {
    await eventually(nameSize, (size) => size !== before, "the larger text shown", 10000);
    await page.locator(`${byTestId("account_slider")} .page-dot`).first().click();
    const faults = () => card().evaluate((root) => {
      const box = root.querySelector(".gesture-area")?.getBoundingClientRect() ?? root.getBoundingClientRect();
      const page = root.closest(".page").getBoundingClientRect();
      const found = [];
      if (box.left < page.left - 0.5 || box.right > page.right + 0.5) found.push(`card ${box.left}-${box.right} in page ${page.left}-${page.right}`);
      for (const text of root.querySelectorAll(".text")) {
        const r = text.getBoundingClientRect();
        if (text.scrollWidth > text.clientWidth + 1) found.push(`${text.textContent} is cut`);
        if (r.right > box.right + 0.5) found.push(`${text.textContent} runs out of the card`);
      }
      return found;
    });
    await eventually(faults, (f) => f.length === 0, "the card and its texts fit", 10000).catch(async () =>
      assert.deepEqual(await faults(), []));
    const texts = (await card().innerText()).replace(/\s+/g, " ");
    assert.match(texts, /Household/);
    await shootLightAndDark(page, "account-slider-largest-text");

    // Shrunk as far as it may, the chosen account's IBAN fits on one line beside the move
    // controls; where a row leaves it less room than that, it breaks into two even halves, not
    // before its last digits.
    await openEditor();
    await eventually(() => editor().locator(".editable-row").count(), (n) => n >= 3, "the chosen rows");
    await eventually(splitIbans, (found) => found.length === 0, "every IBAN on one line", 10000).catch(async () =>
      assert.deepEqual(await splitIbans(), []));
    const chosenIban = editor().locator(".editable-row .text").filter({ hasText: /^CH\d{19}$/ }).first();
    await chosenIban.evaluate((text) => { text.parentElement.style.maxWidth = "100px"; });
    const halves = () => chosenIban.evaluate((text) => {
      const lines = new Map();
      const node = text.firstChild;
      for (let i = 0; i < node.data.length; i++) {
        const range = document.createRange();
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        const top = Math.round([...range.getClientRects()].find((r) => r.width > 0)?.top ?? NaN);
        lines.set(top, (lines.get(top) ?? "") + node.data[i]);
      }
      return [...lines.values()].map((line) => line.length);
    });
    await eventually(halves, (lengths) => lengths.length === 2, "the IBAN broken in a narrower row", 10000);
    const [first, second] = await halves();
    assert.ok(Math.abs(first - second) <= 1, `the IBAN's lines are of even length: ${first} and ${second} characters`);
    await chosenIban.evaluate((text) => { text.parentElement.style.maxWidth = ""; });
    assert.deepEqual(await circlesApart(), []);
    await eventually(overlaps, (found) => found.length === 0, "no IBAN under the arrows", 10000).catch(async () =>
      assert.deepEqual(await overlaps(), []));
    const outOfRows = () => editor().locator(".list-row").evaluateAll((rows) => rows.flatMap((row) => {
      const iban = [...row.querySelectorAll(".text")].find((t) => /^CH\d{19}$/.test(t.textContent));
      if (!iban) return [];
      const end = iban.getBoundingClientRect().right;
      return end > row.getBoundingClientRect().right + 0.5 ? [`${iban.textContent} ends at ${end}`] : [];
    }));
    await eventually(outOfRows, (found) => found.length === 0, "every IBAN inside its row", 10000).catch(async () =>
      assert.deepEqual(await outOfRows(), []));
    await shootLightAndDark(page, "account-slider-editor-largest-text");
    await page.locator("#display .presentation .button", { hasText: "Cancel" }).last().click();
    await eventually(() => editor().count(), 0, "Cancel closes the editor");
  } finally {
    await page.selectOption("#content-size", "large");
  }
});
