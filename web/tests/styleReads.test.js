import assert from "node:assert/strict";
import { test } from "node:test";

// A page that counts its restyles: a read of a box or of whether an element is shown, after a
// change to the DOM or to a style, makes the browser restyle the whole page there and then (with
// the page's :has() rules, a long list makes each such restyle cost tens of milliseconds).
const page = { dirty: false, restyles: 0, frames: [] };
const changed = () => (page.dirty = true);
const read = () => {
  if (page.dirty) page.restyles += 1;
  page.dirty = false;
};

// Selectors of simple compounds only (".list[id]", "[data-transition]", ".presentation"), in lists.
const matchesCompound = (el, compound) =>
  (compound.match(/\.[\w-]+|\[[\w-]+\]/g) ?? []).every((part) =>
    part.startsWith(".") ? el.classList.contains(part.slice(1)) : el.hasAttribute(part.slice(1, -1)),
  );

class FakeElement {
  constructor(classes = [], attributes = {}, children = []) {
    this.localName = "div";
    this.classes = new Set(classes);
    this.attributes = new Map(Object.entries(attributes));
    this.children = children;
    this.isConnected = true;
    this.scrollTop = 0;
    this.scrollLeft = 0;
    const el = this;
    this.classList = {
      contains: (name) => el.classes.has(name),
      add: (name) => !el.classes.has(name) && (el.classes.add(name), changed()),
      remove: (name) => el.classes.delete(name) && changed(),
    };
    this.style = {
      set transition(value) {
        changed();
      },
    };
  }
  get id() {
    return this.attributes.get("id") ?? "";
  }
  hasAttribute(name) {
    return this.attributes.has(name);
  }
  getAttribute(name) {
    return this.attributes.get(name) ?? null;
  }
  setAttribute(name, value) {
    this.attributes.set(name, value);
    changed();
  }
  removeAttribute(name) {
    this.attributes.delete(name);
    changed();
  }
  matches(selector) {
    return selector.split(",").some((compound) => matchesCompound(this, compound.trim()));
  }
  querySelectorAll(selector) {
    const found = [];
    const visit = (el) => {
      for (const child of el.children) {
        if (child.matches(selector)) found.push(child);
        visit(child);
      }
    };
    visit(this);
    return found;
  }
  getBoundingClientRect() {
    read();
    return { left: 0, top: 0, width: 100, height: 100 };
  }
  checkVisibility() {
    read();
    return true;
  }
  addEventListener() {}
}

let observed = null;
globalThis.Element = FakeElement;
globalThis.MutationObserver = class {
  constructor(callback) {
    observed = callback;
  }
  observe() {}
  disconnect() {}
};
globalThis.requestAnimationFrame = (callback) => page.frames.push(callback);
const runFrame = () => {
  const callbacks = page.frames.splice(0);
  for (const callback of callbacks) callback();
};

const { installAnimations } = await import("../animations.js");
const { ScrollMemory } = await import("../scrollMemory.js");

// A display with a scrolled list, and a patch that pushes a screen with `entering` elements that
// come in with a transition, as the page applies it: the DOM changes, the display restores the
// offsets of the containers the patch touched, then the observers hear of the new nodes.
function pushScreen(entering) {
  const list = new FakeElement(["list"], { id: "rows" });
  const root = new FakeElement(["window"], {}, [new FakeElement(["navigation-screen"], {}, [list])]);
  installAnimations(root);
  const scrolls = new ScrollMemory(root);
  list.scrollTop = 480;
  scrolls.scrolled(list);
  while (page.frames.length) runFrame(); // what earlier pages left for their frames
  page.restyles = 0;

  const parts = Array.from({ length: entering }, () => new FakeElement(["zstack"], { "data-transition": "opacity" }, [new FakeElement()]));
  const newList = new FakeElement(["list"], { id: "rows" }); // the same list, drawn anew
  const screen = new FakeElement(["navigation-screen"], {}, [newList, ...parts]);
  root.children[0].isConnected = false;
  root.children = [screen];
  changed();
  scrolls.restore([screen]);
  observed([{ addedNodes: [screen], removedNodes: [] }]);
  return { newList, parts, forced: page.restyles };
}

test("a pushed screen's patch makes the page restyle once, however many elements come in", () => {
  for (const entering of [1, 3, 12]) {
    const { forced } = pushScreen(entering);
    assert.equal(forced, 1, `${entering} entering elements: ${forced} restyles before the frame`);
  }
});

test("the entering look and the scroll offsets are there by the frame, and the look goes after it", () => {
  const { newList, parts } = pushScreen(3);
  for (const part of parts) assert.ok(part.classList.contains("hvk-entering"));
  for (const part of parts) assert.equal(part.getAttribute("style"), null, "no inline style left behind");
  runFrame();
  assert.equal(newList.scrollTop, 480, "the list drawn anew is back at its offset");
  assert.equal(page.restyles, 1, "the frame's own read finds the page styled");
  runFrame();
  for (const part of parts) assert.ok(!part.classList.contains("hvk-entering"));
});
