// Text input is owned by the app: the page never changes a field itself. Each edit is sent as
// a replaced range (UTF-16 units, as JavaScript strings count) and the app answers with the new
// text and caret. Edits typed while an answer is pending wait here and go out one at a time, so
// none is lost and none overtakes another.

const isHigh = (c) => c >= 0xd800 && c <= 0xdbff;
const isLow = (c) => c >= 0xdc00 && c <= 0xdfff;
const isSpace = (ch) => /\s/.test(ch);

// One step backwards or forwards, keeping surrogate pairs together.
function stepBack(value, at) {
  if (at <= 0) return 0;
  return at >= 2 && isLow(value.charCodeAt(at - 1)) && isHigh(value.charCodeAt(at - 2)) ? at - 2 : at - 1;
}
function stepForward(value, at) {
  if (at >= value.length) return value.length;
  return isHigh(value.charCodeAt(at)) && isLow(value.charCodeAt(at + 1)) ? at + 2 : at + 1;
}
function wordStart(value, at) {
  let i = at;
  while (i > 0 && isSpace(value[i - 1])) i--;
  while (i > 0 && !isSpace(value[i - 1])) i--;
  return i;
}
function wordEnd(value, at) {
  let i = at;
  while (i < value.length && isSpace(value[i])) i++;
  while (i < value.length && !isSpace(value[i])) i++;
  return i;
}
const lineStart = (value, at) => value.lastIndexOf("\n", at - 1) + 1;
function lineEnd(value, at) {
  const i = value.indexOf("\n", at);
  return i < 0 ? value.length : i;
}

/**
 * The edit a `beforeinput` input type stands for, on `value` with the selection start..end:
 * { start, end, replacement }, or null when it changes nothing or is not a text edit.
 */
export function editFor(inputType, data, value, start, end) {
  const len = value.length;
  start = Math.max(0, Math.min(start, len));
  end = Math.max(start, Math.min(end, len));
  const collapsed = start === end;
  const range = (s, e, replacement = "") => (s === e && replacement === "" ? null : { start: s, end: e, replacement });
  switch (inputType) {
    case "insertText":
    case "insertReplacementText":
    case "insertFromPaste":
    case "insertFromPasteAsQuotation":
    case "insertFromDrop":
    case "insertFromYank":
    case "insertTranspose":
      return range(start, end, data ?? "");
    case "insertLineBreak":
    case "insertParagraph":
      return range(start, end, "\n");
    case "deleteContentBackward":
      return collapsed ? range(stepBack(value, start), start) : range(start, end);
    case "deleteContentForward":
      return collapsed ? range(start, stepForward(value, start)) : range(start, end);
    case "deleteWordBackward":
      return collapsed ? range(wordStart(value, start), start) : range(start, end);
    case "deleteWordForward":
      return collapsed ? range(start, wordEnd(value, start)) : range(start, end);
    case "deleteSoftLineBackward":
    case "deleteHardLineBackward":
      return collapsed ? range(lineStart(value, start), start) : range(start, end);
    case "deleteSoftLineForward":
    case "deleteHardLineForward":
      return collapsed ? range(start, lineEnd(value, start)) : range(start, end);
    case "deleteContent":
    case "deleteByCut":
    case "deleteByDrag":
      return range(start, end);
    default:
      return null; // undo, redo, formatting: the app's text stays as it is
  }
}

/** The single replaced range that turns `before` into `after` (used after IME composition). */
export function diffEdit(before, after) {
  let prefix = 0;
  const max = Math.min(before.length, after.length);
  while (prefix < max && before[prefix] === after[prefix]) prefix++;
  let suffix = 0;
  while (
    suffix < max - prefix &&
    before[before.length - 1 - suffix] === after[after.length - 1 - suffix]
  )
    suffix++;
  // Do not split a surrogate pair at either end.
  if (prefix > 0 && isHigh(before.charCodeAt(prefix - 1))) prefix--;
  if (suffix > 0 && isLow(before.charCodeAt(before.length - suffix))) suffix--;
  return {
    start: prefix,
    end: before.length - suffix,
    replacement: after.slice(prefix, after.length - suffix),
  };
}

/**
 * Per-field queue of edits.
 * `send(message)` sends to the app; `find(id)` gives the field or null, where a field has
 * `value`, `selectionStart`, `selectionEnd`, `apply(text, caret)` and `select(start, end)`.
 */
export class FieldEdits {
  constructor({ send, find }) {
    this.send = send;
    this.find = find;
    this.fields = new Map();
    this.seq = 0;
    // Messages held back until the edits before them are answered (a focus change, a tap), by
    // number: keys typed after one wait until it has gone, so the app gets them after it, also in
    // another field. Keys typed before it never wait for it.
    this.heldMessages = new Set();
    this.lastHeld = 0;
  }

  state(id) {
    let f = this.fields.get(id);
    if (!f) {
      f = { pending: null, queue: [], lastSelection: null };
      this.fields.set(id, f);
    }
    return f;
  }

  /**
   * A user edit on field `id`: intent = { inputType, data, pasted, selection? }. Without an
   * explicit selection the field's current one is used.
   */
  input(id, field, intent) {
    const f = this.state(id);
    const selection = intent.selection ?? [field.selectionStart ?? field.value.length, field.selectionEnd ?? field.value.length];
    if (!f.pending && !f.queue.length && !this.heldMessages.size) {
      this.dispatch(id, f, field, intent, selection);
      return;
    }
    // While waiting the field does not change, so a selection that has not moved means "at the
    // caret the pending answer leaves"; a moved one is kept as the user placed it.
    const moved = intent.selection || !sameSelection(selection, f.lastSelection);
    f.queue.push({ ...intent, selection: moved ? selection : null, after: this.heldMessages.size ? this.lastHeld : 0 });
    f.lastSelection = selection;
  }

