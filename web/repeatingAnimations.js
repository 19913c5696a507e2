// Animations that repeat forever. An element with data-animated="repeat" (or "alternate", back
// and forth) plays the change of its drawing properties over and over, for as long as it is in
// the page: from the look it first had (data-hvk-from, when the change came with its first
// frame) or had before the change, to the look it has; the CSS transition of data-animated
// would play it once. Another change starts over.
// Also the app's accessibility focus: an element that gets data-hvk-a11y-focus takes the focus,
// unless a field is being typed in (the browser has one focus for the keyboard and the reader).
const PROPERTIES = ["opacity", "translate", "rotate", "scale", "filter", "color", "backgroundColor"];

/** `styles`: the page's generated rules (styles.js), whose classes give elements their looks. */
export function installRepeatingAnimations(root, styles) {
  // The declarations before and after a change, read as styles.
  const probe = document.createElement("div");
  const now = document.createElement("div");
  const running = new WeakMap();
  const REPEATING = '[data-animated="repeat"], [data-animated="alternate"]';
  const observer = new MutationObserver((records) => {
    for (const record of records) {
      const el = record.target;
      if (record.type === "attributes" && el instanceof HTMLElement) {
        if (record.attributeName === "class") repeat(el, styles.declared(record.oldValue));
        else if (record.attributeName === "data-hvk-from") repeat(el, null);
        else if (record.attributeName === "data-hvk-a11y-focus" && el.hasAttribute("data-hvk-a11y-focus")) focus(el);
        continue;
      }
      // An animation outlives its element: one left running would keep the page drawing frames for
      // as long as it is open. A node moved within this batch is back in the page by now.
      for (const node of record.removedNodes) {
        if (!(node instanceof Element) || node.isConnected) continue;
        for (const removed of node.matches(REPEATING) ? [node] : node.querySelectorAll(REPEATING)) stop(removed);
      }
      for (const node of record.addedNodes) {
        if (!(node instanceof Element)) continue;
        for (const added of node.matches(REPEATING) ? [node] : node.querySelectorAll(REPEATING)) {
          const kept = running.get(added);
          if (kept?.stopped) play(added, kept);
          else repeat(added, null);
        }
        const target = node.matches("[data-hvk-a11y-focus]") ? node : node.querySelector("[data-hvk-a11y-focus]");
        if (target instanceof HTMLElement) focus(target);
      }
    }
  });
  observer.observe(root, {
    subtree: true,
    childList: true,
    attributes: true,
    attributeOldValue: true,
    attributeFilter: ["class", "data-hvk-from", "data-hvk-a11y-focus"],
  });
  for (const el of root.querySelectorAll(REPEATING)) repeat(el, null);

  function repeat(el, oldStyle) {
    const mode = el.dataset.animated;
    if (!(el instanceof HTMLElement) || (mode !== "repeat" && mode !== "alternate")) return;
    const start = el.dataset.hvkFrom ?? oldStyle;
    if (start == null) return;
    probe.style.cssText = start;
    now.style.cssText = styles.declared(el.getAttribute("class")) ?? "";
    const from = {}, to = {};
    for (const name of PROPERTIES) {
      if (probe.style[name] === now.style[name]) continue;
      from[name] = probe.style[name] || initial(name);
      to[name] = now.style[name] || initial(name);
    }
    if (Object.keys(to).length === 0) return;
    const signature = JSON.stringify([from, to, mode]);
    if (running.get(el)?.signature === signature && running.get(el).animation.playState === "running") return;
    running.get(el)?.animation.cancel();
    const css = getComputedStyle(el);
    const seconds = (value) => (parseFloat(value) || 0) * 1000;
    play(el, {
      signature,
      keyframes: [from, to],
      options: {
        duration: seconds(css.getPropertyValue("--hvk-animation-duration")) || 350,
        delay: seconds(css.getPropertyValue("--hvk-animation-delay")),
        easing: css.getPropertyValue("--hvk-animation-curve").trim() || "ease-in-out",
        iterations: Infinity,
        direction: mode === "alternate" ? "alternate" : "normal",
      },
    });
  }

  // Kept with its keyframes, so that an element taken out and put back repeats again.
  function play(el, entry) {
    running.set(el, { ...entry, stopped: false, animation: el.animate(entry.keyframes, entry.options) });
  }

  function stop(el) {
    const entry = running.get(el);
    if (!entry || entry.stopped) return;
    entry.animation.cancel();
    entry.stopped = true;
  }

  function focus(el) {
    const active = document.activeElement;
    if (active instanceof HTMLElement && root.contains(active) && active.matches("input, textarea, [contenteditable]")) return;
    if (el.tabIndex < 0 && !el.hasAttribute("tabindex")) el.setAttribute("tabindex", "-1");
    el.focus({ preventScroll: true });
  }

  return () => observer.disconnect();
}

function initial(name) {
  switch (name) {
    case "opacity":
      return "1";
    case "scale":
    case "rotate":
    case "translate":
    case "filter":
      return "none";
    default:
      return "";
  }
}
