// The check of cut texts (`unreadableTextsIn`) on a page of its own, without the app: a list's rows
// styled as the device styles them (the browser skips a row far out of view), with a text that
// fits its row once drawn and texts that do not. The largest-text tests trust its answer.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium } from "../lib/hvk.mjs";
import { unreadableTextsIn } from "../lib/page.mjs";

let chromium;
let page;

const frames = (n) =>
  page.evaluate((n) => new Promise((done) => {
    const next = (left) => (left ? requestAnimationFrame(() => next(left - 1)) : done());
    next(n);
  }), n);

const long = "Ich bestätige, dass ich die Informationen zu diesem Finanzinstrument gelesen habe.";

before(async () => {
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1300, height: 1100 } });
});

after(async () => chromium?.close());

test("a row is measured as it is drawn, also one far out of view that was never drawn", async () => {
  const cases = [
    // Far below the view: the browser has not drawn it and gives it its estimated height, while
    // its text, asked for its size, takes its whole size.
    { name: "never drawn, far out of view", far: true, fixed: false, expected: [] },
    { name: "drawn in view", far: false, fixed: false, expected: [] },
    // A row too low for its text is one whether in view or not.
    { name: "too low, in view", far: false, fixed: true, expected: [`${long}: out of its row`] },
    { name: "too low, far out of view", far: true, fixed: true, expected: [`${long}: out of its row`] },
  ];
  for (const c of cases) {
    const fillers = c.far ? '<div style="height: 60px; flex-shrink: 0"></div>'.repeat(100) : "";
    await page.setContent(`<style>
        #display { position: relative; width: 390px; height: 844px; }
        .list { height: 100%; overflow: auto; display: flex; flex-direction: column; }
        .list-row { content-visibility: auto; contain-intrinsic-block-size: auto 44px; flex-shrink: 0; }
        .text { display: block; font: 23px sans-serif; }
      </style>
      <div id="display"><div class="list">${fillers}<div class="list-row" id="row" ${c.fixed ? 'style="height: 30px"' : ""}>
        <span class="text">${long}</span></div></div></div>`);
    await frames(2);
    assert.deepEqual(await unreadableTextsIn(page.locator(".list")), c.expected, c.name);
    // The check leaves the rows as the page draws them.
    assert.equal(await page.locator("#row").evaluate((row) => row.style.contentVisibility), "", c.name);
  }
});
