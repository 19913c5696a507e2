// The contract switcher driven in Chromium: sample contracts with and without names, the add-contract
// row, a switch that opens the login route (the welcome screen) only once the chosen contract is
// current, and the state the next login reads; light and dark.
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
const el = (id) => visible(byTestId(id)).last();
const status = async () => (await el("contracts_gallery_status").textContent()).trim();

// The sample contracts of the offline answers.
const mortgage = "a4c3b2d1-5e6f-4789-8abc-def012345678";
const joint = "e9f8d7c6-b5a4-4392-8170-6f5e4d3c2b1a";

async function screenshot(name) {
  await settled(page);
  await shootDevice(page, name);
}

/** The welcome screen of the login route, pushed by the switcher; it has no way back. */
const welcome = () => el("one_app_not_activated_screen");

/** The welcome screen offers no way back, so the gallery page opens again over it. */
async function reopenGallery() {
  const galleries = () => page.locator(byTestId("contracts_gallery_status")).count();
  const before = await galleries();
  await page.fill("#open-url", "//gallery/contracts");
  await page.click("#open-url-send");
  await eventually(galleries, (n) => n > before, "the gallery page opened again");
  await el("contracts_gallery_status").waitFor();
}

/** The rows of `contract` on the gallery page shown last (earlier ones stay below it). */
const rowsOf = (contract) => el("contracts_gallery").locator(`[data-testid="contract_switcher_contract_${contract}"]`);

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/contracts"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("contracts_gallery_status"));
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("the switcher lists the other contracts under the add row, in light and dark", async () => {
  const rows = visible(byTestId(`contract_switcher_contract_${mortgage}`));
  await rows.first().waitFor();
  const named = (await rows.first().textContent()).trim();
  assert.ok(named.includes("Muster Immobilien AG"), named);
  assert.ok(named.includes("3012 9921 05"), named);
  assert.equal(await visible(byTestId(`contract_switcher_contract_${joint}`)).count(), 1);
  assert.equal(await visible(byTestId("contract_switcher_add_contract")).count(), 1);
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await screenshot(`contracts-switcher-${appearance}`);
  }
  await setAppearance(page, "light");
});

test("choosing a contract makes it current first and then opens the login", async () => {
  assert.match(await status(), /next login: plain login/);
  // What the page said last when the login came: read as the page changes, since a count after the
  // tap raced the 0.8 s of the synchronisation (read before the tap had reached the app, it showed
  // nothing; read late on a busy machine, it found the login that rightly followed).
  await page.evaluate(() => {
    const display = document.querySelector("#display");
    const seen = (window.__whenWelcomeCame = { status: null, came: false });
    const look = () => {
      if (seen.came) return;
      // The status first: a render that brings both shows the login with the status it brings.
      const shown = [...display.querySelectorAll('[data-testid="contracts_gallery_status"]')].filter((e) => e.checkVisibility());
      if (shown.length) seen.status = shown.at(-1).textContent.trim();
      seen.came = display.querySelector('[data-testid="one_app_not_activated_screen"]') !== null;
    };
    new MutationObserver(look).observe(display, { childList: true, subtree: true, attributes: true, characterData: true });
    look();
  });
  await el(`contract_switcher_contract_${joint}`).click();
  await eventually(status, (s) => s.includes(joint) && s.includes("switching contract"), "the switch");
  await welcome().waitFor();
  const whenWelcomeCame = await page.evaluate(() => window.__whenWelcomeCame);
  assert.match(whenWelcomeCame.status ?? "", new RegExp(`${joint}.*switching contract`),
    "the switcher made the contract current before the login came");
  await screenshot("contracts-after-switch-light");
  await reopenGallery();
  assert.match(await status(), new RegExp(joint));
});

test("adding a contract opens the login at once, also without other contracts", async () => {
  assert.equal(await rowsOf(mortgage).count(), 1, "the row before the switch");
  await el("contracts_gallery_with_others").click();
  await eventually(() => rowsOf(mortgage).count(), 0, "no rows");
  await screenshot("contracts-switcher-empty-light");
  await el("contract_switcher_add_contract").click();
  await welcome().waitFor();
  await reopenGallery();
  assert.match(await status(), /next login: adding a contract/);
  assert.deepEqual(pageErrors, []);
});
