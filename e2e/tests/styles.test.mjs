// The looks the device sends as rules of the page's own style sheet: they win over the style
// files as the style attributes did, styles the page's scripts set win over them, and a patch
// whose rules do not follow the page's, or whose markup names a class the page lacks, is not
// applied: the page asks for the whole screen.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { GALLERY, launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, keepSocket, recordSent, settled } from "../lib/page.mjs";

let hvk, chromium, page, sent;

before(async () => {
  hvk = await startHvk(hvkBinary(), GALLERY);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  await page.addInitScript(keepSocket);
  ({ sent } = recordSent(page));
  await page.goto(hvk.url);
  await page.locator("#display .list-row[data-k]").first().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
});
after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

/** The revision shown, the sheet and how many rules the page has, from what the device sent. */
function shown() {
  return page.evaluate(() => {
    let rev = null, sheet = null, count = 0;
    for (const m of window.__received) {
      if (m.t === "render") [rev, sheet, count] = [m.rev, m.styles.sheet, m.styles.rules.length];
      else if (m.t === "patch" && m.base === rev) [rev, count] = [m.rev, count + m.styles.rules.length];
    }
    return { rev, sheet, count };
  });
}

/** Hands the page a patch as if the device sent it. */
function deliver(patch) {
  return page.evaluate((data) => window.__socket.dispatchEvent(new MessageEvent("message", { data })), JSON.stringify({ t: "patch", ...patch }));
}

/** The opening tag of the first keyed row with `classes` in place of its generated class. */
function rowTag(classes) {
  return page.evaluate((extra) => {
    const row = document.querySelector("#display .list-row[data-k]");
    const own = (value) => value.split(" ").filter((c) => !/^_[0-9a-z]+$/.test(c)).join(" ");
    const attributes = [...row.attributes].map(({ name, value }) =>
      name === "class" ? `class="${own(value)} ${extra}"` : `${name}="${value.replaceAll("&", "&amp;").replaceAll('"', "&quot;")}"`,
    );
    return { k: row.dataset.k, tag: `<div ${attributes.join(" ")}>` };
  }, classes);
}

const rowPadding = () =>
  page.evaluate(() => {
    const style = getComputedStyle(document.querySelector("#display .list-row[data-k]"));
    return `${style.paddingTop} ${style.paddingBottom}`;
  });

test("a rule of the device wins over the style files' rules but their !important ones; a style the page sets wins over it", async () => {
  // A style file's rule more specific than any of ours, and one that is !important: a style
  // attribute beat the first and lost to the second.
  await page.addStyleTag({ content: "#display .list-row.list-row.list-row { padding-top: 7px; padding-bottom: 8px !important; }" });
  assert.equal(await rowPadding(), "7px 8px");
  const { rev, sheet, count } = await shown();
  const { k, tag } = await rowTag(`_${count.toString(36)}`);
  const resyncs = sent.filter((m) => m.t === "resync").length;
  await deliver({ rev: rev + 1, base: rev, styles: { sheet, from: count, rules: ["padding:31px 31px 31px 31px;"] }, ops: [{ op: "attrs", k, tag }] });
  assert.equal(await rowPadding(), "31px 8px");
  await page.evaluate(() => (document.querySelector("#display .list-row[data-k]").style.paddingTop = "5px"));
  assert.equal(await rowPadding(), "5px 8px", "an inline style of the page's beats the rule");
  assert.equal(sent.filter((m) => m.t === "resync").length, resyncs, "the patch was applied");
});

test("a patch of another sheet, with a gap in the rules or naming a class the page lacks, asks for the whole screen", async () => {
  const cases = [
    ["another sheet", (s) => ({ sheet: s.sheet + 1, from: s.count, rules: [] }), ""],
    ["a gap in the rules", (s) => ({ sheet: s.sheet, from: s.count + 1, rules: ["gap:1px;"] }), ""],
    ["no rules at all", () => undefined, ""],
    ["a class without its rule", (s) => ({ sheet: s.sheet, from: s.count, rules: [] }), ` _${(1000).toString(36)}`],
  ];
  for (const [name, styles, extra] of cases) {
    // A page of its own for each: one that asked for the whole screen waits for it.
    await page.reload();
    await page.locator("#display .list-row[data-k]").first().waitFor({ timeout: HANG_GUARD_MS });
    await settled(page);
    const state = await shown();
    const { k, tag } = await rowTag(`hvk-test-mark${extra}`);
    const from = sent.length;
    await deliver({ rev: state.rev + 1, base: state.rev, styles: styles(state), ops: [{ op: "attrs", k, tag }] });
    await page.waitForFunction((rev) => window.__received.filter((m) => m.t === "render").length > 1, state.rev)
      .catch(() => assert.fail(`${name}: no whole screen came`));
    assert.ok(sent.slice(from).some((m) => m.t === "resync"), `${name}: the page asked for the whole screen`);
    assert.equal(await page.locator("#display .hvk-test-mark").count(), 0, `${name}: the patch's markup is not on the page`);
  }
});

test("an endless animation plays from the looks of the class an element had to those of its new one", async () => {
  await page.reload();
  await page.locator("#display .list-row[data-k]").first().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  const step = async (opacity) => {
    const { rev, sheet, count } = await shown();
    const { k, tag } = await rowTag(`_${count.toString(36)}" data-animated="alternate`);
    await deliver({ rev: rev + 1, base: rev, styles: { sheet, from: count, rules: [`opacity:${opacity};`] }, ops: [{ op: "attrs", k, tag }] });
  };
  const keyframes = () =>
    page.evaluate(() =>
      document
        .querySelector("#display .list-row[data-k]")
        .getAnimations()
        .filter((a) => a.effect.getTiming().iterations === Infinity)
        .map((a) => a.effect.getKeyframes().map((f) => f.opacity).join(" to ")),
    );
  await step(0.4);
  await step(0.2);
  assert.deepEqual(await keyframes(), ["0.4 to 0.2"]);
});
