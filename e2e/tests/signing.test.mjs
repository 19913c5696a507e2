// The signing controls in Chromium: the slide-to-confirm bar released early slides back and confirms
// nothing, dragged to its end confirms once and stays there; the bare control reports its percentage
// and ignores drags while disabled; the signing details and the outcome notices with and without a
// session; light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { eventually, setAppearance, settled, shootDevice, tapBack, recordSent, textSizeShown } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];
// Every message the page sent to the device, and those of one type since an index.
let sent;
let sentSince;

/** Starts keeping every text the element with `id` shows from now on; the returned function reads them. */
async function recordTexts(id) {
  await page.evaluate((selector) => {
    const seen = (window.__hvkSeenTexts = [document.querySelector(selector)?.textContent.trim()]);
    new MutationObserver(() => {
      const now = document.querySelector(selector)?.textContent.trim();
      if (now !== seen[seen.length - 1]) seen.push(now);
    }).observe(document.querySelector("#display"), { childList: true, subtree: true, characterData: true });
  }, byTestId(id));
  return () => page.evaluate(() => window.__hvkSeenTexts);
}

const byTestId = (id) => `#display [data-testid="${id}"]`;
const visible = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => visible(byTestId(id)).first();
const text = async (id) => (await el(id).textContent()).trim();
const thumbs = () => visible(byTestId("slide_to_unlock_thumb"));
// Where the thumb's content is drawn: the control moves the content, not the gesture's own area
// (which a disabled control does not have).
const knobX = (thumb) =>
  thumb.evaluate((node) => {
    let inner = node;
    while (inner.firstElementChild) inner = inner.firstElementChild;
    return inner.getBoundingClientRect().x;
  });

async function screenshot(name) {
  await settled(page);
  await shootDevice(page, name);
}

async function backToGallery() {
  await tapBack(page);
  await el("signing_gallery").waitFor();
}

/** The bar's width as the page measured it, and the thumb's box. */
async function geometry(thumb) {
  const bar = await thumb.evaluate((node) => node.closest("[data-hvk-geometry]").getBoundingClientRect().width);
  return { bar, box: await thumb.boundingBox() };
}

/** Presses on the thumb, moves it right by `by` pixels in steps, runs `held` and lets go. */
async function slide(thumb, by, held = async () => {}) {
  const { box } = await geometry(thumb);
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  try {
    for (let i = 1; i <= 20; i++) await page.mouse.move(x + (by * i) / 20, y + (i % 2));
    await held();
  } finally {
    await page.mouse.up(); // a failed check leaves no button held for the next test
  }
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/signing"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  ({ sent, since: sentSince } = recordSent(page));
  await page.goto(hvk.url);
  await el("signing_gallery").waitFor();
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
  assert.deepEqual(pageErrors, []);
});

test("the slide-to-confirm bar confirms only when the thumb is released at its end", async () => {
  await el("signing_gallery_entry_slider").click();
  await el("signing_gallery_slider").waitFor();
  const thumb = thumbs().first();
  await thumb.waitFor();
  assert.equal(await text("signing_gallery_confirmations"), "Confirmations: 0");
  const { bar } = await geometry(thumb);
  const rest = { x: await knobX(thumb) };
  assert.ok(bar > 250, `the bar fills the page's width: ${bar}`);
  const confirmations = await recordTexts("signing_gallery_confirmations");

  // Released at about half the bar: back to rest, nothing confirmed.
  await slide(thumb, bar / 2, async () => {
    await eventually(() => knobX(thumb), (x) => x - rest.x >= bar / 2 - 2, "thumb follows the pointer");
  });
  // The app slides the thumb back in answer to the release, where it would also confirm.
  await eventually(() => knobX(thumb), (x) => Math.abs(x - rest.x) <= 1, "thumb back at rest");
  assert.equal(await text("signing_gallery_confirmations"), "Confirmations: 0", "an early release confirms nothing");
  await screenshot("signing-slider-released-early-light");

  // Dragged beyond the end: confirmed once, the thumb stays at the end of its travel.
  await slide(thumb, bar);
  await eventually(() => text("signing_gallery_confirmations"), "Confirmations: 1", "confirmation");
  const travel = bar - 45 - 10;
  const end = { x: await knobX(thumb) };
  assert.ok(Math.abs(end.x - rest.x - travel) <= 1.5, `the thumb moved ${end.x - rest.x}, not ${travel}`);
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await screenshot(`signing-slider-confirmed-${appearance}`);
  }
  await setAppearance(page, "light");

  // A fresh bar starts at rest again.
  await el("signing_gallery_fresh_bar").click();
  await eventually(() => knobX(thumbs().first()), (x) => Math.abs(x - rest.x) <= 1, "fresh bar");
  // The fresh bar came after the slide's release was answered: a second confirmation would show by now.
  assert.equal(await text("signing_gallery_confirmations"), "Confirmations: 1", "one slide confirms once");
  assert.deepEqual(await confirmations(), ["Confirmations: 0", "Confirmations: 1"], "one confirmation in all");

  // The caption stands in the bar's middle, clear of the thumb at rest, also at the largest text size.
  const captionText = visible("#display .text").filter({ hasText: /Slide to confirm/ }).first();
  for (const size of ["large", "accessibility5"]) {
    await textSizeShown(page, size, captionText);
    const { bar: box, caption, knob } = await thumbs().first().evaluate((node) => {
      // The bar: the thumb's control and its caption, side by side in one stack.
      let slider = node.closest("[data-hvk-geometry]");
      while (slider && ![...slider.querySelectorAll(".text")].some((t) => /Slide to confirm/.test(t.textContent))) slider = slider.parentElement;
      const words = [...slider.querySelectorAll(".text")].find((t) => /Slide to confirm/.test(t.textContent));
      const range = document.createRange();
      range.selectNodeContents(words);
      let inner = node;
      while (inner.firstElementChild) inner = inner.firstElementChild;
      const rect = (r) => ({ top: r.top, bottom: r.bottom, left: r.left, right: r.right });
      return { bar: rect(slider.getBoundingClientRect()), caption: rect(range.getBoundingClientRect()), knob: rect(node.getBoundingClientRect()) };
    });
    const middle = (r) => (r.top + r.bottom) / 2;
    assert.ok(Math.abs(middle(caption) - middle(box)) <= 2, `${size}: the caption is centred in the bar: ${JSON.stringify({ box, caption })}`);
    assert.ok(caption.left >= knob.right, `${size}: the thumb leaves the caption's first letter free: ${JSON.stringify({ knob, caption })}`);
    await screenshot(`signing-slider-caption-${size}`);
  }
  await textSizeShown(page, "large", captionText);
});

