// How the tests tell that a screen has loaded again (`loadingMark`, `loadedSince`), on a page of
// its own without the app: a load shows as a loading indicator that comes into the page, either as
// a new element or as an element kept in place whose identifier turns into a loading one.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium } from "../lib/hvk.mjs";
import { loadedSince, loadingMark } from "../lib/page.mjs";

let chromium;
let page;

before(async () => {
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 600, height: 900 } });
});

after(async () => chromium?.close());

// A document of its own for each case: the count is kept in the page's window.
const fresh = () => page.goto(`data:text/html,${encodeURIComponent(fixture)}`);

const fixture = `<div id="display">
  <section id="overview"><div id="kept" data-testid="overview_section_rows">rows</div></section>
  <section id="other"><div id="elsewhere" data-testid="other_rows">rows</div></section>
</div>`;

test("a loading indicator counts as a load whether it is inserted or an element turns into one", async () => {
  const cases = [
    {
      name: "a loading cover inserted",
      change: () => document.querySelector("#overview").insertAdjacentHTML("beforeend", '<div data-testid="loading_view_blur"></div>'),
      loads: 1,
    },
    {
      name: "a section's rows patched into its loading row",
      change: () => document.querySelector("#kept").setAttribute("data-testid", "overview_section_loading"),
      loads: 1,
    },
    {
      name: "a loading row that turns into another loading row",
      change: () => {
        const kept = document.querySelector("#kept");
        kept.setAttribute("data-testid", "overview_section_loading");
        kept.setAttribute("data-testid", "overview_other_loading");
      },
      loads: 1,
    },
    {
      name: "a row that is no loading indicator",
      change: () => document.querySelector("#kept").setAttribute("data-testid", "overview_section_deposit_box"),
      loads: 0,
    },
    {
      name: "a load outside the part watched",
      change: () => document.querySelector("#elsewhere").setAttribute("data-testid", "other_loading"),
      loads: 0,
    },
  ];
  for (const { name, change, loads } of cases) {
    await fresh();
    const mark = await loadingMark(page, "#overview");
    await page.evaluate(change);
    assert.equal((await loadingMark(page, "#overview")) - mark, loads, name);
  }
});

test("loadedSince waits for a load that shows by a changed identifier, and for its end", async () => {
  await fresh();
  const mark = await loadingMark(page, "#overview");
  let ended = false;
  const waiting = loadedSince(page, mark, "#overview").then(() => (ended = true));
  await page.evaluate(() => document.querySelector("#kept").setAttribute("data-testid", "overview_section_loading"));
  // The load shows; the wait goes on while it does.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  assert.equal(ended, false, "the wait ended while the loading row was shown");
  await page.evaluate(() => document.querySelector("#kept").setAttribute("data-testid", "overview_section_deposit_box"));
  await waiting;
  assert.equal(ended, true);
});
