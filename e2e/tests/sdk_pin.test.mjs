// The SDK PIN entry in Chromium over an enrolled simulated SDK that hard-locks after three wrong
// PINs: two wrong PINs bring the attempts alerts, the third ends the attempt on the hard-lock page
// and the waiting caller learns of it; in a fresh program the right PIN unlocks and the caller goes
// on; the forgotten-PIN link opens its screen and leads back; light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { byTestId, eventually, shootLightAndDark, typePin, visible } from "../lib/page.mjs";

let chromium;
let page;
const pageErrors = [];

const onPage = (selector) => visible(page, selector);
const el = (id) => onPage(byTestId(id)).first();
const text = async (id) => (await el(id).textContent()).trim();
const alert = () => onPage("#display [role=alertdialog]").first();

const rightPin = "246813";
const wrongPin = "111111";



/** A program of its own for each run: the page's SDK and the alert texts start afresh. */
async function inOwnProgram(steps) {
  const own = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/sdk-pin"]);
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  try {
    await page.goto(own.url);
    await el("sdk_pin_gallery").waitFor();
    await eventually(() => text("sdk_pin_gallery_status"), "SDK locked, wrong PINs counted: 0", "enrolled and locked");
    await steps();
  } finally {
    await page.close();
    const ended = await own.stop();
    assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
  }
}

async function askForTheUnlock() {
  await el("sdk_pin_gallery_unlock").click();
  await el("sdk_pin_entry_view").waitFor();
  // Counted as it stands: a text read of a hidden element would wait for it until the hang guard.
  assert.equal(await onPage(byTestId("sdk_pin_gallery_outcome")).count(), 0, "the entry stands in for the page");
}

before(async () => {
  chromium = await launchChromium();
});

after(async () => {
  await chromium?.close();
  assert.deepEqual(pageErrors, []);
});

test("three wrong SDK PINs: two attempts alerts, then the hard lock ends the attempt", async () => {
  await inOwnProgram(async () => {
    await shootLightAndDark(page, "sdk-pin-gallery");
    await askForTheUnlock();
    await shootLightAndDark(page, "sdk-pin-entry");
    const expected = [/3 attempts left/, /2 attempts left/];
    for (const [i, title] of expected.entries()) {
      await typePin(page, wrongPin);
      await alert().waitFor();
      assert.match(await alert().textContent(), title, `alert ${i + 1}`);
      await shootLightAndDark(page, `sdk-pin-wrong-${i + 1}`);
      await alert().locator("button").first().click();
      await eventually(() => onPage("#display [role=alertdialog]").count(), 0, "the alert closes");
    }
    // The SDK's last attempt: the hard lock, no alert, the hard-lock page.
    await typePin(page, wrongPin);
    await onPage("#display :text('Too many attempts')").first().waitFor();
    assert.match(await page.locator("#display").innerText(), /Your app PIN has been locked/);
    assert.equal(await onPage("#display [role=alertdialog]").count(), 0, "no attempts alert for the hard lock");
    assert.equal(await onPage(byTestId("sdk_pin_entry_view")).count(), 0);
    await shootLightAndDark(page, "sdk-pin-hard-lock");
  });
});

test("the right SDK PIN unlocks and the waiting caller goes on", async () => {
  await inOwnProgram(async () => {
    await askForTheUnlock();
    await typePin(page, wrongPin);
    await alert().waitFor();
    await alert().locator("button").first().click();
    await eventually(() => onPage("#display [role=alertdialog]").count(), 0, "the alert closes");
    await typePin(page, rightPin);
    await eventually(() => text("sdk_pin_gallery_outcome"), "Last attempt: unlocked", "the caller resumed");
    assert.equal(await text("sdk_pin_gallery_status"), "SDK unlocked, wrong PINs counted: 0", "the count is reset");
    await shootLightAndDark(page, "sdk-pin-unlocked");
  });
});

test("the forgotten-PIN link opens its screen with the reactivation, and back returns to the entry", async () => {
  await inOwnProgram(async () => {
    await askForTheUnlock();
    await el("pin_forgotten_button").click();
    await el("sdk_pin_forgotten_view").waitFor();
    assert.match(await el("sdk_pin_forgotten_view").textContent(), /Reactivate/i);
    await shootLightAndDark(page, "sdk-pin-forgotten");
    await el("sdk_pin_forgotten_back_button").click();
    await eventually(() => onPage(byTestId("sdk_pin_forgotten_view")).count(), 0, "popped");
    await el("sdk_pin_entry_view").waitFor();
  });
});
