// The feedback views of the gallery in Chromium: error pages of each kind, status banners of each
// level, loading, empty, unavailable, confirmation and disabled views in light and dark, and a
// data screen behind the network fallback that follows the device panel's network switch.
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

async function openRow(id) {
  await visible(byTestId(`feedback_${id}`)).first().click();
}

async function goBack(pageId) {
  // A page that hides the bar's back button is left by its own button, which brings the screen back.
  if (pageId && (await visible("#display .navigation-back").count()) === 0) {
    await visible(`${byTestId(pageId)} button`).first().click();
    await visible("#display .navigation-back").last().waitFor();
  }
  await tapBack(page);
  await visible(byTestId("feedback_banners")).first().waitFor();
}

async function shootBothAppearances(name) {
  await settled(page);
  await shootDevice(page, `feedback-${name}-light`);
  await setAppearance(page, "dark");
  await settled(page);
  await shootDevice(page, `feedback-${name}-dark`);
  await setAppearance(page, "light");
}

async function setOnline(online) {
  const toggle = page.locator("#network-online");
  if ((await toggle.isChecked()) !== online) await toggle.click();
}

const statusText = () => visible(byTestId("feedback_network_status")).first().textContent();

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/feedback"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 950 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await setAppearance(page, "light");
  await visible(byTestId("gallery_feedback")).first().waitFor();
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
  assert.deepEqual(pageErrors, []);
});

test("the general error page keeps its picture at its own size above a free title", async () => {
  await openRow("error_general");
  const page_ = visible(byTestId("general_error_view")).first();
  await page_.waitFor();
  const picture = await page_.locator("img").first().boundingBox();
  assert.ok(picture, "the warning illustration is shown");
  assert.equal(Math.round(picture.width), 120, "the illustration keeps its own width");
  assert.equal(Math.round(picture.height), 120, "the illustration keeps its own height");
  // The page has no body: its first text is the headline.
  const title = await page_.locator(".text").first().boundingBox();
  const button = await page_.locator("button").last().boundingBox();
  assert.ok(button.y - (title.y + title.height) >= 24, "space between the title and the button");
  assert.ok(picture.y + picture.height <= title.y, "the title stands below the illustration");
  await shootBothAppearances("error-general");
  await goBack();
});

test("every error page, banner level and state shows in light and dark", async () => {
  const screens = [
    ["error_offline", "offline_error_page"],
    ["error_server", "internal_server_error_page"],
    ["error_technical", "general_error_page"],
    ["error_fallback", "network_fallback_general"],
    ["banners", "banner_warning"],
    ["loading", "loading_view_blur"],
    ["spinners", "spinner"],
    ["empty", "empty_state"],
    ["unavailable", "feature_not_available"],
    ["confirmation_success", "confirmation_success"],
    ["confirmation_warning", "confirmation_warning"],
    ["update", "app_update_optional"],
    ["disabled", "unimplemented"],
    ["privacy", "privacy_overlay"],
  ];
  for (const [row, shown] of screens) {
    await openRow(row);
    await visible(byTestId(shown)).first().waitFor();
    await shootBothAppearances(row.replaceAll("_", "-"));
    await goBack(shown);
  }
});

test("the spinner turns and swings once it is on screen", async () => {
  await openRow("spinners");
  const spinner = visible(byTestId("spinner")).first();
  await spinner.waitFor();
  await eventually(() => spinner.getAttribute("data-native-swinging"), "true", "the spinner's start");
  const animations = await spinner.evaluate((el) => getComputedStyle(el, "::after").animationName);
  assert.match(animations, /hvk-spinner-turn/);
  assert.match(animations, /hvk-spinner-swing/);
  await goBack();
});

