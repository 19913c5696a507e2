import assert from "node:assert/strict";
import { test } from "node:test";
import { logRequests, outcomeText, promptWords, requestTime, starsLabel } from "../storeReview.js";
import { setSystemLanguage } from "../systemWords.js";

test("the log keeps the well-formed requests of the device, in its order", () => {
  const message = {
    t: "store-review-log",
    requests: [
      { number: 1, requestedAt: "2026-12-28T13:40:00Z" },
      { number: "2", requestedAt: "2026-12-28T13:41:00Z" },
      { number: 0, requestedAt: "2026-12-28T13:41:00Z" },
      { number: 3 },
      null,
      { number: 4, requestedAt: "2026-12-28T13:42:00Z", extra: true },
    ],
  };
  assert.deepEqual(logRequests(message), [
    { number: 1, requestedAt: "2026-12-28T13:40:00Z" },
    { number: 4, requestedAt: "2026-12-28T13:42:00Z" },
  ]);
  for (const broken of [undefined, {}, { requests: "none" }, { requests: {} }]) assert.deepEqual(logRequests(broken), []);
});

test("each request says what became of its prompt", () => {
  const cases = [
    [undefined, "asked"],
    ["shown", "shown"],
    ["dismissed", "shown; Not Now"],
    [1, "shown; rated 1 star"],
    [5, "shown; rated 5 stars"],
  ];
  for (const [outcome, text] of cases) assert.equal(outcomeText(outcome), text, String(outcome));
  assert.equal(starsLabel(3), "3 stars");
});

test("a time that is no date is shown as sent", () => {
  assert.equal(requestTime("soon"), "soon");
  assert.match(requestTime("2026-12-28T13:40:05Z"), /\d{2}.\d{2}.\d{2}/);
});

test("the prompt speaks the device's language; the panel's log stays English", (t) => {
  t.after(() => setSystemLanguage("en"));
  const cases = [
    ["en", "HVK", {
      title: "Enjoying HVK?",
      message: "Tap a star to rate it in the store.",
      rating: "Rating",
      stars: ["1 star", "2 stars", "3 stars", "4 stars", "5 stars"],
      notNow: "Not Now",
      submit: "Submit",
    }],
    ["de", "HVK", {
      title: "Gefällt dir HVK?",
      message: "Tippe auf einen Stern, um die App im Store zu bewerten.",
      rating: "Bewertung",
      stars: ["1 Stern", "2 Sterne", "3 Sterne", "4 Sterne", "5 Sterne"],
      notNow: "Nicht jetzt",
      submit: "Senden",
    }],
  ];
  for (const [language, appName, words] of cases) {
    setSystemLanguage(language);
    assert.deepEqual(promptWords(appName), words, language);
    assert.equal(outcomeText(4), "shown; rated 4 stars", `the log on a device in ${language}`);
  }
  const unnamed = [["en", "Enjoying this app?"], ["de", "Gefällt dir diese App?"]];
  for (const [language, title] of unnamed) {
    setSystemLanguage(language);
    for (const appName of [undefined, ""]) assert.equal(promptWords(appName).title, title, `${language} ${appName}`);
  }
  setSystemLanguage("de");
  assert.equal(promptWords("{app} $& Bank").title, "Gefällt dir {app} $& Bank?", "the name is shown as sent");
});
