// The accessibility check of the device's display: axe-core on #display, once per screen.
import assert from "node:assert/strict";
import { appendFileSync, readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { HANG_GUARD_MS, answeredWithin } from "./page.mjs";

const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

// What a screen reader's user cannot get past: these fail the test, the rest is only logged.
const failing = new Set(["serious", "critical"]);

/**
 * Findings that the screens' own accessibility texts make unavoidable (the reader's name there is
 * the one the screen is specified with), and one that axe-core reads wrongly. By rule, the
 * identified views whose elements may have it; they are logged like any other finding but fail
 * nothing.
 */
const prescribed = {
  // The card's number and expiry are read as "ending in 098" and "September 2028", not as shown.
  // The gallery's selectable row shows "CHF account" and "selected" as texts side by side, and is
  // read as "CHF account selected": axe-core joins the texts of a row without the blank between.
  // The back button is read "Go back" whatever label it shows; the gallery shows one with a long label.
  "label-content-name-mismatch": new Set(["card_info_number", "card_info_expiry", "card_details_number",
    "card_details_expiry", "fac_selectable", "back_long"]),
  // The limit slider has no label: what it changes is said by the value line above it. The
  // amount field is a text field with an empty title, named by nothing of its own.
  label: new Set(["card_limit_slider", "card_limit_daily_slider", "card_limit_monthly_slider",
    "limit_slider_view", "limit_slider_fixed_view", "formatters_amount"]),
};
const isPrescribed = (rule, element) => prescribed[rule]?.has(element.within) ?? false;

// Screens already checked in this test file's run, by what tells them apart; and those checked
// by every rule in one of the appearances, by the same without the appearance.
const checked = new Set();
const checkedByEveryRule = new Set();

// The rules whose findings the appearance can change: a screen in the other appearance has the
// same markup, names, roles and boxes, and only its colours differ.
const colourRules = ["color-contrast", "link-in-text-block"];

/**
 * What tells one screen from another here: the appearance, the text size, how many layers are
 * shown, and for the one on top its name, the title of its screen on top and that screen's first
 * identified element. A screen whose texts or rows change (a countdown, a list scrolled) stays one.
 */
const screenKey = (page) =>
  page.evaluate(() => {
    const display = document.querySelector("#display");
    if (!display) return null;
    const shown = (el) => el.checkVisibility();
    const layers = [...display.querySelectorAll("[data-hvk-layer], .presentation, .alert-layer")].filter(shown);
    const top = layers.at(-1) ?? display;
    const screen = [...top.querySelectorAll(".navigation-screen")].filter(shown).at(-1) ?? top;
    const title = [...screen.querySelectorAll(".navigation-title")].filter(shown).at(-1)?.textContent ?? "";
    const first = [...screen.querySelectorAll("[data-testid]:not(.navigation-bar-group *)")].find(shown);
    const tab = top.querySelector('.tab-bar [aria-selected="true"]')?.textContent ?? "";
    const appearance = document.querySelector("#device")?.dataset.appearance ?? "";
    const size = document.querySelector("#content-size")?.value ?? "";
    return JSON.stringify([appearance, size, layers.length, top.getAttribute("aria-label") ?? "", tab, title,
      first?.dataset.testid ?? ""]);
  });

/** `evaluation` (a script run in the page), failed by name after the hang guard; with `page`, the
 * failure adds what the script said it was waiting for (window.__hvkWaitingFor). */
const answered = (evaluation, what, page = null) =>
  answeredWithin(evaluation, HANG_GUARD_MS, async () => {
    const waiting = page
      ? await answeredWithin(page.evaluate(async () => {
        if (!window.__hvkWaitingFor) return null;
        // Whether the page still draws: a frame within a second, and the animations' clock now.
        const drew = await Promise.race([new Promise((r) => requestAnimationFrame(() => r(true))),
          new Promise((r) => setTimeout(() => r(false), 1000))]);
        const pending = document.getAnimations().filter((a) => a.pending).length;
        return `${window.__hvkWaitingFor}; now: ${drew ? "a frame came within 1 s" : "no frame within 1 s"}, `
          + `timeline at ${Math.round(document.timeline.currentTime ?? -1)} ms, page ${document.visibilityState}, `
          + `${pending} of ${document.getAnimations().length} animations pending`;
      }), 5000, () => "no answer to this question either")
        .catch((error) => error.message)
      : null;
    return `${what}: the page gave no answer within ${HANG_GUARD_MS} ms${waiting ? `; it was waiting for ${waiting}` : ""}`;
  });

/**
 * Waits until the page's transitions and finite animations have ended: the colours read in the
 * middle of a fade-in are not the colours the screen shows. Frames are awaited first, as an element
 * inserted by the last patch starts its entrance only in the next frame; a spinner's endless turn
 * is not waited for. A transition that starts another (a sheet after its backdrop) is waited for in
 * a further round.
 */
async function transitionsEnded(page) {
  await answered(page.evaluate(async () => {
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
    const describe = (a) => {
      const target = a.effect?.target;
      return `${a.animationName ?? a.transitionProperty ?? a.constructor.name} on ${target?.dataset?.testid ?? target?.className ?? "?"}`
        + ` (${a.playState}${a.pending ? ", pending" : ""}, ${Math.round(a.currentTime ?? -1)} of ${Math.round(a.effect?.getComputedTiming().endTime ?? -1)} ms,`
        + ` started ${a.startTime === null ? "not yet" : `at ${Math.round(a.startTime)} ms`},`
        + ` ${target?.isConnected ? "in the page" : "not in the page"})`;
    };
    try {
      for (let round = 0; round < 20; round++) {
        window.__hvkWaitingFor = `an animation frame (round ${round})`;
        await frame();
        await frame();
        const running = document.getAnimations().filter((a) => a.playState === "running" &&
          Number.isFinite(a.effect?.getComputedTiming().endTime ?? Infinity));
        if (!running.length) return;
        window.__hvkWaitingFor = `the end of ${running.map(describe).join(", ")}`;
        // Read off the page frame by frame, not from the animations' `finished` promises: a
        // transition that is still pending when the page drops it (its switch redrawn, say) leaves
        // the page's list without settling its promise, and a wait on that never ends.
        const live = (a) => a.playState === "running" && document.getAnimations().includes(a);
        while (running.some(live)) await frame();
      }
    } finally {
      delete window.__hvkWaitingFor;
    }
  }), "the end of the page's transitions (two animation frames, then the finite animations)", page);
}

/**
 * Runs axe-core on the display as it is now (call it once the screen has settled) and fails on
 * a serious or critical finding, naming for each the rule, the elements and the help text. A
 * screen checked before in the same appearance and text size is not checked again; one checked in
 * the other appearance is checked again by the colour rules only. With
 * HVK_A11Y_LOG set, every finding of every impact is appended to that file as a JSON line.
 */
export async function checkA11y(page, what) {
  const key = await screenKey(page);
  if (key === null || checked.has(key)) return;
  checked.add(key);
  const [, ...beyondAppearance] = JSON.parse(key);
  const screen = JSON.stringify(beyondAppearance);
  const rules = checkedByEveryRule.has(screen) ? colourRules : null;
  checkedByEveryRule.add(screen);
  await transitionsEnded(page);
  // Evaluated as the test's own script: the page's policy allows no inline script tag.
  if (!(await page.evaluate(() => typeof window.axe === "object"))) await page.evaluate(axeSource);
  const findings = await answered(page.evaluate(async (rules) => {
    // The page leaves content off the screen undrawn (content-visibility: auto), and axe-core lays
    // out such content afresh at each of its reads: a list of 2,000 rows took minutes. Drawn for
    // the check, the screen gives the same findings within seconds.
    const skipping = [];
    const collect = (rules) => {
      for (const rule of rules) {
        if (rule.selectorText && rule.style?.contentVisibility === "auto") skipping.push(rule.selectorText);
        if (rule.cssRules) collect(rule.cssRules);
        if (rule.styleSheet) collect(rule.styleSheet.cssRules);
      }
    };
    for (const sheet of [...document.styleSheets, ...document.adoptedStyleSheets]) collect(sheet.cssRules);
    const drawn = new CSSStyleSheet();
    if (skipping.length) drawn.replaceSync(`:is(${skipping.join(", ")}) { content-visibility: visible !important; }`);
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, drawn];
    let violations;
    try {
      // A hidden screen (one under the screen pushed over it) is left out: no rule reads content
      // that is not displayed, but axe-core would still go through all of it for every rule.
      const context = { include: [["#display"]], exclude: [["#display [hidden]"]] };
      const options = { resultTypes: ["violations"], ...(rules && { runOnly: { type: "rule", values: rules } }) };
      ({ violations } = await window.axe.run(context, options));
    } finally {
      document.adoptedStyleSheets = document.adoptedStyleSheets.filter((sheet) => sheet !== drawn);
    }
    return violations.map((v) => ({
      rule: v.id,
      impact: v.impact,
      help: v.help,
      url: v.helpUrl,
      elements: v.nodes.map((n) => ({
        target: n.target.join(" "),
        // The identified element around it, which names the view that made it.
        within: document.querySelector(n.target.join(" "))?.closest("[data-testid]")?.dataset.testid ?? "",
        html: n.html.slice(0, 240),
        why: n.failureSummary,
      })),
    }));
  }, rules), "axe-core's check of the display");
  what ??= `the screen ${key}`;
  if (process.env.HVK_A11Y_LOG)
    for (const f of findings) appendFileSync(process.env.HVK_A11Y_LOG, `${JSON.stringify({ what, ...f })}\n`);
  const serious = findings
    .filter((f) => failing.has(f.impact))
    .map((f) => ({ ...f, elements: f.elements.filter((e) => !isPrescribed(f.rule, e)) }))
    .filter((f) => f.elements.length > 0);
  if (!serious.length) return;
  const report = serious.map((f) =>
    [`${f.rule} (${f.impact}): ${f.help} <${f.url}>`,
      ...f.elements.map((e) => `  ${e.target} (in ${e.within || "no identified view"}): ${e.html}\n    ${e.why.replace(/\n/g, "\n    ")}`)].join("\n"));
  assert.fail(`axe-core finds on ${what}:\n${report.join("\n")}`);
}
