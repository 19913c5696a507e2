// Scroll containers keep their offset while their screen stays: across renders that give them a
// new node, and while a pushed screen hides theirs (a hidden box may lose its offset). Offsets
// are noted by the container's id as the user scrolls and put back only on a new or re-shown
// node, so a scroll in progress is never disturbed.
const SCROLLERS = ".list[id], .scroll[id]";

export class ScrollMemory {
  constructor(root) {
    this.root = root;
    this.offsets = new Map(); // id -> { top, left, node, shown }
    this.pending = undefined; // the changed elements to look at next frame; null: all of them
    root.addEventListener("scroll", (ev) => this.scrolled(ev.target), true);
  }

  scrolled(el) {
    if (!(el instanceof Element) || !el.id || !el.matches(SCROLLERS) || !isShown(el)) return;
    this.offsets.set(el.id, { top: el.scrollTop, left: el.scrollLeft, node: el, shown: true });
  }

  /**
   * After every change of the DOM. `changed`: the elements a patch put in, when the rest of the
   * page stayed as it was; only containers in them can be new or shown again. The offsets go back
   * at the next frame, before it is drawn: whether a container is shown is a read of the page's
   * style, which after a change restyles the page there and then, and a long list makes that slow;
   * at the frame the style is made once for everything that changed since the frame before.
   */
  restore(changed) {
    if (this.pending === undefined) {
      this.pending = [];
      requestAnimationFrame(() => {
        const pending = this.pending;
        this.pending = undefined;
        this.restoreNow(pending);
      });
    }
    if (this.pending === null || !changed) this.pending = null;
    else this.pending.push(...changed);
  }

  restoreNow(changed) {
    const present = new Set();
    const scrollers = changed ? changed.flatMap(scrollersIn) : this.root.querySelectorAll(SCROLLERS);
    for (const el of scrollers) {
      if (!el.isConnected) continue;
      present.add(el.id);
      const noted = this.offsets.get(el.id);
      if (!noted) continue;
      const shown = isShown(el);
      if (shown && (noted.node !== el || !noted.shown)) {
        if (el.scrollTop !== noted.top) el.scrollTop = noted.top;
        if (el.scrollLeft !== noted.left) el.scrollLeft = noted.left;
      }
      noted.node = el;
      noted.shown = shown;
    }
    // A container that left the screen starts at its top when it comes back.
    for (const [id, noted] of [...this.offsets])
      if (!present.has(id) && !(changed && noted.node.isConnected)) this.offsets.delete(id);
  }
}

const scrollersIn = (node) =>
  node instanceof Element ? [...(node.matches(SCROLLERS) ? [node] : []), ...node.querySelectorAll(SCROLLERS)] : [];

// Whether the container has a box. Asked after every DOM update: checkVisibility needs the style
// only, where asking for its rectangles would lay out the whole page there and then.
const isShown = (el) =>
  typeof el.checkVisibility === "function" ? el.checkVisibility() : el.getClientRects().length > 0;
