// The transaction signing screen in Chromium over a simulated SDK that is enrolled and locked: a
// payment session released early is not approved, slid to the end it asks for the SDK PIN and then
// shows the success screen (the service holds the approval); a second session is rejected with
// Cancel; a short session counts down and times out; an in-app payment initiates, signs and hands
// back at once; light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { byTestId, eventually, settled, shootLightAndDark, slideThumb, typePin, visible, untilVisible } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const onPage = (selector) => visible(page, selector);
const el = (id) => onPage(byTestId(id)).first();
const text = async (id) => (await el(id).textContent()).trim();

const sdkPin = "246813";
// Where the thumb's content is drawn: the control moves the content, not the gesture's own area.
const knobX = () =>
  onPage(byTestId("slide_to_unlock_thumb")).last().evaluate((node) => {
    let inner = node;
    while (inner.firstElementChild) inner = inner.firstElementChild;
    return inner.getBoundingClientRect().x;
  });




async function openSession(what) {
  await el(`signing_screen_gallery_${what}`).click();
  await el("signing_view").waitFor();
}

/** Back on the page once the screen has handed back. */
async function backOnThePage() {
  await eventually(() => onPage(byTestId("signing_view")).count(), 0, "the screen closed");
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
  await shootLightAndDark(page, "signing-screen-gallery");
  await openSession("payment");
  assert.equal(await text("signing_title"), "Confirm payment");
  const shown = await page.locator("#display").innerText();
  assert.match(shown, /CHF 1'250\.00/);
  assert.match(shown, /Anna Muster/);
  assert.match(await text("signing_time_remaining"), /^\d+ seconds remaining$/);
  await shootLightAndDark(page, "signing-screen-payment");

  const rest = await knobX();
  await slideThumb(page, 0.5);
  // The app slides the thumb back in answer to the release, where it would also ask for the unlock.
  await eventually(knobX, (x) => Math.abs(x - rest) <= 1, "the thumb slid back");
  await settled(page);
  assert.equal(await onPage(byTestId("sdk_pin_entry_view")).count(), 0, "released early: no unlock asked");
  assert.equal(await onPage(byTestId("signing_confirmation")).count(), 1);

  await slideThumb(page, 1.2);
  await untilVisible(page, byTestId("sdk_pin_entry_view"), "the element sdk_pin_entry_view");
  await shootLightAndDark(page, "signing-screen-sdk-pin");
  await typePin(page, sdkPin);
  await untilVisible(page, byTestId("signing_success_view"), "the element signing_success_view");
  await shootLightAndDark(page, "signing-screen-success");
  await onPage("#display button:has-text('Continue')").last().click();
  await backOnThePage();
  assert.equal(await text("signing_screen_gallery_outcome"), "Last session at the service: approved");
  assert.equal(await text("signing_screen_gallery_calls"), "Back-end calls: none", "a push session is the SDK's alone");
});

test("a second session is rejected with Cancel", async () => {
  await openSession("login");
  assert.equal(await text("signing_title"), "Confirm transaction");
  await el("signing_cancel_button").click();
  // The SDK is still unlocked from the first approval: no PIN this time.
  await untilVisible(page, byTestId("signing_status_view"), "the element signing_status_view");
  await shootLightAndDark(page, "signing-screen-cancelled");
  await onPage("#display [data-testid=signing_status_view] button").last().click();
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
  await shootLightAndDark(page, "signing-screen-countdown");
  await untilVisible(page, byTestId("signing_status_view"), "the element signing_status_view");
  assert.equal(await onPage(byTestId("signing_time_remaining")).count(), 0);
  assert.match(await page.locator("#display").innerText(), /time/i);
  await shootLightAndDark(page, "signing-screen-timeout");
  await onPage("#display [data-testid=signing_status_view] button").last().click();
  await backOnThePage();
  // The service ends the session on its own clock, which may be a moment after the screen's.
  await eventually(() => text("signing_screen_gallery_outcome"), "Last session at the service: expired", "the outcome");
});

test("an in-app payment initiates, signs after the approval and hands back without a success screen", async () => {
  await openSession("in-app");
  await untilVisible(page, byTestId("signing_confirmation"), "the element signing_confirmation");
  assert.equal(await text("signing_title"), "Confirm payment");
  await shootLightAndDark(page, "signing-screen-in-app"); // also lets the presentation settle before the slide
  await slideThumb(page, 1.2);
  await backOnThePage();
  assert.equal(await text("signing_screen_gallery_validated"), "Payment signed: yes");
  assert.equal(
    await text("signing_screen_gallery_calls"),
    "Back-end calls: sign/initiate; sign PUSH_WITH_OPTICAL_CHALLENGE not remembered",
  );
  assert.equal(await text("signing_screen_gallery_outcome"), "Last session at the service: approved");
});