  /** An "edit-result" message from the app. */
  result(message) {
    const f = this.fields.get(message.id);
    if (!f || !f.pending || f.pending.seq !== message.seq) return false;
    const pending = f.pending;
    f.pending = null;
    const field = this.find(message.id);
    if (!field) {
      // The field is gone: its edits have nothing to apply to, but what waited on them still runs.
      const actions = f.queue.filter((queued) => queued.action);
      f.queue = [];
      for (const queued of actions) queued.action();
      return true;
    }
    // Where the app's answer leaves the caret: edits typed before the user moved it go there,
    // not into a selection made later (select all, then delete, while keys are still pending).
    let answered = pending.selection;
    if (!message.refused && typeof message.text === "string") {
      const before = field.value;
      const now = [field.selectionStart ?? before.length, field.selectionEnd ?? before.length];
      const caret = clamp(Number.isInteger(message.caret) ? message.caret : message.text.length, 0, message.text.length);
      field.apply(message.text, caret);
      answered = [caret, caret];
      // Positions the user chose while waiting refer to the old text: move those behind the
      // edit by what it added or removed. The end of the text stays its end, so a selection of
      // the whole field still holds what the pending keys added to it.
      const delta = message.text.length - before.length;
      const shift = (p) =>
        p >= before.length ? message.text.length : clamp(p <= pending.start ? p : p >= pending.end ? p + delta : caret, 0, message.text.length);
      if (!sameSelection(now, pending.selection)) field.select(shift(now[0]), shift(now[1]));
      for (const queued of f.queue) if (queued.selection) queued.selection = queued.selection.map(shift);
    }
    f.lastSelection = [field.selectionStart ?? field.value.length, field.selectionEnd ?? field.value.length];
    this.sendQueued(message.id, f, field, answered);
    return true;
  }

  /** The queue of a field with no answer pending, up to its next edit or while messages wait. */
  sendQueued(id, f, field, answered) {
    while (!f.pending && f.queue.length) {
      const next = f.queue[0];
      if (this.waitsForHeld(next)) return; // typed after a message that still waits
      f.queue.shift();
      if (next.action) {
        next.action();
        continue;
      }
      const selection = (next.selection ?? answered).map((p) => clamp(p, 0, field.value.length));
      this.dispatch(id, f, field, next, selection);
      if (!f.pending) answered = selection; // an edit that changed nothing leaves the caret
    }
  }

  /** Whether a queued key was typed after a message that has not gone yet. */
  waitsForHeld(queued) {
    if (!queued.after) return false;
    for (const held of this.heldMessages) if (held <= queued.after) return true;
    return false;
  }

  /** Once a held message has gone: the keys that waited for it. */
  releaseHeld() {
    for (const [id, f] of this.fields) {
      if (f.pending || !f.queue.length) continue;
      const field = this.find(id);
      if (!field) {
        const actions = f.queue.filter((queued) => queued.action);
        f.queue = [];
        for (const queued of actions) queued.action();
        continue;
      }
      this.sendQueued(id, f, field, f.lastSelection ?? [field.selectionStart ?? field.value.length, field.selectionEnd ?? field.value.length]);
    }
  }

  /**
   * Runs `action` once the edits of field `id` sent or waiting so far are answered (a return
   * key must reach the app after the keys typed before it).
   */
  afterPending(id, action) {
    const f = this.fields.get(id);
    if (!f || (!f.pending && !f.queue.length)) {
      action();
      return;
    }
    f.queue.push({ action });
  }

  /**
   * Runs `action` once the edits of every field sent or waiting so far are answered: a tap on a
   * button must reach the app after the text typed just before it.
   */
  afterAllPending(action) {
    const waiting = [...this.fields.entries()].filter(([, f]) => f.pending || f.queue.length);
    if (!waiting.length) {
      action();
      return;
    }
    let left = waiting.length;
    const held = ++this.lastHeld;
    this.heldMessages.add(held);
    for (const [id] of waiting)
      this.afterPending(id, () => {
        if (--left) return;
        this.heldMessages.delete(held);
        action();
        this.releaseHeld();
      });
  }

  /** Drops everything waiting (the connection is gone; the app renders afresh on reconnect). */
  reset() {
    this.fields.clear();
    this.heldMessages.clear();
  }

  isPending(id) {
    return !!this.fields.get(id)?.pending;
  }

  /** Whether an edit waits for its answer or to be sent, or a message waits for edits. */
  busy() {
    if (this.heldMessages.size) return true;
    for (const f of this.fields.values()) if (f.pending || f.queue.length) return true;
    return false;
  }

  dispatch(id, f, field, intent, selection) {
    f.lastSelection = selection;
    const edit = editFor(intent.inputType, intent.data, field.value, selection[0], selection[1]);
    if (!edit) return;
    const seq = ++this.seq;
    f.pending = { seq, selection, start: edit.start, end: edit.end };
    this.send({
      t: "edit",
      id,
      seq,
      start: edit.start,
      end: edit.end,
      replacement: edit.replacement,
      // The text the range counts in: the app may have changed the field (re-formatted it when it
      // was left) with its new text still on the way here.
      base: field.value,
      pasted: !!intent.pasted,
      // A correction the keyboard offers in place of typed text, told apart from typing.
      ...(intent.inputType === "insertReplacementText" ? { autocorrection: true } : {}),
    });
  }
}

const clamp = (n, lo, hi) => Math.max(lo, Math.min(hi, n));
const sameSelection = (a, b) => !!b && a[0] === b[0] && a[1] === b[1];
