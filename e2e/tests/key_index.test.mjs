// The index of the display's keyed elements that the patches look their keys up in: after each
// kind of change the display goes through it gives exactly the elements that carry a key there
// (none it no longer has),
// and the operations of a patch on a long list find their keys, new ones too, without looking
// through the whole display.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, test } from "node:test";
import { launchChromium } from "../lib/hvk.mjs";

const source = (name) => readFileSync(new URL(`../../web/${name}`, import.meta.url), "utf8").replaceAll(/^export /gm, "");

const FIXTURE = `
  <div class="vstack" data-k="a">
    <div class="list" data-k="list"><div class="list-row" data-k="r1"><span data-k="r1t"></span></div><div class="list-row" data-k="r2"></div></div>
    <div class="hstack" data-k="b"><span class="text" data-k="bt"></span><span class="text"></span></div>
  </div>
  <div class="vstack" data-k="c"></div>`;

let chromium, page;

before(async () => {
  chromium = await launchChromium();
  page = await chromium.browser.newPage();
  await page.setContent('<div id="root"></div><div id="outside"></div>');
  await page.addScriptTag({ content: `${source("keyIndex.js")}\n${source("patchOps.js")}\nwindow.KeyIndex = KeyIndex; window.PatchOps = PatchOps;` });
});
after(async () => {
  await chromium?.close();
});

// Each change starts from the fixture, indexed as it was put in; `q` finds an element of it by key.
const CHANGES = [
  ["nothing changed", () => {}],
  ["a row removed", (q) => q("r1").remove()],
  ["a row put in as markup", (q) => q("list").insertAdjacentHTML("beforeend", '<div class="list-row" data-k="r3"><span data-k="r3t"></span></div>')],
  ["a row moved to another container", (q) => q("c").append(q("r1"))],
  ["a row moved within its list", (q) => q("list").prepend(q("r2"))],
  ["a row taken out and put back", (q) => {
    const row = q("r1");
    row.remove();
    q("list").append(row);
  }],
  ["a row put in and taken out again", (q) => {
    const row = Object.assign(document.createElement("div"), { className: "list-row" });
    row.dataset.k = "r9";
    q("list").append(row);
    row.remove();
  }],
  ["a key changed", (q) => (q("bt").dataset.k = "bt2")],
  ["a key taken off", (q) => delete q("bt").dataset.k],
  ["a key given to an element without one", (q) => (q("b").lastElementChild.dataset.k = "b2")],
  ["a key changed twice", (q) => {
    q("bt").dataset.k = "bt2";
    q("bt2").dataset.k = "bt3";
  }],
  ["a container's markup set afresh", (q) => (q("list").innerHTML = '<div class="list-row" data-k="r1"></div><div class="list-row" data-k="r4"></div>')],
  ["a column taken out, its row moved into the display", (q) => {
    const column = q("a");
    column.remove();
    q("c").append(column.querySelector('[data-k="r2"]'));
  }],
  ["a column taken out, a row put into it", (q) => {
    const column = q("a");
    column.remove();
    column.insertAdjacentHTML("beforeend", '<div data-k="r5"></div>');
  }],
  ["a column taken out and put back with a row put into it", (q, root) => {
    const column = q("a");
    column.remove();
    column.insertAdjacentHTML("beforeend", '<div data-k="r5"></div>');
    root.append(column);
  }],
  ["a row moved out of the display", (q) => document.getElementById("outside").append(q("r2"))],
  ["a copy of a row beside it", (q) => q("list").append(q("r1").cloneNode(true))],
  ["a copy of a row, then the row moved", (q) => {
    q("list").append(q("r1").cloneNode(true));
    q("c").append(q("r1"));
  }],
  ["a copy of a row, then the row removed", (q) => {
    q("list").append(q("r1").cloneNode(true));
    q("r1").remove();
  }],
  ["everything taken out", (q, root) => root.replaceChildren()],
];

test("the index gives the elements that carry each key after each change", async () => {
  for (const [what, change] of CHANGES) {
    const wrong = await page.evaluate(
      ([fixture, body]) => {
        const root = document.getElementById("root");
        document.getElementById("outside").replaceChildren();
        window.index?.observer.disconnect();
        root.innerHTML = fixture;
        window.index = new window.KeyIndex(root);
        const q = (k) => root.querySelector(`[data-k="${k}"]`);
        new Function(`return ${body}`)()(q, root);
        const wrong = [];
        const keys = new Set(["a", "list", "r1", "r1t", "r2", "r3", "r3t", "r4", "r5", "r9", "b", "bt", "bt2", "bt3", "b2", "c"]);
        for (const el of root.querySelectorAll("[data-k]")) keys.add(el.dataset.k);
        for (const k of keys) {
          const carrying = new Set(root.querySelectorAll(`[data-k="${k}"]`));
          // Nothing else either: an element no longer there would be held for nothing.
          const given = window.index.get(k);
          if (given.length !== carrying.size || !given.every((el) => carrying.has(el))) wrong.push(`${k}: ${given.length} given, ${carrying.size} in the display`);
        }
        return wrong;
      },
      [FIXTURE, change.toString()],
    );
    assert.deepEqual(wrong, [], what);
  }
});

test("a patch on a long list finds its keys without looking through the display", async () => {
  const result = await page.evaluate(() => {
    const root = document.getElementById("root");
    window.index?.observer.disconnect();
    const rows = Array.from({ length: 2000 }, (_, i) => `<div class="list-row" data-k="row${i}"><span data-k="row${i}t">${i}</span></div>`);
    root.innerHTML = `<div class="list" data-k="list">${rows.join("")}</div>`;
    const ops = new window.PatchOps(root, () => [], new window.KeyIndex(root));
    let looks = 0;
    const own = root.querySelectorAll;
    root.querySelectorAll = function (selector) {
      if (selector.startsWith("[data-k=")) looks += 1;
      return own.call(this, selector);
    };
    const insert = (k, before) => ({ op: "insert", k, in: "list", path: [], before, html: `<div class="list-row" data-k="${k}"></div>` });
    const applied = ops.apply([insert("new1", null), insert("new2", "new1"), insert("new3", "row1000"), { op: "remove", k: "row5" }, insert("row5", "row6")], []);
    const keys = () => [...root.querySelector('[data-k="list"]').children].map((el) => el.dataset.k);
    const order = keys();
    // A key the page has, however deep, is no new one; one of a leaving copy alone does not count.
    const duplicate = ops.apply([insert("row1999t", null)], []);
    const copy = Object.assign(document.createElement("div"), { className: "hvk-leaving" });
    copy.innerHTML = '<div data-k="gone"></div>';
    root.append(copy);
    const besideCopy = ops.apply([insert("gone", null)], []);
    return {
      applied,
      duplicate,
      besideCopy,
      looks,
      last: order.slice(-2),
      new3: order.indexOf("row1000") - order.indexOf("new3"),
      row5: order.indexOf("row6") - order.indexOf("row5"),
      gone: keys().at(-1),
    };
  });
  assert.deepEqual(result, { applied: true, duplicate: false, besideCopy: true, looks: 0, last: ["new2", "new1"], new3: 1, row5: 1, gone: "gone" });
});
