// A kill test lists its failed runs one line each (lib/kill_runs.mjs): for a wait of Playwright's
// that ran out the line says what it waited for, which its first line alone does not.
import assert from "node:assert/strict";
import { test } from "node:test";
import { failureLine } from "../lib/kill_runs.mjs";

test("a failed run's line names the wait that ran out", () => {
  const timeout = "locator.waitFor: Timeout 180000ms exceeded.\nCall log:\n"
    + "\x1b[2m  - waiting for locator('#display [data-testid=\"todo_row\"]').last() to be visible\x1b[22m\n"
    + "\x1b[2m    - locator resolved to <div data-testid=\"todo_row\">…</div>\x1b[22m\n";
  const cases = [
    ["a wait of Playwright's", new Error(timeout),
      "locator.waitFor: Timeout 180000ms exceeded. (waiting for locator('#display [data-testid=\"todo_row\"]').last() to be visible)"],
    ["a click's, whose log starts with its own step", new Error("locator.click: Timeout 180000ms exceeded.\nCall log:\n  - waiting for getByText('Keep it on')\n"),
      "locator.click: Timeout 180000ms exceeded. (waiting for getByText('Keep it on'))"],
    ["a check that failed", new Error("run 3: half-activated\n\nmore"), "run 3: half-activated"],
    ["a thrown text", "the road passed payment.answered without a kill", "the road passed payment.answered without a kill"],
  ];
  for (const [what, error, expected] of cases) assert.equal(failureLine(error), expected, what);
});
