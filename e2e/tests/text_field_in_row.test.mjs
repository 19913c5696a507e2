// A text field beside a label in a row, on a page of its own styled with the device's own style
// sheets: the system's text field yields its width (its markup carries "yields", as the unit tests
// of the field check), so the label keeps its line and the field ends at the row's end; a field
// without it keeps its own width and runs out of a narrow row.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, test } from "node:test";
import { launchChromium } from "../lib/hvk.mjs";

const web = path.join(path.dirname(fileURLToPath(import.meta.url)), "../../web");
const styles = ["tokens.css", "base.css", "containers.css"].map((file) => readFileSync(path.join(web, file), "utf8")).join("\n");

let chromium;
let page;

before(async () => {
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 800, height: 400 } });
});

after(async () => chromium?.close());

/** The row of `width` with a label and a field (yielding or not), measured once laid out. */
async function row(width, yields) {
  await page.setContent(`<style>${styles}</style>
    <div class="hstack" id="row" style="width:${width}px;flex:none;">
      <span class="text" id="label">Recipient's bank reference</span>
      <div class="vstack"><div class="hstack"><div class="zstack" style="align-self:stretch;width:100%;">
        <label class="text-field plain"><input class="text-field-input${yields ? " yields" : ""}" type="text" value=""></label>
      </div></div></div>
    </div>`);
  const measured = await page.evaluate(() => {
    const box = (selector) => document.querySelector(selector).getBoundingClientRect();
    const label = document.querySelector("#label");
    const shown = box("#label").width;
    label.style.width = "max-content";
    const whole = box("#label").width;
    label.style.width = "";
    return {
      rowRight: box("#row").right,
      fieldLeft: box("input").left,
      fieldRight: box("input").right,
      labelRight: box("#label").right,
      // The label at the width of its text on one line: not wrapped, not cut.
      labelWhole: shown >= whole - 0.5,
    };
  });
  return measured;
}

test("a yielding field gives its width to the label beside it and stays inside its row", async () => {
  for (const width of [360, 420, 600]) {
    const yielding = await row(width, true);
    assert.ok(yielding.labelWhole, `${width}: the label keeps its line`);
    assert.ok(yielding.fieldLeft >= yielding.labelRight, `${width}: the field lies after the label`);
    assert.ok(yielding.fieldRight <= yielding.rowRight + 0.5, `${width}: the field ends at ${yielding.fieldRight}, the row at ${yielding.rowRight}`);
    assert.ok(yielding.fieldRight - yielding.fieldLeft > 40, `${width}: the field keeps the rest of the row`);
  }
  // Without yielding, the field keeps the browser's width for it and the narrow row cannot hold both.
  const fixed = await row(360, false);
  assert.ok(!fixed.labelWhole || fixed.fieldRight > fixed.rowRight + 0.5,
    `a field that does not yield squeezes its label or runs out of the row (${fixed.fieldRight} > ${fixed.rowRight})`);
});
