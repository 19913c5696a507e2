// A field the user clicks while the device's screens are late, in Chromium against the real hvk
// program: the gallery's focus form with the device's renders held back on their way to the page
// (edit answers pass), as a busy phone or a slow link delays them. Screens drawn before the app
// heard of the user's Tab and click arrive after them; the field clicked keeps the focus and takes
// the keys typed next, and the page and the app do not hand the focus back and forth.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, GALLERY, hvkBinary } from "../lib/hvk.mjs";
import { eventually, settled } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];
// The route between page and device: screens (render, patch) can be held back; every message the
// page sent is kept, parsed.
const route = { toPage: null, holding: false, held: [], sent: [] };

const byTestId = (id) => `#display [data-testid="${id}"]`;
const text = (id) => page.locator(byTestId(id)).first().textContent();
const input = (id) => page.locator(`#display input[data-testid="${id}"]`);
const focusedId = () => page.evaluate(() => document.activeElement?.dataset?.testid ?? null);
const parse = (message) => {
  try {
    return JSON.parse(String(message));
  } catch {
    return null;
  }
};
const isScreen = (message) => ["render", "patch"].includes(parse(message)?.t);
const focusReports = () => route.sent.filter((m) => m?.t === "focus");

async function release() {
  route.holding = false;
  for (const message of route.held.splice(0)) {
    route.toPage.send(message);
    await page.evaluate(() => new Promise(requestAnimationFrame)); // one screen applied at a time
  }
}

before(async () => {
  hvk = await startHvk(hvkBinary(), GALLERY);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 900 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.routeWebSocket(/./, (ws) => {
    const server = ws.connectToServer();
    route.toPage = ws;
    server.onMessage((message) => (route.holding && isScreen(message) ? route.held.push(message) : ws.send(message)));
    ws.onMessage((message) => {
      route.sent.push(parse(message));
      server.send(message);
    });
  });
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("account-1"));
  await page.locator(byTestId("open_focus_form")).scrollIntoViewIfNeeded();
  await page.click(byTestId("open_focus_form"));
  await page.waitForSelector(byTestId("focus_name"));
});

after(async () => {
  await route.toPage?.close().catch(() => {});
  await chromium?.close();
  const ended = await hvk?.stop();
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
  assert.deepEqual(pageErrors, []);
});

test("a field left and clicked again while the screens are late keeps the focus and the keys", async () => {
  await input("focus_name").click();
  await eventually(() => text("focus_state"), "Focus: name", "the view model's focus");
  await page.keyboard.type("A");
  await eventually(() => input("focus_name").inputValue(), "A", "the first key");
  await settled(page);

  route.holding = true;
  // A key: its answer comes, the screen drawn with it (the name field focused) waits.
  await page.keyboard.type("n");
  await eventually(() => input("focus_name").inputValue(), "An", "the key's answer");
  await eventually(() => route.held.length, (n) => n >= 1, "the screen of the key is drawn");
  // Tab to the next field, and a click back: each report reaches the app, no screen the page.
  const drawn = route.held.length;
  await page.keyboard.press("Tab");
  await eventually(focusedId, "focus_city", "Tab moved the focus");
  await eventually(() => route.held.length, (n) => n > drawn, "the screen after the Tab is drawn");
  const afterTab = route.held.length;
  await input("focus_name").click();
  const reports = focusReports();
  assert.deepEqual(
    reports.slice(-4).map((m) => `${m.id === reports.at(-1).id ? "name" : "city"} ${m.focused}`),
    ["name false", "city true", "city false", "name true"],
    "the page reported the Tab and the click",
  );
  await eventually(() => route.held.length, (n) => n > afterTab, "the screen after the click is drawn");

  // Each late screen in turn: none takes the focus back.
  const before = focusReports().length;
  await release();
  await settled(page);
  assert.equal(await focusedId(), "focus_name", "the field clicked keeps the focus");
  assert.equal(await text("focus_state"), "Focus: name", "the view model's focus is the user's");
  assert.deepEqual(focusReports().slice(before), [], "no focus handed back and forth");
  await page.keyboard.type("na");
  await eventually(() => input("focus_name").inputValue(), "Anna", "the keys typed next land in the field");
});
