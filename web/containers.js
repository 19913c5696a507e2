// The page's side of the container controls: paged views follow their scroll position and the
// app's selection, menus open where they fit on the display and close once an item is chosen,
// editable rows send delete and move, and images from URLs show whether they loaded. The app
// decides everything else.
import { PageDrags } from "./pageDrags.js";

const PENDING_PAGE_MS = 1500;

export class Containers {
  constructor(root, send) {
    this.root = root;
    this.send = send;
    this.synced = new WeakSet(); // page tracks scrolled to their page at least once
    this.pendingPages = new WeakMap(); // page view -> { index, until }: a swipe the app has not answered yet
    // Page tracks on their way to the app's page: the scroll's end on the way (one interrupted by
    // the next selection) is no choice of the user's. The user's own scrolling ends the aim.
    this.aims = new WeakMap(); // page track -> the page index it scrolls to
    this.dragged = null;
    this.pageDrags = new PageDrags(root);
    root.addEventListener("click", (ev) => this.onClick(ev), true);
    root.addEventListener("scrollend", (ev) => this.onScrollEnd(ev), true);
    for (const type of ["pointerdown", "wheel", "touchstart", "keydown"])
      root.addEventListener(type, (ev) => this.userScrolls(ev), { capture: true, passive: true });
    root.addEventListener("load", (ev) => this.onImage(ev, "success"), true);
    root.addEventListener("error", (ev) => this.onImage(ev, "failure"), true);
    root.addEventListener("dragstart", (ev) => this.onDragStart(ev));
    root.addEventListener("dragover", (ev) => this.onDragOver(ev));
    root.addEventListener("dragleave", (ev) => this.dropTarget(ev)?.classList.remove("drop-target"));
    root.addEventListener("drop", (ev) => this.onDrop(ev));
    root.addEventListener("dragend", () => this.endDrag());
    // A long press (a touch's context menu) or a secondary click opens a view's context menu.
    root.addEventListener("contextmenu", (ev) => this.onContextMenu(ev));
    // Toggle events do not bubble: caught on their way down.
    root.addEventListener("toggle", (ev) => {
      if (ev.target instanceof Element && ev.target.classList.contains("menu-popover") && ev.newState === "open") this.placeMenu(ev.target);
    }, true);
    new MutationObserver(() => this.sync()).observe(root, {
      subtree: true,
      childList: true,
      attributes: true,
      attributeFilter: ["data-page-index", "data-phase"],
    });
  }

  /** After every change of the DOM: pages scroll to the app's selection, images keep their phase. */
  sync() {
    for (const view of this.root.querySelectorAll(".page-view")) this.syncPage(view);
    for (const img of this.root.querySelectorAll(".async-image > [data-part='content'] img.async-image-img")) {
      if (img.complete) this.setPhase(img, img.naturalWidth > 0 ? "success" : "failure");
    }
    // A redrawn menu keeps the side it opened to.
    for (const menu of this.root.querySelectorAll(".menu-popover:popover-open:not([data-hvk-place])")) this.placeMenu(menu);
  }

  /**
   * An open menu on the side of its label where it fits on the display, not merely in the browser's
   * window, which reaches past the display: under the label unless the room above is needed and
   * larger, from the label's leading edge unless it would run past the display's trailing one.
   */
  placeMenu(menu) {
    const anchor = this.root.querySelector(`[popovertarget="${CSS.escape(menu.id)}"], [data-hvk-context-menu="${CSS.escape(menu.id)}"]`);
    if (!anchor) return;
    const screen = this.root.getBoundingClientRect();
    const label = anchor.getBoundingClientRect();
    const gap = 8;
    const below = screen.bottom - label.bottom - gap, above = label.top - screen.top - gap;
    const place = menu.scrollHeight <= below || below >= above ? "below" : "above";
    const side = label.left + menu.offsetWidth > screen.right && label.right - menu.offsetWidth >= screen.left ? "start" : "end";
    const room = `${Math.max(0, Math.floor(place === "below" ? below : above))}px`;
    if (menu.style.getPropertyValue("--menu-room") !== room) menu.style.setProperty("--menu-room", room);
    if (menu.dataset.hvkSide !== side) menu.dataset.hvkSide = side;
    if (menu.dataset.hvkPlace !== place) menu.dataset.hvkPlace = place;
  }

  syncPage(view) {
    const track = view.querySelector(":scope > .page-track");
    const want = Number(view.dataset.pageIndex);
    if (!track || !Number.isInteger(want) || track.clientWidth === 0) return;
    const pending = this.pendingPages.get(view);
    if (pending) {
      if (pending.index !== want && performance.now() < pending.until) return; // the app's answer is on its way
      this.pendingPages.delete(view);
    }
    const left = want * track.clientWidth;
    if (Math.abs(track.scrollLeft - left) < 1) {
      this.synced.add(track);
      return;
    }
    const smooth = this.synced.has(track);
    if (smooth) this.aims.set(track, want);
    track.scrollTo({ left, behavior: smooth ? "smooth" : "instant" });
    this.synced.add(track);
  }

