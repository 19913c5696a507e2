// A click belongs to the element the press went down on when the pointer stayed where it was
// and only the element moved from under it (a sheet still sliding in, a row pushed by a patch).
// The browser gives such a click to the nearest element holding both the pressed and the
// released point: a layer or a list that answers nothing, and the tap was lost.
import { CLICK_SLOP } from "./gestures.js";

export function installPressedClicks(root) {
  let pressed = null;
  root.addEventListener("pointerdown", (ev) => {
    pressed = ev.isPrimary && ev.button === 0 && ev.target instanceof Element ? { el: ev.target, x: ev.clientX, y: ev.clientY } : null;
  }, true);
  root.addEventListener("click", (ev) => {
    const p = pressed;
    pressed = null;
    if (!p || !ev.isTrusted || !(ev.target instanceof Element) || p.el === ev.target) return;
    if (!ev.target.contains(p.el) || !root.contains(p.el)) return;
    if (Math.hypot(ev.clientX - p.x, ev.clientY - p.y) >= CLICK_SLOP) return; // dragged off: no click
    ev.stopImmediatePropagation();
    ev.preventDefault();
    p.el.dispatchEvent(new MouseEvent("click", {
      bubbles: true, cancelable: true, composed: true, view: ev.view, detail: ev.detail,
      screenX: ev.screenX, screenY: ev.screenY, clientX: ev.clientX, clientY: ev.clientY,
      ctrlKey: ev.ctrlKey, shiftKey: ev.shiftKey, altKey: ev.altKey, metaKey: ev.metaKey,
      button: ev.button, buttons: ev.buttons,
    }));
  }, true);
}
