// Focus the app sets: a field carries data-hvk-focus="true" while its focus binding is true
// ("false" while it is false). After every DOM update the page focuses a field whose binding
// turned true and blurs the focused one whose binding turned false; the focus events that
// follow write the binding through the usual "focus" message. Only transitions act, so a field
// the user clicked keeps its focus until the app says otherwise.
// Each focus report is numbered, and every screen says the number of the last one the app had
// heard when it drew it: a screen drawn before the app heard of the user's focus never undoes it,
// however slow the app is, and one drawn after is the app's own wish.

export class FocusSync {
  constructor(root) {
    this.root = root;
    this.last = new Map(); // data-hvk-id -> whether its binding was true at the last update
    // Focus changes the page reported that the app had not heard of when it drew the screen
    // shown: id -> { focused, n }. Such a screen still carries the old binding; acting on that
    // would take the focus back from the user (blur, then click again while the app is slow).
    this.reportedFocus = new Map();
    this.reports = 0;
    this.building = null;
    // Told the id of a field whose focus request was declined (set by the display).
    this.onDeclined = null;
    // "Done" closes the keyboard: after the submit (sent by the display's own listener).
    root.addEventListener("keydown", (ev) => {
      const el = ev.target;
      if (ev.key === "Enter" && !ev.isComposing && el instanceof HTMLInputElement && el.enterKeyHint === "done")
        el.blur();
    });
    // Keyboard toolbar buttons and controls beside a field (a clear button) act on the field
    // being edited: they must not take its focus. Nor do an alert's buttons: as on the phone, the
    // field edited under an alert is edited again once the alert has gone.
    root.addEventListener("mousedown", (ev) => {
      this.leftOnClick = null;
      if (!(ev.target instanceof Element)) return;
      if (ev.target.closest(".toolbar-keyboard, [data-hvk-keeps-focus], [role=alertdialog] button")) {
        ev.preventDefault();
        return;
      }
      // A press elsewhere leaves the field being edited once it ends as a click, as a tap on the
      // phone does: left at once, the field would take its keyboard bar away and the screen
      // would move under the pointer still down, and the release would land on something else.
      const field = document.activeElement;
      if (ev.button !== 0 || !isEdited(field) || !root.contains(field) || ev.target.closest(TAKES_FOCUS)) return;
      ev.preventDefault();
      this.leftOnClick = field;
    });
    // Before the click is handled: the app hears that the field was left, then the tap.
    root.addEventListener("click", () => {
      const field = this.leftOnClick;
      this.leftOnClick = null;
      if (field && document.activeElement === field) field.blur();
    }, true);
  }

  /**
   * The page is about to tell the app that field `id` gained or lost the focus: the number the
   * "focus" message carries as `n`.
   */
  reported(id, focused) {
    const n = ++this.reports;
    // Following the app's own binding (the focus it asked for) leaves nothing to hold, unless a
    // report before it is still unheard.
    const shown = (this.building ?? this.last).get(id);
    if (shown !== focused || this.reportedFocus.has(id)) this.reportedFocus.set(id, { focused, n });
    return n;
  }

  /**
   * After every change of the DOM (full render or patch); `heard` is the number of the last focus
   * report the app had heard when it drew the screen (every report, when the screen says none).
   */
  apply(heard = Infinity) {
    for (const [id, report] of this.reportedFocus) if (report.n <= heard) this.reportedFocus.delete(id);
    // The app counts every page's reports as one: a page counts on from the highest it has heard
    // of (another tab's, or its own before it reconnected).
    if (Number.isFinite(heard)) this.reports = Math.max(this.reports, heard);
    const now = new Map();
    this.building = now; // focus events of the focus() and blur() below report against it
    try {
      this.sync(now);
    } finally {
      this.building = null;
    }
    this.last = now;
  }

  sync(now) {
    const fields = [...this.root.querySelectorAll("[data-hvk-focus][data-hvk-id]")];
    // A field the user focused that the app had not heard of: the screen may still carry a focus
    // the app asked for elsewhere earlier (a form that focuses its first field once it shows).
    // The user's choice came later and wins.
    const choicePending = fields.some((el) => {
      const report = this.reportedFocus.get(el.dataset.hvkId);
      return report?.focused && el.dataset.hvkFocus !== "true";
    });
    const held = new Set();
    const declined = [];
    let target = null;
    for (const el of fields) {
      const id = el.dataset.hvkId;
      let wanted = el.dataset.hvkFocus === "true";
      const report = this.reportedFocus.get(id);
      if (report) {
        now.set(id, report.focused); // drawn before the app heard it: the user's focus holds
        held.add(id);
        continue;
      }
      if (wanted && this.last.get(id) !== true) {
        if (el.getClientRects().length === 0 || el.disabled) wanted = false; // tried again once it shows
        else if (choicePending) declined.push(id); // counts as shown: only a new request acts
        else target ??= el;
      }
      now.set(id, wanted);
    }
    const active = document.activeElement;
    if (target) {
      if (active !== target) {
        target.focus();
        caretAtEnd(target);
      }
    } else if (active instanceof HTMLElement && this.root.contains(active) && active.dataset.hvkFocus === "false" &&
      this.last.get(active.dataset.hvkId) === true && !held.has(active.dataset.hvkId)) {
      active.blur();
    }
    // The app believes those fields focused: it hears that they are not, as from a blur.
    for (const id of declined) this.onDeclined?.(id);
  }

  reset() {
    this.last.clear();
    this.reportedFocus.clear();
  }
}

// What takes the focus itself when pressed: a press on it moves the focus as the browser does.
const TAKES_FOCUS = "input, textarea, select, option, label, [contenteditable]";

/** A field the user types into. */
function isEdited(el) {
  return el instanceof HTMLElement && el.matches("input, textarea") && !el.matches("[type=checkbox], [type=radio]");
}

// A field the app focuses takes what is typed after its text, as the phone's does; the browser
// leaves the caret at the start of a field focused from a script.
function caretAtEnd(field) {
  if (typeof field.setSelectionRange !== "function" || typeof field.value !== "string") return;
  try {
    field.setSelectionRange(field.value.length, field.value.length);
  } catch {
    // A kind of input without a caret (a date, a number): nothing to place.
  }
}
