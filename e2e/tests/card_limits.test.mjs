// A card's limits in Chromium on the gallery page "//gallery/card-limits" in the offline demo:
// the daily limit of a debit card raised temporarily for a period from its row, and the daily and
// monthly limits of a card changed together through the change action; each change closes its
// screen and the overview shows the success banner. Then the same road after a login, from a
// card's details. Light and dark.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { HANG_GUARD_MS, byTestId, eventually, setAppearance, settled, shootLightAndDark, tapBack, untilOnTop, visible } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const shown = (id) => visible(page, byTestId(id)).last();

/** Moves the slider inside `id` by `steps` presses of the arrow keys (negative: to the left). */
async function slide(id, steps) {
  const input = shown(id).locator("input.slider");
  await input.focus();
  // One step at a time, each answered by the app before the next.
  for (let i = 0; i < Math.abs(steps); i++) {
    await input.press(steps > 0 ? "ArrowRight" : "ArrowLeft");
    await settled(page);
  }
}

/** Whether the change button takes taps. */
const changeEnabled = () =>
  shown("card_limit_change_button").evaluate((node) => {
    const button = node.matches("button") ? node : node.querySelector("button");
    return !!button && !button.disabled && button.getAttribute("aria-disabled") !== "true";
  });

/**
 * The contrast between the Cancel in the bar of the limit screen on top and what is drawn under
 * it (the first ancestor with a background), as the WCAG ratio of their luminances.
 */
const cancelContrast = () =>
  shown("card_limit_cancel").evaluate((node) => {
    const rgb = (text) => text.match(/[\d.]+/g).map(Number);
    const luminance = ([r, g, b]) => {
      const linear = (c) => ((c /= 255) <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
      return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    };
    const label = node.querySelector(".text") ?? node;
    let under = node;
    while (under && /^rgba\(.*, 0\)$|^transparent$/.test(getComputedStyle(under).backgroundColor))
      under = under.parentElement;
    const [a, b] = [luminance(rgb(getComputedStyle(label).color)), luminance(rgb(getComputedStyle(under).backgroundColor))];
    return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
  });

/**
 * Whether the change button's title lies inside the button's drawn background, and that background
 * spans at least half the screen (squeezed to its footer's width, the title ran out of it).
 */
const changeTitleFits = () =>
  shown("card_limit_change_button").evaluate((node) => {
    const button = node.matches("button") ? node : node.querySelector("button");
    const fill = button.querySelector(".decoration.background .color").getBoundingClientRect();
    const title = button.querySelector(".text").getBoundingClientRect();
    const screen = button.closest(".list-section-group").getBoundingClientRect();
    return title.left >= fill.left && title.right <= fill.right && fill.width >= screen.width / 2;
  });

/** The Cancel of the limit screen on top can be read on its bar in light and in dark. */
async function assertCancelReadable() {
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await settled(page);
    const contrast = await cancelContrast();
    assert.ok(contrast >= 3, `the Cancel in ${appearance} stands out from its bar (contrast ${contrast.toFixed(2)})`);
  }
  await setAppearance(page, "light");
}

async function openOverview(cardId) {
  await shown(`card_limits_${cardId}`).click();
  await untilOnTop(page, byTestId("card_limit_overview"));
  await settled(page);
}

