// A date typed key by key into a date picker in Chromium, as a customer types it, on the period of
// a card's temporary limit ("//gallery/card-limits", dates from today on): in an American and in a
// Swiss customer's order, the year first too, each left right after its last key, and a day
// stepped with an arrow key. The app takes the date typed, the row shows it and the field holds
// it; a year left half typed gives the app's date back.
import assert from "node:assert/strict";
import { test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { byTestId, eventually, settled, shootDevice, untilOnTop, visible } from "../lib/page.mjs";

// A year after today's: every day typed in it lies after the earliest day the period allows.
const year = String(new Date().getFullYear() + 1);
const digits = (text) => [...text];
const [left, right] = ["ArrowLeft", "ArrowRight"];

// The browser writes its date fields month, day, year (it has no other language's): a Swiss
// customer's order, day, month, year, is typed moving between the fields with the arrow keys. A
// field typed whole moves on to the next by itself.
const cases = [
  {
    name: "en-US, month, day, year",
    device: ["--language", "en", "--region", "US"], picker: "card_limit_temporary_start",
    keys: digits(`0215${year}`), picked: `${year}-02-15`, shown: `Feb 15, ${year}`,
  },
  {
    name: "de-CH, day, month, year",
    device: ["--language", "de", "--region", "CH"], picker: "card_limit_temporary_start",
    keys: [right, ...digits("01"), left, left, ...digits("02"), right, ...digits(year)],
    picked: `${year}-02-01`, shown: `01.02.${year}`,
  },
  {
    name: "en-US, the period's end",
    device: ["--language", "en", "--region", "US"], picker: "card_limit_temporary_end",
    keys: digits(`0320${year}`), picked: `${year}-03-20`, shown: `Mar 20, ${year}`,
  },
  {
    name: "de-CH, the year first",
    device: ["--language", "de", "--region", "CH"], picker: "card_limit_temporary_start",
    keys: [right, right, ...digits(year), left, ...digits("15"), left, left, ...digits("03")],
    picked: `${year}-03-15`, shown: `15.03.${year}`,
  },
  {
    name: "en-US, the day stepped with an arrow key",
    device: ["--language", "en", "--region", "US"], picker: "card_limit_temporary_start",
    keys: [right, "ArrowUp"], picked: `${year}-01-30`, shown: `Jan 30, ${year}`,
  },
  {
    name: "en-US, left with the year half typed",
    device: ["--language", "en", "--region", "US"], picker: "card_limit_temporary_start",
    keys: digits("021520"), picked: `${year}-02-15`, shown: `Feb 15, ${year}`,
  },
];

/** The card's temporary limit on a device of `device`: its two date rows. */
async function onPeriod({ device }, run) {
  const hvk = await startHvk(hvkBinary(), ["--open", "//gallery/card-limits", ...device]);
  const chromium = await launchChromium();
  const pageErrors = [];
  try {
    const page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
    page.on("pageerror", (error) => pageErrors.push(String(error)));
    await page.goto(hvk.url);
    const shown = (id) => visible(page, byTestId(id)).last();
    await shown("card_limits_CARD-6604").click();
    await untilOnTop(page, byTestId("card_limit_overview"));
    await shown("card_limit_row_daily").click();
    await untilOnTop(page, byTestId("card_limit_single"));
    await settled(page);
    await shown("card_limit_temporary_toggle").click();
    await shown("card_limit_temporary_end").waitFor();
    await run(page);
  } finally {
    await chromium.close();
    await hvk.stop();
  }
  assert.deepEqual(pageErrors, []);
}

for (const c of cases) {
  test(`a date typed key by key is the date picked: ${c.name}`, async () => {
    await onPeriod(c, async (page) => {
      const input = visible(page, `#display input.date-picker-input[data-testid="${c.picker}"]`).last();
      const row = visible(page, `#display .date-picker-field:has([data-testid="${c.picker}"]) .date-picker-shown`).last();
      // A whole date, as pasted: the 29th of January of the year typed.
      await input.fill(`${year}-01-29`);
      await input.evaluate((el) => el.blur());
      await settled(page);
      assert.equal(await input.getAttribute("value"), `${year}-01-29`, "a pasted date is picked");
      await input.focus();
      // The keyboard's keys, not the input's `press`: that focuses the input again at every key,
      // and the segment typed starts over.
      for (const [i, key] of c.keys.entries()) {
        await page.keyboard.press(key);
        // Key by key, each answered before the next (a whole date is the app's once its render
        // carries it; a year still being typed goes nowhere); the last one and the field is left.
        if (i === c.keys.length - 1) break;
        const typed = await input.inputValue();
        if (/^[1-9]\d{3}-/.test(typed))
          await eventually(() => input.getAttribute("value"), typed, `the app has the date ${typed} after key ${i + 1}`);
        await settled(page);
      }
      await input.evaluate((el) => el.blur());
      // The last key's answer is the app's render, which a display at rest does not promise.
      await eventually(() => input.getAttribute("value"), c.picked, "the app's date");
      await eventually(() => row.textContent(), c.shown, "the row shows the date typed");
      await eventually(() => input.inputValue(), c.picked, "the field holds the app's date");
      await settled(page);
      await shootDevice(page, `date-typing-${c.name.replace(/[^a-zA-Z]+/g, "-")}`);
    });
  });
}

// A day typed before the first day the period allows is stored as that first day, and the row
// says so, naming the day typed and the day taken, in both regions' ways of writing a day.
for (const region of [
  { name: "en-US", device: ["--language", "en", "--region", "US"], taken: /is not one of the days allowed: the nearest allowed day, .+, was taken\./ },
  { name: "de-CH", device: ["--language", "de", "--region", "CH"], taken: /ist nicht wählbar: der nächste wählbare Tag, .+, wurde übernommen\./ },
]) {
  test(`a day typed before the period's first day says that the first day was taken: ${region.name}`, async () => {
    await onPeriod(region, async (page) => {
      const picker = "card_limit_temporary_start";
      const input = visible(page, `#display input.date-picker-input[data-testid="${picker}"]`).last();
      // The note comes beside the picker, under the row's name.
      const note = () => visible(page, byTestId(picker)).filter({ hasText: region.taken });
      const lastYear = String(new Date().getFullYear() - 1);
      await input.fill(`${lastYear}-01-29`);
      await input.evaluate((el) => el.blur());
      await eventually(() => note().count(), 1, "the row says which day was taken instead");
      assert.notEqual(await input.getAttribute("value"), `${lastYear}-01-29`, "the day typed is not stored");
      await shootDevice(page, `date-typing-nearest-day-${region.name}`);
      // A day in the period needs no word.
      await input.fill(`${year}-01-29`);
      await input.evaluate((el) => el.blur());
      await eventually(() => note().count(), 0, "the note goes with a day in the range");
    });
  });
}
