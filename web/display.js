// The phone's display: renders from the app are morphed into it in place (so focus, caret and
// scroll positions survive), and user events on elements carrying data-hvk-id go back to the app.
import { Idiomorph } from "/vendor/idiomorph.esm.js";
import { Interaction } from "./interaction.js";
import { FieldEdits, diffEdit } from "./textEdits.js";
import { Geometry } from "./geometry.js";
import { Gestures } from "./gestures.js";
import { Containers } from "./containers.js";
import { keepsNode, syncWebViews } from "./webview.js";
import { syncCharts } from "./chart.js";
import { KeyIndex } from "./keyIndex.js";
import { PatchOps, wellFormed } from "./patchOps.js";
import { replaceTextOfMarkup, replaceTextOnly } from "./textOnly.js";
import { GeneratedStyles } from "./styles.js";
import { HolderMarks } from "./holderMarks.js";
import { Sliders, heldByUser } from "./slider.js";
import { shownAs } from "./tapIdentity.js";
import { keepingWholeSelection } from "./wholeSelection.js";
import { FIELD_TEXT_SET } from "./richText.js";
import { DateEntries, isDateInput } from "./dateEntry.js";
import { installPressedClicks } from "./pressedClicks.js";

const SCROLL_INTERVAL_MS = 100;
// A layer that a sheet, a cover or a shown alert stands over (as web/containers.css covers it).
const COVERED_LAYER = ".window > :has(~ .presentation:not([data-hvk-closing]), ~ .alert-layer:not([data-hvk-closing]) > .alert)";
const POINTER_EVENTS = ["pointerdown", "pointerup", "mousedown", "mouseup", "click", "dblclick", "touchstart", "touchend", "contextmenu"];
const RESYNC_RETRY_MS = 2000;
// Nodes the page adds itself (a web view's frame) stay when their host is morphed; a slider's
// thumb that the user holds keeps its place, and a date being typed its digits.
/**
 * The markup of one element parsed as the morph would parse it (in a template's inert content),
 * without the document of its own the morph makes for each string it is given: a patch's
 * element is most of what a small patch costs the page. Markup of more than one node stays a
 * string.
 */
function parsedMarkup(doc, html) {
  const template = doc.createElement("template");
  template.innerHTML = html;
  const content = template.content;
  return content.childNodes.length === 1 && content.firstElementChild ? content.firstElementChild : html;
}

function morphCallbacks(dates) {
  return {
    beforeNodeRemoved: (node) => !keepsNode(node),
    beforeNodeMorphed: (node, next) => {
      if (next instanceof Element && next.hasAttribute("value")) dates.appValue(node, next.getAttribute("value"));
    },
    beforeAttributeUpdated: (name, node) => !(name === "value" && (heldByUser(node) || dates.typed(node))),
  };
}

export class Display {
  constructor(element, send) {
    // First, before every other listener: what hits a covered layer hits its cover, never the
    // layer itself (a sheet under another would take a tap or a swipe).
    for (const type of POINTER_EVENTS)
      element.addEventListener(type, (ev) => {
        if (ev.target instanceof Element && ev.target.matches(COVERED_LAYER)) ev.stopImmediatePropagation();
      }, true);
    installPressedClicks(element); // next: every other listener sees the click where it was pressed
    this.element = element;
    this.send = send;
    this.lastRev = -Infinity;
    this.awaitingResync = false;
    this.reportedClosing = new WeakSet();
    this.scrollTimers = new Map();
    // Navigation screens whose content is scrolled away from its top: their bar takes its
    // standard look instead of the scroll edge's. Kept here, as each render replaces the classes.
    this.scrolledScreens = new Set();
    this.compositions = new WeakMap();
    this.cameraPreview = { stream: null, picture: null };
    this.edits = new FieldEdits({ send, find: (id) => this.field(id) });
    this.dates = new DateEntries();
    this.morphCallbacks = morphCallbacks(this.dates);
    this.containers = new Containers(element, send);
    this.styles = GeneratedStyles.forDocument(element.ownerDocument);
    this.holders = new HolderMarks(element);
    this.ops = new PatchOps(
      element,
      (el, html) => {
        const retexted = replaceTextOfMarkup(el, html);
        if (retexted) return retexted;
        const next = parsedMarkup(element.ownerDocument, html);
        return replaceTextOnly(el, next) ?? Idiomorph.morph(el, next, { morphStyle: "outerHTML", callbacks: this.morphCallbacks });
      },
      new KeyIndex(element),
    );
    this.listen();
    this.interaction = new Interaction(element, send);
    this.interaction.focus.onDeclined = (id) => {
      const n = this.interaction.focus.reported(id, false);
      this.act({ t: "focus", id, focused: false, n });
    };
  }

