// The accessibility check (`checkA11y`) on a page of its own, without the app: what it finds in each
// appearance, on a screen pushed over another, and in a list's rows far out of view. Every screen
// test trusts its answer.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium } from "../lib/hvk.mjs";
import { checkA11y } from "../lib/a11y.mjs";

let chromium;
let page;

before(async () => {
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 600, height: 900 } });
});

after(async () => chromium?.close());

// A device page as far as the check reads it: the appearance on #device, screens in #display, a
// text colour per appearance, list rows drawn only once in view.
const device = (appearance, screens) => page.setContent(`<style>
    #device[data-appearance="light"] { --bg: #fff; --fg: #111; --faint: #111; }
    #device[data-appearance="dark"] { --bg: #000; --fg: #eee; --faint: #222; }
    #display { background: var(--bg); color: var(--fg); width: 390px; }
    .faint { color: var(--faint); }
    .list-row { content-visibility: auto; contain-intrinsic-block-size: auto 44px; }
  </style>
  <main id="device" data-appearance="${appearance}"><div id="display">${screens}</div></main>`);

// What the check says of the page now: null when it finds nothing, else the rules it names.
async function findings() {
  try {
    await checkA11y(page, "the fixture");
    return null;
  } catch (error) {
    return [...error.message.matchAll(/^([a-z-]+) \((?:serious|critical)\)/gm)].map((m) => m[1]).sort();
  }
}

const screen = (id, body, hidden = false) =>
  `<section class="navigation-screen"${hidden ? " hidden" : ""}><h1 data-testid="${id}">${id}</h1>${body}</section>`;

test("each finding is reported once a screen, the colours once in each appearance", async () => {
  const nameless = '<button data-testid="x"></button>';
  const faint = '<p class="faint">Only readable in light</p>';
  const cases = [
    // The first look at a screen applies every rule, whichever the appearance.
    { name: "a nameless button, first seen in light", appearance: "light", screens: screen("a", nameless), expected: ["button-name"] },
    // The other appearance changes only the colours: the button is not reported again.
    { name: "the same screen in dark", appearance: "dark", screens: screen("a", nameless), expected: null },
    { name: "the same screen in light again", appearance: "light", screens: screen("a", nameless), expected: null },
    { name: "a text readable in light", appearance: "light", screens: screen("b", faint), expected: null },
    // A screen checked by every rule in light still has its colours checked in dark.
    { name: "the same text unreadable in dark", appearance: "dark", screens: screen("b", faint), expected: ["color-contrast"] },
    { name: "first seen in dark", appearance: "dark", screens: screen("c", faint + nameless), expected: ["button-name", "color-contrast"] },
    // The screen under the one pushed over it is not displayed, so it is no finding.
    {
      name: "a hidden screen under a shown one",
      appearance: "light",
      screens: screen("d", nameless, true) + screen("e", "<p>Fine</p>"),
      expected: null,
    },
    // Rows far out of view that the browser has not drawn are checked as drawn.
    {
      name: "an unreadable row far out of view",
      appearance: "dark",
      screens: screen("f", `<div class="list">${'<div class="list-row">Row</div>'.repeat(80)}<div class="list-row">${faint}</div></div>`),
      expected: ["color-contrast"],
    },
  ];
  for (const c of cases) {
    await device(c.appearance, c.screens);
    assert.deepEqual(await findings(), c.expected, c.name);
  }
});
