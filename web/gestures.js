// Gestures the app put on its views, recognised here and reported by element identity: taps
// with their location, long presses (the timer runs in the page), drags (at most one report per
// animation frame, with the pointer captured), and the pressed state of buttons whose style
// draws it. Locations are in the gesture's own element, in CSS pixels.
import { shownAs } from "./tapIdentity.js";

const LONG_PRESS_SLOP = 10; // px the pointer may wander while a long press waits
export const CLICK_SLOP = 3; // px of drag after which the release is no click
const VELOCITY_WINDOW_MS = 100;
const MAX_LONG_PRESS_MS = 60000;

const CONTROLS = "button, a[href], input, select, textarea, [role=button], [role=tab], [role=switch]";

/** The element whose box the gesture lives in: a boxless area stands for its content. */
export function gestureBox(area) {
  return area.classList.contains("contents") ? (area.firstElementChild ?? area) : area;
}

function counts(list) {
  return (list ?? "").split(" ").filter(Boolean).map(Number);
}

export class Gestures {
  constructor(root, send) {
    this.root = root;
    this.send = send;
    this.pointer = null;
    this.suppressClick = false;
    // Registered before the display's own click listener, so a gesture can take the click.
    root.addEventListener("click", (ev) => this.onClick(ev));
    root.addEventListener("pointerdown", (ev) => this.onDown(ev));
    root.addEventListener("pointermove", (ev) => this.onMove(ev));
    root.addEventListener("pointerup", (ev) => this.onUp(ev, false));
    root.addEventListener("pointercancel", (ev) => this.onUp(ev, true));
    root.addEventListener("contextmenu", (ev) => {
      if (ev.target instanceof Element && ev.target.closest("[data-hvk-long-press]")) ev.preventDefault();
    });
  }

  /** A new connection: nothing that was under way is reported any more. */
  reset() {
    if (this.pointer) {
      clearTimeout(this.pointer.longPress?.timer);
      if (this.pointer.drag?.frame) cancelAnimationFrame(this.pointer.drag.frame);
    }
    this.pointer = null;
    this.suppressClick = false;
  }

  nearest(target, attribute) {
    const el = target.closest(`[${attribute}][data-hvk-id]`);
    return el && this.root.contains(el) ? el : null;
  }

  local(area, ev) {
    const box = gestureBox(area).getBoundingClientRect();
    return { x: ev.clientX - box.left, y: ev.clientY - box.top, box };
  }

  onClick(ev) {
    if (this.suppressClick) {
      // The pointer dragged or long-pressed: what the browser calls a click is none.
      this.suppressClick = false;
      ev.preventDefault();
      ev.stopImmediatePropagation();
      return;
    }
    if (!(ev.target instanceof Element)) return;
    const nearest = ev.target.closest("[data-hvk-id]");
    if (!nearest || !this.root.contains(nearest)) return;
    const count = ev.detail || 1;
    let claimed = false; // a control or an exclusive tap took it; outer exclusive taps do not fire
    let control = null;
    for (let el = nearest; el && this.root.contains(el); el = el.parentElement?.closest("[data-hvk-id]") ?? null) {
      if (el.classList.contains("gesture-area")) {
        const withOthers = counts(el.dataset.hvkTapWith).includes(count);
        const alone = !claimed && counts(el.dataset.hvkTap).includes(count);
        if (withOthers || alone) {
          const at = this.local(el, ev);
          const location = ev.detail ? at : { x: at.box.width / 2, y: at.box.height / 2 };
          this.send({ t: "gesture-tap", id: el.dataset.hvkId, count, x: location.x, y: location.y });
        }
        claimed = claimed || alone;
      } else if (!claimed && el.matches(CONTROLS)) {
        claimed = true;
        control = el;
      }
    }
    if (nearest.classList.contains("gesture-area")) {
      // The display would report the click on the area itself: it goes to the control, if any.
      ev.stopImmediatePropagation();
      if (ev.target.closest("a[href]")) ev.preventDefault();
      if (control && !control.matches(":disabled, [aria-disabled='true']"))
        this.send({ t: "tap", id: control.dataset.hvkId, ...shownAs(control) });
    }
  }

