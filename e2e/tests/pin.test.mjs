// The PIN screens driven in Chromium: a PIN typed on the keypad fills the dots and reaches the
// owner, backspace and clearing empty them; each key shows its ring on the screen; a new app PIN
// is set in two steps (a weak PIN and a different repetition refused with their alerts, a refused
// PIN turned back by the check, an accepted one handed over); the login's PIN entry counts three
// wrong PINs down to the soft-lock login and opens the menu's route in a sheet; the forgotten-PIN
// screen offers biometrics or reactivation; light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { eventually, setAppearance, settled, shootDevice } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const visible = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => visible(byTestId(id)).first();
const text = async (id) => (await el(id).textContent()).trim();

async function screenshot(name) {
  await settled(page);
  await shootDevice(page, name);
}

// The keypad of the screen in front: a pushed screen comes after the one it covers.
const key = (name) => visible(byTestId(`pin_key_${name}`)).last();

async function typePin(digits) {
  for (const digit of digits) await key(digit).click();
}

async function filledDots() {
  // A filled dot is drawn in the icon colour, an empty one in the divider colour.
  const dots = visible('#display [data-testid^="pin_dot_"]');
  const colours = await dots.evaluateAll((nodes) => nodes.map((n) => getComputedStyle(n).color));
  return { count: colours.length, colours };
}

async function openEntry(id, screenId) {
  await el(id).click();
  await el(screenId).waitFor();
}

async function backToGallery() {
  await visible("#display .navigation-back").last().click();
  await el("pin_gallery").waitFor();
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/pin"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("pin_gallery"));
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("a PIN typed on the keypad fills the dots and reaches its owner once complete", async () => {
  await openEntry("pin_gallery_entry_dots", "pin_gallery_dots");
  assert.equal((await filledDots()).count, 6);
  await typePin("13579");
  assert.equal(await text("pin_gallery_entered"), "Entered PIN: none", "five digits are not a PIN");
  await screenshot("pin-dots-five-light");
  await typePin("2");
  await eventually(() => text("pin_gallery_entered"), "Entered PIN: 135792");
  await typePin("4");
  assert.equal(await text("pin_gallery_entered"), "Entered PIN: 135792", "a seventh digit is ignored");
  await key("backspace").click();
  await typePin("0");
  await eventually(() => text("pin_gallery_entered"), "Entered PIN: 135790");
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await screenshot(`pin-dots-complete-${appearance}`);
  }
  await setAppearance(page, "light");
  await el("pin_gallery_clear").click();
  await eventually(() => text("pin_gallery_entered"), "Entered PIN: none");
  await typePin("246802");
  await eventually(() => text("pin_gallery_entered"), "Entered PIN: 246802", "cleared dots take a new PIN");
  await backToGallery();
});

/** rgb(r, g, b) or rgba(...) as numbers. */
const channels = (css) => css.match(/[\d.]+/g).slice(0, 3).map(Number);
const distance = (a, b) => a.reduce((sum, v, i) => sum + Math.abs(v - b[i]), 0);