test("the bare control follows the drag and ignores it while disabled", async () => {
  const thumb = thumbs().nth(1);
  const { bar } = await geometry(thumb);
  await slide(thumb, bar / 4, async () => {
    // A quarter of the bar's width is a quarter of the percentage scale.
    await eventually(
      () => text("signing_gallery_percentage"),
      (t) => Math.abs(Number(/Slid (\d+) percent/.exec(t)?.[1] ?? -9) - 25) <= 1,
      "percentage while held",
    );
  });
  await eventually(() => text("signing_gallery_percentage"), "Slid 0 percent", "released early: back to 0");

  await el("signing_gallery_disabled").click();
  await eventually(() => el("signing_gallery_disabled").isChecked(), true, "the control is disabled");
  await settled(page);
  const before = { x: await knobX(thumb) };
  const dragsBefore = sent.length;
  await slide(thumb, bar);
  // Only drag messages move the thumb or the percentage: the disabled control sent none.
  assert.deepEqual(await sentSince(dragsBefore, "drag"), [], "a disabled control sends no drag");
  assert.equal(await text("signing_gallery_percentage"), "Slid 0 percent", "a disabled control takes no drag");
  const after = { x: await knobX(thumb) };
  assert.ok(Math.abs(after.x - before.x) <= 1, "the disabled thumb stays");
  // The page selects text under a drag that no control takes; the phone has no such selection.
  await page.evaluate(() => getSelection().removeAllRanges());
  await screenshot("signing-slider-disabled-light");
  await el("signing_gallery_disabled").click();
  await backToGallery();
});

test("the signing details and the notices, with and without a session", async () => {
  await el("signing_gallery_entry_rows").click();
  await el("signing_info_rows").waitFor();
  assert.equal(await visible(byTestId("signing_info_label")).count(), 3);
  const starts = await visible(byTestId("signing_info_value")).evaluateAll((nodes) =>
    nodes.map((n) => Math.round(n.getBoundingClientRect().left)),
  );
  assert.equal(new Set(starts).size, 1, `every value starts at one place: ${starts}`);
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await screenshot(`signing-details-${appearance}`);
  }
  await setAppearance(page, "light");
  await backToGallery();

  const notices = [
    ["signing_gallery_entry_cancelled_payment", "signing_status_view", "signing-payment-rejected"],
    ["signing_gallery_entry_timeout_login", "signing_status_view", "signing-web-login-timeout"],
    ["signing_gallery_entry_success", "signing_success_view", "signing-success"],
    ["signing_gallery_entry_error", "general_signing_error_view", "signing-general-error"],
  ];
  for (const [entry, screen, name] of notices) {
    await el(entry).click();
    await el(screen).waitFor();
    if (screen !== "general_signing_error_view")
      assert.ok(await el("signing_close_app_hint").isVisible(), `${name}: the close-app hint without a session`);
    for (const appearance of ["light", "dark"]) {
      await setAppearance(page, appearance);
      await screenshot(`${name}-${appearance}`);
    }
    await setAppearance(page, "light");
    // The notice's own button leads back.
    const button = screen === "general_signing_error_view" ? "Back" : "Continue to the app";
    await visible(`${byTestId(screen)} button`).filter({ hasText: button }).first().click();
    await el("signing_gallery").waitFor();
  }

  // With a session the notices offer their close or continue button instead.
  await el("signing_gallery_session").click();
  await el("signing_gallery_entry_success").click();
  await el("signing_success_view").waitFor();
  assert.equal(await visible(byTestId("signing_close_app_hint")).count(), 0);
  await screenshot("signing-success-logged-in-light");
  await visible(`${byTestId("signing_success_view")} button`).filter({ hasText: "Continue" }).first().click();
  await el("signing_gallery").waitFor();
});
