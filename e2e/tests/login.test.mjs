// The login screens of the gallery in Chromium: the welcome screen waiting and not activated, the
// login run waiting, logged in (its check mark centred on the screen), at its follow-up steps and
// offline, each error screen with the contact sheet that its hotline opens and closes, and the
// logged-out screens after a logout and after a session time-out, in light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { eventually, setAppearance, settled, shootDevice, shootLightAndDark } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const visible = (selector) => page.locator(`${selector} >> visible=true`);

/**
 * Waits until nothing lies over the gallery's list of login screens: no screen pushed on it, no
 * sheet over it and nothing still leaving. The list under a pushed screen stays visible to
 * locators, so its rows showing says nothing about what would take a tap.
 */
async function untilListOnTop() {
  await page.waitForFunction(() => {
    const display = document.querySelector("#display");
    const list = display?.querySelector('[data-testid="gallery_login"]');
    return list?.querySelectorAll(":scope > .navigation-screen").length === 1
      && display.querySelectorAll(".presentation").length === 1
      && !display.querySelector("[data-hvk-closing], .hvk-leaving");
  });
}

async function openRow(id) {
  await untilListOnTop();
  await visible(byTestId(`login_${id}`)).first().click();
}

async function goBack() {
  // The login screens hide the bar; the gallery puts its own button over them.
  const own = visible(byTestId("login_gallery_back"));
  // The waiting screen's full-screen layer lies over it, so the tap goes to the button itself.
  if ((await own.count()) > 0) await own.last().dispatchEvent("click");
  else await visible("#display .navigation-back").last().click();
  await untilListOnTop();
}

const shootBothAppearances = (name) => shootLightAndDark(page, `login-${name}`);

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/login"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 950 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await setAppearance(page, "light");
  await visible(byTestId("gallery_login")).first().waitFor();
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
  assert.deepEqual(pageErrors, []);
});

test("every login screen shows in its state in light and dark", async () => {
  const screens = [
    ["welcome_loading", "loading_view_solid"],
    ["welcome_not_activated", "login_gallery_activation"],
    ["run_loading", "loading_view_solid"],
    ["run_success", "authentication_success"],
    ["run_terms", "authentication_terms_view"],
    ["run_update_optional", "app_update_optional"],
    ["run_update_mandatory", "app_update_mandatory"],
    ["run_offline", "network_fallback_offline"],
    ["error_technical", "authentication_error_view"],
    ["error_user_locked", "authentication_error_view"],
    ["error_password_change", "authentication_error_view"],
    ["error_deactivated", "authentication_error_view"],
    ["error_device_change", "authentication_error_view"],
    ["error_maintenance", "authentication_error_view"],
    ["error_maintenance_html", "authentication_error_view"],
    ["logged_out", "logged_out_view"],
    ["session_timed_out", "logged_out_view"],
  ];
  for (const [row, shown] of screens) {
    await openRow(row);
    await visible(byTestId(shown)).first().waitFor();
    await shootBothAppearances(row.replaceAll("_", "-"));
    await goBack();
  }
});

test("the temporary error offers the retry and the hotline, which opens a sheet", async () => {
  await openRow("error_technical");
  const screen = visible(byTestId("authentication_error_view")).first();
  await screen.waitFor();
  const buttons = screen.locator('button:not([data-testid="login_gallery_back"])');
  assert.equal(await buttons.count(), 2, "retry and hotline");
  await buttons.last().click();
  await visible(".presentation").last().waitFor();
  await settled(page);
  await shootDevice(page, "login-error-technical-contact-sheet");
  const illustration = await screen.locator("img").first().boundingBox();
  assert.equal(Math.round(illustration.width), 120, "the illustration keeps its own size");
  await closeContactSheet();
  await goBack();
});

const contactSheet = '#display .presentation:has([data-testid="contact_sheet"])';

/** Closes the contact sheet on show through its own button, which resets the screen's flag. */
async function closeContactSheet() {
  await visible(contactSheet).waitFor();
  await visible(byTestId("contact_sheet_done")).click();
  await eventually(() => page.locator(contactSheet).count(), 0, "the contact sheet closes");
}

