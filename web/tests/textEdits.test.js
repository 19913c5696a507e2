import assert from "node:assert/strict";
import { test } from "node:test";
import { FieldEdits, diffEdit, editFor } from "../textEdits.js";

test("editFor maps input types to replaced ranges", () => {
  const cases = [
    // [inputType, data, value, start, end, expected]
    ["insertText", "x", "abc", 1, 1, { start: 1, end: 1, replacement: "x" }],
    ["insertText", "x", "abc", 0, 3, { start: 0, end: 3, replacement: "x" }],
    ["insertFromPaste", "12 34", "ab", 2, 2, { start: 2, end: 2, replacement: "12 34" }],
    ["insertLineBreak", null, "ab", 1, 1, { start: 1, end: 1, replacement: "\n" }],
    ["deleteContentBackward", null, "abc", 2, 2, { start: 1, end: 2, replacement: "" }],
    ["deleteContentBackward", null, "abc", 0, 0, null],
    ["deleteContentBackward", null, "a\u{1F600}", 3, 3, { start: 1, end: 3, replacement: "" }],
    ["deleteContentBackward", null, "abc", 0, 2, { start: 0, end: 2, replacement: "" }],
    ["deleteContentForward", null, "\u{1F600}b", 0, 0, { start: 0, end: 2, replacement: "" }],
    ["deleteContentForward", null, "abc", 3, 3, null],
    ["deleteWordBackward", null, "one two  ", 9, 9, { start: 4, end: 9, replacement: "" }],
    ["deleteWordForward", null, "one two", 3, 3, { start: 3, end: 7, replacement: "" }],
    ["deleteSoftLineBackward", null, "ab\ncd", 5, 5, { start: 3, end: 5, replacement: "" }],
    ["deleteHardLineForward", null, "ab\ncd", 0, 0, { start: 0, end: 2, replacement: "" }],
    ["deleteByCut", null, "abcd", 1, 3, { start: 1, end: 3, replacement: "" }],
    ["historyUndo", null, "abc", 1, 1, null],
    ["formatBold", null, "abc", 0, 3, null],
    ["insertText", "x", "abc", 7, 9, { start: 3, end: 3, replacement: "x" }], // clamped to the text
  ];
  for (const [type, data, value, start, end, expected] of cases)
    assert.deepEqual(editFor(type, data, value, start, end), expected, `${type} on ${JSON.stringify(value)} ${start}..${end}`);
});

test("diffEdit finds the one replaced range", () => {
  const cases = [
    ["abc", "abxc", { start: 2, end: 2, replacement: "x" }],
    ["abc", "ac", { start: 1, end: 2, replacement: "" }],
    ["", "日本", { start: 0, end: 0, replacement: "日本" }],
    ["aaa", "aaaa", { start: 3, end: 3, replacement: "a" }],
    ["x\u{1F600}y", "x\u{1F601}y", { start: 1, end: 3, replacement: "\u{1F601}" }],
  ];
  for (const [before, after, expected] of cases) {
    const edit = diffEdit(before, after);
    assert.deepEqual(edit, expected, `${before} -> ${after}`);
    assert.equal(before.slice(0, edit.start) + edit.replacement + before.slice(edit.end), after);
  }
});

// A field whose text only the app changes, and an app that accepts edits or upper-cases them.
function harness(answer = (text) => ({ text, caret: null })) {
  const field = { value: "", selectionStart: 0, selectionEnd: 0 };
  field.apply = (text, caret) => {
    field.value = text;
    field.selectionStart = field.selectionEnd = caret;
  };
  field.select = (start, end) => {
    field.selectionStart = start;
    field.selectionEnd = end;
  };
  const sent = [];
  const edits = new FieldEdits({ send: (m) => sent.push(m), find: (id) => (id === "f" ? field : null) });
  const reply = () => {
    const m = sent.shift();
    const next = field.value.slice(0, m.start) + m.replacement + field.value.slice(m.end);
    const a = answer(next, m);
    if (a.refused) return edits.result({ t: "edit-result", id: "f", seq: m.seq, refused: true });
    return edits.result({ t: "edit-result", id: "f", seq: m.seq, text: a.text, caret: a.caret ?? m.start + m.replacement.length });
  };
  const type = (data) => edits.input("f", field, { inputType: "insertText", data });
  const backspace = () => edits.input("f", field, { inputType: "deleteContentBackward", data: null });
  return { field, sent, edits, reply, type, backspace };
}

