import assert from "node:assert/strict";
import { test } from "node:test";
import { logRequests, outcomeText, requestTime, starsLabel } from "../storeReview.js";

test("the log keeps the well-formed requests of the device, in its order", () => {
  const message = {
    t: "store-review-log",
    requests: [
      { number: 1, requestedAt: "2026-12-28T13:40:00Z" },
      { number: "2", requestedAt: "2026-12-28T13:41:00Z" },
      { number: 0, requestedAt: "2026-12-28T13:41:00Z" },
      { number: 3 },
      null,
      { number: 4, requestedAt: "2026-12-28T13:42:00Z", extra: true },
    ],
  };
  assert.deepEqual(logRequests(message), [
    { number: 1, requestedAt: "2026-12-28T13:40:00Z" },
    { number: 4, requestedAt: "2026-12-28T13:42:00Z" },
  ]);
  for (const broken of [undefined, {}, { requests: "none" }, { requests: {} }]) assert.deepEqual(logRequests(broken), []);
});

test("each request says what became of its prompt", () => {
  const cases = [
    [undefined, "asked"],
    ["shown", "shown"],
    ["dismissed", "shown; Not Now"],
    [1, "shown; rated 1 star"],
    [5, "shown; rated 5 stars"],
  ];
  for (const [outcome, text] of cases) assert.equal(outcomeText(outcome), text, String(outcome));
  assert.equal(starsLabel(3), "3 stars");
});

test("a time that is no date is shown as sent", () => {
  assert.equal(requestTime("soon"), "soon");
  assert.match(requestTime("2026-12-28T13:40:05Z"), /\d{2}.\d{2}.\d{2}/);
});