/** The RGB pixels of a PNG, decoded by a blank page of the browser: [width, height, data]. */
async function pixelsOf(png) {
  const blank = await chromium.browser.newPage();
  try {
    return await blank.evaluate(async (base64) => {
      const image = new Image();
      image.src = `data:image/png;base64,${base64}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return [image.width, image.height, Array.from(context.getImageData(0, 0, image.width, image.height).data)];
    }, png.toString("base64"));
  } finally {
    await blank.close();
  }
}

test("every key of the keypad is drawn with its ring, light and dark", async () => {
  await openEntry("pin_gallery_entry_dots", "pin_gallery_dots");
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await screenshot(`pin-keypad-${appearance}`);
    const rings = visible(`${byTestId("pin_gallery_dots")} [data-testid="pin_key_ring"]`);
    assert.equal(await rings.count(), 12, "the style file asks for rings: one on every key");
    const sizes = await rings.evaluateAll((nodes) =>
      nodes.map((n) => {
        const body = n.querySelector(".shape-body").getBoundingClientRect();
        return `${Math.round(body.width)}x${Math.round(body.height)}`;
      }),
    );
    assert.deepEqual(new Set(sizes), new Set(["65x65"]), "each ring is as large as its key");

    // On the screen: the key's edge shows the ring's colour, its inside the key's fill.
    const five = key("5");
    const ring = five.locator('[data-testid="pin_key_ring"]');
    const ringColour = channels(await ring.locator(".shape-body").evaluate((n) => getComputedStyle(n).borderTopColor));
    const fillColour = channels(await five.locator(".shape-body").first().evaluate((n) => getComputedStyle(n).backgroundColor));
    assert.equal(await ring.locator(".shape-body").evaluate((n) => getComputedStyle(n).borderTopWidth), "1px");
    assert.ok(distance(ringColour, fillColour) > 30, `${appearance}: the ring stands out from the key (${ringColour} on ${fillColour})`);
    const [width, height, data] = await pixelsOf(await ring.screenshot());
    const at = (x, y) => Array.from(data.slice((y * width + x) * 4, (y * width + x) * 4 + 3));
    const middle = Math.floor(height / 2);
    const edges = [
      [0, middle], [1, middle], [width - 1, middle], [width - 2, middle],
      [Math.floor(width / 2), 0], [Math.floor(width / 2), 1], [Math.floor(width / 2), height - 1], [Math.floor(width / 2), height - 2],
    ];
    for (const side of [edges.slice(0, 2), edges.slice(2, 4), edges.slice(4, 6), edges.slice(6, 8)]) {
      const nearest = Math.min(...side.map(([x, y]) => distance(at(x, y), ringColour)));
      assert.ok(nearest <= 45, `${appearance}: the ring is drawn at ${JSON.stringify(side)} (${side.map(([x, y]) => at(x, y))} for ${ringColour})`);
    }
    assert.ok(distance(at(8, middle), fillColour) <= 12, `${appearance}: inside the ring the key's fill (${at(8, middle)})`);
  }
  await setAppearance(page, "light");
  await backToGallery();
});

test("the forgotten-PIN screen: the biometric login closes it, reactivation asks first", async () => {
  await openEntry("pin_gallery_entry_forgotten_biometrics", "pin_forgotten_view");
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await screenshot(`pin-forgotten-biometrics-${appearance}`);
  }
  await setAppearance(page, "light");
  await visible("#display button").filter({ hasText: "Log in with" }).first().click();
  await el("pin_gallery").waitFor();
  await eventually(() => text("pin_gallery_log"), "Last report: Closed: biometrics", "the opener is told");

  await openEntry("pin_gallery_entry_forgotten_plain", "pin_forgotten_view");
  assert.equal(await visible("#display button").filter({ hasText: "Log in with" }).count(), 0);
  await screenshot("pin-forgotten-plain-light");
  await visible("#display button").filter({ hasText: "Reactivate app" }).first().click();
  await visible("#display >> text=/current activation will be removed/").first().waitFor();
  await screenshot("pin-forgotten-sheet-light");
  await visible("#display button").filter({ hasText: /^\s*Yes\s*$/ }).last().click();
  await el("pin_forgotten_view").waitFor();
  await el("pin_forgotten_back_button").click();
  await el("pin_gallery").waitFor();
  await eventually(() => text("pin_gallery_log"), "Last report: Closed: back", "the opener is told");
  assert.equal(await text("pin_gallery_reactivations"), "Reactivations asked for: 1", "yes asked once");
  assert.deepEqual(pageErrors, []);
});

/** Runs `steps` against a program and page of their own, for screens that have no way back. */
async function inOwnProgram(steps) {
  const own = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/pin"]);
  const main = page;
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  try {
    await page.goto(own.url);
    await page.waitForSelector(byTestId("pin_gallery"));
    await steps();
  } finally {
    await page.close();
    page = main;
    await own.stop();
  }
}

test("the login's PIN entry: three wrong PINs count down with their alerts to the soft-lock login", async () => {
  // A program of its own: the texts of the attempts alert are fixed for a process at their first use,
  // and the test ends on the login root.
  await inOwnProgram(softLockCountdown);
  assert.deepEqual(pageErrors, []);
});

