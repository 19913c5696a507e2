// "Use recipient" pressed while the house number is still being edited, on a Swiss German device
// at the largest text size: the keyboard's bar stands at the foot of the form, the button right
// above it. The press leaves the field only once it ends as a click, so the form does not move
// under the pointer: the one tap opens the wizard, with the house number typed last.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootDevice, shownViews, textSizeShown, untilVisible, visible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { plainText, shortcutTile, takesTaps } from "../lib/payments.mjs";

let demo;
let page;

const { el, count, input } = shownViews(() => page);

before(async () => {
  demo = await startLoggedInDemo(["--language", "de", "--region", "CH"], { HVK_DEBUG: "1" });
  page = demo.page;
  await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
  await textSizeShown(page, "accessibility5", visible(page, `${byTestId("home_greeting")} .text`).first());
});

after(async () => demo?.end());

test("one press on Use recipient while the house number is edited opens the wizard with it", async () => {
  await shortcutTile(page, "Neue Zahlung").click();
  await untilVisible(page, byTestId("recipient_search"), "the element recipient_search");
  await settled(page);
  await input("recipient_search_field").click();
  await input("recipient_search_field").pressSequentially("CH9300762011623852957", { delay: 0 });
  await eventually(() => count("recipient_search_new_domestic"), 1, "the new domestic recipient's row");
  await el("recipient_search_new_domestic").click();
  await el("recipient_form").waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  for (const [id, typed] of [["recipient_name_field", "Meier"], ["recipient_zip_field", "8001"],
    ["recipient_city_field", "Zürich"], ["recipient_street_field", "Bahnhofstrasse"]]) {
    await input(id).click();
    await page.keyboard.type(typed);
  }
  await eventually(() => takesTaps(el("recipient_use_button")), true, "the recipient is complete", 10000);
  await input("recipient_street_number_field").focus();
  await page.keyboard.type("12");
  await settled(page);
  const bar = visible(page, "#display .toolbar-keyboard").last();
  await bar.waitFor({ timeout: HANG_GUARD_MS });
  await el("recipient_use_button").scrollIntoViewIfNeeded();
  const button = await el("recipient_use_button").boundingBox();
  const barBox = await bar.boundingBox();
  assert.ok(button.y + button.height <= barBox.y + 1, `the button stands above the keyboard's bar: ${JSON.stringify({ button, barBox })}`);
  assert.equal(await takesTaps(el("recipient_use_button")), true, "the page shows the button enabled");
  await shootDevice(page, "recipient-use-while-editing");

  // A press as a finger makes it, at the button's middle, while the house number has the focus.
  const sentBefore = demo.stderr().length;
  await page.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
  await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
  assert.doesNotMatch(demo.stderr().slice(sentBefore), /dropped tap/, "the tap is not dropped");
  assert.match(plainText(await el("payment_wizard_recipient_row").textContent()), /Meier/);
  await settled(page);
  // The house number typed last went with the recipient.
  await el("payment_wizard_recipient_row").click();
  await el("recipient_form").waitFor({ timeout: HANG_GUARD_MS });
  await eventually(() => input("recipient_street_number_field").inputValue(), "12", "the house number is the recipient's");
});
