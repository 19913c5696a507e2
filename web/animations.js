// Entrance and exit transitions of the app's elements. A new element with data-transition (and
// every new sheet or alert) gets the class hvk-entering for one frame, so the CSS transition
// runs from the entering look to its own. Elements leave at once when a render removes them:
// a copy of a leaving one with data-transition is shown where it last stood with hvk-leaving,
// and goes when its transition ends (an approximation: the copy does not follow later layout).
// An element keeps at most one leaving copy, and one that comes back ends it: a layer shown and
// hidden twice in quick succession fades once, not as a stack of ghosts.
// A copy stands in a wrapper of its own tag, without ids: the morph of the next render matches
// old nodes to new ones by id and by tag, and a copy it matched would become the element shown,
// which the copy's end then removes (a sheet presented again during its exit went that way).
const ENTERING = "[data-transition], .presentation, .alert-layer";
const LEAVE_LIMIT_MS = 2000;

export function installAnimations(root) {
  // Where each transitioning element stood after the last render, for its leaving copy.
  let places = new WeakMap();
  const copies = new Map(); // data-k -> the leaving copy of that element
  const remember = () => {
    places = new WeakMap();
    const elements = root.querySelectorAll("[data-transition]");
    if (elements.length === 0) return; // no layout forced for screens without transitions
    const base = root.getBoundingClientRect();
    for (const el of elements) {
      const r = el.getBoundingClientRect();
      places.set(el, { left: r.left - base.left, top: r.top - base.top, width: r.width, height: r.height });
    }
  };
  const observer = new MutationObserver((records) => {
    // A moved element is removed and added again: it neither leaves nor enters.
    const removed = new Set();
    for (const record of records) for (const node of record.removedNodes) removed.add(node);
    const entering = [];
    for (const record of records) {
      for (const node of record.addedNodes) if (node instanceof Element && !removed.has(node) && !isLeavingCopy(node)) {
        endReturnedCopies(node, copies);
        entering.push(...enteringIn(node));
      }
      for (const node of record.removedNodes) if (node instanceof Element && !node.isConnected) leave(root, node, places, copies);
    }
    enter(root, entering);
    remember();
  });
  observer.observe(root, { childList: true, subtree: true });
  return () => observer.disconnect();
}

function enteringIn(node) {
  const entering = node.matches(ENTERING) ? [node] : [];
  entering.push(...node.querySelectorAll(ENTERING));
  return entering.filter((el) => !el.classList.contains("hvk-leaving"));
}

// The entering look is taken at once, not transitioned to (shapes.css stops the transitions of
// an entering element and its children): the display may have read the new element's style
// before this observer runs (after a whole screen it looks whether a scrolled list is shown), and
// a transition from that look would run to the entering look and back, so the element would
// stand in place instead of coming in. One style read for all of them: each read after a change
// restyles the page, which a long list makes slow.
function enter(root, entering) {
  if (entering.length === 0) return;
  for (const el of entering) el.classList.add("hvk-entering");
  root.getBoundingClientRect(); // the entering looks are laid out before they change
  requestAnimationFrame(() =>
    requestAnimationFrame(() => {
      for (const el of entering) el.classList.remove("hvk-entering");
    }),
  );
}

/** The wrapper of a leaving copy: the morph keeps it (data-hvk-keep) and never matches it. */
export function isLeavingCopy(node) {
  return node instanceof Element && node.localName === "hvk-leaving-copy";
}

function endReturnedCopies(node, copies) {
  if (copies.size === 0 || node.classList.contains("hvk-leaving")) return;
  for (const [k, wrapper] of copies) {
    const selector = `[data-k="${CSS.escape(k)}"]`;
    if (node.matches(selector) || node.querySelector(selector)) {
      wrapper.remove();
      copies.delete(k);
    }
  }
}

function leave(root, node, places, copies) {
  const leaving = node.matches("[data-transition]") ? [node] : [...node.querySelectorAll("[data-transition]")];
  for (const el of leaving) {
    const place = places.get(el);
    if (!place || el.classList.contains("hvk-leaving")) continue;
    const k = el.dataset.k;
    if (k) copies.get(k)?.remove();
    const copy = el.cloneNode(true);
    for (const part of [copy, ...copy.querySelectorAll("[data-hvk-id], [id]")]) {
      part.removeAttribute("data-hvk-id");
      part.removeAttribute("id");
    }
    copy.setAttribute("aria-hidden", "true");
    copy.classList.remove("hvk-entering");
    const { left, top, width, height } = place;
    Object.assign(copy.style, { position: "absolute", margin: "0", left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
    // No box of its own: the copy is placed against the display as before.
    const wrapper = document.createElement("hvk-leaving-copy");
    wrapper.setAttribute("data-hvk-keep", "");
    wrapper.style.display = "contents";
    wrapper.append(copy);
    root.append(wrapper);
    copy.getBoundingClientRect();
    copy.classList.add("hvk-leaving");
    if (k) copies.set(k, wrapper);
    const done = () => {
      wrapper.remove();
      if (k && copies.get(k) === wrapper) copies.delete(k);
    };
    copy.addEventListener("transitionend", done, { once: true });
    setTimeout(done, LEAVE_LIMIT_MS);
  }
}
