// The display's elements by their key (data-k), kept as the display changes. Each element a patch
// inserts comes with a key the page must not have yet: at 5,000 rows a look through every keyed
// element for it took about a millisecond, for each element inserted. One observer sees every
// change (renders, patches, leaving copies) and each look first takes in those not yet seen;
// the elements it gives are still to be checked where they stand.
const KEYED = "[data-k]";

export class KeyIndex {
  constructor(root) {
    this.root = root;
    this.byKey = new Map(); // key -> its element, or an array when more than one carries it
    this.observer = new MutationObserver((records) => this.note(records));
    this.observer.observe(root, { subtree: true, childList: true, attributes: true, attributeFilter: ["data-k"], attributeOldValue: true });
    this.addAll(root);
  }

  /** The elements in the display keyed `k` (leaving copies too). */
  get(k) {
    this.note(this.observer.takeRecords());
    const entry = this.byKey.get(k);
    return entry === undefined ? [] : Array.isArray(entry) ? entry : [entry];
  }

  // Each record is read against the page as it is now: an element taken out and put back in
  // since stays, one put in and taken out again goes with the record of its removal.
  note(records) {
    for (const record of records) {
      if (record.type === "attributes") {
        const el = record.target;
        if (record.oldValue !== null) this.drop(record.oldValue, el);
        if (el.dataset.k !== undefined && this.inside(el)) this.add(el.dataset.k, el);
        continue;
      }
      for (const node of record.removedNodes) if (node instanceof Element && !this.inside(node)) this.dropAll(node);
      for (const node of record.addedNodes) if (node instanceof Element && this.inside(node)) this.addAll(node);
    }
  }

  inside(el) {
    return el.isConnected && this.root.contains(el);
  }

  addAll(top) {
    if (top.dataset.k !== undefined) this.add(top.dataset.k, top);
    for (const el of top.querySelectorAll(KEYED)) this.add(el.dataset.k, el);
  }

  dropAll(top) {
    if (top.dataset.k !== undefined) this.drop(top.dataset.k, top);
    for (const el of top.querySelectorAll(KEYED)) this.drop(el.dataset.k, el);
  }

  add(k, el) {
    const entry = this.byKey.get(k);
    if (entry === undefined) this.byKey.set(k, el);
    else if (Array.isArray(entry)) {
      if (!entry.includes(el)) entry.push(el);
    } else if (entry !== el) this.byKey.set(k, [entry, el]);
  }

  drop(k, el) {
    const entry = this.byKey.get(k);
    if (entry === el) this.byKey.delete(k);
    else if (Array.isArray(entry)) {
      const rest = entry.filter((other) => other !== el);
      if (rest.length === entry.length) return;
      this.byKey.set(k, rest.length === 1 ? rest[0] : rest);
    }
  }
}
