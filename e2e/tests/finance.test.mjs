// The finance views in Chromium on the gallery page "//gallery/finance": amounts with their signs,
// colours and full width, account rows and overview items (placeholder, unruly names), card rows
// by state and the push of the card details, the left-to-spend card in its states with its
// detail sheet, the application link's alert and the remote icon in each phase, light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { eventually, setAppearance, settled, shootDevice } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const sample = (id) => page.locator(byTestId(id)).first();
const texts = (id) => sample(id).locator(".text").allTextContents();
const nbsp = (text) => text.replace(/[\u00a0\u202f]/g, " ");

async function screenshot(name, id) {
  if (id) await sample(id).scrollIntoViewIfNeeded();
  await settled(page);
  await shootDevice(page, name);
}

async function bothAppearances(name, id) {
  await setAppearance(page, "light");
  await screenshot(`${name}-light`, id);
  await setAppearance(page, "dark");
  await screenshot(`${name}-dark`, id);
  await setAppearance(page, "light");
}

/**
 * Opens the application link's alert and cancels it, each answered by the app: what it answered
 * to the taps before has shown by then. Leaves no alert behind.
 */
async function roundTrip() {
  await sample("application_link").locator("button").click();
  const alert = page.locator("#display .alert-layer").last();
  await alert.waitFor();
  await alert.locator(".alert-button", { hasText: "Cancel" }).click();
  await page.waitForSelector("#display .alert-layer", { state: "detached" });
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/finance"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("finance_gallery"));
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("amounts carry their sign, their colour by the exact value and their full width", async () => {
  const shown = async (id) => nbsp((await texts(id)).at(-1));
  assert.match(await shown("amount_positive"), /^\+CHF 1.?234\.56$/);
  assert.match(await shown("amount_zero"), /^CHF 0\.00$/, "no plus sign on zero");
  assert.match(await shown("amount_tiny_negative"), /^-CHF 0\.00$/);
  assert.doesNotMatch(await shown("amount_hidden_currency"), /EUR/);
  assert.match(await shown("amount_no_decimals"), /^CHF 1.?234$/, "cut, not rounded, and the code upper-cased");

  const colour = (id) => sample(id).locator(".text").last().evaluate((el) => getComputedStyle(el).color);
  const [positive, negative, zero, tiny] = await Promise.all(
    ["amount_positive", "amount_negative", "amount_zero", "amount_tiny_negative"].map(colour),
  );
  assert.notEqual(positive, negative);
  assert.notEqual(zero, positive, "zero takes the text colour, not the positive one");
  assert.equal(tiny, negative, "-0.001 shows as 0.00 in the negative colour");

  // A long amount in a 90-point place keeps its whole text on one line.
  const narrow = sample("amount_narrow").locator(".text").last();
  assert.equal(nbsp(await narrow.textContent()), "-CHF 98,765,432,109,876.54");
  const metrics = await narrow.evaluate((el) => ({
    scroll: el.scrollWidth,
    client: el.clientWidth,
    width: el.getBoundingClientRect().width,
    height: el.getBoundingClientRect().height,
  }));
  assert.ok(metrics.width > 90, `the text is ${metrics.width} wide`);
  assert.ok(metrics.scroll <= metrics.client + 1, "the text is not cut off");
  assert.ok(metrics.height < 30, "one line");
  await bothAppearances("finance-amounts", "amount_positive");
});

test("account rows show owner, name, IBAN and balance, and a placeholder circle while redacted", async () => {
  const payment = (await texts("account_payment")).slice(1);
  assert.equal(payment[0], "Anna Muster");
  assert.equal(payment[1], "Private account");
  assert.equal(payment[2], "CH93 0076 2011 6238 5295 7");
  assert.match(nbsp(payment[3]), /^CHF 15.?230\.75$/);
  const row = sample("account_payment").locator(".vstack[aria-label]").last();
  assert.match(nbsp(await row.getAttribute("aria-label")), /IBAN C H 9 3   0 0 7 6/);
  assert.equal(await sample("account_payment").locator("img").getAttribute("aria-hidden"), "true");

  assert.equal(await sample("account_placeholder").locator("img").count(), 0, "no illustration while redacted");
  assert.equal(await sample("account_placeholder").locator(".shape").count(), 1);

  // Without balance: no amount; the account number instead of the IBAN.
  assert.deepEqual((await texts("account_number")).slice(1), ["Custody account", "0235-123456.01"]);

  // Control characters, emoji, right-to-left marks and 600 letters stay on one line of the row.
  const unruly = sample("account_unruly");
  const name = unruly.locator(".text").nth(1);
  const box = await name.boundingBox();
  assert.ok(box.height < 40, `the name takes ${box.height} points`);
  const rowBox = await unruly.boundingBox();
  assert.ok(rowBox.height < 200, `the row takes ${rowBox.height} points`);

  const overview = (await texts("overview_bottom")).slice(1);
  assert.deepEqual(overview.slice(0, 2), ["Savings", "CH56 0483 5012 3456 7800 9"]);
  assert.match(nbsp(overview[2]), /^-EUR 420\.10$/);
  await bothAppearances("finance-accounts", "account_payment");
  await bothAppearances("finance-accounts-unruly", "account_unruly");
});

test("card rows picture the state and push the card details", async () => {
  const src = (id) => sample(id).locator("img").evaluateAll((images) => images.map((img) => img.getAttribute("src")));
  assert.deepEqual(await src("card_active"), [
    "assets/PaymentCards/CardVisuals/visa",
    "assets/PaymentCards/SchemeLogos/visa_text_light_outline_none",
  ]);
  assert.deepEqual(await src("card_blocked"), ["assets/PaymentCards/CardThumbnails/Blocked/42x26"]);
  assert.deepEqual(await src("card_inactive"), ["assets/PaymentCards/CardThumbnails/Deactivated/42x26"]);
  assert.deepEqual(await src("card_fallback"), ["assets/PaymentCards/CardVisuals/fallback"]);
  const label = await sample("card_active").locator(".vstack[aria-label]").getAttribute("aria-label");
  assert.equal(label, "Debit card, Card holder Anna Muster, Card number ending in 711");
  await bothAppearances("finance-cards", "card_active");

  const screensBefore = await page.locator("#display .navigation-screen").count();
  await sample("card_active").locator("button.navigation-link").click();
  await eventually(() => page.locator("#display .navigation-screen").count(), (n) => n > screensBefore, "a pushed screen");
  await screenshot("finance-card-details-light");
  await page.locator("#display .navigation-back").last().click();
  await eventually(() => page.locator("#display .navigation-screen").count(), screensBefore, "back to the gallery");
  await page.waitForSelector(byTestId("finance_gallery"));
});

test("the left-to-spend card loads, fills, turns negative, fails with retry and opens its detail", async () => {
  assert.ok((await sample("lts_loading").locator("[data-redacted], .redacted").count()) > 0, "placeholder look");
  assert.match(nbsp((await texts("lts_loading")).join("|")), /CHF 9.?999\.00/);
  assert.equal(await sample("lts_filled").locator("[data-redacted], .redacted").count(), 0);
  assert.match(nbsp((await texts("lts_filled")).join("|")), /CHF 1.?250\.40/);
  const bar = (id) => sample(id).locator('[data-testid="left_to_spend_progress"]');
  // The tinted part of the linear bar spans the value's share of the track.
  const filledShare = async (id) => {
    const shapes = bar(id).locator(".shape");
    await eventually(() => shapes.count(), 2, `${id}: track and fill`);
    const [track, fill] = await Promise.all([shapes.nth(0).boundingBox(), shapes.nth(1).boundingBox()]);
    return Math.round((100 * fill.width) / track.width);
  };
  assert.equal(await bar("lts_filled").getAttribute("aria-label"), "37%");
  await eventually(() => filledShare("lts_filled"), (share) => Math.abs(share - 37) <= 1, "37 of 100 filled");
  assert.equal(await bar("lts_negative").count(), 0, "the negative look has no progress bar");
  assert.equal(await bar("lts_zero").getAttribute("aria-label"), "1%");
  assert.equal(await bar("lts_empty").getAttribute("aria-label"), "100%");
  assert.equal(await filledShare("lts_empty"), 100);
  assert.equal(await sample("lts_error").locator('[data-testid="error_cell_retry"]').count(), 1);
  await bothAppearances("finance-left-to-spend", "lts_loading");
  await bothAppearances("finance-left-to-spend-negative", "lts_negative");

  await sample("lts_error").locator('[data-testid="error_cell_retry"]').click();
  await roundTrip();
  assert.equal(await sample("lts_error").locator('[data-testid="error_cell_retry"]').count(), 1, "still failing");

  // Only the amount block opens the detail sheet; the title line does nothing.
  await sample("lts_filled").locator(".text").nth(1).click();
  await roundTrip();
  assert.equal(await page.locator("#display .presentation.sheet").count(), 0);
  await sample("lts_filled").getByText(/1.?250\.40/).click();
  const sheet = page.locator("#display .presentation.sheet").last();
  await sheet.waitFor();
  await screenshot("finance-left-to-spend-detail-light");
  const box = await sheet.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + 20);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width / 2, box.y + 400, { steps: 8 });
  await page.mouse.up();
  await page.waitForSelector("#display .presentation.sheet", { state: "detached" });
  // Leaving the detail reloads the card: the same figures again.
  await eventually(async () => nbsp((await texts("lts_filled")).join("|")), (t) => /CHF 1.?250\.40/.test(t), "reloaded");
});

