// The screen facilities driven in Chromium: what the reader finds (a heading, a selected button,
// a value, a named container, a reading order of its own), icon buttons named after their icons,
// disabled buttons that stay readable, a part of the screen in the dark scheme, the safe area of
// a full-screen cover, the keyboard for numbers, the size class, "Copy" from a context menu to
// the clipboard, spaced rows, a duration in short units and notifications by interruption level.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { byTestId, eventually, setAppearance, settled, shootDevice, textSizeShown } from "../lib/page.mjs";

let hvk;
let chromium;
let context;
let page;
const pageErrors = [];

const el = (id) => page.locator(`${byTestId(id)} >> visible=true`).first();
const text = async (id) => (await el(id).textContent()).trim();

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/screen-facilities"]);
  chromium = await launchChromium();
  context = await chromium.browser.newContext({ viewport: { width: 1100, height: 1000 } });
  page = await context.newPage();
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(page.url()).origin });
  await page.waitForSelector(byTestId("facilities_gallery"));
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("the reader finds a heading, a selected button, a value and a named container", async () => {
  const display = page.locator("#display");
  await display.getByRole("heading", { name: "Accounts overview" }).waitFor();
  const selectable = el("fac_selectable");
  assert.equal(await selectable.getAttribute("role"), "button");
  assert.equal(await selectable.getAttribute("aria-current"), "true");
  await selectable.click();
  await eventually(() => selectable.getAttribute("aria-current"), null, "tapping clears the selection");
  await selectable.click();
  await eventually(() => selectable.getAttribute("aria-current"), "true", "and sets it again");
  assert.equal(await el("fac_value").getAttribute("aria-description"), "3 of 5");
  const container = display.getByRole("group", { name: "Savings account" });
  await container.waitFor();
  // Its parts stay readable one by one.
  assert.match(await container.ariaSnapshot(), /Savings[\s\S]*CHF 1,200\.00/);
});

/** The texts of Chromium's own accessibility tree, in the order a screen reader walks it. */
async function readingOrder() {
  const cdp = await context.newCDPSession(page);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  await cdp.detach();
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const out = [];
  const walk = (node) => {
    if (!node) return;
    if (node.role?.value === "StaticText" && node.name?.value) out.push(node.name.value);
    for (const child of node.childIds ?? []) walk(byId.get(child));
  };
  walk(nodes.find((n) => !n.parentId));
  return out;
}

test("the reader visits a prioritised text first while the screen shows it second", async () => {
  const low = await el("fac_sort_low").boundingBox();
  const high = await el("fac_sort_high").boundingBox();
  assert.ok(low.y < high.y, "the screen keeps the order the views are in");
  const order = await readingOrder();
  const first = order.indexOf("Shown second, read first"), second = order.indexOf("Shown first, read second");
  assert.ok(first >= 0 && second >= 0, order.join(" | "));
  assert.ok(first < second, order.join(" | "));
});

test("icon buttons are named after their icons and react to taps", async () => {
  const display = page.locator("#display");
  for (const [name, log] of [["Close", "close"], ["Information", "information"], ["Share IBAN", "share"]]) {
    await display.getByRole("button", { name, exact: true }).click();
    await eventually(() => text("fac_icon_log"), `Tapped: ${log}`, `the ${name} button`);
  }
  // No button of the page is left without a name.
  const unnamed = await display.locator("button").evaluateAll((buttons) =>
    buttons.filter((b) => b.checkVisibility() && !b.getAttribute("aria-label") && !b.textContent.trim()).length);
  assert.equal(unnamed, 0);
});

test("disabled buttons stay readable: a styled one is not dimmed again, a plain one is grey", async () => {
  const look = (id) => el(id).evaluate((b) => {
    const s = getComputedStyle(b);
    return { disabled: b.disabled, opacity: Number(s.opacity), filter: s.filter };
  });
  for (const id of ["fac_disabled_primary", "fac_disabled_secondary"]) {
    const styled = await look(id);
    assert.ok(styled.disabled, id);
    assert.equal(styled.opacity, 1, `${id} draws its own disabled look`);
    assert.equal(styled.filter, "none", id);
  }
  const plain = await look("fac_disabled_plain");
  assert.ok(plain.disabled);
  assert.ok(plain.opacity >= 0.6, `opacity ${plain.opacity}`);
  assert.match(plain.filter, /grayscale/);
  await el("fac_disabled_plain").scrollIntoViewIfNeeded();
  await settled(page);
  await shootDevice(page, "screen-facilities-disabled-buttons");
});

test("a screen forced dark resolves the named colours of all of it, its bar too, for the dark scheme", async () => {
  assert.equal(await text("fac_device_appearance"), "Device appearance: light");
  assert.equal(await text("fac_scheme_outside"), "Scheme here: light");
  await el("fac_dark_open").click();
  const screen = page.locator('#display .presentation.sheet .navigation-screen[data-appearance="dark"]');
  await screen.waitFor();
  try {
    assert.equal(await text("fac_scheme_inside"), "Scheme here: dark");
    const colours = await screen.evaluate((s) => ({
      title: getComputedStyle(s.querySelector(".navigation-title")).color,
      text: getComputedStyle(s.querySelector('[data-testid="fac_dark_text"]')).color,
      background: getComputedStyle(s.querySelector('[data-testid="fac_dark"]')).backgroundColor,
    }));
    assert.deepEqual(colours, {
      title: "rgb(227, 232, 236)", // the bar's title: typographyText, dark
      text: "rgb(227, 232, 236)",
      background: "rgb(14, 20, 25)", // backgroundDefault, dark
    });
    await settled(page);
    await shootDevice(page, "screen-facilities-dark-screen");
  } finally {
    await el("fac_dark_close").click();
    await screen.waitFor({ state: "detached" });
  }
  // The screen under it kept the device's scheme.
  assert.equal(await text("fac_scheme_outside"), "Scheme here: light");
  await setAppearance(page, "dark");
  await eventually(() => text("fac_device_appearance"), "Device appearance: dark", "read outside the views");
  await setAppearance(page, "light");
  await eventually(() => text("fac_device_appearance"), "Device appearance: light", "and back");
});