  onDown(ev) {
    if (!ev.isPrimary || ev.button !== 0 || !(ev.target instanceof Element)) return;
    this.reset();
    const p = { id: ev.pointerId, startX: ev.clientX, startY: ev.clientY, drag: null, longPress: null, pressing: [] };
    this.pointer = p;

    const dragArea = this.nearest(ev.target, "data-hvk-drag");
    if (dragArea) {
      const at = this.local(dragArea, ev);
      const min = Math.max(0, Number(dragArea.dataset.hvkDrag) || 0);
      p.drag = { area: dragArea, min, originX: at.box.left, originY: at.box.top, started: false, pending: null, frame: 0, samples: [] };
    }
    const pressArea = this.nearest(ev.target, "data-hvk-long-press");
    if (pressArea) {
      const ms = Math.min(Math.max(Number(pressArea.dataset.hvkLongPress) || 0, 0), MAX_LONG_PRESS_MS);
      p.longPress = { area: pressArea, fired: false, timer: setTimeout(() => this.longPressFired(p), ms) };
      if (pressArea.hasAttribute("data-hvk-pressing")) this.press(p, pressArea);
    }
    const button = ev.target.closest("[data-hvk-press][data-hvk-id]");
    if (button && this.root.contains(button) && !button.matches(":disabled")) this.press(p, button);
    if (p.drag && p.drag.min === 0) this.startDrag(p, ev);
  }

  press(p, el) {
    p.pressing.push(el);
    this.send({ t: "pressing", id: el.dataset.hvkId, value: true });
  }

  release(p, el) {
    const i = p.pressing.indexOf(el);
    if (i < 0) return;
    p.pressing.splice(i, 1);
    if (el.isConnected) this.send({ t: "pressing", id: el.dataset.hvkId, value: false });
  }

  longPressFired(p) {
    if (this.pointer !== p || !p.longPress) return;
    p.longPress.fired = true;
    const area = p.longPress.area;
    if (!area.isConnected) return;
    this.send({ t: "long-press", id: area.dataset.hvkId });
    this.release(p, area);
  }

  cancelLongPress(p) {
    if (!p.longPress || p.longPress.fired) return;
    clearTimeout(p.longPress.timer);
    this.release(p, p.longPress.area);
    p.longPress = null;
  }

  startDrag(p, ev) {
    const d = p.drag;
    d.started = true;
    this.cancelLongPress(p);
    for (const el of [...p.pressing]) this.release(p, el); // a drag is no press of a button
    try {
      gestureBox(d.area).setPointerCapture(p.id);
    } catch {
      /* the element went away */
    }
    this.queue(p, ev);
  }

  onMove(ev) {
    const p = this.pointer;
    if (!p || ev.pointerId !== p.id) return;
    const distance = Math.hypot(ev.clientX - p.startX, ev.clientY - p.startY);
    if (distance > LONG_PRESS_SLOP) this.cancelLongPress(p);
    for (const el of [...p.pressing]) if (!p.drag?.started && ev.target instanceof Node && !el.contains(ev.target)) this.release(p, el);
    if (!p.drag) return;
    if (!p.drag.started && distance >= p.drag.min) this.startDrag(p, ev);
    else if (p.drag.started) this.queue(p, ev);
  }

  queue(p, ev) {
    const d = p.drag;
    d.pending = { x: ev.clientX - d.originX, y: ev.clientY - d.originY };
    d.samples.push({ t: ev.timeStamp, ...d.pending });
    while (d.samples.length > 2 && ev.timeStamp - d.samples[0].t > VELOCITY_WINDOW_MS) d.samples.shift();
    if (!d.frame) d.frame = requestAnimationFrame(() => this.flush(p));
  }

  flush(p) {
    const d = p.drag;
    d.frame = 0;
    if (!d.pending || !d.area.isConnected) return;
    this.send(this.dragMessage(p, "changed", d.pending));
    d.pending = null;
  }

  dragMessage(p, phase, at) {
    const d = p.drag;
    return { t: "drag", id: d.area.dataset.hvkId, phase, x: at.x, y: at.y, startX: p.startX - d.originX, startY: p.startY - d.originY };
  }

  onUp(ev, cancelled) {
    const p = this.pointer;
    if (!p || ev.pointerId !== p.id) return;
    this.pointer = null;
    clearTimeout(p.longPress?.timer);
    if (p.longPress?.fired && !cancelled) this.suppressClick = true;
    const d = p.drag;
    if (d?.started && d.area.isConnected) {
      if (d.frame) cancelAnimationFrame(d.frame);
      this.flush(p);
      const at = { x: ev.clientX - d.originX, y: ev.clientY - d.originY };
      const message = this.dragMessage(p, "ended", at);
      const first = d.samples[0];
      const dt = first ? (ev.timeStamp - first.t) / 1000 : 0;
      if (dt > 0) {
        message.vx = (at.x - first.x) / dt;
        message.vy = (at.y - first.y) / dt;
      }
      this.send(message);
      if (!cancelled && Math.hypot(ev.clientX - p.startX, ev.clientY - p.startY) >= CLICK_SLOP) this.suppressClick = true;
    }
    for (const el of [...p.pressing]) this.release(p, el);
  }
}
