// The in-app rating in the offline demo: every login rewards the score and every appearance of the
// home screen asks for a review, each after reading the contract from the demonstration back-end. A
// score below the threshold asks for nothing; rewards up to it make the home screen ask the device's store,
// whose rating prompt shows on the page (shot light and dark) and in the panel's log; asking again
// at once shows nothing; with the contract's flag switched off in the panel nothing counts and
// nothing shows.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, visible, untilVisible } from "../lib/page.mjs";
import { logInWithPin, logOutFromMenu, startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const prompt = () => page.locator("#system-layer .store-review");
const logEntries = () => page.locator("#store-review-log .store-review-entry");
/** How many times the rating's work ended with `outcome` so far (the debug output). */
const ratingLines = (outcome) => demo.stderr().split("\n").filter((line) => line.includes(`in-app rating: ${outcome}`)).length;
const outcomeCount = (outcome, atLeast, what) => eventually(() => ratingLines(outcome), (n) => n >= atLeast, what, 30000);

async function openInApp(route) {
  await page.fill("#open-url", route);
  await page.click("#open-url-send");
}

async function logOutAndInAgain() {
  await logOutFromMenu(page);
  await visible(page, "#display button:not([data-hvk-closing] *)").filter({ hasText: "Log in again" }).last().click();
  await logInWithPin(page);
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
}

before(async () => {
  demo = await startLoggedInDemo(["--language", "en"], { HVK_DEBUG: "1" });
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
});

after(async () => {
  await demo?.end();
});

test("the login's reward counts, and the home screen's review asks for nothing below the threshold", async () => {
  await outcomeCount("reward done", 1, "the login's reward");
  await outcomeCount("review not due", 1, "the home screen's review");
  assert.equal(await prompt().count(), 0);
  assert.equal(await logEntries().count(), 0);
  assert.ok(await page.isVisible("#store-review-empty"), "the panel's log says none was asked");
  assert.equal(await page.isChecked("#db-in-app-rating"), true, "the demo contract allows the rating");
});

test("rewards up to the threshold make the home screen, when it shows again, bring up the store's rating prompt", async () => {
  // The route is an action: the presented screen has nothing to show and offers Cancel.
  await openInApp("//in-app-rating/reward?points=9");
  await outcomeCount("reward done", 2, "the reward of the route");
  await untilVisible(page, byTestId("general_error_view"), "the element general_error_view");
  await visible(page, "#display .button").filter({ hasText: "Cancel" }).last().click();
  await eventually(() => visible(page, byTestId("general_error_view")).count(), 0, "the screen closed", 10000);

  // Uncovered, the home screen appears again and asks for a review.
  await prompt().waitFor({ timeout: HANG_GUARD_MS });
  assert.equal(ratingLines("review asked for the store's prompt"), 1);
  assert.match(await prompt().textContent(), /Enjoying HVK\?.*Tap a star to rate it in the store\..*Not Now/);
  assert.equal(await prompt().locator(".store-review-star").count(), 5);
  assert.equal(await prompt().locator(".store-review-submit").isVisible(), false, "Submit waits for a star");
  await eventually(() => logEntries().count(), 1, "the panel's log");
  assert.equal(await logEntries().first().getAttribute("data-outcome"), "shown");
  await settled(page);
  await shootLightAndDark(page, "in-app-rating-prompt");

  await prompt().locator(".store-review-star").nth(3).click();
  await shootLightAndDark(page, "in-app-rating-prompt-four-stars");
  await prompt().locator(".store-review-submit").click();
  await eventually(() => prompt().count(), 0, "the prompt closed");
  assert.equal(await logEntries().first().getAttribute("data-outcome"), "4");
  assert.match(await logEntries().first().textContent(), /Request 1.*rated 4 stars/);
});

test("asking again at once shows nothing: the last prompt is too recent", async () => {
  const notDue = ratingLines("review not due");
  await logOutAndInAgain();
  await outcomeCount("review not due", notDue + 1, "the new home screen's review");
  assert.equal(ratingLines("review asked for the store's prompt"), 1);
  assert.equal(await prompt().count(), 0);
  assert.equal(await logEntries().count(), 1);
});

test("with the contract's flag off, neither the login nor the home screen does anything", async () => {
  await page.uncheck("#db-in-app-rating");
  await eventually(() => page.isChecked("#db-in-app-rating"), false, "the switch stays off");
  const rewards = ratingLines("reward done");
  // The logout empties the URL cache, so the next contract call reads the switch.
  await logOutAndInAgain();
  await outcomeCount("reward skipped: the contract does not allow the rating", 1, "the login's reward skipped");
  await outcomeCount("review skipped: the contract does not allow the rating", 1, "the review skipped");
  assert.equal(ratingLines("reward done"), rewards);
  assert.equal(await prompt().count(), 0);
  assert.equal(await logEntries().count(), 1);
  await page.check("#db-in-app-rating");
});