  /** Marks the display while typed text waits for the app, so a reader knows the text is not final. */
  showTyping() {
    this.element.toggleAttribute("data-hvk-typing", this.edits.busy());
  }

  /**
   * A new connection: nothing pending survives. `shown`: the revision the page goes on showing
   * (the screen its document came with), none when the app is to send the whole screen.
   */
  reset(shown = -Infinity) {
    this.lastRev = shown;
    this.awaitingResync = false;
    this.edits.reset();
    this.dates.reset();
    this.showTyping();
    this.interaction.reset();
    this.gestures.reset();
    this.geometry.reset();
    this.sliders.reset();
  }

  /**
   * Takes over the screen the document came with (its markup is in the display already): its
   * rules go into this sheet. False when the message is malformed.
   */
  adopt(message) {
    if (!message || typeof message.rev !== "number" || !this.styles.replace(message.styles)) return false;
    this.lastRev = message.rev;
    this.afterRender(undefined, message.focusHeard);
    return true;
  }

  render(message) {
    if (typeof message.html !== "string") return;
    if (typeof message.rev === "number") {
      if (message.rev <= this.lastRev) return; // stale: a newer screen is already shown
      this.lastRev = message.rev;
    }
    this.awaitingResync = false;
    // Before the markup that names them. A screen without them shows unstyled, and the next patch asks again.
    if (!this.styles.replace(message.styles)) this.styles.replace({ sheet: -1, from: 0, rules: [] });
    keepingWholeSelection(document, () =>
      Idiomorph.morph(this.element, message.html, { morphStyle: "innerHTML", callbacks: this.morphCallbacks }),
    );
    this.afterRender(undefined, message.focusHeard);
  }

  /**
   * What changed since revision `base`: operations applied in order (see PatchOps). A patch
   * that does not follow the screen shown, or does not fit the page, is dropped and the whole
   * screen asked for again; one applied halfway is put right by that whole screen.
   */
  patch(message) {
    if (typeof message.rev !== "number" || message.rev <= this.lastRev) return; // stale
    if (this.awaitingResync) {
      // The whole screen is on its way; ask again should the answer have been lost.
      if (performance.now() - this.resyncSince > RESYNC_RETRY_MS) this.resync();
      return;
    }
    const ops = Array.isArray(message.ops) ? message.ops : null;
    if (!ops || message.base !== this.lastRev || !ops.every(wellFormed) || !this.stylesFit(message.styles, ops)) {
      this.resync();
      return;
    }
    this.styles.add(message.styles);
    const changed = [];
    let applied = false;
    try {
      applied = keepingWholeSelection(document, () => this.ops.apply(ops, changed));
    } catch (error) {
      console.warn("patch not applied", error);
    }
    if (!applied) {
      this.resync();
      return;
    }
    this.lastRev = message.rev;
    this.afterRender(changed.includes(null) ? undefined : changed, message.focusHeard);
  }

  /** Whether a patch's rules follow those the page has and its markup names no class it lacks. */
  stylesFit(styles, ops) {
    return this.styles.follows(styles) && ops.every((op) => this.styles.knowsClasses(op.html ?? op.tag ?? "", styles));
  }

  resync() {
    this.awaitingResync = true;
    this.resyncSince = performance.now();
    this.send({ t: "resync" });
  }

  editResult(message) {
    this.edits.result(message);
    this.showTyping();
  }

