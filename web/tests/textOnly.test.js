import assert from "node:assert/strict";
import { test } from "node:test";
import { replaceTextOfMarkup, replaceTextOnly } from "../textOnly.js";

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

// As the page writes it: the opening tag with its attributes, the text escaped, the closing tag.
const escaped = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/\u00a0/g, "&nbsp;");
class WrittenElement extends Element {
  get innerHTML() {
    return this.childNodes.map((n) => (n.nodeType === 3 ? escaped(n.data) : "<b></b>")).join("");
  }
  get outerHTML() {
    const attributes = this.attributes.map(({ name, value }) => ` ${name}="${value.replace(/&/g, "&amp;").replace(/"/g, "&quot;")}"`).join("");
    return `<${this.localName}${attributes}>${this.innerHTML}</${this.localName}>`;
  }
}
const written = (tag, attributes, text) => new WrittenElement(tag, attributes, [new Text(text)]);

test("a patch's markup that is the element's own tags around a plain text changes the text without a parse", () => {
  const attributes = { class: "text _d", "data-k": "count" };
  const tags = '<span class="text _d" data-k="count">';
  const cases = [
    { name: "a new count", html: `${tags}Taps: 2</span>`, applied: "Taps: 2" },
    { name: "the same count", html: `${tags}Taps: 1</span>`, applied: "Taps: 1" },
    { name: "an amount with its apostrophe", html: `${tags}CHF 1'234.50</span>`, applied: "CHF 1'234.50" },
    { name: "another class", html: '<span class="text _e" data-k="count">Taps: 2</span>', applied: null },
    { name: "the attributes in another order", html: '<span data-k="count" class="text _d">Taps: 2</span>', applied: null },
    { name: "an attribute more", html: '<span class="text _d" data-k="count" title="t">Taps: 2</span>', applied: null },
    { name: "an opening tag that is only the start of the element's", html: '<span class="text _d">Taps: 2</span>', applied: null },
    { name: "another closing tag", html: `${tags}Taps: 2</div>`, applied: null },
    { name: "an element inside", html: `${tags}<b>2</b></span>`, applied: null },
    { name: "a text to decode", html: `${tags}Fish &amp; chips</span>`, applied: null },
    { name: "a quote that may end an attribute", html: '<span class="text _d" data-k="count" title="a>b" x="">Taps</span>', applied: null },
    { name: "a line break the parser rewrites", html: `${tags}a\r\nb</span>`, applied: null },
    { name: "no text", html: `${tags}</span>`, applied: null },
    { name: "no closing tag", html: `${tags}Taps: 2`, applied: null },
  ];
  for (const c of cases) {
    const el = written("span", attributes, "Taps: 1");
    const result = replaceTextOfMarkup(el, c.html);
    if (c.applied === null) {
      assert.equal(result, null, c.name);
      assert.equal(el.firstChild.data, "Taps: 1", `${c.name}: the element is untouched`);
    } else {
      assert.deepEqual(result, [el], c.name);
      assert.equal(el.firstChild.data, c.applied, c.name);
    }
  }
});

test("an element whose text the parser would not take as written, or with more than a text, is parsed", () => {
  const cases = [
    { name: "a table cell", el: written("td", { "data-k": "c" }, "1"), html: '<td data-k="c">2</td>' },
    { name: "preformatted text", el: written("pre", { "data-k": "c" }, "1"), html: '<pre data-k="c">2</pre>' },
    { name: "a text area", el: written("textarea", { "data-k": "c" }, "1"), html: '<textarea data-k="c">2</textarea>' },
    { name: "a value of its own", el: written("span", { "data-k": "c", value: "1" }, "1"), html: '<span data-k="c" value="1">2</span>' },
    { name: "an element of another namespace", el: Object.assign(written("a", { "data-k": "c" }, "1"), { namespaceURI: "http://www.w3.org/2000/svg" }), html: '<a data-k="c">2</a>' },
    { name: "a text and an element", el: new WrittenElement("span", { "data-k": "c" }, [new Text("1"), new Element("b")]), html: '<span data-k="c">2</span>' },
  ];
  for (const c of cases) {
    assert.equal(replaceTextOfMarkup(c.el, c.html), null, c.name);
    assert.equal(c.el.firstChild.data, "1", `${c.name}: the element is untouched`);
  }
});

test("an element whose text the page writes with an entity still has its own tags recognised", () => {
  const el = written("span", { "data-k": "c" }, "1\u00a0000");
  assert.deepEqual(replaceTextOfMarkup(el, '<span data-k="c">2000</span>'), [el]);
  assert.equal(el.firstChild.data, "2000");
});
