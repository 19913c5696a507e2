import assert from "node:assert/strict";
import { test } from "node:test";
import { GeneratedStyles, ruleText, styleClass } from "../styles.js";

// What the page's style sheet keeps: the rule texts, one per insertRule, as a browser takes them
// (a text that is not exactly one rule is refused).
function fakeSheet() {
  return {
    cssRules: [],
    replaceSync(text) {
      assert.equal(text, "");
      this.cssRules = [];
    },
    insertRule(rule, index) {
      if ((rule.match(/\{/g) ?? []).length !== 1 || !rule.endsWith("}")) throw new SyntaxError("not one rule");
      this.cssRules.splice(index, 0, rule);
      return index;
    },
  };
}

const whole = (sheet, rules) => ({ sheet, from: 0, rules });

test("rules are named by their index in base 36 and outrank the style files", () => {
  assert.deepEqual([0, 9, 10, 35, 36].map(styleClass), ["_0", "_9", "_a", "_z", "_10"]);
  const sheet = fakeSheet();
  const styles = new GeneratedStyles(sheet);
  assert.equal(styles.replace(whole(4, Array.from({ length: 12 }, (_, i) => `gap:${i}px;`))), true);
  assert.equal(sheet.cssRules[11], ruleText("_b", "gap:11px;"));
  assert.match(sheet.cssRules[11], /^\._b:is\(\._b,(#hvk){8}\)\{gap:11px;\}$/);
  assert.equal(styles.declared("text _b st-fill-w"), "gap:11px;");
  assert.equal(styles.declared("text st-fill-w"), null, "no generated class");
});

test("a patch's rules must follow the page's on the same sheet, and its markup name none it lacks", () => {
  const sheet = fakeSheet();
  const styles = new GeneratedStyles(sheet);
  styles.replace(whole(7, ["color:red;", "gap:4px;"]));
  const cases = [
    ["the next rules", { sheet: 7, from: 2, rules: ["opacity:0.5;"] }, true],
    ["no rule added", { sheet: 7, from: 2, rules: [] }, true],
    ["a gap", { sheet: 7, from: 3, rules: ["opacity:0.5;"] }, false],
    ["rules the page has", { sheet: 7, from: 1, rules: ["gap:4px;"] }, false],
    ["another sheet", { sheet: 8, from: 2, rules: [] }, false],
    ["none", undefined, false],
    ["no list", { sheet: 7, from: 2, rules: "opacity:0" }, false],
    ["a rule no text", { sheet: 7, from: 2, rules: [3] }, false],
  ];
  for (const [name, patch, follows] of cases) assert.equal(styles.follows(patch), follows, name);

  const next = { sheet: 7, from: 2, rules: ["opacity:0.5;"] };
  const markup = [
    ['<div class="vstack _1" data-k="a">', true],
    ['<div class="vstack _2 st-bg" data-k="a">', true], // comes with the patch
    ['<div class="vstack _3" data-k="a">', false],
    ['<span class="_10">x</span>', false],
    ['<div class="under_score" data-k="a">', true],
    ['<div class="_" data-k="a">', true],
  ];
  for (const [html, known] of markup) assert.equal(styles.knowsClasses(html, next), known, html);

  styles.add(next);
  assert.equal(sheet.cssRules.length, 3);
  assert.equal(styles.declared("_2"), "opacity:0.5;");
  assert.equal(styles.follows({ sheet: 7, from: 3, rules: [] }), true);
});

test("a whole screen's rules start the sheet afresh; one that breaks out of its rule applies nothing", () => {
  const sheet = fakeSheet();
  const styles = new GeneratedStyles(sheet);
  styles.replace(whole(1, ["color:red;", "gap:4px;", "opacity:0;"]));
  assert.equal(styles.replace({ sheet: 2, from: 1, rules: [] }), false, "a whole screen's start at 0");
  assert.equal(styles.replace(whole(2, ["gap:1px;}body{display:none", "gap:2px;"])), true);
  assert.deepEqual(sheet.cssRules, [ruleText("_1", "gap:2px;")]);
  assert.equal(styles.declared("_1"), "gap:2px;", "the index stays the rule's");
  assert.equal(styles.follows({ sheet: 1, from: 3, rules: [] }), false, "the old sheet is gone");
  assert.equal(styles.follows({ sheet: 2, from: 2, rules: [] }), true);
});
