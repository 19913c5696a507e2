// Dates typed into a date input. Chromium's date input reports a whole date at every segment
// typed, the year too as its digits come: "2", "20" and "202" read as the years 0002, 0020 and
// 0202. Sent as a pick, such a year would come back put right (to the earliest date of the
// range) over the field, and the digits still to come would start a new year. So while the field
// has focus, a date whose year has fewer than four digits stays in the page, and renders leave the
// field as typed; the fourth digit sends the date. Left half typed, the field shows the app's
// date again.

export function isDateInput(el) {
  return el instanceof HTMLInputElement && el.classList.contains("date-picker-input");
}

/** Whether a date input's value (`yyyy-mm-dd`, with a time after it or not) has a year still being typed. */
export function yearBeingTyped(value) {
  return /^0\d{3}-/.test(value);
}

export class DateEntries {
  constructor() {
    this.typing = new WeakMap(); // input -> the app's value for it
  }

  reset() {
    this.typing = new WeakMap();
  }

  /** The date to pick after the input changed, or null while it is half typed or empty. */
  changed(input, focused) {
    const value = input.value;
    if (!value) return null; // cleared or half typed: the app keeps its date
    if (focused && yearBeingTyped(value)) {
      if (!this.typing.has(input)) this.typing.set(input, input.getAttribute("value") ?? "");
      return null;
    }
    this.typing.delete(input);
    return value;
  }

  /** Whether renders must leave the input's value as the user is typing it. */
  typed(node) {
    return this.typing.has(node);
  }

  /** The app's value for an input (a render's or a correction's): kept for later while it is being typed. */
  appValue(node, value) {
    if (!this.typing.has(node)) return false;
    this.typing.set(node, value);
    return true;
  }

  /** The input lost focus: the app's value when it was left half typed, otherwise null. */
  left(input) {
    if (!this.typing.has(input)) return null;
    const value = this.typing.get(input);
    this.typing.delete(input);
    return value;
  }
}
