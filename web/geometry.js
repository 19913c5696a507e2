// Geometry readers: the page measures elements marked data-hvk-geometry and reports their size
// and place in the display when they change (once per animation frame at most). Also carries
// out the app's requests to scroll a view into sight.
import { gestureBox } from "./gestures.js";

const BLOCKS = { top: "start", center: "center", bottom: "end", nearest: "nearest" };
const round = (v) => Math.round(v * 100) / 100;

export class Geometry {
  constructor(root, send) {
    this.root = root;
    this.send = send;
    this.observed = new Set();
    this.sent = new Map(); // element id -> what was reported last
    this.frame = 0;
    this.resizes = new ResizeObserver(() => this.schedule());
    // A presentation that slides in moves its readers without resizing them: what was measured
    // on the way is stale once it has arrived, so measure again then.
    for (const type of ["transitionend", "animationend"]) root.addEventListener(type, () => this.schedule(), true);
    // Renders and patches both change the tree: look for readers after each.
    new MutationObserver(() => this.refresh()).observe(root, {
      childList: true,
      subtree: true,
      attributes: true,
      attributeFilter: ["data-hvk-geometry", "data-hvk-id", "hidden"],
    });
  }

  /** A new connection: every reader is reported again. */
  reset() {
    this.sent.clear();
    this.schedule();
  }

  /** After a render: observes new readers, forgets gone ones and measures again (places move). */
  refresh() {
    const now = new Set(this.root.querySelectorAll("[data-hvk-geometry][data-hvk-id]"));
    for (const el of this.observed)
      if (!now.has(el)) {
        this.resizes.unobserve(el);
        this.observed.delete(el);
      }
    for (const el of now)
      if (!this.observed.has(el)) {
        this.resizes.observe(el);
        this.observed.add(el);
      }
    this.schedule();
  }

  schedule() {
    if (!this.frame)
      this.frame = requestAnimationFrame(() => {
        this.frame = 0;
        this.report();
      });
  }

  /** The screen's unsafe edges (status bar, home indicator), in pixels from its top and bottom. */
  safeEdges() {
    const style = getComputedStyle(this.root);
    const px = (name) => Math.max(0, parseFloat(style.getPropertyValue(name)) || 0);
    return { top: px("--hvk-safe-top"), bottom: px("--hvk-safe-bottom") };
  }

  report() {
    const origin = this.root.getBoundingClientRect();
    const safe = this.safeEdges();
    const present = new Set();
    for (const el of this.observed) {
      if (!el.isConnected || el.getClientRects().length === 0) continue; // not laid out (hidden screen)
      const id = el.dataset.hvkId;
      present.add(id);
      const r = el.getBoundingClientRect();
      const g = { width: round(r.width), height: round(r.height), x: round(r.left - origin.left), y: round(r.top - origin.top) };
      // How far the unsafe edges reach into the reader: none for one laid out below a bar.
      g.safeTop = round(Math.min(g.height, Math.max(0, safe.top - g.y)));
      g.safeBottom = round(Math.min(g.height, Math.max(0, g.y + g.height - (origin.height - safe.bottom))));
      const key = `${g.width},${g.height},${g.x},${g.y},${g.safeTop},${g.safeBottom}`;
      if (this.sent.get(id) === key) continue;
      this.sent.set(id, key);
      this.send({ t: "geometry", id, ...g });
    }
    for (const id of this.sent.keys()) if (!present.has(id)) this.sent.delete(id);
  }

  /** {"t":"scroll-to","id":...,"anchor":"top|center|bottom|nearest","animated":bool} */
  scrollTo(message) {
    if (typeof message.id !== "string") return;
    let el = null;
    for (const candidate of this.root.querySelectorAll("[data-hvk-id]")) if (candidate.dataset.hvkId === message.id) el = candidate;
    if (!el) return console.debug(`scroll-to: no element ${message.id}`);
    if (el.classList.contains("gesture-area")) el = gestureBox(el);
    el.scrollIntoView({ block: BLOCKS[message.anchor] ?? "nearest", inline: "nearest", behavior: message.animated === true ? "smooth" : "auto" });
  }
}
