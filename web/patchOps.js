// The operations of a patch message (see PROTOCOL.md), applied one after another to the
// display. Every operation first checks that the page is as the device thinks it is (its target,
// parent and reference sibling are there, a new key is not); the first that finds otherwise ends
// the patch with false, and the display asks for the whole screen.

const KINDS = new Set(["replace", "attrs", "remove", "insert", "move"]);
const CONTROLS = new Set(["INPUT", "SELECT", "OPTION", "TEXTAREA"]);
// Containers whose offset a move would lose (as in scrollMemory.js).
const SCROLLERS = ".list[id], .scroll[id]";
// The most keys whose elements are remembered at a time.
const FOUND_LIMIT = 4096;

/** Whether `op` has the shape of an operation; checked for all before any is applied. */
export function wellFormed(op) {
  if (!op || typeof op !== "object" || typeof op.k !== "string" || !op.k) return false;
  const kind = op.op ?? "replace";
  if (!KINDS.has(kind)) return false;
  if ((kind === "replace" || kind === "insert") && typeof op.html !== "string") return false;
  if (kind === "attrs" && typeof op.tag !== "string") return false;
  if (kind === "insert" || kind === "move") {
    if (typeof op.in !== "string" || !Array.isArray(op.path)) return false;
    if (!op.path.every((i) => Number.isInteger(i) && i >= 0)) return false;
    if (op.before !== null && typeof op.before !== "string") return false;
  }
  return true;
}

/** The elements keyed `k` under `root`, looked for through all of it. */
const scanning = (root) => ({ get: (k) => root.querySelectorAll(`[data-k="${CSS.escape(k)}"]`) });

export class PatchOps {
  /**
   * `morph(element, html)`: replaces an element by markup in place, returns the nodes it put in.
   * `keys.get(k)`: the elements keyed `k` under `root` (a KeyIndex), by default looked for there.
   */
  constructor(root, morph, keys = scanning(root)) {
    this.root = root;
    this.morph = morph;
    this.keys = keys;
    // Where each key was last found. A page with a long list holds tens of thousands of keyed
    // elements: a look through all of them took 0.4 ms at 5,000 rows, for every key a patch
    // names. Weak, so that a removed element is not held; checked at each use, never trusted stale.
    this.found = new Map();
  }

  /** The element keyed `k` the app drew; leaving copies of removed ones do not count. */
  keyed(k) {
    const known = this.found.get(k)?.deref();
    if (known && known.dataset.k === k && this.root.contains(known) && !known.closest(".hvk-leaving")) return known;
    this.found.delete(k);
    for (const el of this.keys.get(k))
      if (el.dataset.k === k && this.root.contains(el) && !el.closest(".hvk-leaving")) {
        if (this.found.size >= FOUND_LIMIT) this.found.clear();
        this.found.set(k, new WeakRef(el));
        return el;
      }
    return null;
  }

  /**
   * Applies `ops` in order; `changed` gets the elements put in or changed (null when not known).
   * False when one of them does not fit the page.
   */
  apply(ops, changed) {
    for (const op of ops) if (!this.one(op, changed)) return false;
    return true;
  }

  one(op, changed) {
    switch (op.op ?? "replace") {
      case "replace": {
        const el = this.keyed(op.k);
        if (!el) return false;
        const nodes = this.morph(el, op.html);
        if (Array.isArray(nodes)) changed.push(...nodes);
        else changed.push(null); // not known: everything is looked at
        return true;
      }
      case "attrs":
        return this.attributes(op, changed);
      case "remove": {
        const el = this.keyed(op.k);
        if (!el || el === this.root) return false;
        el.remove();
        return true;
      }
      case "insert":
        return this.insert(op, changed);
      case "move":
        return this.move(op, changed);
    }
    return false;
  }

  // The element keeps its children; its attributes become those of the opening tag sent.
  attributes(op, changed) {
    const el = this.keyed(op.k);
    const model = el && parseSingle(`${op.tag}</${el.localName}>`);
    if (!model || model.localName !== el.localName || model.dataset.k !== op.k || CONTROLS.has(el.tagName)) return false;
    for (const { name } of [...el.attributes]) if (!model.hasAttribute(name)) el.removeAttribute(name);
    for (const { name, value } of model.attributes) if (el.getAttribute(name) !== value) el.setAttribute(name, value);
    changed.push(el); // containers inside may be shown again
    return true;
  }

  /** The element the op's children go in, and the sibling they go before (null: last). */
  place(op) {
    let container = this.keyed(op.in);
    for (const index of op.path) container = container?.children[index] ?? null;
    if (!container) return null;
    if (op.before === null) return { container, before: null };
    const before = this.keyed(op.before);
    return before && before.parentElement === container ? { container, before } : null;
  }

  insert(op, changed) {
    const at = this.place(op);
    const el = parseSingle(op.html);
    if (!at || !el || el.dataset.k !== op.k || this.keyed(op.k)) return false;
    at.container.insertBefore(el, at.before);
    changed.push(el);
    return true;
  }

  move(op, changed) {
    const at = this.place(op);
    const el = this.keyed(op.k);
    if (!at || !el || el === at.before || el.parentElement !== at.container) return false;
    // A move takes the element out and back in: what it had focused and scrolled goes back on.
    const active = el.contains(document.activeElement) ? document.activeElement : null;
    const selection = active && selectionOf(active);
    const offsets = [el, ...el.querySelectorAll(SCROLLERS)]
      .filter((s) => s.scrollTop || s.scrollLeft)
      .map((s) => [s, s.scrollTop, s.scrollLeft]);
    if (typeof at.container.moveBefore === "function") {
      try {
        at.container.moveBefore(el, at.before);
      } catch {
        at.container.insertBefore(el, at.before);
      }
    } else {
      at.container.insertBefore(el, at.before);
    }
    if (active && document.activeElement !== active) {
      active.focus({ preventScroll: true });
      if (selection) active.setSelectionRange(...selection);
    }
    for (const [s, top, left] of offsets) {
      s.scrollTop = top;
      s.scrollLeft = left;
    }
    changed.push(el);
    return true;
  }
}

// One element, parsed outside the page: null unless the markup is exactly that.
function parseSingle(html) {
  const template = document.createElement("template");
  template.innerHTML = html;
  const nodes = template.content.childNodes;
  return nodes.length === 1 && nodes[0] instanceof Element ? nodes[0] : null;
}

function selectionOf(el) {
  try {
    return typeof el.selectionStart === "number" ? [el.selectionStart, el.selectionEnd] : null;
  } catch {
    return null;
  }
}