describe("on the gallery page", () => {
  before(async () => {
    hvk = await startHvk(hvkBinary(), ["--open", "//gallery/card-limits"]);
    chromium = await launchChromium();
    page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
    page.on("pageerror", (error) => pageErrors.push(String(error)));
    await page.goto(hvk.url);
    await page.waitForSelector(byTestId("card_limits_gallery"));
    await page.waitForSelector(byTestId("card_limits_CARD-4021"));
  });

  after(async () => {
    await chromium?.close();
    await hvk?.stop();
  });

  test("the daily limit is raised temporarily for a period from its row", async () => {
    await openOverview("CARD-6604");
    const overview = shown("card_limit_overview");
    for (const text of ["Monthly limit", "Daily limit", "Current limit", "Linked account"])
      await overview.getByText(text, { exact: true }).first().waitFor();
    assert.equal(await shown("card_limit_change_limits").count(), 0, "this card changes each limit from its row");
    await shootLightAndDark(page, "card-limits-overview");

    await shown("card_limit_row_daily").click();
    await untilOnTop(page, byTestId("card_limit_single"));
    await shown("card_limit_slider").waitFor();
    assert.equal(await changeEnabled(), false, "nothing changed yet");
    await assertCancelReadable();

    await shown("card_limit_temporary_toggle").click();
    await shown("card_limit_temporary_slider").waitFor();
    await shown("card_limit_temporary_end").waitFor();
    assert.equal(await changeEnabled(), false, "a temporary limit equal to the daily limit is no change");
    await slide("card_limit_temporary_slider", 4);
    await eventually(
      async () => (await shown("card_limit_temporary_slider").innerText()).split("\n")[0],
      "3,500",
      "the chosen temporary limit",
    );
    await eventually(changeEnabled, true, "the change button once the temporary limit differs");

    // The period: from the day after tomorrow for a week.
    const dateInput = (id) => visible(page, `#display input.date-picker-input[data-testid="${id}"]`).last();
    const start = dateInput("card_limit_temporary_start");
    const end = dateInput("card_limit_temporary_end");
    const today = await start.inputValue();
    const day = (offset) => {
      const date = new Date(`${today}T12:00:00Z`);
      date.setUTCDate(date.getUTCDate() + offset);
      return date.toISOString().slice(0, 10);
    };
    assert.equal(await end.inputValue(), day(1), "the period ends a day after its start at first");
    await start.fill(day(2));
    await eventually(() => end.inputValue(), day(3), "a later start moves the end after it");
    await end.fill(day(9));
    await eventually(() => end.inputValue(), day(9), "the chosen end");
    await end.fill(day(1));
    await eventually(() => end.inputValue(), day(3), "an end before the start's next day is not taken");
    await end.fill(day(9));
    await eventually(() => end.inputValue(), day(9), "the chosen end");
    await start.fill(today);
    await eventually(() => start.inputValue(), today, "the period starts today again");
    assert.equal(await end.inputValue(), day(9), "an end after the start stays");
    await shootLightAndDark(page, "card-limits-single-temporary");

    await shown("card_limit_change_button").click();
    await untilOnTop(page, byTestId("card_limit_overview"));
    const banner = shown("card_limit_success_banner");
    await banner.getByText("Limit changed", { exact: true }).waitFor();
    await shootLightAndDark(page, "card-limits-single-success");
    // The demo answers the card with the temporary limit sent, in force from today.
    await shown("card_limit_row_daily").getByText("Temporary limit", { exact: true }).waitFor();
    await shown("card_limit_row_daily").getByText("CHF 3,500", { exact: true }).waitFor();
    await tapBack(page);
    await page.waitForSelector(byTestId("card_limits_gallery"));
  });

  test("the daily and monthly limits are changed together", async () => {
    await openOverview("CARD-4021");
    const action = shown("card_limit_change_limits");
    await action.waitFor();
    await action.click();
    await untilOnTop(page, byTestId("card_limit_combined"));
    await shown("card_limit_monthly_slider").waitFor();
    await shown("card_limit_daily_slider").waitFor();
    assert.equal(await changeEnabled(), false, "nothing changed yet");
    await assertCancelReadable();

    await slide("card_limit_monthly_slider", 2);
    await slide("card_limit_daily_slider", 2);
    await eventually(changeEnabled, true, "the change button once both limits moved");
    assert.equal(await changeTitleFits(), true, "the change button spans its footer and holds its title");
    await shootLightAndDark(page, "card-limits-combined");

    await shown("card_limit_change_button").click();
    await untilOnTop(page, byTestId("card_limit_overview"));
    await shown("card_limit_success_banner").getByText("Limits changed", { exact: true }).waitFor();
    await shown("card_limit_success_banner")
      .getByText("Your new daily and monthly limits apply immediately.", { exact: true })
      .waitFor();
    await shown("card_limit_row_monthly").getByText("CHF 11,000", { exact: true }).waitFor();
    await shootLightAndDark(page, "card-limits-combined-success");
    await tapBack(page);
    await page.waitForSelector(byTestId("card_limits_gallery"));
  });

  test("the page raised no errors", () => {
    assert.deepEqual(pageErrors, []);
  });
});


describe("from a card's details after login", () => {
  let demo;

  before(async () => {
    demo = await startLoggedInDemo(["--language", "en"]);
    page = demo.page;
    await shown("home_screen").waitFor({ timeout: HANG_GUARD_MS });
    await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
  });

  after(async () => {
    await demo?.end();
  });

  test("the daily and monthly limits of the household's debit card are changed from its details", async () => {
    await page.locator("#display nav.tab-bar .tab-item").filter({ hasText: "Assets" }).click();
    const row = shown("assets_account_VST-0835-000100471001");
    await row.locator(byTestId("assets_account_item_debit_card").replace("#display ", "")).waitFor({ timeout: HANG_GUARD_MS });
    await row.click();
    await shown("account_details_screen").waitFor();
    await visible(page, "#display").getByText("5413 **** **** 4021").first().click({ timeout: HANG_GUARD_MS });
    await shown("card_details_screen").waitFor();
    await shown("card_details_limits_row").click();
    await untilOnTop(page, byTestId("card_limit_overview"));
    await shown("card_limit_change_limits").click();
    await untilOnTop(page, byTestId("card_limit_combined"));
    await slide("card_limit_monthly_slider", 2);
    await slide("card_limit_daily_slider", 2);
    await eventually(changeEnabled, true, "the change button once both limits moved");
    assert.equal(await changeTitleFits(), true, "the change button spans its footer and holds its title");
    await shown("card_limit_change_button").click();
    await untilOnTop(page, byTestId("card_limit_overview"));
    await shown("card_limit_success_banner").getByText("Limits changed", { exact: true }).waitFor();
    await shootLightAndDark(page, "card-limits-from-details");
  });
});