test("keystrokes typed while an answer is pending are applied in order at the new caret", () => {
  const h = harness();
  h.type("a");
  h.type("b");
  h.type("c");
  h.backspace();
  h.type("d");
  assert.equal(h.sent.length, 1, "only one edit is in flight");
  while (h.sent.length) h.reply();
  assert.equal(h.field.value, "abd");
  assert.equal(h.field.selectionStart, 3);
});

test("an app that reformats the text still gets later keystrokes after its caret", () => {
  // The app inserts a space after every two digits, moving the caret past it.
  const h = harness((text) => {
    const digits = text.replace(/\D/g, "");
    const formatted = digits.replace(/(\d{2})(?=\d)/g, "$1 ");
    return { text: formatted, caret: formatted.length };
  });
  for (const d of "12345") h.type(d);
  while (h.sent.length) h.reply();
  assert.equal(h.field.value, "12 34 5");
});

test("refused edits leave the text and the queue goes on", () => {
  const h = harness((text, m) => (m.replacement === "x" ? { refused: true } : { text }));
  h.type("a");
  h.type("x");
  h.type("b");
  while (h.sent.length) h.reply();
  assert.equal(h.field.value, "ab");
});

test("stale or unknown answers are ignored, and reset drops the queue", () => {
  const h = harness();
  h.type("a");
  const first = h.sent[0];
  assert.equal(h.edits.result({ t: "edit-result", id: "f", seq: first.seq + 99, text: "zzz", caret: 3 }), false);
  assert.equal(h.edits.result({ t: "edit-result", id: "other", seq: first.seq, text: "zzz", caret: 3 }), false);
  assert.equal(h.field.value, "");
  h.type("b");
  h.edits.reset();
  assert.equal(h.edits.result({ t: "edit-result", id: "f", seq: first.seq, text: "a", caret: 1 }), false);
  h.type("c");
  assert.equal(h.sent.at(-1).replacement, "c", "after a reset the next edit goes out at once");
});

test("a caret moved while waiting is kept for the edit typed there", () => {
  const h = harness();
  h.field.apply("hello", 5);
  h.type("!");
  h.field.selectionStart = h.field.selectionEnd = 0; // the user clicks at the start
  h.type(">");
  while (h.sent.length) h.reply();
  assert.equal(h.field.value, ">hello!");
});

test("seq numbers increase and every edit says whether it was pasted", () => {
  const h = harness();
  h.edits.input("f", h.field, { inputType: "insertFromPaste", data: "pasted", pasted: true });
  const m = h.sent[0];
  assert.equal(m.t, "edit");
  assert.equal(m.pasted, true);
  h.reply();
  h.type("x");
  assert.ok(h.sent[0].seq > m.seq);
  assert.equal(h.sent[0].pasted, false);
});

test("a caret the user moves while an answer is pending is not taken back by the answer", () => {
  const h = harness();
  h.field.apply("hello world", 11);
  h.backspace(); // pending
  h.field.selectionStart = h.field.selectionEnd = 0; // Home, before the answer
  h.reply(); // the answer puts its caret at 10 ...
  assert.equal(h.field.selectionStart, 0, "... but the user's caret wins");
  h.type(">");
  h.reply();
  assert.equal(h.field.value, ">hello worl");
});

test("a position picked while waiting moves with the text the answer inserted before it", () => {
  const h = harness();
  h.field.apply("ab", 0);
  h.type("XYZ"); // pending, at 0
  h.field.selectionStart = h.field.selectionEnd = 2; // after "ab" in the old text
  h.type("!"); // queued with that position
  while (h.sent.length) h.reply();
  assert.equal(h.field.value, "XYZab!");
});

test("select all while keys are still pending takes in what they add", () => {
  // Typing, then select all and delete or overtype before the answers are in (a loaded device).
  for (const [finish, expected] of [
    [(h) => h.backspace(), ""],
    [(h) => h.type("x"), "x"],
  ]) {
    const h = harness();
    h.field.apply("lohn dez", 8);
    for (const c of "ember") h.type(c);
    h.field.select(0, 8); // the whole text the field shows while waiting
    finish(h);
    while (h.sent.length) h.reply();
    assert.equal(h.field.value, expected);
  }
});

test("keys typed before the user moved the caret go where the answers leave it", () => {
  const h = harness();
  h.field.apply("abc", 3);
  h.type("d"); // pending
  h.type("e"); // queued at the caret "d" leaves
  h.field.selectionStart = h.field.selectionEnd = 0; // then the user clicks at the start
  h.type(">");
  while (h.sent.length) h.reply();
  assert.equal(h.field.value, ">abcde");
});

