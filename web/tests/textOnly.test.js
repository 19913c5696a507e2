import assert from "node:assert/strict";
import { test } from "node:test";
import { replaceTextOnly } from "../textOnly.js";

// Elements and text nodes as far as the change of a text looks at them.
class Text {
  constructor(data) {
    this.nodeType = 3;
    this.data = data;
  }
}
class Element {
  constructor(tag, attributes = {}, children = []) {
    this.nodeType = 1;
    this.localName = tag;
    this.tagName = tag.toUpperCase();
    this.namespaceURI = "http://www.w3.org/1999/xhtml";
    this.attributes = Object.entries(attributes).map(([name, value]) => ({ name, value }));
    this.childNodes = children;
  }
  get firstChild() {
    return this.childNodes[0] ?? null;
  }
  getAttribute(name) {
    return this.attributes.find((a) => a.name === name)?.value ?? null;
  }
  hasAttribute(name) {
    return this.getAttribute(name) !== null;
  }
}

const label = (text, attributes = { "data-k": "count", class: "t1" }) => new Element("span", attributes, [new Text(text)]);

test("only a changed text goes into the element in place; anything else is left to the morph", () => {
  const cases = [
    { name: "the text changed", next: label("Taps: 2"), applied: true },
    { name: "the same text", next: label("Taps: 1"), applied: true },
    { name: "the attributes in another order", next: label("Taps: 2", { class: "t1", "data-k": "count" }), applied: true },
    { name: "a class changed", next: label("Taps: 2", { "data-k": "count", class: "t2" }), applied: false },
    { name: "an attribute more", next: label("Taps: 2", { "data-k": "count", class: "t1", title: "x" }), applied: false },
    { name: "an attribute less", next: label("Taps: 2", { "data-k": "count" }), applied: false },
    { name: "another tag", next: new Element("div", { "data-k": "count", class: "t1" }, [new Text("Taps: 2")]), applied: false },
    { name: "an element inside", next: new Element("span", { "data-k": "count", class: "t1" }, [new Element("b", {}, [new Text("2")])]), applied: false },
    { name: "text and an element", next: new Element("span", { "data-k": "count", class: "t1" }, [new Text("Taps: "), new Element("b")]), applied: false },
    { name: "no text at all", next: new Element("span", { "data-k": "count", class: "t1" }), applied: false },
    { name: "a value of its own", next: label("2", { "data-k": "count", class: "t1", value: "2" }), applied: false },
    { name: "markup of more than one node", next: "<span>a</span><span>b</span>", applied: false },
  ];
  for (const c of cases) {
    const el = label("Taps: 1");
    const result = replaceTextOnly(el, c.next);
    if (c.applied) {
      assert.deepEqual(result, [el], c.name);
      assert.equal(el.firstChild.data, c.next.firstChild.data, c.name);
    } else {
      assert.equal(result, null, c.name);
      assert.equal(el.firstChild.data, "Taps: 1", `${c.name}: the element is untouched`);
    }
  }
});

test("an element that is no plain text, or whose text is not its only node, goes to the morph", () => {
  const cases = [
    { name: "a text area", el: new Element("textarea", { "data-k": "f" }, [new Text("a")]), next: new Element("textarea", { "data-k": "f" }, [new Text("b")]) },
    { name: "an option", el: new Element("option", { "data-k": "o" }, [new Text("a")]), next: new Element("option", { "data-k": "o" }, [new Text("b")]) },
    { name: "a node the page added beside the text", el: new Element("span", { "data-k": "w" }, [new Text("a"), new Element("iframe")]), next: new Element("span", { "data-k": "w" }, [new Text("b")]) },
    { name: "an element where the text was", el: new Element("span", { "data-k": "w" }, [new Element("b")]), next: new Element("span", { "data-k": "w" }, [new Text("b")]) },
  ];
  for (const c of cases) {
    const before = c.el.firstChild.data;
    assert.equal(replaceTextOnly(c.el, c.next), null, c.name);
    assert.equal(c.el.firstChild.data, before, `${c.name}: the element is untouched`);
  }
});