  /** The app did not take a value picked in a control as the page shows it: show the app's. */
  controlValue(message) {
    if (typeof message.id !== "string" || typeof message.value !== "string") return;
    for (const el of this.element.querySelectorAll(`[data-hvk-id="${CSS.escape(message.id)}"]`)) {
      if (el.closest(".hvk-leaving") || this.dates.appValue(el, message.value)) continue;
      if ((el instanceof HTMLInputElement || el instanceof HTMLSelectElement) && el.value !== message.value) {
        el.value = message.value;
        el.dispatchEvent(new Event(FIELD_TEXT_SET, { bubbles: true }));
      }
    }
  }

  setCameraPreview(preview) {
    this.cameraPreview = preview;
    this.attachCamera();
  }

  field(id) {
    const el = this.byId(id);
    if (!(el instanceof HTMLInputElement || el instanceof HTMLTextAreaElement)) return null;
    return {
      get value() {
        return el.value;
      },
      get selectionStart() {
        return el.selectionStart;
      },
      get selectionEnd() {
        return el.selectionEnd;
      },
      apply(text, caret) {
        el.value = text;
        el.dispatchEvent(new Event(FIELD_TEXT_SET, { bubbles: true }));
        if (document.activeElement === el) setCaret(el, caret, caret);
      },
      select(start, end) {
        if (document.activeElement === el) setCaret(el, start, end);
      },
    };
  }

  byId(id) {
    for (const el of this.element.querySelectorAll("[data-hvk-id]")) if (el.dataset.hvkId === id) return el;
    return null;
  }

  /** `changed`: the elements a patch put in, when only they changed; none after a whole render. */
  afterRender(changed, focusHeard) {
    this.holders.update(); // before anything reads the layout
    this.interaction.afterRender(changed, focusHeard);
    this.sliders.afterRender();
    this.attachCamera();
    syncWebViews(this.element);
    syncCharts(this.element);
    for (const screen of this.scrolledScreens) {
      if (screen.isConnected) screen.classList.add("scrolled");
      else this.scrolledScreens.delete(screen);
    }
    // Overlays leaving the screen report when their close transition has ended; one without a
    // transition reports at once.
    for (const el of this.element.querySelectorAll("[data-hvk-closing][data-hvk-id]")) {
      if (this.reportedClosing.has(el)) continue;
      const style = getComputedStyle(el);
      const longest = Math.max(...durations(style.transitionDuration, style.transitionDelay), ...durations(style.animationDuration, style.animationDelay));
      if (longest <= 0) this.reportDismissed(el);
      else setTimeout(() => this.reportDismissed(el), longest + 100); // in case no end event fires
    }
  }

  reportDismissed(el) {
    if (this.reportedClosing.has(el) || !el.hasAttribute("data-hvk-closing")) return;
    this.reportedClosing.add(el);
    this.send({ t: "dismissed", id: el.dataset.hvkId });
  }

  attachCamera() {
    // A camera preview of the app gets its video and its picture once; morphs keep them. It
    // shows what the device's camera sees: the browser's camera, or the picture chosen instead.
    for (const host of this.element.querySelectorAll('.native[data-native-kind="cameraPreview"]')) {
      if (!host.querySelector("video[data-hvk-camera]")) {
        const video = document.createElement("video");
        video.setAttribute("data-hvk-camera", "");
        video.setAttribute("data-hvk-keep", "");
        video.className = "camera-preview";
        video.autoplay = true;
        video.muted = true;
        video.playsInline = true;
        host.appendChild(video);
      }
      if (!host.querySelector("img[data-hvk-camera-picture]")) {
        const picture = document.createElement("img");
        picture.setAttribute("data-hvk-camera-picture", "");
        picture.setAttribute("data-hvk-keep", "");
        picture.className = "camera-preview";
        picture.alt = "";
        picture.hidden = true;
        host.appendChild(picture);
      }
    }
    const { stream, picture } = this.cameraPreview;
    for (const video of this.element.querySelectorAll("video[data-hvk-camera]")) {
      if (video.srcObject !== stream) video.srcObject = stream;
      video.hidden = !stream;
    }
    for (const img of this.element.querySelectorAll("img[data-hvk-camera-picture]")) {
      if (picture) {
        if (img.getAttribute("src") !== picture) img.src = picture;
      } else if (img.hasAttribute("src")) img.removeAttribute("src");
      img.hidden = !picture;
    }
  }

