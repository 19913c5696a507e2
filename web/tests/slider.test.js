import assert from "node:assert/strict";
import { test } from "node:test";

globalThis.HTMLInputElement = class {};
const { Sliders, heldByUser, fillOf } = await import("../slider.js");

function sliders() {
  const sent = [];
  const frames = [];
  const s = new Sliders(null, (m) => sent.push(m), (callback) => frames.push(callback));
  const nextFrame = () => frames.splice(0).forEach((f) => f());
  return { s, sent, nextFrame };
}

test("moves within one frame reach the app once, with the newest value", () => {
  const { s, sent, nextFrame } = sliders();
  s.moved("a", "100");
  s.moved("a", "300");
  s.moved("b", 7.5);
  assert.deepEqual(sent, [], "nothing before the frame");
  nextFrame();
  assert.deepEqual(sent, [
    { t: "slide", id: "a", value: 300 },
    { t: "slide", id: "b", value: 7.5 },
  ]);
  nextFrame();
  assert.equal(sent.length, 2, "a frame without moves sends nothing");
});

test("a value that is no number is not sent", () => {
  const { s, sent, nextFrame } = sliders();
  for (const bad of ["", "abc", "NaN", Infinity]) s.moved("a", bad);
  nextFrame();
  assert.deepEqual(sent, []);
});

test("a held thumb keeps its value through renders until let go, and letting go sends the last move", () => {
  const { s, sent } = sliders();
  const thumb = {};
  s.hold(thumb);
  assert.ok(heldByUser(thumb));
  s.moved("a", "400");
  s.release();
  assert.deepEqual(sent, [{ t: "slide", id: "a", value: 400 }], "sent at once, not a frame later");
  assert.ok(!heldByUser(thumb), "renders show the app's value again");
  s.release();
  assert.equal(sent.length, 1, "a second release sends nothing");
});

test("the track fills up to the thumb", () => {
  const cases = [
    [["150", "100", "200"], "50.00%"],
    [["100", "100", "200"], "0.00%"],
    [["250", "100", "200"], "100.00%"],
    [["50", "100", "200"], "0.00%"],
    [["5", "5", "5"], "0%"],
    [["x", "0", "1"], "0%"],
  ];
  for (const [args, expected] of cases) assert.equal(fillOf(...args), expected, args.join(","));
});
