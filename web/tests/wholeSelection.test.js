import assert from "node:assert/strict";
import { test } from "node:test";
import { keepingWholeSelection } from "../wholeSelection.js";

// A text field as the browser keeps one: a new value puts the caret at its end.
class Field {
  constructor(value) {
    this._value = value;
    this.selectionStart = this.selectionEnd = value.length;
  }
  get value() {
    return this._value;
  }
  set value(text) {
    if (text === this._value) return;
    this._value = text;
    this.selectionStart = this.selectionEnd = text.length;
  }
  setSelectionRange(start, end) {
    this.selectionStart = start;
    this.selectionEnd = end;
  }
}

test("a render that re-formats the focused field keeps a whole selection whole, and nothing else", () => {
  const cases = [
    { name: "all selected, text re-formatted", value: "1'234.50", select: [0, 8], now: "1234.5", focused: true, expect: [0, 6] },
    { name: "all selected, text unchanged", value: "12", select: [0, 2], now: "12", focused: true, expect: [0, 2] },
    { name: "part selected", value: "1'234.50", select: [0, 3], now: "1234.5", focused: true, expect: [6, 6] },
    { name: "a caret only", value: "12", select: [1, 1], now: "120", focused: true, expect: [3, 3] },
    { name: "not focused", value: "1'234.50", select: [0, 8], now: "1234.5", focused: false, expect: [6, 6] },
    { name: "all selected, emptied", value: "12", select: [0, 2], now: "", focused: true, expect: [0, 0] },
  ];
  for (const c of cases) {
    const field = new Field(c.value);
    field.setSelectionRange(...c.select);
    const doc = { activeElement: c.focused ? field : null };
    const result = keepingWholeSelection(doc, () => {
      field.value = c.now;
      return "applied";
    });
    assert.equal(result, "applied", c.name);
    assert.deepEqual([field.selectionStart, field.selectionEnd], c.expect, c.name);
  }
});

test("a field that lost the focus during the render is left as the render left it", () => {
  const field = new Field("1'000");
  field.setSelectionRange(0, 5);
  const doc = { activeElement: field };
  keepingWholeSelection(doc, () => {
    field.value = "1000";
    doc.activeElement = null;
  });
  assert.deepEqual([field.selectionStart, field.selectionEnd], [4, 4]);
});
