// The bank's HTML in Chromium on the gallery page "//gallery/html-text": fragments as styled text
// (no markup reaches the page, malformed markup shows as its source, one tap action), the HTML
// string view (no script, style or image, its own font, links that open, a failed import keeps
// the text), the same document in the plain web view (its text only, no script of its own, loaded
// again on every update) and labels hyphenated in German and English, in light and dark appearance.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { eventually, setAppearance, settled, shootDevice } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `[data-testid="${id}"]`;
const sample = (id) => page.locator(byTestId(id)).first();
const text = (id) => sample(id).textContent();

async function screenshot(name, id) {
  if (id) await sample(id).scrollIntoViewIfNeeded();
  await settled(page);
  await shootDevice(page, name);
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/html-text"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 900 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("html_text_gallery"));
  // The labels show at once and take their hyphens once the dictionaries are read (the German one
  // takes seconds in a sanitizer build).
  await page.waitForSelector(byTestId("hyphenated_de"));
  await page.waitForFunction(
    (ids) => ids.every((id) => document.querySelector(`[data-testid="${id}"]`)?.textContent.includes("\u00AD")),
    ["hyphenated_de", "hyphenated_en"],
  );
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("fragments become styled runs and no tag of theirs reaches the page", async () => {
  assert.equal(
    await text("html_sample_styles"),
    "Plain, bold, strong, italic and underlined.\nA second line...",
  );
  const styles = sample("html_sample_styles");
  for (const tag of ["b", "strong", "i", "u", "br"]) {
    assert.equal(await styles.locator(tag).count(), 0, `a <${tag}> element on the page`);
  }
  const style = (locator, word) =>
    locator.locator("span", { hasText: new RegExp(`^${word}$`) }).first().evaluate((el) => {
      const s = getComputedStyle(el);
      return { weight: s.fontWeight, italic: s.fontStyle, decoration: s.textDecorationLine, color: s.color };
    });
  assert.equal((await style(styles, "bold")).weight, "700");
  assert.equal((await style(styles, "italic")).italic, "italic");
  assert.equal((await style(styles, "underlined")).decoration, "underline");

  const accent = sample("html_sample_accent");
  const bold = await style(accent, "ending 4711");
  const strong = await style(accent, "blocked");
  assert.equal(bold.weight, "700");
  assert.equal(strong.weight, "700");
  assert.notEqual(bold.color, strong.color, "the b run is not in the accent colour");

  assert.match(await text("html_sample_heading"), /^Interest rates\nFrom 1 May: 0\.75 % for\n {2}\u2022 {2}savings\n {2}\u2022 {2}youth accounts$/);
  // A link is text on a line of its own, and no link of its own.
  assert.equal(await text("html_sample_link"), "Read our \nterms \u00A9 2026 \u201CBank\u201D");
  assert.equal(await sample("html_sample_link").locator("a").count(), 0);
  await screenshot("html-text-light");
});

test("markup the parser rejects shows as its source, escaped", async () => {
  assert.equal(await text("html_sample_malformed"), "Fees & charges<br>apply");
  assert.equal(await sample("html_sample_malformed").locator("br").count(), 0);
});

test("a tap anywhere on the text runs its action once", async () => {
  const tapText = sample("html_sample_tap").locator(byTestId("html_attributed_text"));
  await tapText.click();
  await eventually(() => text("html_tap_count"), "Tapped 1 times", "the tap count");
  await tapText.click({ position: { x: 2, y: 2 } });
  await eventually(() => text("html_tap_count"), "Tapped 2 times", "the second tap");
});

test("the string view shows the document's text only, in its own font, and opens its links", async () => {
  const view = sample("html_string_sample");
  await view.scrollIntoViewIfNeeded();
  const shown = await view.textContent();
  assert.match(shown, /^Your e-banking agreement\n\nPlease read the terms and this\.\n\n\t\u2022\tTransfers\n\t\u2022\tStanding orders$/);
  for (const selector of ["script", "style", "img", "iframe", "[onclick]"]) {
    assert.equal(await view.locator(selector).count(), 0, `${selector} in the view`);
  }
  const display = await page.locator("#display").evaluate((el) => el.innerHTML);
  for (const absent of ["tracker.example", "alert(", "document.title", "javascript:", "font-size:40px"]) {
    assert.equal(display.includes(absent), false, `${absent} reached the page`);
  }
  // The markup's bold heading part and its plain text share the one imposed font.
  const weights = await view
    .locator("span, a")
    .evaluateAll((els) => [...new Set(els.filter((el) => el.children.length === 0).map((el) => getComputedStyle(el).font))]);
  assert.equal(weights.length, 1, `more than one font: ${weights}`);

  const links = view.locator("a");
  assert.equal(await links.count(), 1, "only the openable link is a link");
  await links.first().click();
  await eventually(() => text("html_opened_link"), "Opened https://bank.example/terms", "the opened link");
  await screenshot("html-string-view-light", "html_string_sample");

  await sample("html_string_toggle").click();
  await eventually(() => text("html_string_toggle"), "Load the document again", "the switch");
  assert.equal(await view.textContent(), shown, "a failed import replaced the text");
});

test("the plain web view gets the document's text only, runs none of its scripts, and loads on every update", async () => {
  const host = sample("html_string_web_sample");
  await host.scrollIntoViewIfNeeded();
  const frameElement = host.locator("iframe.web-view-frame");
  const frame = host.frameLocator("iframe.web-view-frame");
  await eventually(() => frame.locator("body").textContent({ timeout: 5000 }).catch(() => null),
    "Your e-banking agreement\n\nPlease read the terms and this.\n\n\t\u2022\tTransfers\n\t\u2022\tStanding orders",
    "the web view's text", 10000);
  const inside = await (await frameElement.elementHandle()).contentFrame();
  const markup = await inside.evaluate(() => document.body.innerHTML);
  for (const absent of ["<script", "<style", "<img", "onclick", "javascript:", "tracker.example", "font-size:40px"]) {
    assert.equal(markup.includes(absent), false, `${absent} reached the web view`);
  }
  assert.notEqual(await inside.evaluate(() => document.title), "x", "the document's script ran");
  assert.equal(await frame.locator("b", { hasText: "e-banking" }).count(), 1, "the bold part stays bold");
  assert.deepEqual(await frame.locator("a").evaluateAll((links) => links.map((a) => a.getAttribute("href"))),
    ["https://bank.example/terms"], "only the openable link is a link");
  // The frame is not the device page's origin.
  assert.notEqual(new URL(await frameElement.getAttribute("src")).origin, new URL(hvk.url).origin);

  const loads = () => page.locator(byTestId("html_string_web_view")).first().getAttribute("data-native-load");
  const before = Number(await loads());
  await sample("html_string_web_update").click();
  await eventually(() => text("html_string_web_updates"), "Updated 1 times", "the update");
  await eventually(async () => Number(await loads()) > before, true, "a new load after the update");
  await eventually(() => frame.locator("b").first().textContent({ timeout: 5000 }).catch(() => null), "e-banking", "the page again");
  await screenshot("html-string-web-view-light", "html_string_web_sample");
});

test("long labels break with a hyphen in German and English", async () => {
  const de = await text("hyphenated_de");
  const en = await text("hyphenated_en");
  assert.ok(de.includes("Zah\u00ADlungs\u00ADauf\u00ADträ\u00ADge") || de.includes("Zah\u00ADlungs\u00ADauf\u00ADträge"), de);
  assert.ok(en.includes("\u00AD"), en);
  assert.equal((await text("hyphenated_none")).includes("\u00AD"), false);
  // In the narrow column the long word breaks inside: its label takes more than one line.
  const lines = (id, word) =>
    sample(id)
      .locator(".text", { hasText: word })
      .first()
      .evaluate((el) => Math.round(el.getBoundingClientRect().height / parseFloat(getComputedStyle(el).lineHeight || "20")));
  assert.ok((await lines("hyphenated_de", "Verm")) >= 2, "the German label did not break");
  await screenshot("hyphenated-light", "hyphenated_de");
});

test("the page in dark appearance, for the record; no script error on the page", async () => {
  await setAppearance(page, "dark");
  await screenshot("hyphenated-dark", "hyphenated_de");
  await screenshot("html-string-view-dark", "html_string_sample");
  await screenshot("html-string-web-view-dark", "html_string_web_sample");
  await screenshot("html-text-dark", "html_sample_styles");
  await setAppearance(page, "light");
  assert.deepEqual(pageErrors, []);
});
