// The device's language and region in the offline demo: a first start in English on a Swiss device
// (`--region CH`), from a German shell, activates the app; a second start on the same data folder lets a Swiss German
// browser decide both. Amounts are grouped, dates are the language's, long words break at the
// language's hyphenation points, and text that does not fit ends in an ellipsis or wraps.
import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import { after, test } from "node:test";
import { keptDataFolder, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, tapBack } from "../lib/page.mjs";
import { activateAndLogIn, logInWithPin } from "../lib/road.mjs";

const folder = keptDataFolder();
let hvk;
let chromium;
after(async () => {
  await chromium?.close();
  await hvk?.stop();
  rmSync(folder, { recursive: true, force: true });
});

// The Swiss grouping mark of the platform's number formats (CLDR's right single quotation mark).
const SWISS = "\u2019";
const shy = (text) => text.replace(/·/g, "\u00ad");

async function start(args, browserLocale) {
  await chromium?.close();
  await hvk?.stop();
  hvk = await startHvk(undefined, args, folder);
  chromium = await launchChromium();
  const page = await chromium.browser.newPage({ viewport: { width: 1300, height: 1100 }, locale: browserLocale });
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.goto(hvk.url);
  await page.uncheck("#follow-visibility");
  return { page, errors };
}

const shown = (page, selector) => page.locator(`${selector} >> visible=true`);

/** Texts on the display whose line is cut at its edge without an ellipsis. */
const cutTexts = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll("#display .text")]
      .filter((e) => e.offsetParent && e.scrollWidth > e.clientWidth + 1)
      .filter((e) => {
        const style = getComputedStyle(e);
        return style.overflowX !== "visible" && style.textOverflow !== "ellipsis";
      })
      .map((e) => e.textContent),
  );

// The formatter puts a no-break space between the currency and the number.
const spaced = (text) => text.replace(/[\u00a0\u202f]/g, " ");
const sliderText = async (page) => spaced((await shown(page, byTestId("account_slider")).allTextContents()).join("|"));

/** From the home tab to the transactions of the overview's first account. */
async function openTransactionsOfFirstAccount(page, linkTitle) {
  // The tab bar is the app's: a tap on a tab that the page still shows from before the last tab
  // change would reach the app before the page has caught up. Each step waits for the app's answer.
  const assetsTab = shown(page, "#display nav.tab-bar .tab-item").nth(1);
  await assetsTab.click();
  await eventually(() => assetsTab.getAttribute("aria-selected"), "true", "the overview's tab is selected", 20000);
  await shown(page, byTestId("assets_list")).last().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  await shown(page, '#display [data-testid^="assets_account_"]:not([data-testid^="assets_account_item"])').first().click();
  const details = shown(page, byTestId("account_details_screen")).last();
  await details.waitFor({ timeout: HANG_GUARD_MS });
  const link = details.getByText(linkTitle, { exact: true }).last();
  await link.waitFor({ timeout: HANG_GUARD_MS }).catch(async (error) => {
    throw new Error(`${error.message}\nthe details show: ${(await details.textContent()).replace(/\s+/g, " ").slice(0, 600)}`);
  });
  await link.click();
  await shown(page, byTestId("transactions_list")).last().waitFor({ timeout: HANG_GUARD_MS });
}

test("English texts on a Swiss device: Swiss grouping, English dates and English hyphenation", async () => {
  // Started from a German shell: the process's locale decides nothing the device has decided.
  const shellLanguage = process.env.LANG;
  process.env.LANG = "de_CH.UTF-8";
  const started = start(["--language", "en", "--region", "CH"], "en-US");
  await started.finally(() => (shellLanguage === undefined ? delete process.env.LANG : (process.env.LANG = shellLanguage)));
  const { page, errors } = await started;
  await activateAndLogIn(page);
  await eventually(() => sliderText(page), (t) => t.includes(`CHF 8${SWISS}412.35`), "the slider's amount", 20000);
  // Hyphenated once the language's dictionary is read, which the screen does not wait for.
  await eventually(() => shown(page, "#display").last().textContent(), (t) => t.includes(shy("Cus·tomise short·cuts")), "English hyphenation points", 20000);
  await openTransactionsOfFirstAccount(page, "Transactions");
  const list = shown(page, byTestId("transactions_list")).last();
  await eventually(() => list.textContent(), (t) => t.includes("December 2026") && t.includes("16 Dec 2026"), "English dates in the Swiss order", 20000);
  assert.ok(spaced(await list.textContent()).includes(`CHF 15${SWISS}690.30`), "Swiss grouping in the list");
  assert.deepEqual(errors, []);
});

test("a Swiss German browser decides language and region: German dates, Swiss amounts, German hyphenation", async () => {
  const { page, errors } = await start([], "de-CH");
  await logInWithPin(page);
  const display = shown(page, "#display").last();
  await eventually(() => sliderText(page), (t) => t.includes(`CHF 8${SWISS}412.35`), "the slider's amount", 20000);
  // German patterns: "Schnell-zu-grif-fe", not the English "Schnel-lzu-griffe".
  await eventually(() => display.textContent(), (t) => t.includes(shy("Schnell·zu·grif·fe an·pas·sen")), "German hyphenation points", 20000);
  await settled(page);
  await shootLightAndDark(page, "locale-de-CH-home");

  await shown(page, "#display nav.tab-bar .tab-item").nth(1).click();
  await shown(page, byTestId("assets_list")).last().waitFor({ timeout: HANG_GUARD_MS });
  await eventually(async () => spaced(await shown(page, byTestId("assets_list")).last().textContent()), (t) => t.includes(`CHF 48${SWISS}250.00`), "the overview's grouped amounts", 20000);
  await settled(page);
  assert.deepEqual(await cutTexts(page), [], "no text cut without an ellipsis");
  await shootLightAndDark(page, "locale-de-CH-overview");

  const homeTab = shown(page, "#display nav.tab-bar .tab-item").first();
  await homeTab.click();
  await eventually(() => homeTab.getAttribute("aria-selected"), "true", "the home tab is selected", 20000);
  await openTransactionsOfFirstAccount(page, "Bewegungen");
  const list = shown(page, byTestId("transactions_list")).last();
  await eventually(() => list.textContent(), (t) => t.includes("Dezember 2026") && t.includes("16. Dez. 2026"), "German dates", 20000);
  const listed = spaced(await list.textContent());
  assert.ok(!/\bDec\b|December/.test(listed), "no English date left");
  assert.ok(listed.includes("CHF-65.70"), "the Swiss place of the minus sign");

  await shown(page, byTestId("transactions_filter_entry")).last().click();
  const back = shown(page, byTestId("transactions_filter_back")).last();
  await back.waitFor();
  await settled(page);
  assert.equal((await back.textContent()).trim(), "Zurück");
  const label = await back.locator(".text").evaluate((e) => ({ needs: e.scrollWidth, has: e.clientWidth }));
  assert.ok(label.needs <= label.has, `the back label shown whole (${label.needs} > ${label.has})`);
  assert.deepEqual(await cutTexts(page), [], "the back control's label fits its 80 points");
  await shootLightAndDark(page, "locale-de-CH-filter");
  await back.click();
  await tapBack(page);
  assert.deepEqual(errors, []);
});