test("the application link asks first, in the open-app wording", async () => {
  await sample("application_link").scrollIntoViewIfNeeded();
  await sample("application_link").locator("button").click();
  const alert = page.locator("#display .alert-layer").last();
  await alert.waitFor();
  assert.match(await alert.textContent(), /Open Card Manager\?/);
  await bothAppearances("finance-application-link-alert");
  await alert.locator(".alert-button", { hasText: "Cancel" }).click();
  await page.waitForSelector("#display .alert-layer", { state: "detached" });
  await sample("application_link").locator("button").click();
  await page.locator("#display .alert-layer .alert-button", { hasText: "Yes" }).click();
  await page.waitForSelector("#display .alert-layer", { state: "detached" });
});

test("remote icons: loaded, clipped or square; nothing while loading; the app's own picture otherwise", async () => {
  const images = (id) =>
    sample(id).locator("img").evaluateAll((all) => all.map((img) => ({ src: img.getAttribute("src"), clip: getComputedStyle(img).clipPath })));
  const loaded = await images("remote_loaded");
  assert.equal(loaded.length, 1);
  assert.ok(loaded[0].src.startsWith("data:image/svg+xml;base64,"));
  assert.match(loaded[0].clip, /circle/);
  assert.equal((await images("remote_square"))[0].clip, "none");
  assert.equal((await images("remote_loading")).length, 0);
  const square = await sample("remote_loading").locator(".zstack").boundingBox();
  assert.equal(Math.round(square.width), 40);
  assert.equal(Math.round(square.height), 40);
  for (const id of ["remote_none", "remote_failed", "remote_refused"]) {
    const shown = await images(id);
    assert.deepEqual(shown.map((image) => image.src), ["assets/Illustrations/Assets/AccountPayment/48x48"], id);
    assert.equal(shown[0].clip, "none", `${id} is not clipped`);
  }
  await bothAppearances("finance-remote-icons", "remote_none");
  assert.deepEqual(pageErrors, []);
});
