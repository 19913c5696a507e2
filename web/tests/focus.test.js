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
  const sent = []; // the numbers of the focus reports, as the "focus" messages carry them
  field.onFocus = (focused) => sent.push(sync.reported("f", focused));
  return { field, sync, sent };
}
// A screen the app drew with `focused` as the field's binding, having heard the reports up to `heard`.
const render = ({ field, sync }, focused, heard) => {
  field.dataset.hvkFocus = String(focused);
  sync.apply(heard);
};

test("the app's own focus changes move the focus", () => {
  const p = page();
  render(p, false, 0);
  render(p, true, 0);
  assert.equal(document.activeElement, p.field, "the app focuses the field");
  render(p, false, 0); // at once: the page's report of the focus it gave agreed with the app
  assert.equal(document.activeElement, null, "and takes it away");
});

test("screens drawn before the app heard of the user's focus changes do not undo them", () => {
  const p = page();
  render(p, false, 0);
  render(p, true, 0); // the field is focused and the app knows it
  // The user leaves the field (Tab) and clicks it again; the app is slow to answer.
  p.field.blur();
  p.field.focus();
  const [left, clicked] = p.sent.slice(-2);
  render(p, true, 0); // drawn before either report: it agrees with the click only by chance
  render(p, false, left); // the answer to the blur
  assert.equal(document.activeElement, p.field, "the screens keep their hands off");
  render(p, true, clicked); // the answer to the click
  assert.equal(document.activeElement, p.field);
  render(p, false, clicked); // the app itself lets go now
  assert.equal(document.activeElement, null);
});

test("a report the app heard and left as it was holds no more", () => {
  const p = page();
  render(p, false, 0);
  p.field.focus(); // the app keeps its binding false
  render(p, false, p.sent[0]);
  assert.equal(document.activeElement, p.field, "only a change of the binding acts");
  render(p, true, p.sent[0]);
  render(p, false, p.sent[0]);
  assert.equal(document.activeElement, null, "the app's later change counts");
});

test("reports count on from the highest number the app has heard, another tab's too", () => {
  const p = page();
  render(p, false, 0);
  p.field.focus();
  assert.deepEqual(p.sent, [1]);
  render(p, false, 40); // another page's reports took the app's count to 40
  p.field.blur();
  p.field.focus();
  assert.deepEqual(p.sent, [1, 41, 42]);
  render(p, false, 41); // drawn before the click was heard
  assert.equal(document.activeElement, p.field);
  p.sync.reset(); // a new connection: nothing holds, the count goes on
  p.field.blur();
  assert.deepEqual(p.sent, [1, 41, 42, 43]);
});

test("a focus the app asked for before it heard the user's choice of another field does not take it", () => {
  const a = new FakeElement("a", false);
  const b = new FakeElement("b", false);
  const root = { addEventListener() {}, querySelectorAll: () => [b, a], contains: () => true };
  const sync = new FocusSync(root);
  const declined = [];
  const sent = [];
  sync.onDeclined = (id) => sent.push(sync.reported(id, false)) && declined.push(id);
  a.onFocus = (focused) => sent.push(sync.reported("a", focused));
  b.onFocus = (focused) => sent.push(sync.reported("b", focused));
  const show = (focusA, focusB, heard) => {
    a.dataset.hvkFocus = String(focusA);
    b.dataset.hvkFocus = String(focusB);
    sync.apply(heard);
  };
  show(false, false, 0);
  a.focus(); // the user's click, while the app still shows the screen as it opened
  show(false, true, 0); // drawn before the app heard the click: the form focuses b as it shows
  assert.equal(document.activeElement, a, "the user's field keeps the focus");
  assert.deepEqual(declined, ["b"], "the app hears that b is not focused");
  show(true, true, sent[0]); // the app heard the click, not yet b's decline
  assert.equal(document.activeElement, a);
  show(true, false, sent[1]); // and now both
  show(false, true, sent[1]); // a later request of the app's own moves the focus
  assert.equal(document.activeElement, b);
  assert.deepEqual(declined, ["b"]);
});

test("a field the app focuses takes what is typed after its text", () => {
  const p = page();
  p.field.value = "DE89370400440532013000";
  p.field.setSelectionRange = (start, end) => (p.field.selection = [start, end]);
  render(p, false, 0);
  render(p, true, 0);
  assert.equal(document.activeElement, p.field);
  assert.deepEqual(p.field.selection, [22, 22], "the caret after the text");
});
