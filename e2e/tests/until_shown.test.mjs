// When the tests take an element for shown (`untilShown`, `untilVisible`), on a page of its own
// without the app: not while the layer it stands in still slides in, as a tap then is pressed on
// one element and released on another; what only fades or spins forever does not hold it back.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium } from "../lib/hvk.mjs";
import { untilVisible } from "../lib/page.mjs";

let chromium;
let page;

before(async () => {
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 600, height: 900 } });
});

after(async () => chromium?.close());

const fixture = `<style>
    #display { position: relative; width: 390px; height: 844px; overflow: hidden; }
    .presentation { position: absolute; inset: 0; background: #fff; }
    .hvk-entering { transform: translateY(100%); }
    @keyframes spin { to { rotate: 360deg; } }
    .spinner { width: 20px; height: 20px; animation: spin 1s linear infinite; }
  </style>
  <div id="display"><div class="presentation" id="cover"><div class="spinner"></div>
    <button data-testid="row">Inbox</button></div></div>`;

// Frames drawn in the page: the wait under test polls at each of them.
const frames = (n) =>
  page.evaluate((n) => new Promise((done) => {
    const next = (left) => (left === 0 ? done() : requestAnimationFrame(() => next(left - 1)));
    next(n);
  }), n);

// Whether the wait has ended by now; it keeps running otherwise.
const outcomeNow = (wait) => Promise.race([wait, Promise.resolve("still waiting")]);

test("an element in a layer that slides in is shown once the layer stands still", async () => {
  const cases = [
    {
      name: "the frames before the slide",
      start: () => document.querySelector("#cover").classList.add("hvk-entering"),
      end: () => document.querySelector("#cover").classList.remove("hvk-entering"),
    },
    {
      name: "the slide",
      start: () => (window.slide = document.querySelector("#cover").animate(
        [{ transform: "translateY(100%)" }, { transform: "none" }], { duration: 600000 })),
      end: () => window.slide.finish(),
    },
  ];
  for (const c of cases) {
    await page.setContent(fixture);
    await page.evaluate(c.start);
    const wait = untilVisible(page, '[data-testid="row"]').then(() => "shown");
    await frames(10);
    assert.equal(await outcomeNow(wait), "still waiting", `${c.name}: the row is taken for shown in flight`);
    await page.evaluate(c.end);
    assert.equal(await wait, "shown", c.name);
  }
});

test("a layer that fades in or holds a spinner does not hold the wait back", async () => {
  await page.setContent(fixture);
  await page.evaluate(() => (window.fade = document.querySelector("#cover").animate(
    [{ opacity: 0 }, { opacity: 1 }], { duration: 600000 })));
  const wait = untilVisible(page, '[data-testid="row"]').then(() => "shown");
  await frames(10);
  assert.equal(await outcomeNow(wait), "shown");
  assert.equal(await page.evaluate(() => window.fade.playState), "running", "the fade was still running");
});
