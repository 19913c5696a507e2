import assert from "node:assert/strict";
import { test } from "node:test";

// The little of the DOM that the focus sync reads: fields with their binding, and the focus.
class FakeElement {
  constructor(id, focus) {
    this.dataset = { hvkId: id, hvkFocus: String(focus) };
    this.disabled = false;
  }
  getClientRects() {
    return [{}];
  }
  focus() {
    globalThis.document.activeElement = this;
    this.onFocus?.(true); // as the page's listener reports it, at once
  }
  blur() {
    globalThis.document.activeElement = null;
    this.onFocus?.(false);
  }
}
globalThis.HTMLElement = FakeElement;
globalThis.document = { activeElement: null };
const { FocusSync } = await import("../focus.js");

function page() {
  const field = new FakeElement("f", false);
  const root = { addEventListener() {}, querySelectorAll: () => [field], contains: () => true };
  const sync = new FocusSync(root);
  field.onFocus = (focused) => sync.reported("f", focused, 0);
  return { field, sync };
}
const render = ({ field, sync }, focused, time) => {
  field.dataset.hvkFocus = String(focused);
  sync.apply(time);
};

test("the app's own focus changes move the focus", () => {
  const p = page();
  render(p, false, 0);
  render(p, true, 10);
  assert.equal(document.activeElement, p.field, "the app focuses the field");
  render(p, false, 20); // at once: the page's report of the focus it gave agreed with the app
  assert.equal(document.activeElement, null, "and takes it away");
});

test("renders from before the app heard of the user's focus changes do not undo them", () => {
  const p = page();
  render(p, false, 0);
  render(p, true, 10); // the field is focused and the app knows it
  // The user leaves the field and clicks it again; the app is slow to answer.
  p.field.blur();
  p.field.focus();
  render(p, false, 30); // the answer to the blur
  assert.equal(document.activeElement, p.field, "the stale render keeps its hands off");
  render(p, true, 40); // the answer to the click
  assert.equal(document.activeElement, p.field);
  render(p, false, 50); // the app itself lets go now
  assert.equal(document.activeElement, null);
});

test("a report the app never shows stops holding after a while", () => {
  const p = page();
  render(p, false, 0);
  p.field.focus(); // the app keeps its binding false
  render(p, false, 20);
  assert.equal(document.activeElement, p.field);
  render(p, true, 10000); // long after: the app's change counts
  render(p, false, 10010);
  assert.equal(document.activeElement, null);
});

test("a focus the app asked for before it heard the user's choice of another field does not take it", () => {
  const a = new FakeElement("a", false);
  const b = new FakeElement("b", false);
  const root = { addEventListener() {}, querySelectorAll: () => [b, a], contains: () => true };
  const sync = new FocusSync(root);
  const declined = [];
  sync.onDeclined = (id) => declined.push(id);
  a.onFocus = (focused) => sync.reported("a", focused, 0);
  b.onFocus = (focused) => sync.reported("b", focused, 0);
  const show = (focusA, focusB, time) => {
    a.dataset.hvkFocus = String(focusA);
    b.dataset.hvkFocus = String(focusB);
    sync.apply(time);
  };
  show(false, false, 0);
  a.focus(); // the user's click, while the app still shows the screen as it opened
  show(false, true, 10); // made before the app heard the click: the form focuses b as it shows
  assert.equal(document.activeElement, a, "the user's field keeps the focus");
  assert.deepEqual(declined, ["b"], "the app hears that b is not focused");
  show(true, true, 20); // the app heard the click, not yet b's blur
  assert.equal(document.activeElement, a);
  show(true, false, 30); // and now both
  show(false, true, 40); // a later request of the app's own moves the focus
  assert.equal(document.activeElement, b);
  assert.deepEqual(declined, ["b"]);
});
