import assert from "node:assert/strict";
import { test } from "node:test";

globalThis.HTMLInputElement = class {};
const { DateEntries, yearBeingTyped } = await import("../dateEntry.js");

/** A date input as the page sees it: its value and the value the last render wrote. */
const input = (value, rendered = "2027-01-29") => ({ value, getAttribute: (name) => (name === "value" ? rendered : null) });

test("a year with fewer than four digits is still being typed", () => {
  const cases = [
    ["0002-02-15", true],
    ["0020-02-15", true],
    ["0202-02-15", true],
    ["0202-02-15T10:30", true],
    ["2027-02-15", false],
    ["2027-02-15T10:30", false],
    ["10:30", false],
    ["", false],
  ];
  for (const [value, typing] of cases) assert.equal(yearBeingTyped(value), typing, value);
});

test("the keys of a date typed into a focused input pick only the whole date", () => {
  const dates = new DateEntries();
  const field = input("");
  const picks = [];
  for (const value of ["", "2027-02-29", "2027-02-01", "2027-02-15", "0002-02-15", "0020-02-15", "0202-02-15", "2027-02-15"]) {
    field.value = value;
    picks.push(dates.changed(field, true));
  }
  assert.deepEqual(picks, [null, "2027-02-29", "2027-02-01", "2027-02-15", null, null, null, "2027-02-15"]);
  assert.equal(dates.typed(field), false, "renders show the app's date again");
  assert.equal(dates.left(field), null, "left whole, the field keeps its date");
});

test("an input without focus picks its date whatever its year", () => {
  const dates = new DateEntries();
  assert.equal(dates.changed(input("0002-02-15"), false), "0002-02-15");
});

test("renders leave a half-typed date alone; left so, the field gets the app's newest date", () => {
  const dates = new DateEntries();
  const field = input("0020-02-15", "2027-02-01");
  assert.equal(dates.appValue(field, "2027-03-01"), false, "an input not being typed takes what the app says");
  assert.equal(dates.changed(field, true), null);
  assert.equal(dates.typed(field), true);
  assert.equal(dates.left(field), "2027-02-01", "the date the app showed when the year was begun");
  assert.equal(dates.changed(field, true), null);
  assert.equal(dates.appValue(field, "2027-02-15"), true, "kept for when the field is left");
  assert.equal(dates.left(field), "2027-02-15");
  assert.equal(dates.typed(field), false);
});