test("the refusal of a dropped edit releases that field's queue and no other", () => {
  // What the device answers for an edit it dropped under load: no text, only the refusal.
  const fields = {};
  for (const id of ["f", "g"]) {
    const field = { value: "", selectionStart: 0, selectionEnd: 0 };
    field.apply = (text, caret) => Object.assign(field, { value: text, selectionStart: caret, selectionEnd: caret });
    field.select = (start, end) => Object.assign(field, { selectionStart: start, selectionEnd: end });
    fields[id] = field;
  }
  const sent = [];
  const edits = new FieldEdits({ send: (m) => sent.push(m), find: (id) => fields[id] ?? null });
  const type = (id, data) => edits.input(id, fields[id], { inputType: "insertText", data });
  type("f", "a");
  type("g", "1");
  type("f", "b");
  type("g", "2");
  assert.deepEqual(sent.map((m) => [m.id, m.replacement]), [["f", "a"], ["g", "1"]]);

  const [fa, g1] = sent.splice(0);
  assert.equal(edits.result({ t: "edit-result", id: "f", seq: fa.seq, refused: true }), true);
  assert.deepEqual(sent.map((m) => [m.id, m.replacement]), [["f", "b"]], "f goes on; g still waits for its answer");
  assert.equal(fields.f.value, "");
  assert.equal(edits.isPending("g"), true);

  assert.equal(edits.result({ t: "edit-result", id: "g", seq: g1.seq, text: "1", caret: 1 }), true);
  assert.deepEqual(sent.map((m) => [m.id, m.replacement, m.start]), [["f", "b", 0], ["g", "2", 1]]);
});

test("a return key waits for the edits typed before it", () => {
  const sent = [];
  const field = { value: "", selectionStart: 0, selectionEnd: 0, apply(t, c) { this.value = t; this.selectionStart = this.selectionEnd = c; }, select() {} };
  const edits = new FieldEdits({ send: (m) => sent.push(m), find: () => field });
  edits.input("f", field, { inputType: "insertText", data: "a" });
  edits.input("f", field, { inputType: "insertText", data: "b" });
  edits.afterPending("f", () => sent.push({ t: "submit" }));
  assert.deepEqual(sent.map((m) => m.t), ["edit"]);
  edits.result({ id: "f", seq: sent[0].seq, text: "a", caret: 1 });
  assert.deepEqual(sent.map((m) => m.t), ["edit", "edit"]);
  edits.result({ id: "f", seq: sent[1].seq, text: "ab", caret: 2 });
  assert.deepEqual(sent.map((m) => m.t), ["edit", "edit", "submit"]);
  edits.afterPending("f", () => sent.push({ t: "now" })); // nothing waits: at once
  assert.equal(sent.at(-1).t, "now");
});

test("an autocorrection says so; typed and pasted edits do not", () => {
  const h = harness();
  h.edits.input("f", h.field, { inputType: "insertReplacementText", data: "the", pasted: false });
  assert.equal(h.sent[0].autocorrection, true);
  h.reply();
  h.type("x");
  assert.equal("autocorrection" in h.sent[0], false);
});

test("a tap waits for the edits of every field, and still goes out when a field vanishes", () => {
  const sent = [];
  const fields = {};
  for (const id of ["f", "g"])
    fields[id] = { value: "", selectionStart: 0, selectionEnd: 0, apply(t, c) { this.value = t; this.selectionStart = this.selectionEnd = c; }, select() {} };
  const edits = new FieldEdits({ send: (m) => sent.push(m), find: (id) => fields[id] ?? null });
  edits.input("f", fields.f, { inputType: "insertText", data: "1" });
  edits.input("f", fields.f, { inputType: "insertText", data: "2" });
  edits.input("g", fields.g, { inputType: "insertText", data: "x" });
  edits.afterAllPending(() => sent.push({ t: "tap" }));
  const [f1, g1] = sent.splice(0);
  edits.result({ id: "f", seq: f1.seq, text: "1", caret: 1 });
  const [f2] = sent.splice(0);
  assert.equal(f2.replacement, "2");
  edits.result({ id: "f", seq: f2.seq, text: "12", caret: 2 });
  assert.deepEqual(sent, [], "g's edit is still unanswered");
  delete fields.g; // the screen changed under the field
  edits.result({ id: "g", seq: g1.seq, text: "x", caret: 1 });
  assert.deepEqual(sent.map((m) => m.t), ["tap"]);
  edits.afterAllPending(() => sent.push({ t: "now" }));
  assert.equal(sent.at(-1).t, "now");
});

