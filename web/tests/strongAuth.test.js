import assert from "node:assert/strict";
import { test } from "node:test";
import { groupedShortCode, qrRows, secondsLeft } from "../strongAuth.js";

test("the time left of a session is whole seconds, truncated, and never below zero", () => {
  const now = 1_700_000_000_000;
  const cases = [
    [1_700_000_060, 60],
    [1_700_000_000.9, 0],
    [1_700_000_001.9, 1],
    [1_699_999_000, 0],
    ["1700000030", 30],
    [undefined, 0],
    ["soon", 0],
  ];
  for (const [deadline, left] of cases) assert.equal(secondsLeft(deadline, now), left, String(deadline));
});

test("a short code shows in groups of four, whatever spacing it came with", () => {
  assert.equal(groupedShortCode("1234567890123456"), "1234 5678 9012 3456");
  assert.equal(groupedShortCode(" 1234 5678  90123456 "), "1234 5678 9012 3456");
  assert.equal(groupedShortCode("12345"), "1234 5");
  assert.equal(groupedShortCode(undefined), "");
});

test("QR modules become rows only when they make a square of zeros and ones", () => {
  assert.deepEqual(qrRows({ size: 2, modules: "1001" }), [
    [true, false],
    [false, true],
  ]);
  for (const bad of [{ size: 2, modules: "100" }, { size: 2, modules: "10x1" }, { size: 0, modules: "" }, {}, null])
    assert.equal(qrRows(bad), null, JSON.stringify(bad));
});