test("the hotline of the temporary and the maintenance error opens the contact sheet, which closes and opens again", async () => {
  for (const [row, name] of [["error_technical", "technical"], ["error_maintenance", "maintenance"]]) {
    await openRow(row);
    const screen = visible(byTestId("authentication_error_view")).first();
    await screen.waitFor();
    const hotline = screen.locator('button:not([data-testid="login_gallery_back"])').last();
    await hotline.click();
    await visible(contactSheet).waitFor();
    assert.ok(await visible(byTestId("contact_sheet_opening_hours")).count(),
      `${row}: the route's screen, not the unknown route's`);
    await shootBothAppearances(`error-${name}-contact-sheet`);
    await closeContactSheet();
    await screen.waitFor();
    // The flag was reset when the sheet went: the same button presents it again.
    await hotline.click();
    await closeContactSheet();
    await goBack();
  }
});

test("done pressed on the contact sheet closes it though the sheet moved from under the pointer before the release", async () => {
  await openRow("error_technical");
  const screen = visible(byTestId("authentication_error_view")).first();
  await screen.waitFor();
  await screen.locator('button:not([data-testid="login_gallery_back"])').last().click();
  await visible(contactSheet).waitFor();
  await settled(page);
  // As while the sheet still slides in: pressed on the button, released over the layer under it.
  const done = await visible(byTestId("contact_sheet_done")).boundingBox();
  await page.mouse.move(done.x + done.width / 2, done.y + done.height / 2);
  await page.mouse.down();
  await page.locator(contactSheet).evaluate((sheet) => { sheet.style.translate = "0 120px"; });
  await page.mouse.up();
  await eventually(() => page.locator(contactSheet).count(), 0, "the contact sheet closes");
  await goBack();
});

test("the logged-in run centres its check mark on a surface that fills the screen below the gallery's button", async () => {
  await openRow("run_success");
  const success = visible(byTestId("authentication_success")).first();
  await success.waitFor();
  await settled(page);
  const surface = await success.boundingBox();
  const display = await page.locator("#display").boundingBox();
  const back = await visible(byTestId("login_gallery_back")).boundingBox();
  const near = (a, b, what) => assert.ok(Math.abs(a - b) <= 1, `${what}: ${a} against ${b}`);
  near(surface.x, display.x, "the surface starts at the screen's leading edge");
  near(surface.width, display.width, "the surface is as wide as the screen");
  assert.ok(surface.y >= back.y + back.height, "the surface starts below the gallery's button");
  near(surface.y + surface.height, display.y + display.height, "the surface reaches the screen's bottom");
  const disc = await success.locator(".shape.circle").boundingBox();
  const tick = await success.locator("img, .image").last().boundingBox();
  near(disc.width, 100, "the disc's width");
  near(disc.height, 100, "the disc's height");
  near(tick.width, 80, "the tick's width");
  near(tick.height, 80, "the tick's height");
  for (const [box, what] of [[disc, "the disc"], [tick, "the tick"]]) {
    near(box.x + box.width / 2, surface.x + surface.width / 2, `${what} is centred across`);
    near(box.y + box.height / 2, surface.y + surface.height / 2, `${what} is centred down`);
  }
  // The tick is drawn in the surface's colour, cut out of the disc, not in the picture's own.
  assert.ok(await success.locator(".image.tinted").count() === 1, "the tick is tinted");
  await shootBothAppearances("run-success-centred");
  await goBack();
});

test("the terms screen keeps its buttons at the bottom of the screen, below its text", async () => {
  await openRow("run_terms");
  const screen = visible(byTestId("authentication_terms_view")).first();
  await screen.waitFor();
  await settled(page);
  const buttons = screen.locator("button");
  assert.equal(await buttons.count(), 2, "accept and the document");
  const text = await screen.locator(".text").nth(1).boundingBox();
  const accept = await buttons.first().boundingBox();
  const document = await buttons.last().boundingBox();
  const display = await page.locator("#display").boundingBox();
  assert.ok(document.y + document.height >= display.y + display.height - 90,
    `the last button ends at the screen's bottom padding: ${JSON.stringify({ document, display })}`);
  // The precondition layout: the header in the middle, the buttons at the bottom, apart from it.
  assert.ok(accept.y - (text.y + text.height) > 100,
    `the buttons stay apart from the text: ${JSON.stringify({ text, accept })}`);
  await goBack();
});

test("the logged-out screen brings its texts in under the picture", async () => {
  await openRow("logged_out");
  const screen = visible(byTestId("logged_out_view")).first();
  await screen.waitFor();
  await screen.locator("button").first().waitFor();
  await settled(page);
  const picture = await screen.locator("img").first().boundingBox();
  const button = await screen.locator("button").first().boundingBox();
  assert.ok(picture.y + picture.height <= button.y, "the button stands below the picture");
  await goBack();
});