  listen() {
    const root = this.element;
    this.gestures = new Gestures(root, (message) => this.act(message)); // first: a gesture may take a click
    this.geometry = new Geometry(root, this.send);
    this.sliders = new Sliders(root, (message) => this.act(message));
    root.addEventListener("click", (ev) => this.onClick(ev));
    root.addEventListener("change", (ev) => this.onChange(ev));
    root.addEventListener("beforeinput", (ev) => this.onBeforeInput(ev));
    root.addEventListener("compositionstart", (ev) => this.onCompositionStart(ev));
    root.addEventListener("compositionend", (ev) => this.onCompositionEnd(ev));
    root.addEventListener("keydown", (ev) => this.onKeyDown(ev));
    root.addEventListener("submit", (ev) => ev.preventDefault());
    const pasteAndSelectOnly = (ev) => {
      if (ev.target instanceof Element && ev.target.closest("[data-hvk-paste-and-select]")) ev.preventDefault();
    };
    root.addEventListener("copy", pasteAndSelectOnly);
    root.addEventListener("cut", pasteAndSelectOnly);
    root.addEventListener("focusin", (ev) => this.onFocus(ev, true));
    root.addEventListener("focusout", (ev) => this.onFocus(ev, false));
    root.addEventListener("scroll", (ev) => this.onScroll(ev), true);
    const ended = (ev) => {
      if (ev.target instanceof Element && ev.target.hasAttribute("data-hvk-closing") && ev.target.dataset.hvkId)
        this.reportDismissed(ev.target);
    };
    root.addEventListener("transitionend", ended);
    root.addEventListener("animationend", ended);
  }

  identified(target) {
    const el = target instanceof Element ? target.closest("[data-hvk-id]") : null;
    return el && this.element.contains(el) ? el : null;
  }

  onClick(ev) {
    const target = ev.target;
    if (target instanceof HTMLInputElement && (target.type === "checkbox" || target.type === "radio")) {
      const el = this.identified(target);
      ev.preventDefault(); // the app decides; its next render shows the state
      if (!el || target.disabled) return;
      if (target.type === "checkbox") this.act({ t: "toggle", id: el.dataset.hvkId, value: target.checked, ...shownAs(el) });
      else this.act({ t: "pick", id: el.dataset.hvkId, value: target.value });
      return;
    }
    if (isTextEntry(target) || target instanceof HTMLSelectElement || target instanceof HTMLOptionElement) return;
    // The date input lies transparent over the date the region writes: a click anywhere on it
    // opens the calendar, as a tap on the phone's date does.
    if (isDateInput(target)) {
      if (!target.disabled) {
        try {
          target.showPicker();
        } catch {
          // Not allowed here (no user gesture): the input keeps its own behaviour.
        }
      }
      return;
    }
    // A navigation link's row is the link's to tap, its insets and its chevron too.
    const link = target instanceof Element && target.classList.contains("list-row") ? target.querySelector(":scope > .button.navigation-link") : null;
    const el = this.identified(link ?? target);
    if (target instanceof Element && target.closest("a[href]")) ev.preventDefault();
    if (!el || el.matches(":disabled, [aria-disabled='true']")) return;
    this.act({ t: "tap", id: el.dataset.hvkId, ...shownAs(el) });
  }

  // What the user does after typing reaches the app after the typed text.
  act(message) {
    this.edits.afterAllPending(() => this.send(message));
    this.showTyping();
  }

  onChange(ev) {
    const target = ev.target;
    const dated = isDateInput(target);
    if (!(target instanceof HTMLSelectElement) && !dated) return;
    const value = dated ? this.dates.changed(target, target.matches(":focus")) : target.value;
    if (value === null) return;
    const el = this.identified(target);
    if (el) this.act({ t: "pick", id: el.dataset.hvkId, value });
  }

