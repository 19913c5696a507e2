import assert from "node:assert/strict";
import { test } from "node:test";
import { PatchOps } from "../patchOps.js";

globalThis.CSS ??= { escape: (text) => text };

// Elements as far as the operations look at them: keys, classes, parents, and a count of the
// looks through the whole display for a key.
class Node {
  constructor(k, classes = []) {
    this.dataset = k === null ? {} : { k };
    this.classes = new Set(classes);
    this.parentElement = null;
    this.children = [];
    this.looks = 0;
  }
  append(...nodes) {
    for (const node of nodes) {
      node.remove();
      node.parentElement = this;
      this.children.push(node);
    }
    return this;
  }
  remove() {
    const parent = this.parentElement;
    if (parent) parent.children.splice(parent.children.indexOf(this), 1);
    this.parentElement = null;
  }
  contains(node) {
    for (let n = node; n; n = n.parentElement) if (n === this) return true;
    return false;
  }
  closest(selector) {
    assert.equal(selector, ".hvk-leaving");
    for (let n = this; n; n = n.parentElement) if (n.classes.has("hvk-leaving")) return n;
    return null;
  }
  querySelectorAll(selector) {
    const k = /^\[data-k="(.*)"\]$/.exec(selector)[1];
    this.looks += 1;
    const found = [];
    const walk = (node) => {
      for (const child of node.children) {
        if (child.dataset.k === k) found.push(child);
        walk(child);
      }
    };
    walk(this);
    return found;
  }
}

/** A display with a list of `rows` keyed rows, and the operations on it (a replace only notes). */
function display(rows) {
  const root = new Node(null);
  const list = new Node("list");
  for (let i = 0; i < rows; i++) list.append(new Node(`row-${i}`));
  root.append(list);
  const replaced = [];
  const ops = new PatchOps(root, (el) => {
    replaced.push(el);
    return [el];
  });
  return { root, list, ops, replaced };
}

test("a key found before is found again without looking through the display", () => {
  const { root, ops, replaced } = display(50);
  assert.equal(ops.apply([{ k: "row-7", html: "<div></div>" }], []), true);
  const looks = root.looks;
  assert.equal(ops.apply([{ k: "row-7", html: "<div></div>" }, { k: "row-7", html: "<div></div>" }], []), true);
  assert.equal(root.looks, looks, "looks through the display for a key found before");
  assert.deepEqual(replaced.map((el) => el.dataset.k), ["row-7", "row-7", "row-7"]);
});

// What the display did since the key was found: the element found then is not taken unless it
// is still the one that carries the key where the operations look.
test("an element found before is not taken once it no longer stands for its key", () => {
  const cases = [
    {
      name: "removed, another with its key put in",
      change: ({ list, el }) => {
        el.remove();
        const other = new Node("row-3");
        list.append(other);
        return other;
      },
    },
    { name: "removed", change: ({ el }) => (el.remove(), null) },
    { name: "given another key", change: ({ el }) => ((el.dataset.k = "row-x"), null) },
    {
      name: "inside a leaving copy, another with its key put in",
      change: ({ root, list, el }) => {
        const copy = new Node(null, ["hvk-leaving"]);
        root.append(copy.append(el));
        const other = new Node("row-3");
        list.append(other);
        return other;
      },
    },
    { name: "taken out of the display with its parent", change: ({ list }) => (list.remove(), null) },
  ];
  for (const c of cases) {
    const { root, list, ops, replaced } = display(5);
    assert.equal(ops.apply([{ k: "row-3", html: "<div></div>" }], []), true, c.name);
    const el = replaced.pop();
    const expected = c.change({ root, list, el });
    assert.equal(ops.keyed("row-3"), expected, c.name);
    assert.equal(ops.apply([{ op: "remove", k: "row-3" }], []), expected !== null, c.name);
  }
});
