// Animations that repeat forever. An element with data-animated="repeat" (or "alternate", back
// and forth) whose drawing properties change plays the change from the old look to the new one
// over and over, for as long as it is in the page; the CSS transition of data-animated would
// play it once. Another change starts over from the look the element had.
// Also the app's accessibility focus: an element that gets data-hvk-a11y-focus takes the focus,
// unless a field is being typed in (the browser has one focus for the keyboard and the reader).
const PROPERTIES = ["opacity", "translate", "rotate", "scale", "filter", "color", "backgroundColor"];

export function installRepeatingAnimations(root) {
  const probe = document.createElement("div");
  const running = new WeakMap();
  const observer = new MutationObserver((records) => {
    for (const record of records) {
      const el = record.target;
      if (record.type === "attributes" && el instanceof HTMLElement) {
        if (record.attributeName === "style") repeat(el, record.oldValue ?? "");
        else if (record.attributeName === "data-hvk-a11y-focus" && el.hasAttribute("data-hvk-a11y-focus")) focus(el);
        continue;
      }
      for (const node of record.addedNodes) {
        if (!(node instanceof Element)) continue;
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
    attributeFilter: ["style", "data-hvk-a11y-focus"],
  });

  function repeat(el, oldStyle) {
    const mode = el.dataset.animated;
    if (mode !== "repeat" && mode !== "alternate") return;
    probe.style.cssText = oldStyle;
    const from = {}, to = {};
    for (const name of PROPERTIES) {
      if (probe.style[name] === el.style[name]) continue;
      from[name] = probe.style[name] || initial(name);
      to[name] = el.style[name] || initial(name);
    }
    if (Object.keys(to).length === 0) return;
    running.get(el)?.cancel();
    const css = getComputedStyle(el);
    const seconds = (value) => (parseFloat(value) || 0) * 1000;
    const animation = el.animate([from, to], {
      duration: seconds(css.getPropertyValue("--hvk-animation-duration")) || 350,
      delay: seconds(css.getPropertyValue("--hvk-animation-delay")),
      easing: css.getPropertyValue("--hvk-animation-curve").trim() || "ease-in-out",
      iterations: Infinity,
      direction: mode === "alternate" ? "alternate" : "normal",
    });
    running.set(el, animation);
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