test("a bar's title too long for its bar stays on one line between the bar's buttons, also at the largest text size", async () => {
  await el("fac_long_title_open").click();
  const screen = page.locator(`${byTestId("fac_long_title")} >> visible=true`).last();
  await screen.waitFor();
  const bar = page.locator("#display .presentation .navigation-bar").last();
  const faults = () => bar.evaluate((b) => {
    const title = b.querySelector(".navigation-title");
    const range = document.createRange();
    range.selectNodeContents(title);
    const lines = new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top))).size;
    const box = title.getBoundingClientRect();
    const found = lines === 1 ? [] : [`the title takes ${lines} lines`];
    for (const button of b.querySelectorAll(".button")) {
      const r = button.getBoundingClientRect();
      if (r.width > 0 && r.left < box.right - 0.5 && r.right > box.left + 0.5) found.push(`the title runs under ${button.textContent}`);
    }
    return found;
  });
  try {
    await settled(page);
    assert.deepEqual(await faults(), []);
    // The title keeps its size; the bar's buttons take the larger text.
    await textSizeShown(page, "accessibility5", bar.locator(".button .text").first());
    assert.deepEqual(await faults(), []);
    await shootDevice(page, "screen-facilities-long-title-largest-text");
  } finally {
    await page.selectOption("#content-size", "large");
    await el("fac_long_cancel").click();
    await screen.waitFor({ state: "detached" });
  }
});

test("a full-screen cover reads how far the status bar and the home indicator reach", async () => {
  await el("fac_safe_open").click();
  try {
    await eventually(() => text("fac_safe_area"), "Safe area: top 47, bottom 34", "the measured insets");
    await settled(page);
    await shootDevice(page, "screen-facilities-safe-area");
  } finally {
    await el("fac_safe_close").click();
    await page.locator(byTestId("fac_safe_area")).waitFor({ state: "detached" });
  }
});

test("the house number gets the numeric keys and still takes letters; the phone is compact", async () => {
  const field = el("fac_house_number");
  const input = field.locator("xpath=self::input | .//input").first();
  assert.equal(await input.getAttribute("inputmode"), "numeric");
  await input.click();
  await input.pressSequentially("12a");
  await eventually(() => input.inputValue(), "12a", "the typed house number");
  assert.equal(await text("fac_size_class"), "Size class: compact");
  assert.equal(await text("fac_size_class_forced"), "Forced: regular");
});

test("a long press on the IBAN opens its context menu; Copy puts it on the clipboard", async () => {
  const iban = "CH93 0076 2011 6238 5295 7";
  await el("fac_iban").scrollIntoViewIfNeeded();
  const menu = page.locator('#display [role="menu"]:popover-open');
  assert.equal(await menu.count(), 0, "closed until asked for");
  await el("fac_iban").click({ button: "right" });
  await menu.waitFor();
  await settled(page);
  await shootDevice(page, "screen-facilities-context-menu");
  await menu.getByRole("menuitem", { name: "Copy" }).click();
  await eventually(() => text("fac_copy_log"), `Pasteboard: ${iban}`, "the app's pasteboard");
  await eventually(() => page.evaluate(() => navigator.clipboard.readText()), iban, "the browser's clipboard");
  await eventually(() => menu.count(), 0, "the menu closes after the choice");
});

test("spaced rows stand apart; a duration reads in short units", async () => {
  const rows = page.locator(`${byTestId("fac_spaced_list")} .list-row`);
  assert.equal(await rows.count(), 3);
  const first = await rows.nth(0).boundingBox();
  const second = await rows.nth(1).boundingBox();
  assert.ok(Math.abs(second.y - (first.y + first.height) - 16) < 1, `gap ${second.y - first.y - first.height}`);
  assert.equal(await text("fac_duration"), "Elapsed: 1 hr, 5 min, 3 sec");
});

test("notifications name their interruption level in the device's list", async () => {
  await page.selectOption("#notification-permission", "authorized");
  for (const id of ["fac_notify_passive", "fac_notify_time_sensitive", "fac_notify_critical"]) await el(id).click();
  const tray = page.locator("#notification-tray li");
  await eventually(() => tray.count(), 3, "three notifications listed", 10000);
  const levels = await tray.evaluateAll((items) => items.map((i) => [i.dataset.interruptionLevel, i.querySelector(".tray-level")?.textContent]));
  assert.deepEqual(levels.sort(), [["critical", "Critical"], ["passive", "Passive"], ["timeSensitive", "Time Sensitive"]]);
  assert.deepEqual(pageErrors, []);
});
