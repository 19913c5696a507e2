// The device's store review prompt: the rating sheet the system shows when the app asks for a
// review, with its five stars, "Not Now" and, once a star is picked, "Submit". What the user picks
// stays on the device: the app is never told. The panel's log lists every request the app made
// (the device keeps them) with what became of the prompts shown on this page.

import { englishWord, systemLanguage, systemWord } from "./systemWords.js";

export const STAR_COUNT = 5;

/** "1 star", "3 stars": in English for the panel, or through `word` (systemWord for the prompt). */
export function starsLabel(count, word = englishWord) {
  return count === 1 ? word("1 star") : word("{count} stars", { count });
}

/** The prompt's words in the device's language: it is the system that asks, not the app. */
export function promptWords(appName) {
  const app = typeof appName === "string" && appName !== "" ? appName : systemWord("this app");
  return {
    title: systemWord("Enjoying {app}?", { app }),
    message: systemWord("Tap a star to rate it in the store."),
    rating: systemWord("Rating"),
    stars: Array.from({ length: STAR_COUNT }, (_, index) => starsLabel(index + 1, systemWord)),
    notNow: systemWord("Not Now"),
    submit: systemWord("Submit"),
  };
}

/** The requests of a "store-review-log" message that can be shown, oldest first. */
export function logRequests(message) {
  const requests = Array.isArray(message?.requests) ? message.requests : [];
  return requests
    .filter((r) => Number.isSafeInteger(r?.number) && r.number > 0 && typeof r.requestedAt === "string")
    .map((r) => ({ number: r.number, requestedAt: r.requestedAt }));
}

/** "13:45:12" in the browser's time, or the text as sent when it is no date. */
export function requestTime(iso) {
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? String(iso) : date.toLocaleTimeString([], { hour: "2-digit", minute: "2-digit", second: "2-digit" });
}

/** What the log says of one request. */
export function outcomeText(outcome) {
  if (!outcome) return "asked";
  if (outcome === "dismissed") return "shown; Not Now";
  if (outcome === "shown") return "shown";
  return `shown; rated ${starsLabel(outcome)}`;
}

function el(tag, props = {}, children = []) {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(props)) {
    if (key === "class") node.className = value;
    else if (key === "text") node.textContent = value;
    else if (key.startsWith("on")) node.addEventListener(key.slice(2), value);
    else node.setAttribute(key, value);
  }
  for (const child of children) node.append(child);
  return node;
}

export class StoreReviewPrompt {
  constructor({ layer, log, empty }) {
    this.layer = layer;
    this.log = log;
    this.empty = empty;
    this.outcomes = new Map();
    this.requests = [];
  }

  // {"t":"store-review","number","appName","requestedAt"}
  show(message) {
    const number = Number.isSafeInteger(message.number) ? message.number : 0;
    // One prompt at a time, as the system does: a request while one shows shows nothing more.
    // (Not a "system-alert": the permission alerts queue behind those alone.)
    if (this.layer.querySelector(".store-review")) return;
    this.outcomes.set(number, "shown");
    let picked = 0;
    const appName = typeof message.appName === "string" ? message.appName : "";
    const words = promptWords(appName);
    const stars = [];
    const submit = el("button", { type: "button", class: "store-review-submit", text: words.submit, hidden: "" });
    const close = (outcome) => {
      prompt.remove();
      this.outcomes.set(number, outcome);
      this.renderLog();
    };
    for (let count = 1; count <= STAR_COUNT; count++) {
      const star = el("button", {
        type: "button",
        class: "store-review-star",
        role: "radio",
        "aria-checked": "false",
        "aria-label": words.stars[count - 1],
        text: "★",
        onclick: () => {
          picked = count;
          stars.forEach((s, index) => {
            s.classList.toggle("on", index < count);
            s.setAttribute("aria-checked", String(index + 1 === count));
          });
          submit.hidden = false;
        },
      });
      stars.push(star);
    }
    submit.addEventListener("click", () => close(picked));
    const prompt = el("div", { class: "store-review", role: "alertdialog", "aria-modal": "true", "aria-labelledby": "store-review-title", lang: systemLanguage(), "data-number": String(number) }, [
      el("div", { class: "system-alert-body" }, [
        el("div", { class: "store-review-icon", "aria-hidden": "true", text: appName.slice(0, 1).toUpperCase() }),
        el("h2", { class: "system-alert-title", id: "store-review-title", text: words.title }),
        el("p", { class: "system-alert-message", text: words.message }),
        el("div", { class: "store-review-stars", role: "radiogroup", "aria-label": words.rating }, stars),
      ]),
      el("div", { class: "system-alert-buttons" }, [el("button", { type: "button", class: "store-review-not-now", text: words.notNow, onclick: () => close("dismissed") }), submit]),
    ]);
    this.layer.append(prompt);
    this.renderLog();
  }

  // {"t":"store-review-log","requests":[{"number","requestedAt"}]}
  showLog(message) {
    this.requests = logRequests(message);
    this.renderLog();
  }

  renderLog() {
    const items = this.requests.map((r) => {
      const outcome = this.outcomes.get(r.number);
      const item = el("li", { class: "store-review-entry", "data-number": String(r.number), "data-outcome": outcome === undefined ? "asked" : String(outcome) }, [
        el("strong", { text: `Request ${r.number}` }),
        el("small", { text: `${requestTime(r.requestedAt)} · ${outcomeText(outcome)}` }),
      ]);
      return item;
    });
    this.log.replaceChildren(...items.reverse());
    this.empty.hidden = items.length > 0;
  }
}
