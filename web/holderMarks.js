// Classes on the elements that hold, anywhere inside them, an element of a given kind (a view
// that takes all the width there is): the style sheets select the holders by the class instead
// of by a :has() of their descendants. The browser checks such a :has() again on every ancestor
// of each element a patch changes, and at 5,000 rows that cost several milliseconds a frame.
// The marks follow every change of the display (renders, patches, leaving copies) through one
// observer; the display brings them up to date itself before it looks at the page.

// A kind's selector may name the mark of a kind before it (a reader under a fixed width); a kind
// `child` marks the parents of its elements only; one with `siblingsIn` marks each child of such
// a container that one of its later siblings is of the kind.
export const HELD_KINDS = [
  { mark: "holds-fill-w", selector: '.st-fill-w,[style*="width:100%"]' },
  { mark: "holds-fill-h", selector: '.st-fill-h,[style*="height:100%"]' },
  { mark: "holds-geometry-reader", selector: ".geometry-reader" },
  { mark: "holds-fixed-geometry-reader", selector: ".st-fixed-w.holds-geometry-reader" },
  { mark: "holds-slider", selector: "input.slider" },
  { mark: "holds-scroller", selector: ".list, .scroll.vstack" },
  { mark: "heads-plain-list", child: true, selector: '.list:first-child:not(.st-bg,[style*="background"])' },
  { mark: "holds-plain-list", child: true, selector: '.list:not(.st-bg,[style*="background"]), .vstack.heads-plain-list' },
  { mark: "under-open-cover", siblingsIn: ".window", selector: ".presentation.fullScreenCover:not([data-hvk-closing], .hvk-entering)" },
];

export class HolderMarks {
  constructor(root, kinds = HELD_KINDS) {
    this.root = root;
    this.kinds = kinds;
    this.toggled = null;
    this.observer = new MutationObserver((records) => this.apply(records));
    this.observer.observe(root, { subtree: true, childList: true, attributes: true, attributeFilter: ["class", "style", "data-hvk-closing"] });
    for (const kind of kinds) this.markInside(root, kind);
    this.observer.takeRecords(); // the marks' own changes
  }

  /** Brings the marks up to date with every change made so far. */
  update() {
    this.apply(this.observer.takeRecords());
  }

  apply(records) {
    if (records.length === 0) return;
    // Elements whose mark changed: to the kinds after, changed elements like any other.
    this.toggled = [];
    for (const kind of this.kinds) {
      if (kind.siblingsIn) {
        this.markSiblings(records, kind);
        continue;
      }
      const scan = new Set();
      const changed = new Set(this.toggled);
      for (const record of records) {
        if (record.type === "attributes") {
          // The morph sets the class the markup names and so drops the mark: the element is
          // looked at again. Its parent too, as it may have become (or stopped being) of the kind.
          if (record.attributeName === "class") scan.add(record.target);
          changed.add(record.target);
          continue;
        }
        scan.add(record.target);
        for (const node of record.addedNodes)
          if (node instanceof Element && this.inside(node)) this.markInside(node, kind);
      }
      const queue = [...scan];
      for (const el of changed) this.changed(el, kind, queue);
      for (let i = 0; i < queue.length; i++) {
        const el = queue[i];
        if (!this.inside(el)) continue;
        let holds = false;
        for (const child of el.children)
          if (this.counts(child, kind)) {
            holds = true;
            break;
          }
        if (holds === el.classList.contains(kind.mark)) continue;
        el.classList.toggle(kind.mark, holds);
        this.toggled.push(el);
        this.changed(el, kind, queue);
      }
    }
    this.toggled = null;
    this.observer.takeRecords(); // the marks' own changes
  }

  inside(el) {
    return !!el && el.isConnected && this.root.contains(el);
  }

  /** Whether `el` makes its parent a holder: it is of the kind, or holds one. */
  counts(el, kind) {
    return (!kind.child && el.classList.contains(kind.mark)) || el.matches(kind.selector);
  }

  /**
   * `el` may have begun or ceased to count: its parent is marked at once, or queued to be looked
   * at when it may no longer hold one (a long list's container is looked through only then).
   */
  changed(el, kind, queue) {
    for (; el !== this.root && this.inside(el); el = el.parentElement) {
      const parent = el.parentElement;
      const counts = this.counts(el, kind);
      if (counts === parent.classList.contains(kind.mark)) return;
      if (!counts) {
        queue.push(parent);
        return;
      }
      parent.classList.add(kind.mark);
      this.toggled?.push(parent);
      if (kind.child) return;
    }
  }

  /** Marks again the children of the containers that `records` changed, or a child of. */
  markSiblings(records, kind) {
    const containers = new Set();
    for (const record of records) {
      if (record.type === "attributes") containers.add(record.target.parentElement);
      else {
        containers.add(record.target);
        for (const node of record.addedNodes)
          if (node instanceof Element) {
            containers.add(node);
            for (const inner of node.querySelectorAll(kind.siblingsIn)) containers.add(inner);
          }
      }
    }
    for (const container of containers)
      if (this.inside(container) && container.matches(kind.siblingsIn)) this.markChildren(container, kind);
  }

  markChildren(container, kind) {
    let later = false;
    for (let el = container.lastElementChild; el; el = el.previousElementSibling) {
      if (el.classList.contains(kind.mark) !== later) {
        el.classList.toggle(kind.mark, later);
        this.toggled?.push(el);
      }
      later ||= el.matches(kind.selector);
    }
  }

  /** Marks the holders inside `top` and `top` itself, bottom up (the markup names no marks). */
  markInside(top, kind) {
    if (kind.siblingsIn) {
      for (const container of top.querySelectorAll(kind.siblingsIn)) this.markChildren(container, kind);
      return;
    }
    for (const found of top.querySelectorAll(kind.selector)) {
      for (let el = found.parentElement; el && !el.classList.contains(kind.mark); el = el.parentElement) {
        el.classList.add(kind.mark);
        this.toggled?.push(el);
        if (el === top || kind.child) break;
      }
    }
  }
}
