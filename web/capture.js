// The device's own screen captures: a screenshot (the screen as it is at that moment) and a
// screen recording (a frame every half second while it runs), shown in the panel. Like the
// phone, every capture leaves out what the app drew inside a protected container: each such
// region becomes an empty box of its size. Over protected regions the page also turns off
// selection, dragging and the context menu. A browser cannot stop a screenshot that the
// operating system takes of its window; this protection holds for the device's own captures.

export const PROTECTED = "[data-hvk-capture-protected]";
const FRAME_INTERVAL_MS = 500;

/**
 * A copy of `screen` as a capture shows it: protected regions replaced by blank boxes of their
 * size, without ids and test ids (so the copy never stands for the live screen).
 */
export function captureOf(screen) {
  const copy = screen.cloneNode(true);
  const originals = screen.querySelectorAll(PROTECTED);
  const copies = copy.querySelectorAll(PROTECTED);
  copies.forEach((region, i) => {
    const blank = document.createElement("div");
    blank.className = "capture-blank";
    const box = originals[i]?.getBoundingClientRect();
    if (box) {
      blank.style.width = `${box.width}px`;
      blank.style.height = `${box.height}px`;
    }
    region.replaceWith(blank);
  });
  for (const el of [copy, ...copy.querySelectorAll("[id], [data-testid]")]) {
    el.removeAttribute("id");
    el.removeAttribute("data-testid");
  }
  copy.setAttribute("aria-hidden", "true");
  copy.inert = true;
  return copy;
}

/** Keeps protected content from being selected, dragged out or offered by a context menu. */
export function guardProtectedContent(root) {
  const inside = (ev) => ev.target instanceof Element && ev.target.closest(PROTECTED);
  for (const type of ["contextmenu", "dragstart", "selectstart", "copy"])
    root.addEventListener(type, (ev) => { if (inside(ev)) ev.preventDefault(); }, { capture: true });
}

export class ScreenCapture {
  /** `device`: the phone frame (its appearance is copied); `screen`: what is captured. */
  constructor({ device, screen, output, screenshotButton, recordButton, state }) {
    Object.assign(this, { device, screen, output, recordButton, state });
    this.timer = null;
    this.frames = 0;
    screenshotButton.addEventListener("click", () => this.screenshot());
    recordButton.addEventListener("click", () => (this.timer ? this.stopRecording() : this.startRecording()));
    guardProtectedContent(screen);
  }

  show(kind) {
    const frame = document.createElement("div");
    frame.className = "device capture-device";
    frame.dataset.appearance = this.device.dataset.appearance ?? "light";
    frame.dataset.capture = kind;
    frame.append(captureOf(this.screen));
    this.output.replaceChildren(frame);
    this.output.hidden = false;
  }

  screenshot() {
    this.show("screenshot");
    this.state.textContent = "Screenshot taken.";
  }

  startRecording() {
    this.frames = 0;
    const frame = () => {
      this.frames += 1;
      this.show("recording");
      this.state.textContent = `Recording: ${this.frames} frame${this.frames === 1 ? "" : "s"}.`;
    };
    frame();
    this.timer = setInterval(frame, FRAME_INTERVAL_MS);
    this.recordButton.setAttribute("aria-pressed", "true");
    this.recordButton.textContent = "Stop recording";
    this.device.dataset.recording = "true";
  }

  stopRecording() {
    clearInterval(this.timer);
    this.timer = null;
    this.recordButton.setAttribute("aria-pressed", "false");
    this.recordButton.textContent = "Record screen";
    delete this.device.dataset.recording;
    this.state.textContent = `Recording stopped after ${this.frames} frame${this.frames === 1 ? "" : "s"}; its last frame is shown.`;
  }
}
