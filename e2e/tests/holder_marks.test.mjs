// The classes that mark the elements holding a view that takes all the width (or height) there
// is: after every kind of change the display goes through, each element carries the mark exactly
// when a :has() of the kind's selector would match it. First on a small fixture in a blank page,
// change by change; then on the app's own screens, walked through as a customer would.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, test } from "node:test";
import { GALLERY, launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, eventually, settled, tapBack } from "../lib/page.mjs";
import { HELD_KINDS } from "../../web/holderMarks.js";

const SOURCE = readFileSync(new URL("../../web/holderMarks.js", import.meta.url), "utf8").replaceAll(/^export /gm, "");

const FIXTURE = `
  <div class="vstack" id="a">
    <div class="hstack" id="b"><div class="text" id="t1"></div></div>
    <div class="zstack" id="c"><div class="vstack" id="d"><div class="color st-fill-w" id="f"></div></div></div>
  </div>
  <div class="vstack" id="e"><div class="text" id="t2"></div><div class="color st-fill-h" id="g"></div></div>
  <div class="box" id="h"><div class="box st-fixed-w" id="i"><div class="vstack" id="j"><div class="geometry-reader" id="r"></div></div></div></div>
  <div class="navigation-screen" id="s1"><div class="list" id="l1"></div></div>
  <div class="navigation-screen" id="s2"><div class="vstack" id="v2"><div class="list" id="l2"></div><div class="text"></div></div></div>
  <div class="hstack" id="k"><div class="vstack" id="m"><div class="hstack" id="n"><input class="slider" type="range" id="sl"></div></div></div>
  <div class="zstack" id="z"><div class="box" id="zb"><div class="scroll vstack" id="sc"></div></div></div>
  <div class="window" id="w"><div class="layer" id="w0"></div><div class="presentation fullScreenCover hvk-entering" id="w1"></div><div class="presentation sheet" id="w2"></div></div>`;

let chromium, blank;

before(async () => {
  chromium = await launchChromium();
  blank = await chromium.browser.newPage();
  await blank.setContent(`<div id="root">${FIXTURE}</div>`);
  await blank.addScriptTag({ content: `${SOURCE}\nwindow.HolderMarks = HolderMarks; window.HELD_KINDS = HELD_KINDS;` });
});
after(async () => {
  await chromium?.close();
});

/**
 * In the page: the elements under `root` (itself too) whose mark differs from the :has() it
 * stands for (a kind that names another's mark: from what that mark stands for).
 */
function wrongMarks(root) {
  const wrong = [];
  const plain = ':not(:is(.st-bg,[style*="background"]))';
  const meaning = {
    "holds-fixed-geometry-reader": ":has(.st-fixed-w .geometry-reader)",
    "heads-plain-list": `:has(> .list:first-child${plain})`,
    "holds-plain-list": `:is(:has(> .list${plain}), :has(> .vstack > .list:first-child${plain}))`,
    "under-open-cover": ".window > :has(~ .presentation.fullScreenCover:not([data-hvk-closing], .hvk-entering))",
  };
  for (const kind of window.HELD_KINDS)
    for (const el of [root, ...root.querySelectorAll("*")])
      if (el.classList.contains(kind.mark) !== el.matches(meaning[kind.mark] ?? `:has(${kind.selector})`))
        wrong.push(`${el.id || el.className || el.localName}: ${kind.mark} ${el.classList.contains(kind.mark) ? "set" : "missing"}`);
  return wrong;
}

