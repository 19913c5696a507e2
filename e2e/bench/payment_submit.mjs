// From the tap on the send button of a filled account transfer to the success screen in the
// page, in the offline demo, for several transfers one after the other. The wizard hands over
// once its closing slide (0.3 s) has ended; REDUCED_MOTION=1 takes the slides out of the figure.
//   HVK_BIN=build/bench/HVK/hvk [REDUCED_MOTION=1] node bench/payment_submit.mjs [runs]
import { byTestId, eventually, settled, tapBack, visible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { median, tableRow } from "./echo.mjs";

const RUNS = Number(process.argv[2] ?? 10);
const WARM_UP = 2;

const demo = await startLoggedInDemo();
const page = demo.page;
const el = (id) => visible(page, byTestId(id)).last();
const plain = (text) => (text ?? "").replace(/\u00ad/g, "").replace(/\s+/g, " ").trim();
const tile = (label) =>
  visible(page, `${byTestId("shortcuts_strip")} .button`).filter({ hasText: new RegExp(label.split("").join("\u00ad?")) }).first();

async function fillTransfer(amount) {
  await tile("Account transfer").click();
  await el("payment_wizard").waitFor({ timeout: 10000 });
  await eventually(async () => plain(await el("payment_wizard_debit_row").textContent()), (t) => t.includes("CH2708352000100471001"),
    "the default debit account is chosen", 10000);
  await el("payment_wizard_credit_row").click();
  const picker = el("payment_wizard_credit_picker");
  await picker.waitFor({ timeout: 10000 });
  await picker.locator(".list-row", { hasText: "CH9708352000100471002" }).locator("button").first().click();
  await tapBack(page);
  const field = el("payment_wizard").locator('[data-testid="payment_wizard_amount"] input').first();
  await field.click();
  await field.pressSequentially(amount, { delay: 10 });
  await page.keyboard.press("Tab");
  await eventually(() => el("payment_wizard_submit").evaluate((node) => {
    const button = node.closest("button") ?? node.querySelector("button") ?? node;
    return !(button.disabled || button.getAttribute("aria-disabled") === "true" || node.closest("[data-disabled]"));
  }), true, "the transfer is complete", 10000);
  await settled(page);
}

/** Clicks in the page itself (no automation round trip in the figure) and waits for the summary. */
function tapSendUntilSuccess() {
  return page.evaluate(async () => {
    const display = document.getElementById("display");
    const shown = () => [...display.querySelectorAll('[data-testid="payment_summary"]')].some((n) => n.offsetParent !== null);
    const arrived = new Promise((resolve) => {
      const observer = new MutationObserver(() => {
        if (shown()) {
          observer.disconnect();
          resolve(performance.now());
        }
      });
      observer.observe(display, { subtree: true, childList: true, attributes: true });
    });
    const submits = [...display.querySelectorAll('[data-testid="payment_wizard_submit"]')].filter((n) => n.offsetParent !== null);
    const node = submits[submits.length - 1];
    const button = node.closest("button") ?? node.querySelector("button") ?? node;
    const start = performance.now();
    button.click();
    // Only a guard against a bench that would never end: it says what did not come.
    const hung = new Promise((_, reject) =>
      setTimeout(() => reject(new Error("the success screen did not come within 30 s of the tap on send")), 30000));
    return (await Promise.race([arrived, hung])) - start;
  });
}

const times = [];
try {
  if (process.env.REDUCED_MOTION === "1") await page.emulateMedia({ reducedMotion: "reduce" });
  // The home screen settles with its to-dos; a shortcut opened before that may be closed again.
  await el("shortcuts_strip").waitFor({ timeout: 20000 });
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: 20000 });
  for (let i = 0; i < RUNS + WARM_UP; i++) {
    await fillTransfer(`${10 + i}`);
    const time = await tapSendUntilSuccess();
    if (i >= WARM_UP) times.push(time);
    await settled(page);
    await el("payment_summary_close").click();
    await eventually(() => visible(page, byTestId("payment_wizard")).count(), 0, "the wizard closed", 10000);
    await settled(page);
  }
  console.log(`runs: ${RUNS} (after ${WARM_UP} to warm up)${process.env.REDUCED_MOTION === "1" ? ", reduced motion" : ""}`);
  console.log(`tap on send -> success screen: median ${median(times).toFixed(1)} ms, worst ${Math.max(...times).toFixed(1)} ms`);
  console.log(`all: ${times.map((t) => t.toFixed(1)).join(", ")}`);
  tableRow("payment_submit", "tap on send -> success screen", { dom: median(times) });
} finally {
  await demo.end();
}