test("the loading icon fades back and forth for as long as it is shown", async () => {
  await openRow("spinners");
  const icon = visible(byTestId("icon_loading_animation")).first();
  await icon.waitFor();
  const running = () => icon.evaluate((el) => el.getAnimations().map((a) => `${a.effect.getTiming().iterations} ${a.effect.getTiming().direction} ${a.playState}`).join());
  await eventually(running, "Infinity alternate running", "the endless fade");
  // Still going long after one swing would have ended: the same fade has begun its third swing.
  const swing = () => icon.evaluate((el) => Math.max(0, ...el.getAnimations().map((a) => a.effect.getComputedTiming().currentIteration ?? 0)));
  await eventually(swing, (n) => n >= 2, "the fade's third swing");
  assert.equal(await running(), "Infinity alternate running");
  // Once the icon has left the page its fade ends too: left running, it kept the page drawing a
  // frame every vsync for as long as the page stayed open.
  await icon.evaluate((el) => (window.__fade = el.getAnimations()[0]));
  await goBack();
  await visible(byTestId("icon_loading_animation")).first().waitFor({ state: "detached" });
  await eventually(() => page.evaluate(() => window.__fade.playState), "idle", "the fade of the icon that has gone");
});

test("an unimplemented piece is drawn without colour; a banner's head is read as one element", async () => {
  await openRow("disabled");
  const piece = visible(byTestId("unimplemented")).first();
  await piece.waitFor();
  assert.match(await piece.evaluate((el) => getComputedStyle(el).filter), /saturate\(0\)/);
  await goBack();
  await openRow("banners");
  const head = visible(`${byTestId("banner_success")} [data-hvk-a11y-element="combine"]`).first();
  await head.waitFor();
  assert.equal(await head.getAttribute("role"), "group");
  assert.ok((await head.getAttribute("aria-label")).length > 0, "the head reads its texts as its label");
  assert.equal(await head.locator('[data-testid="status_banner_close"]').getAttribute("aria-hidden"), null, "the close button stays a control");
  await goBack();
});

test("an error page's button clears the error and the screen comes back", async () => {
  await openRow("error_technical");
  await visible(byTestId("general_error_page")).first().waitFor();
  await visible(`${byTestId("general_error_page")} button`).first().click();
  await eventually(() => visible(byTestId("feedback_failed_log")).first().textContent(), "Retried", "the retry");
  assert.equal(await visible(byTestId("general_error_page")).count(), 0);
  await goBack();
});

test("banners close with their button, and a self-closing one goes after four seconds", async () => {
  await openRow("banners");
  await visible(byTestId("banner_self_closing")).first().waitFor();
  await visible(`${byTestId("banner_success")} [data-testid="status_banner_close"]`).first().click();
  await eventually(() => visible(byTestId("banner_success")).count(), 0, "the closed success banner");
  assert.equal(await visible(`${byTestId("banner_warning")} [data-testid="status_banner_close"]`).count(), 0,
    "a warning has no close button");
  await eventually(() => visible(byTestId("banner_self_closing")).count(), 0, "the self-closing banner", 7000);
  await visible(byTestId("banners_show_again")).first().click();
  await visible(byTestId("banner_success")).first().waitFor();
  await goBack();
});

test("the network fallback shows while offline, retries, and loads when the network is back", async () => {
  await openRow("network");
  await eventually(statusText, "Data loaded (load 1)", "the first load");

  await setOnline(false);
  const noNetwork = visible(byTestId("network_fallback_no_network")).first();
  await noNetwork.waitFor();
  await shootBothAppearances("network-offline");

  // Retry while still offline: the reload runs and fails, and the screen shows what it got.
  await noNetwork.locator("button").first().click();
  await eventually(statusText, "No connection (load 2)", "the retried load");

  // The next offline reading brings the page back; the network's return reloads the data.
  await setOnline(true);
  await setOnline(false);
  await visible(byTestId("network_fallback_no_network")).first().waitFor();
  await setOnline(true);
  await eventually(statusText, "Data loaded (load 3)", "the load after the network came back");
  assert.equal(await visible(byTestId("network_fallback_no_network")).count(), 0);
  await settled(page);
  await shootDevice(page, "feedback-network-back-light");
  await goBack();
});