// Each change starts from the fixture, marked as it was put in; `q` finds an element of it.
const CHANGES = [
  ["nothing changed", () => {}],
  ["a view that fills put in deep", (q) => q("#t1").append(Object.assign(document.createElement("div"), { className: "color st-fill-w" }))],
  ["the only one removed", (q) => q("#f").remove()],
  ["a holder removed with it", (q) => q("#c").remove()],
  ["its class changed away", (q) => (q("#f").className = "color")],
  ["a text's class changed to fill", (q) => (q("#t2").className = "text st-fill-w")],
  ["an inline width and height", (q) => q("#t1").setAttribute("style", "height:100%;width:100%")],
  ["an inline width taken off", (q) => {
    q("#t1").setAttribute("style", "width:100%");
    window.marks.update();
    q("#t1").removeAttribute("style");
  }],
  ["a holder moved to another column", (q) => q("#e").append(q("#c"))],
  ["a holder moved within its column", (q) => q("#a").prepend(q("#c"))],
  ["a second one, then the first removed", (q) => {
    q("#d").append(Object.assign(document.createElement("div"), { className: "color st-fill-w" }));
    q("#f").remove();
  }],
  // The morph sets each class as the markup names it: the marks go, deep and shallow at once.
  ["every class set afresh", (q) => {
    for (const el of q("#root").querySelectorAll("*")) el.setAttribute("class", el.className.replace(/ ?holds-fill-[wh]/g, ""));
  }],
  ["a holder's class set afresh", (q) => (q("#c").className = "zstack")],
  ["a holder's class set afresh while its view goes", (q) => {
    q("#c").className = "zstack";
    q("#f").remove();
  }],
  ["markup put in beside", (q) => q("#b").insertAdjacentHTML("afterend", '<div class="zstack"><div class="hstack"><div class="vstack st-fill-h"></div></div></div>')],
  ["the whole markup put in again", (q, fixture) => (q("#root").innerHTML = fixture.replace('class="text" id="t1"', 'class="text st-fill-w" id="t1"'))],
  ["a reader's frame loses its fixed width", (q) => (q("#i").className = "box")],
  ["a frame round a reader gets a fixed width", (q) => (q("#j").className = "vstack st-fixed-w")],
  ["a reader moved out of its fixed frame", (q) => q("#h").append(q("#r"))],
  ["a reader put in under a fixed frame", (q) => q("#b").insertAdjacentHTML("beforeend", '<div class="box st-fixed-w"><div class="box"><div class="geometry-reader"></div></div></div>')],
  ["a reader's class set afresh", (q) => (q("#r").className = "vstack")],
  ["a screen's list gets a background", (q) => (q("#l1").className = "list st-bg")],
  ["a screen's list gets one inline", (q) => q("#l1").setAttribute("style", "background:red")],
  ["a screen's list removed", (q) => q("#l1").remove()],
  ["a view put in before a column's list", (q) => q("#v2").prepend(document.createElement("div"))],
  ["a column's list moved after its text", (q) => q("#v2").append(q("#l2"))],
  ["a list moved from a column to a screen", (q) => q("#s1").append(q("#l2"))],
  ["a column's class changed", (q) => (q("#v2").className = "hstack")],
  ["lists put in as markup", (q) => q("#s1").insertAdjacentHTML("afterend", '<div class="navigation-screen"><div class="vstack"><div class="list"></div></div></div>')],
  ["a slider removed", (q) => q("#sl").remove()],
  ["a slider's class changed away", (q) => (q("#sl").className = "")],
  ["a slider put in deep", (q) => q("#t2").insertAdjacentHTML("beforebegin", '<div class="zstack"><div class="vstack"><input class="slider" type="range"></div></div>')],
  ["a slider's column set afresh", (q) => (q("#m").className = "vstack")],
  ["a scroll view that becomes a row", (q) => (q("#sc").className = "scroll hstack")],
  ["a scroll view moved into a column", (q) => q("#d").append(q("#sc"))],
  ["a cover's first frame drawn", (q) => q("#w1").classList.remove("hvk-entering")],
  ["a cover that starts to leave", (q) => {
    q("#w1").classList.remove("hvk-entering");
    window.marks.update();
    q("#w1").setAttribute("data-hvk-closing", "");
  }],
  ["a cover put in over all", (q) => q("#w").insertAdjacentHTML("beforeend", '<div class="presentation fullScreenCover"></div>')],
  ["the layer under a shown cover removed", (q) => {
    q("#w1").classList.remove("hvk-entering");
    window.marks.update();
    q("#w0").remove();
  }],
  ["a shown cover moved under the layer", (q) => {
    q("#w1").classList.remove("hvk-entering");
    window.marks.update();
    q("#w").prepend(q("#w1"));
  }],
  ["a window put in with a shown cover", (q) => q("#a").insertAdjacentHTML("afterend", '<div class="window"><div></div><div></div><div class="presentation fullScreenCover"></div></div>')],
  ["everything taken out", (q) => q("#root").replaceChildren()],
];

test("the marks follow each change once brought up to date", async () => {
  for (const [what, change] of CHANGES) {
    const wrong = await blank.evaluate(
      ([fixture, body, wrongBody]) => {
        const root = document.getElementById("root");
        window.marks?.observer.disconnect();
        root.innerHTML = fixture;
        window.marks = new window.HolderMarks(root);
        const wrongMarks = new Function(`return ${wrongBody}`)();
        const before = wrongMarks(root);
        if (before.length) return ["as put in:", ...before];
        new Function(`return ${body}`)()((s) => (s === "#root" ? root : root.querySelector(s)), fixture);
        window.marks.update();
        return wrongMarks(root);
      },
      [FIXTURE, change.toString(), wrongMarks.toString()],
    );
    assert.deepEqual(wrong, [], what);
  }
});