  userScrolls(ev) {
    const track = ev.target instanceof Element ? ev.target.closest(".page-track") : null;
    if (track) this.aims.delete(track);
  }

  onScrollEnd(ev) {
    const track = ev.target;
    if (!(track instanceof Element) || !track.classList.contains("page-track") || track.clientWidth === 0) return;
    if (this.pageDrags.isDragging(track)) return; // the release chooses the page
    const view = track.parentElement;
    const index = Math.round(track.scrollLeft / track.clientWidth);
    if (this.aims.has(track)) {
      if (this.aims.get(track) !== index) return; // still on its way to the app's page
      this.aims.delete(track);
    }
    if (!view?.dataset.hvkId || index === Number(view.dataset.pageIndex)) return;
    this.pendingPages.set(view, { index, until: performance.now() + PENDING_PAGE_MS });
    this.send({ t: "page", id: view.dataset.hvkId, index });
  }

  onClick(ev) {
    const target = ev.target instanceof Element ? ev.target : null;
    if (!target) return;
    const control = target.closest(".row-delete, .row-move");
    const row = control?.closest(".editable-row[data-hvk-id]");
    if (control && row && this.root.contains(row)) {
      // The row's own id carries the event; no tap goes out for it.
      ev.stopPropagation();
      ev.preventDefault();
      if (control.disabled) return;
      const offset = Number(row.dataset.offset);
      if (control.classList.contains("row-delete")) this.send({ t: "delete", id: row.dataset.hvkId });
      else {
        const to = control.classList.contains("row-move-up") ? offset - 1 : offset + 2;
        if (to >= 0 && to <= Number(row.dataset.count)) this.send({ t: "move", id: row.dataset.hvkId, to });
      }
      return;
    }
    // A chosen menu item closes its menu once the display has sent the choice.
    const popover = target.closest(".menu-popover");
    const item = target.closest("button, input[type='radio']");
    if (popover && item && popover.contains(item) && !item.disabled && !item.hasAttribute("popovertarget")) {
      setTimeout(() => popover.matches(":popover-open") && popover.hidePopover(), 0);
    }
  }

  onContextMenu(ev) {
    const host = ev.target instanceof Element ? ev.target.closest("[data-hvk-context-menu]") : null;
    if (!host) return;
    const popover = document.getElementById(host.dataset.hvkContextMenu);
    if (!popover || !host.contains(popover)) return;
    ev.preventDefault();
    if (!popover.matches(":popover-open")) popover.showPopover();
    popover.querySelector("button:not(:disabled)")?.focus({ preventScroll: true });
  }

  onImage(ev, phase) {
    if (ev.target instanceof HTMLImageElement && ev.target.classList.contains("async-image-img")) this.setPhase(ev.target, phase);
  }

  setPhase(img, phase) {
    const box = img.closest(".async-image");
    if (box && box.dataset.phase !== phase) box.dataset.phase = phase;
  }

  // Dragging a row in edit mode onto another row of the same list moves it there.
  movableRow(ev) {
    const row = ev.target instanceof Element ? ev.target.closest(".editable-row[data-movable][data-hvk-id]") : null;
    return row && this.root.contains(row) ? row : null;
  }

  dropTarget(ev) {
    const row = this.movableRow(ev);
    const from = this.dragged;
    if (!row || !from || row === from) return null;
    const list = (el) => el.closest(".list-section, .list, .vstack");
    return list(row) === list(from) && row.dataset.count === from.dataset.count ? row : null;
  }

  onDragStart(ev) {
    const row = this.movableRow(ev);
    if (!row) return;
    this.dragged = row;
    row.classList.add("dragging");
    ev.dataTransfer?.setData("text/plain", row.dataset.hvkId);
    if (ev.dataTransfer) ev.dataTransfer.effectAllowed = "move";
  }

  onDragOver(ev) {
    const row = this.dropTarget(ev);
    if (!row) return;
    ev.preventDefault();
    row.classList.add("drop-target");
  }

  onDrop(ev) {
    const row = this.dropTarget(ev);
    const from = this.dragged;
    this.endDrag();
    if (!row || !from) return;
    ev.preventDefault();
    const source = Number(from.dataset.offset);
    const target = Number(row.dataset.offset);
    this.send({ t: "move", id: from.dataset.hvkId, to: target > source ? target + 1 : target });
  }

  endDrag() {
    this.dragged?.classList.remove("dragging");
    this.dragged = null;
    for (const el of this.root.querySelectorAll(".drop-target")) el.classList.remove("drop-target");
  }
}