test("keys typed in another field after a focus change wait for it, and reach the app after it", () => {
  const sent = [];
  const fields = {};
  for (const id of ["zip", "town"])
    fields[id] = { value: "", selectionStart: 0, selectionEnd: 0, apply(t, c) { this.value = t; this.selectionStart = this.selectionEnd = c; }, select() {} };
  const edits = new FieldEdits({ send: (m) => sent.push(m), find: (id) => fields[id] ?? null });
  const answer = (id) => {
    const i = sent.findIndex((m) => m.t === "edit" && m.id === id);
    const [m] = sent.splice(i, 1);
    const field = fields[id];
    const text = field.value.slice(0, m.start) + m.replacement + field.value.slice(m.end);
    edits.result({ id, seq: m.seq, text, caret: m.start + m.replacement.length });
  };
  edits.input("zip", fields.zip, { inputType: "insertText", data: "1" });
  // The town is chosen while the postcode's last key is unanswered, and typed into at once.
  edits.afterAllPending(() => sent.push({ t: "focus", id: "zip", focused: false }));
  edits.afterAllPending(() => sent.push({ t: "focus", id: "town", focused: true }));
  for (const key of ["Z", "u", "g"]) edits.input("town", fields.town, { inputType: "insertText", data: key });
  assert.deepEqual(sent.map((m) => m.t + ":" + m.id), ["edit:zip"], "nothing of the town before the focus");
  answer("zip");
  assert.deepEqual(sent.map((m) => m.t + ":" + m.id), ["focus:zip", "focus:town", "edit:town"]);
  sent.splice(0, 2);
  answer("town");
  answer("town");
  answer("town");
  assert.equal(fields.town.value, "Zug", "every key, in order");
  assert.deepEqual(sent, []);
});

test("keys that wait for one focus change do not hold up the next one, which waits for them", () => {
  const sent = [];
  const fields = {};
  for (const id of ["name", "zip", "town"])
    fields[id] = { value: "", selectionStart: 0, selectionEnd: 0, apply(t, c) { this.value = t; this.selectionStart = this.selectionEnd = c; }, select() {} };
  const edits = new FieldEdits({ send: (m) => sent.push(m), find: (id) => fields[id] ?? null });
  const answerNext = () => {
    const i = sent.findIndex((m) => m.t === "edit");
    const [m] = sent.splice(i, 1);
    const field = fields[m.id];
    edits.result({ id: m.id, seq: m.seq, text: field.value.slice(0, m.start) + m.replacement + field.value.slice(m.end), caret: m.start + m.replacement.length });
  };
  const moveFocus = (from, to) => {
    edits.afterAllPending(() => sent.push({ t: "focus", id: from }));
    edits.afterAllPending(() => sent.push({ t: "focus", id: to }));
  };
  // A slow app: the name's key is still unanswered while the user goes on through two fields.
  edits.input("name", fields.name, { inputType: "insertText", data: "M" });
  moveFocus("name", "zip");
  for (const key of ["3", "6"]) edits.input("zip", fields.zip, { inputType: "insertText", data: key });
  moveFocus("zip", "town");
  edits.input("town", fields.town, { inputType: "insertText", data: "T" });
  const order = [];
  for (let i = 0; i < 10 && sent.length; i++) {
    order.push(...sent.filter((m) => m.t === "focus").map((m) => "focus:" + m.id));
    for (let j = sent.length - 1; j >= 0; j--) if (sent[j].t === "focus") sent.splice(j, 1);
    if (!sent.length) break;
    order.push("edit:" + sent.find((m) => m.t === "edit").id);
    answerNext();
  }
  assert.deepEqual(order, ["edit:name", "focus:name", "focus:zip", "edit:zip", "edit:zip", "focus:zip", "focus:town", "edit:town"]);
  assert.deepEqual([fields.name.value, fields.zip.value, fields.town.value], ["M", "36", "T"]);
});

test("every edit names the text its range counts in, also one that waited or followed a new text from the app", () => {
  const h = harness();
  h.field.apply("1234567890123", 13);
  h.field.select(0, 13);
  h.backspace();
  assert.equal(h.sent[0].base, "1234567890123", "the text shown when the key was pressed");
  // The app's re-formatting arrives while the key waits: the page shows it, the app has it.
  h.field.apply("1,234,567,890,123.00", 20);
  h.type("2");
  h.edits.result({ t: "edit-result", id: "f", seq: h.sent.shift().seq, text: "", caret: 0 });
  assert.equal(h.sent.length, 1);
  assert.equal(h.sent[0].base, "", "a key that waited counts in the text the answer left");
  assert.deepEqual([h.sent[0].start, h.sent[0].end, h.sent[0].replacement], [0, 0, "2"]);
});