  onKeyDown(ev) {
    // A single-line field's return key submits; a multi-line one gets a line break as an edit.
    if (ev.key !== "Enter" || ev.isComposing || !(ev.target instanceof HTMLInputElement) || !isTextEntry(ev.target)) return;
    const el = this.identified(ev.target);
    ev.preventDefault();
    if (!el) return;
    const id = el.dataset.hvkId;
    // After the keys typed before it, which may still wait for their answers.
    this.edits.afterPending(id, () => this.send({ t: "submit", id }));
    this.showTyping();
  }

  onBeforeInput(ev) {
    const el = ev.target;
    if (!isTextEntry(el) || !el.dataset.hvkId) return;
    if (ev.inputType === "insertCompositionText" || ev.isComposing) return; // sent when composition ends
    ev.preventDefault();
    const data = ev.data ?? ev.dataTransfer?.getData("text/plain") ?? "";
    const pasted = ev.inputType.startsWith("insertFromPaste");
    this.edits.input(el.dataset.hvkId, el, { inputType: ev.inputType, data, pasted });
    this.showTyping();
  }

  onCompositionStart(ev) {
    const el = ev.target;
    if (!isTextEntry(el)) return;
    this.compositions.set(el, { value: el.value, start: el.selectionStart, end: el.selectionEnd });
  }

  // Composition input cannot be prevented: undo what it did to the field and send it as one edit.
  onCompositionEnd(ev) {
    const el = ev.target;
    const before = this.compositions.get(el);
    if (!before || !el.dataset.hvkId) return;
    this.compositions.delete(el);
    const after = el.value;
    if (after === before.value) return;
    const edit = diffEdit(before.value, after);
    el.value = before.value;
    setCaret(el, before.start, before.end);
    this.edits.input(el.dataset.hvkId, el, {
      inputType: "insertText",
      data: edit.replacement,
      pasted: false,
      selection: [edit.start, edit.end],
    });
    this.showTyping();
  }

  onFocus(ev, focused) {
    const appDate = focused ? null : this.dates.left(ev.target);
    if (appDate !== null && ev.target.value !== appDate) {
      ev.target.value = appDate;
      ev.target.dispatchEvent(new Event(FIELD_TEXT_SET, { bubbles: true }));
    }
    const el = this.identified(ev.target);
    if (!el || el !== ev.target) return;
    const id = el.dataset.hvkId;
    const n = this.interaction.focus.reported(id, focused);
    // After the edits typed before it: a field left right after a key must reach the app with
    // that key's text, or the app re-formats the text it had without the key.
    this.edits.afterAllPending(() => this.send({ t: "focus", id, focused, n }));
    this.showTyping();
  }

  onScroll(ev) {
    const el = ev.target;
    if (!(el instanceof Element) || !this.element.contains(el)) return;
    const screen = el.closest(".navigation-screen");
    if (screen && el.scrollHeight > el.clientHeight) { // horizontal scrollers (pages) say nothing of the bar
      const scrolled = el.scrollTop > 0;
      screen.classList.toggle("scrolled", scrolled);
      if (scrolled) this.scrolledScreens.add(screen);
      else this.scrolledScreens.delete(screen);
    }
    if (!el.dataset.hvkId) return;
    if (this.scrollTimers.has(el)) return;
    this.scrollTimers.set(
      el,
      setTimeout(() => {
        this.scrollTimers.delete(el);
        this.send({ t: "scroll", id: el.dataset.hvkId, top: Math.round(el.scrollTop) });
      }, SCROLL_INTERVAL_MS),
    );
  }
}

// Fields such as type="email" have no selection to set.
function setCaret(el, start, end) {
  try {
    el.setSelectionRange(start, end);
  } catch {
    /* no selection API on this field type */
  }
}

function isTextEntry(el) {
  if (el instanceof HTMLTextAreaElement) return true;
  return el instanceof HTMLInputElement && /^(text|search|email|tel|url|password|number)$/.test(el.type);
}

// CSS time lists ("0.3s, 200ms") paired with their delays, in milliseconds.
function durations(list, delays) {
  const ms = (t) => (t.trim().endsWith("ms") ? parseFloat(t) : parseFloat(t) * 1000) || 0;
  const d = delays.split(",").map(ms);
  return list.split(",").map((t, i) => ms(t) + (d[i % d.length] ?? 0));
}
