// Paged views follow a mouse or pen drag as a finger's swipe: the track scrolls with the
// pointer, and the release settles on the page the drag went towards (its scroll end tells the
// app). Touch pans the track natively. The click that ends a drag is no tap on what lay under it.
const DRAG_SLOP_PX = 6; // horizontal travel before a press becomes a drag
const TURN_FRACTION = 0.2; // of the page width: a shorter drag springs back

export class PageDrags {
  constructor(root) {
    this.root = root;
    this.drag = null;
    this.suppressClick = false;
    root.addEventListener("pointerdown", (ev) => this.onDown(ev));
    window.addEventListener("pointermove", (ev) => this.onMove(ev));
    window.addEventListener("pointerup", (ev) => this.onUp(ev));
    window.addEventListener("pointercancel", (ev) => this.onUp(ev, true));
    window.addEventListener("click", (ev) => {
      if (!this.suppressClick) return;
      this.suppressClick = false;
      ev.preventDefault();
      ev.stopImmediatePropagation();
    }, true);
  }

  /** True while `track` follows the pointer: its scroll positions are no choice of a page yet. */
  isDragging(track) {
    return this.drag?.track === track && this.drag.moved;
  }

  onDown(ev) {
    if (ev.pointerType === "touch" || ev.button !== 0 || !ev.isPrimary || !(ev.target instanceof Element)) return;
    // Controls that drag themselves (a slider's thumb) keep the pointer.
    if (ev.target.closest("[data-hvk-drag], input, textarea, select")) return;
    const track = ev.target.closest(".page-track");
    if (!track || !this.root.contains(track) || track.clientWidth === 0) return;
    const index = Math.round(track.scrollLeft / track.clientWidth);
    this.drag = { pointer: ev.pointerId, track, startX: ev.clientX, startY: ev.clientY, startLeft: track.scrollLeft, index, moved: false };
  }

  onMove(ev) {
    const d = this.drag;
    if (!d || ev.pointerId !== d.pointer) return;
    const dx = ev.clientX - d.startX;
    if (!d.moved) {
      if (Math.abs(dx) < DRAG_SLOP_PX || Math.abs(dx) < Math.abs(ev.clientY - d.startY)) return;
      d.moved = true;
    }
    window.getSelection()?.removeAllRanges();
    // Snapping would pull the track back to its page under the pointer.
    d.track.style.scrollSnapType = "none";
    d.track.scrollLeft = d.startLeft - dx;
  }

  onUp(ev, cancelled = false) {
    const d = this.drag;
    if (!d || ev.pointerId !== d.pointer) return;
    this.drag = null;
    if (!d.moved) return;
    if (!cancelled) {
      this.suppressClick = true;
      setTimeout(() => (this.suppressClick = false), 0); // only the click of this release
    }
    const width = d.track.clientWidth;
    const pages = d.track.children.length;
    const dx = ev.clientX - d.startX;
    let index = d.index;
    if (!cancelled && width > 0 && Math.abs(dx) >= width * TURN_FRACTION) index += dx < 0 ? 1 : -1;
    index = Math.max(0, Math.min(pages - 1, index));
    d.track.style.scrollSnapType = "";
    d.track.scrollTo({ left: index * width, behavior: "smooth" });
  }
}
