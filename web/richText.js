// Links inside the app's attributed texts, and texts that may shrink to fit their line.
// A tapped link sends {"t":"link","id":<text element>,"index":<n-th link>}; the app opens it.
// A text with data-min-scale shrinks its font, down to that factor, until it fits its box
// (approximating minimumScaleFactor), one long word first on one line, and breaks onto a further
// line when even that is too wide;
// it is measured again after every render and whenever the box that holds it changes its size. A
// one-line field's text shrinks the same way, measured again whenever its text changes.

/** Sent (bubbling) by a field whose text the page set itself, which fires no input event. */
export const FIELD_TEXT_SET = "hvk-field-text-set";

export function installRichText(root, send) {
  const activate = (ev, link) => {
    ev.preventDefault();
    ev.stopPropagation(); // not a tap of the text around it
    const owner = link.closest("[data-hvk-id]");
    const index = Number(link.dataset.hvkLink);
    if (owner && root.contains(owner) && Number.isInteger(index)) send({ t: "link", id: owner.dataset.hvkId, index });
  };
  root.addEventListener(
    "click",
    (ev) => {
      const link = ev.target instanceof Element ? ev.target.closest("a[data-hvk-link]") : null;
      if (link) activate(ev, link);
    },
    true,
  );
  root.addEventListener("keydown", (ev) => {
    const link = ev.target instanceof Element ? ev.target.closest("a[data-hvk-link]") : null;
    if (link && (ev.key === "Enter" || ev.key === " ")) activate(ev, link);
  });

  let pending = false;
  // The boxes that hold such texts: one that changes its size without a render (a presentation
  // that has slid in, a layer shown, a display of another size) has its texts measured again.
  const boxes = new Set();
  const refitAll = () => {
    pending = false;
    for (const box of boxes)
      if (!box.isConnected) {
        sizes.unobserve(box);
        boxes.delete(box);
      }
    for (const el of root.querySelectorAll("[data-min-scale]")) {
      fit(el);
      const box = el.parentElement;
      if (box && !boxes.has(box)) {
        boxes.add(box);
        sizes.observe(box);
      }
    }
    observer.takeRecords(); // our own changes are no render
  };
  const refitSoon = () => {
    if (pending) return;
    pending = true;
    requestAnimationFrame(refitAll);
  };
  const sizes = new ResizeObserver(refitSoon);
  const observer = new MutationObserver(refitSoon);
  for (const type of ["transitionend", "animationend"]) root.addEventListener(type, refitSoon, true);
  // A field's text changes without a render too: as it is typed, and when the app answers an edit.
  const fitField = (ev) => {
    if (ev.target instanceof HTMLInputElement && ev.target.dataset.minScale) fit(ev.target);
  };
  root.addEventListener("input", fitField);
  root.addEventListener(FIELD_TEXT_SET, fitField);
  observer.observe(root, { childList: true, subtree: true, characterData: true,
    attributeFilter: ["data-min-scale", "style", "value"] });
  return () => {
    observer.disconnect();
    sizes.disconnect();
    for (const type of ["transitionend", "animationend"]) root.removeEventListener(type, refitSoon, true);
    root.removeEventListener("input", fitField);
    root.removeEventListener(FIELD_TEXT_SET, fitField);
  };
}

// The shrunk size goes in a custom property that shapes.css applies over the element's own font,
// which stays as the app wrote it.
export function fit(el) {
  el.removeAttribute("data-hvk-fit");
  el.removeAttribute("data-hvk-fit-wrap");
  el.removeAttribute("data-hvk-fit-line");
  const min = Number(el.dataset.minScale);
  if (!(min > 0 && min < 1)) return;
  // One long word (an IBAN) that may wrap would break anywhere before it ever overflowed: it is
  // measured on one line, so that it shrinks first and breaks only when even that is too wide.
  const word = !(el instanceof HTMLInputElement) && /^\S+$/.test(el.textContent.trim());
  if (word) el.setAttribute("data-hvk-fit-line", "");
  // A text that keeps its whole width (an amount, never cut) overflows the column around it
  // instead of itself: the nearest boxes around it that it makes too wide.
  const around = [];
  for (let box = el.parentElement; box && around.length < 3; box = box.parentElement) around.push(box);
  const overflows = () =>
    el.scrollWidth > el.clientWidth + 0.5 ||
    el.scrollHeight > el.clientHeight + 0.5 ||
    around.some((box) => box.scrollWidth > box.clientWidth + 0.5 && el.getBoundingClientRect().right > box.getBoundingClientRect().right + 0.5);
  if (!overflows()) {
    if (word) el.removeAttribute("data-hvk-fit-line");
    return;
  }
  const base = parseFloat(getComputedStyle(el).fontSize);
  if (!(base > 0)) return;
  const apply = (scale) => {
    el.style.setProperty("--hvk-fit-size", `${base * scale}px`);
    el.setAttribute("data-hvk-fit", "");
  };
  // A few halving steps between the smallest allowed size and the full one.
  let low = min, high = 1;
  for (let i = 0; i < 6; i++) {
    const mid = (low + high) / 2;
    apply(mid);
    if (overflows()) high = mid;
    else low = mid;
  }
  apply(low);
  // Too long even at the smallest size (one long word, as an IBAN under a large text size): it
  // breaks onto a further line rather than running over what lies beside it. One word breaks
  // into lines of even length: filled line by line, an IBAN left its last digits alone below.
  if (overflows()) {
    el.removeAttribute("data-hvk-fit-line");
    el.setAttribute("data-hvk-fit-wrap", word ? "word" : "");
  }
}
