// The card actions in Chromium, in the logged-in offline demo on the gallery page
// "//gallery/card-actions" over the demo's cards answers: block a card with a chosen reason and unblock it, order a PIN letter, order a
// replacement with a charged reason. Each screen is opened through its action route as a sheet and
// reports its action and the updated card back to the opener when it closes.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { startLoggedInDemo } from "../lib/road.mjs";
import { byTestId, eventually, setAppearance, settled, shootLightAndDark, visible } from "../lib/page.mjs";

let demo;
let page;

const shownText = (text) => page.locator(`#display .text:has-text("${text}") >> visible=true`).last();
const lastReport = () => page.locator(byTestId("card_actions_last_report")).first().textContent();

// The page under the sheet that just closed must be on top again before it takes a tap.
async function openAction(id) {
  await settled(page);
  await visible(page, byTestId(id)).last().click();
}

/** The backgrounds of the list rows inside `id`, and the surface colour the page resolves there. */
const rowBackgrounds = (id) =>
  visible(page, byTestId(id)).last().evaluate((node) => {
    const probe = node.appendChild(document.createElement("div"));
    probe.style.background = "var(--color-backgroundSurface)";
    const surface = getComputedStyle(probe).backgroundColor;
    probe.remove();
    return { surface, rows: [...node.querySelectorAll(".list-row")].map((row) => getComputedStyle(row).backgroundColor) };
  });

async function pickFromMenu(pickerId, choice) {
  const picker = visible(page, `#display .picker-menu:has([data-testid="${pickerId}"])`).last();
  await picker.locator(".menu-label").click();
  await picker.locator(".menu-choice", { hasText: choice }).click();
  await eventually(() => picker.locator(".menu-label").textContent(), choice, "the picker shows the chosen reason");
}

// Logged in, as the screens' loads need a session; the page is opened as a link would.
before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  // Opened while the home screen still comes in, the page would go with the login's transition.
  await settled(page);
  await page.fill("#open-url", "//gallery/card-actions");
  await page.click("#open-url-send");
  await page.waitForSelector(byTestId("card_actions_block"));
  await settled(page);
});

after(async () => {
  await demo?.end();
});

test("a card is blocked with the chosen reason and unblocked again", async () => {
  await openAction("card_actions_block");
  await shownText("A blocked card can no longer be used").waitFor();
  await shownText("Card lost").waitFor();
  await pickFromMenu("card_blocking_reason_picker", "Card stolen");
  await shootLightAndDark(page, "card-actions-block");
  await visible(page, byTestId("card_blocking_action_button")).last().click();
  await eventually(lastReport, "blockCard: CARD-4021 (blocked)", "the block reached the opener");
  await eventually(() => page.locator(byTestId("card_blocking_action_button")).count(), 0, "the screen closed");

  await openAction("card_actions_unblock");
  await shownText("Once unblocked, you can use your card again right away.").waitFor();
  await shownText("Free of charge").waitFor();
  await visible(page, '#display .picker-menu:has([data-testid="card_blocking_reason_picker"])').last().waitFor();
  await shootLightAndDark(page, "card-actions-unblock");
  await visible(page, byTestId("card_blocking_action_button")).last().click();
  await eventually(lastReport, "unblockCard: CARD-4021 (not blocked)", "the unblock reached the opener");
});

test("a PIN letter is ordered", async () => {
  await openAction("card_actions_pin");
  await shownText("We will send you a new PIN by post.").waitFor();
  await shownText("A fee may be charged for the new PIN.").waitFor();
  await shootLightAndDark(page, "card-actions-pin-order");
  await visible(page, byTestId("card_pin_order_button")).last().click();
  await eventually(lastReport, "orderPin: CARD-4021 (not blocked)", "the order reached the opener");
});

test("a replacement is ordered for the reason's fee, written to the cent", async () => {
  await openAction("card_actions_replace");
  await shownText("Delivery address").waitFor();
  await shownText("3653 Oberhofen am Thunersee").waitFor();
  // One row per reason, in the order of the conditions; the first is free.
  const reasons = visible(page, byTestId("card_replace_reasons")).last();
  const texts = await reasons.locator(".text").allTextContents();
  const order = ["Card damaged", "Change of name", "Card lost or stolen"].map((t) => texts.indexOf(t));
  assert.ok(order.every((i, n) => i >= 0 && (n === 0 || i > order[n - 1])), `reasons in order: ${texts.join(" | ")}`);
  await visible(page, byTestId("card_replace_button")).last().waitFor();
  await eventually(() => visible(page, byTestId("card_replace_button")).last().textContent(), "Block and replace",
    "no fee for a free reason");
  await reasons.locator(".text", { hasText: "Change of name" }).click();
  await eventually(() => visible(page, byTestId("card_replace_button")).last().textContent(),
    "Block and replace for CHF 20.00", "the fee of the chosen reason");
  await shownText("CHF 20.00, charged directly to your account").waitFor();
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await settled(page);
    for (const [id, count] of [["card_replace_reasons", 3], ["card_replace_pin", 2]]) {
      const { surface, rows } = await rowBackgrounds(id);
      assert.deepEqual(rows, Array(count).fill(surface), `the rows of ${id} on the surface colour in ${appearance}`);
    }
  }
  await setAppearance(page, "light");
  await shootLightAndDark(page, "card-actions-replacement");
  await visible(page, byTestId("card_replace_button")).last().click();
  // Blocked and replaced in one: the card comes back blocked.
  await eventually(lastReport, "replaceCard: CARD-4021 (blocked)", "the order reached the opener");
  await settled(page);
});