test("the PIN entry's menu button opens the screen of the menu's route in a sheet, which closes it", async () => {
  // The entry hides the bar and has no way back: a program of its own.
  await inOwnProgram(async () => {
    await openEntry("pin_gallery_entry_no_soft_lock", "pin_gallery_entry_plain");
    await el("pin_entry_menu_button").click();
    const menuSheet = '#display .presentation:has([data-testid="global_menu"])';
    const sheet = visible(menuSheet);
    await sheet.waitFor();
    assert.match(await el("global_menu").textContent(), /Call/, "the route's screen, not the error screen");
    for (const appearance of ["light", "dark"]) {
      await setAppearance(page, appearance);
      await screenshot(`pin-entry-menu-${appearance}`);
    }
    await setAppearance(page, "light");
    await el("global_menu_cancel").click();
    await eventually(() => page.locator(menuSheet).count(), 0, "the sheet closes through its flag");
    await el("pin_entry_menu_button").click();
    await sheet.waitFor();
    // In place first: a tap while the sheet still slides in lands on the sheet beside its moving
    // button (seen on a loaded machine: "dropped tap for layer3").
    await settled(page);
    await el("global_menu_cancel").click();
    await eventually(() => page.locator(menuSheet).count(), 0, "the menu opens again and closes");
    await el("pin_gallery_entry_plain").waitFor();
  });
  assert.deepEqual(pageErrors, []);
});

async function softLockCountdown() {
  await openEntry("pin_gallery_entry_soft_lock", "pin_gallery_entry_soft");
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await screenshot(`pin-entry-${appearance}`);
  }
  await setAppearance(page, "light");
  assert.equal(await visible(byTestId("pin_entry_menu_button")).count(), 1, "the style file shows the menu button");

  const alert = visible("#display [role=alertdialog]").first();
  const expected = [/Wrong app PIN.*Please try again\./s, /Last attempt/, /App PIN locked, please use/];
  for (const [i, title] of expected.entries()) {
    await el("pin_gallery_entry_soft").waitFor();
    await typePin("135792");
    await alert.waitFor();
    assert.match(await alert.textContent(), title, `alert ${i + 1}`);
    await screenshot(`pin-entry-wrong-${i + 1}-light`);
    await alert.locator("button").first().click();
    await eventually(() => visible("#display [role=alertdialog]").count(), 0, "the alert closes");
  }
  // After the third alert the soft-lock login follows.
  await visible(byTestId("login_view")).last().waitFor();
  await screenshot("pin-entry-soft-lock-light");
}

test("a new app PIN: weak and different PINs are refused, the check decides, the accepted one is handed over", async () => {
  await openEntry("pin_gallery_entry_new_pin", "app_pin_setup_step");
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await screenshot(`pin-new-setup-${appearance}`);
  }
  await setAppearance(page, "light");

  await typePin("123456");
  const alert = visible("#display [role=alertdialog]").first();
  await alert.waitFor();
  await screenshot("pin-new-weak-alert-light");
  await alert.locator("button").first().click();

  await typePin("135792");
  await el("app_pin_confirm_step").waitFor();
  await screenshot("pin-new-confirm-light");
  await typePin("135790");
  await alert.waitFor();
  await screenshot("pin-new-mismatch-alert-light");
  await alert.locator("button").first().click();
  await el("app_pin_setup_step").waitFor();

  await typePin("246813");
  await el("app_pin_confirm_step").waitFor();
  await typePin("246813");
  await screenshot("pin-new-checking-light");
  await alert.waitFor();
  await alert.locator("button").first().click();
  assert.equal(await text("pin_gallery_accepted"), "Accepted PIN: none (refused: 246813)");

  await typePin("283746");
  await el("app_pin_confirm_step").waitFor();
  await typePin("283746");
  await eventually(() => text("pin_gallery_accepted"), "Accepted PIN: 283746 (refused: 246813)");
  await screenshot("pin-new-accepted-light");
  assert.deepEqual(pageErrors, []);
});
