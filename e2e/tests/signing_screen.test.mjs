// The transaction signing screen in Chromium over a simulated SDK that is enrolled and locked: a
// payment session released early is not approved, slid to the end it asks for the SDK PIN and then
// shows the success screen (the service holds the approval); a second session is rejected with
// Cancel; a short session counts down and times out; an in-app payment initiates, signs and hands
// back at once; light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { eventually, setAppearance, shootDevice } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const visible = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => visible(byTestId(id)).first();
const text = async (id) => (await el(id).textContent()).trim();
const key = (name) => visible(byTestId(`pin_key_${name}`)).last();
const thumb = () => visible(byTestId("slide_to_unlock_thumb")).last();

const sdkPin = "246813";

async function screenshots(name) {
  await page.waitForTimeout(500); // transitions settle
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await shootDevice(page, `${name}-${appearance}`);
  }
  await setAppearance(page, "light");
}

/** Presses on the thumb, moves it right by `fraction` of the bar in steps, runs `held`, lets go. */
async function slide(fraction, held = async () => {}) {
  const t = thumb();
  const bar = await t.evaluate((node) => node.closest("[data-hvk-geometry]").getBoundingClientRect().width);
  const box = await t.boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  try {
    for (let i = 1; i <= 20; i++) await page.mouse.move(x + (bar * fraction * i) / 20, y + (i % 2));
    await held();
  } finally {
    await page.mouse.up();
  }
}

async function typePin(digits) {
  for (const digit of digits) await key(digit).click();
}

async function openSession(what) {
  await el(`signing_screen_gallery_${what}`).click();
  await el("signing_view").waitFor();
}

/** Back on the page once the screen has handed back. */
async function backOnThePage() {
  await eventually(() => visible(byTestId("signing_view")).count(), 0, "the screen closed");
  await el("signing_screen_gallery").waitFor();
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/signing-screen"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await el("signing_screen_gallery").waitFor();
  await eventually(() => text("signing_screen_gallery_status"), "Ready, SDK locked", "enrolled and locked");
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
  assert.deepEqual(pageErrors, []);
});

test("a payment session: an early release approves nothing, the full slide asks for the SDK PIN and succeeds", async () => {
  await screenshots("signing-screen-gallery");
  await openSession("payment");
  assert.equal(await text("signing_title"), "Confirm payment");
  const shown = await page.locator("#display").innerText();
  assert.match(shown, /CHF 1'250\.00/);
  assert.match(shown, /Anna Muster/);
  assert.match(await text("signing_time_remaining"), /^\d+ seconds remaining$/);
  await screenshots("signing-screen-payment");

  await slide(0.5);
  await page.waitForTimeout(600); // the thumb slides back
  assert.equal(await visible(byTestId("sdk_pin_entry_view")).count(), 0, "released early: no unlock asked");
  assert.equal(await visible(byTestId("signing_confirmation")).count(), 1);

  await slide(1.2);
  await el("sdk_pin_entry_view").waitFor({ timeout: 8000 });
  await screenshots("signing-screen-sdk-pin");
  await typePin(sdkPin);
  await el("signing_success_view").waitFor({ timeout: 8000 });
  await screenshots("signing-screen-success");
  await visible("#display button:has-text('Continue')").last().click();
  await backOnThePage();
  assert.equal(await text("signing_screen_gallery_outcome"), "Last session at the service: approved");
  assert.equal(await text("signing_screen_gallery_calls"), "Back-end calls: none", "a push session is the SDK's alone");
});

test("a second session is rejected with Cancel", async () => {
  await openSession("login");
  assert.equal(await text("signing_title"), "Confirm transaction");
  await el("signing_cancel_button").click();
  // The SDK is still unlocked from the first approval: no PIN this time.
  await el("signing_status_view").waitFor({ timeout: 8000 });
  await screenshots("signing-screen-cancelled");
  await visible("#display [data-testid=signing_status_view] button").last().click();
  await backOnThePage();
  assert.equal(await text("signing_screen_gallery_outcome"), "Last session at the service: rejected");
});

test("a short session counts down while it is read and then times out", async () => {
  await openSession("short");
  const first = Number((await text("signing_time_remaining")).split(" ")[0]);
  assert.ok(first >= 5 && first <= 8, `starts near 8 seconds, was ${first}`);
  await eventually(
    async () => Number((await text("signing_time_remaining")).split(" ")[0]) < first,
    true,
    "the countdown goes down",
  );
  await screenshots("signing-screen-countdown");
  await el("signing_status_view").waitFor({ timeout: 12000 });
  assert.equal(await visible(byTestId("signing_time_remaining")).count(), 0);
  assert.match(await page.locator("#display").innerText(), /time/i);
  await screenshots("signing-screen-timeout");
  await visible("#display [data-testid=signing_status_view] button").last().click();
  await backOnThePage();
  assert.equal(await text("signing_screen_gallery_outcome"), "Last session at the service: expired");
});

test("an in-app payment initiates, signs after the approval and hands back without a success screen", async () => {
  await openSession("in-app");
  await el("signing_confirmation").waitFor({ timeout: 8000 });
  assert.equal(await text("signing_title"), "Confirm payment");
  await screenshots("signing-screen-in-app"); // also lets the presentation settle before the slide
  await slide(1.2);
  await backOnThePage();
  assert.equal(await text("signing_screen_gallery_validated"), "Payment signed: yes");
  assert.equal(
    await text("signing_screen_gallery_calls"),
    "Back-end calls: sign/initiate; sign PUSH_WITH_OPTICAL_CHALLENGE not remembered",
  );
  assert.equal(await text("signing_screen_gallery_outcome"), "Last session at the service: approved");
});
