// Drags the app answers: pulling a refreshable scroll container down from its top refreshes it
// ({"t":"refresh"}, answered by "refreshed"); dragging a sheet down far enough dismisses it
// ({"t":"dismiss"}). Mouse and pen come as pointer events; touch as touch events, which keep
// coming while the browser pans (pointer events are cancelled then). Renders replace the
// attributes this sets, so they are put back after each DOM update.
const PULL_TRIGGER_PX = 64; // how far the indicator comes down before a release refreshes
const PULL_RESISTANCE = 0.5; // the indicator follows at half the finger's distance
const SHEET_TRIGGER_PX = 120; // or a quarter of the sheet, whichever is less
const CLICK_SLOP_PX = 8; // a drag longer than this is no tap
const DISMISS_WAIT_MS = 1500; // a sheet the app keeps springs back after this

export class Gestures {
  constructor(root, send) {
    this.root = root;
    this.send = send;
    this.drag = null;
    this.refreshing = new Set(); // ids of scroll containers waiting for "refreshed"
    this.suppressClick = false;

    root.addEventListener("pointerdown", (ev) => {
      if (ev.pointerType !== "touch" && ev.button === 0) this.start(ev.target, ev.clientY, ev.pointerId);
    });
    window.addEventListener("pointermove", (ev) => {
      if (this.drag?.pointer === ev.pointerId) this.move(ev.clientY);
    });
    window.addEventListener("pointerup", (ev) => {
      if (this.drag?.pointer === ev.pointerId) this.end();
    });
    window.addEventListener("pointercancel", (ev) => {
      if (this.drag?.pointer === ev.pointerId) this.cancel();
    });
    root.addEventListener("touchstart", (ev) => {
      if (ev.touches.length === 1) this.start(ev.target, ev.touches[0].clientY, "touch");
      else this.cancel();
    }, { passive: true });
    root.addEventListener("touchmove", (ev) => {
      if (this.drag?.pointer === "touch" && ev.touches.length === 1) this.move(ev.touches[0].clientY);
    }, { passive: true });
    root.addEventListener("touchend", () => this.drag?.pointer === "touch" && this.end());
    root.addEventListener("touchcancel", () => this.drag?.pointer === "touch" && this.cancel());
    // The click that ends a drag is no tap on what lay under it.
    window.addEventListener("click", (ev) => {
      if (!this.suppressClick) return;
      this.suppressClick = false;
      ev.preventDefault();
      ev.stopPropagation();
    }, true);
  }

  start(target, y, pointer) {
    this.cancel();
    if (!(target instanceof Element) || target.closest("input, textarea, select")) return;
    const scroller = target.closest(".list, .scroll.vstack");
    if (scroller && !this.root.contains(scroller)) return;
    if (scroller?.matches("[data-hvk-refreshable][data-hvk-id]") && scroller.scrollTop <= 0) {
      if (!this.refreshing.has(scroller.id))
        this.drag = { kind: "pull", id: scroller.id, startY: y, distance: 0, pointer, moved: false };
      return;
    }
    const sheet = target.closest(".presentation[data-hvk-swipe-dismiss]:not([data-hvk-closing])");
    if (sheet && this.root.contains(sheet) && !(scroller && sheet.contains(scroller) && scroller.scrollTop > 0))
      this.drag = { kind: "sheet", id: sheet.id, startY: y, distance: 0, pointer, moved: false };
  }

  move(y) {
    const drag = this.drag;
    const dy = y - drag.startY;
    if (Math.abs(dy) > CLICK_SLOP_PX) drag.moved = true;
    const el = byId(this.root, drag.id);
    if (!el) return this.cancel();
    if (drag.kind === "pull") {
      if (el.scrollTop > 0) return this.cancel(); // the content scrolled instead
      drag.distance = Math.max(0, dy) * PULL_RESISTANCE;
    } else {
      drag.distance = Math.max(0, dy);
    }
    if (drag.moved) window.getSelection()?.removeAllRanges();
    this.show();
  }

  end() {
    const drag = this.drag;
    this.drag = null;
    if (!drag) return;
    if (drag.moved) {
      this.suppressClick = true;
      setTimeout(() => (this.suppressClick = false), 0); // only the click of this release
    }
    const el = byId(this.root, drag.id);
    if (!el) return;
    if (drag.kind === "pull") {
      clearPull(el);
      if (drag.distance >= PULL_TRIGGER_PX) {
        this.refreshing.add(drag.id);
        this.send({ t: "refresh", id: el.dataset.hvkId });
        this.show();
      }
      return;
    }
    if (drag.distance >= Math.min(SHEET_TRIGGER_PX, el.offsetHeight / 4)) {
      // Stays where the finger left it; the closing render slides it out from there.
      this.leaving = { id: drag.id, distance: drag.distance };
      this.send({ t: "dismiss", id: el.dataset.hvkId });
      setTimeout(() => {
        if (this.leaving?.id !== drag.id) return;
        this.leaving = null;
        const sheet = byId(this.root, drag.id);
        if (sheet) springBack(sheet);
      }, DISMISS_WAIT_MS);
    } else {
      springBack(el);
    }
  }

  cancel() {
    const drag = this.drag;
    this.drag = null;
    const el = drag && byId(this.root, drag.id);
    if (!el) return;
    if (drag.kind === "pull") clearPull(el);
    else springBack(el);
  }

  /** The device ran the refresh action. */
  refreshed(message) {
    const id = [...this.refreshing].find((r) => byId(this.root, r)?.dataset.hvkId === message.id) ?? null;
    for (const r of [...this.refreshing]) if (r === id || !byId(this.root, r)) this.refreshing.delete(r);
    const el = id && byId(this.root, id);
    if (el) clearPull(el);
  }

  /** After every change of the DOM: what a render replaced goes back on. */
  show() {
    for (const id of this.refreshing) {
      const el = byId(this.root, id);
      if (el) el.dataset.hvkPull = "refreshing";
    }
    const drag = this.drag;
    if (drag?.kind === "pull" && drag.distance > 0) {
      const el = byId(this.root, drag.id);
      if (el) {
        el.dataset.hvkPull = drag.distance >= PULL_TRIGGER_PX ? "armed" : "pulling";
        el.style.setProperty("--hvk-pull", `${Math.round(drag.distance)}px`);
      }
    }
    const moved = drag?.kind === "sheet" ? drag : this.leaving;
    if (moved) {
      const el = byId(this.root, moved.id);
      if (el && !el.hasAttribute("data-hvk-closing")) {
        el.style.transition = "none";
        el.style.transform = `translateY(${Math.round(moved.distance)}px)`;
      } else if (el && moved === this.leaving) {
        this.leaving = null;
        springBack(el); // closing: its own transition takes it on from where it is
      }
    }
  }

  reset() {
    this.cancel();
    this.refreshing.clear();
    this.leaving = null;
  }
}

function byId(root, id) {
  if (!id) return null;
  const el = root.ownerDocument.getElementById(id);
  return el && root.contains(el) ? el : null;
}

function clearPull(el) {
  delete el.dataset.hvkPull;
  el.style.removeProperty("--hvk-pull");
}

function springBack(el) {
  el.style.transition = "";
  el.style.transform = "";
}
