// Sliders: the page draws them as range inputs, so the thumb follows drags, touches and the
// arrow keys by itself. Each move goes to the app as a `slide` (at most one per animation frame,
// with the newest value); the app answers with the value it keeps, which the next render shows.
// While the user holds a thumb, renders leave its value alone: they would put it back to a
// value from a few frames ago and make it jump under the finger.

const held = new WeakSet();

/** Whether a render must leave this element's value as the user is setting it. */
export function heldByUser(node) {
  return held.has(node);
}

export function isSlider(el) {
  return el instanceof HTMLInputElement && el.type === "range" && el.classList.contains("slider");
}

/** How far along its track the thumb is, as a CSS length ("0%" for an empty range). */
export function fillOf(value, min, max) {
  const [v, lo, hi] = [value, min, max].map((x) => Number.parseFloat(x));
  if (![v, lo, hi].every(Number.isFinite) || hi <= lo) return "0%";
  return `${(Math.min(Math.max((v - lo) / (hi - lo), 0), 1) * 100).toFixed(2)}%`;
}

function paint(el) {
  el.style.setProperty("--hvk-slider-fill", fillOf(el.value, el.min, el.max));
}

export class Sliders {
  /**
   * `send`: how a message reaches the app; `frame`: runs a callback before the next paint.
   * Without a `root` nothing is listened to (tests call `moved`, `hold` and `release`).
   */
  constructor(root, send, frame = (callback) => requestAnimationFrame(callback)) {
    this.send = send;
    this.frame = frame;
    this.pending = new Map(); // id -> newest value not yet sent
    this.scheduled = false;
    this.holding = new Set();
    if (!root) return;
    root.addEventListener("input", (ev) => {
      const el = ev.target;
      if (!isSlider(el)) return;
      paint(el);
      if (el.dataset.hvkId && !el.disabled) this.moved(el.dataset.hvkId, el.value);
    });
    this.root = root;
    root.addEventListener("pointerdown", (ev) => {
      if (isSlider(ev.target) && !ev.target.disabled) this.hold(ev.target);
    });
    // The pointer may be let go anywhere once it has taken the thumb.
    const doc = root.ownerDocument ?? document;
    for (const type of ["pointerup", "pointercancel"]) doc.addEventListener(type, () => this.release(), true);
  }

  /** After a render: every thumb's track is filled up to it. */
  afterRender() {
    for (const el of this.root?.querySelectorAll("input.slider") ?? []) paint(el);
  }

  moved(id, value) {
    const number = typeof value === "number" ? value : Number.parseFloat(value);
    if (!Number.isFinite(number)) return;
    this.pending.set(id, number);
    if (this.scheduled) return;
    this.scheduled = true;
    this.frame(() => this.flush());
  }

  flush() {
    this.scheduled = false;
    const moves = [...this.pending];
    this.pending.clear();
    for (const [id, value] of moves) this.send({ t: "slide", id, value });
  }

  hold(el) {
    held.add(el);
    this.holding.add(el);
  }

  /** The thumb is let go: the last move goes out at once, and renders show the app's value again. */
  release() {
    if (this.holding.size === 0) return;
    for (const el of this.holding) held.delete(el);
    this.holding.clear();
    if (this.pending.size > 0) this.flush();
  }

  reset() {
    this.pending.clear();
    this.release();
  }
}