test("the marks follow a change the display did not make itself, before the next frame", async () => {
  const wrong = await blank.evaluate(async ([fixture, wrongBody]) => {
    const root = document.getElementById("root");
    window.marks?.observer.disconnect();
    root.innerHTML = fixture;
    window.marks = new window.HolderMarks(root);
    const copy = root.querySelector("#c").cloneNode(true); // as a leaving copy stands in
    root.querySelector("#e").append(copy);
    root.querySelector("#a").remove();
    await Promise.resolve(); // the observer's records come first
    return new Function(`return ${wrongBody}`)()(root);
  }, [FIXTURE, wrongMarks.toString()]);
  assert.deepEqual(wrong, []);
});

test("the app's screens carry the marks their :has() would give", async () => {
  const hvk = await startHvk(hvkBinary(), GALLERY);
  try {
    const page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
    await page.addInitScript((kinds) => (window.HELD_KINDS = kinds), HELD_KINDS);
    await page.goto(hvk.url);
    const rows = page.locator("#display .list-row[data-k]");
    await rows.first().waitFor({ timeout: HANG_GUARD_MS });
    await settled(page);
    const check = async (where) => {
      const wrong = await page.evaluate((body) => new Function(`return ${body}`)()(document.getElementById("display")), wrongMarks.toString());
      assert.deepEqual(wrong, [], where);
    };
    await check("the gallery as it opened");
    const marked = await page.evaluate(() => document.querySelectorAll("#display .holds-fill-w").length);
    assert.ok(marked > 0, "the gallery has views that fill its width");
    // Into each of the first screens and back: whole screens and patches in turn.
    const links = page.locator("#display .navigation-link");
    const backs = page.locator("#display .navigation-back:not([data-hvk-closing] *)");
    const count = Math.min(await links.count(), 8);
    assert.ok(count > 0, "the gallery links to its screens");
    for (let i = 0; i < count; i++) {
      const name = (await links.nth(i).innerText()).split("\n")[0];
      await links.nth(i).click();
      await eventually(() => backs.count(), 1, `${name} pushed`);
      await settled(page);
      await check(`in ${name}`);
      await tapBack(page);
      await eventually(() => backs.count(), 0, `back from ${name}`);
      await settled(page);
    }
    await check("back in the gallery");
    await page.close();
  } finally {
    await hvk.stop();
  }
});

// The rules that read the marks: a column or a row round a slider takes the width it is offered,
// and the stacks between a screen and its list or scroll view the height left to them, so the list
// scrolls inside the screen instead of running out of it.
test("the stacks round a slider or a list take the room their marks give them", async () => {
  const sheets = ["base.css", "interaction.css"].map((name) => readFileSync(new URL(`../../web/${name}`, import.meta.url), "utf8"));
  const page = await chromium.browser.newPage({ viewport: { width: 800, height: 600 } });
  try {
    await page.setContent(`<div id="root" class="vstack" style="width:400px;height:300px">
      <div class="hstack" id="row"><div class="vstack" id="column"><input class="slider" type="range"></div></div>
      <div class="box" id="frame"><div class="vstack" id="inner"><div class="list" id="list"><div style="height:2000px"></div></div></div></div>
    </div>`);
    for (const content of sheets) await page.addStyleTag({ content });
    await page.addScriptTag({ content: `${SOURCE}\nnew HolderMarks(document.getElementById("root"));` });
    const boxes = await page.evaluate(() =>
      Object.fromEntries(["root", "row", "column", "frame", "inner", "list"].map((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return [id, { width: r.width, top: r.top, bottom: r.bottom }];
      })),
    );
    assert.equal(boxes.row.width, 400, "the row round the slider");
    assert.equal(boxes.column.width, 400, "the column round the slider");
    assert.equal(boxes.frame.bottom, boxes.root.bottom, "the frame round the list");
    assert.equal(boxes.inner.bottom, boxes.root.bottom, "the column round the list");
    assert.equal(boxes.list.bottom, boxes.root.bottom, "the list");
  } finally {
    await page.close();
  }
});
