// The dashboard's own routes in the offline demo: after login the home tab comes first, the
// offline-mode to-do opens the device's settings and the app stays on the home screen (no error
// page, no ended process); the same route from the device panel; the search and the menu from
// the home screen's bar; the shortcuts editor from the edit tile; the contract-error screen.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, SHOWN_PRESENTATIONS, byTestId, eventually, shootDevice, shootLightAndDark, textSizeRoundTrip, untilVisible, visible, watchNotices, untilSearched } from "../lib/page.mjs";
import { activateAndLogIn } from "../lib/road.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];
const openedURLs = []; // the device's "open-url" messages, in order
let notices; // reads every notice the device showed, in order

const el = (id) => visible(page, byTestId(id)).last();
const shownText = (text) => visible(page, "#display").getByText(text, { exact: true }).last();
const errorPages = () => page.locator(`${byTestId("general_error_view")} >> visible=true`).count();

async function openRoute(route) {
  await page.fill("#open-url", route);
  await page.click("#open-url-send");
}

/** Waits for the settings page to open once more on the device, then for the page to settle. */
async function settingsOpened(before) {
  await eventually(() => openedURLs.length, before + 1, "the settings page opened", 10000);
  // The settings open while the presented route is made; a second opening could come while it is
  // shown or closes. A round trip after its render, its close to the end, and one after that.
  await textSizeRoundTrip(page, byTestId("account_slider_edit_button"));
  await page.waitForSelector("#display [data-hvk-closing]", { state: "detached" });
  await textSizeRoundTrip(page, byTestId("account_slider_edit_button"));
  assert.deepEqual(openedURLs.slice(before), ["app-settings:"], "the settings page opened once");
  // A notice for every opening, also when it hid itself before this looks.
  const settingsNotices = async () => (await notices()).filter((t) => t.includes("app-settings:")).length;
  await eventually(settingsNotices, (n) => n >= openedURLs.filter((u) => u === "app-settings:").length, "a notice of each opening of the settings");
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1300, height: 1100 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  page.on("websocket", (socket) =>
    socket.on("framereceived", ({ payload }) => {
      const text = String(payload);
      if (!text.includes('"open-url"')) return;
      try {
        const message = JSON.parse(text);
        if (message.t === "open-url") openedURLs.push(message.url);
      } catch {
        /* another kind of frame */
      }
    }),
  );
  await page.goto(hvk.url);
  await page.uncheck("#follow-visibility");
  notices = await watchNotices(page);
  // The road there is checked by axe-core on each of its screens, in light and dark.
  await activateAndLogIn(page, undefined, { checkScreens: true });
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on its stop");
  assert.deepEqual(pageErrors, []);
});

test("the home tab is first; the offline-mode to-do opens the settings and the app stays on home", async () => {
  const tabItems = page.locator("#display nav.tab-bar .tab-item");
  await eventually(async () => (await tabItems.allTextContents()).map((t) => t.trim())[0], "Home", "the home tab", 20000);
  assert.equal(await tabItems.first().getAttribute("aria-selected"), "true");
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  const todo = visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last();
  await todo.waitFor({ timeout: HANG_GUARD_MS });
  await shootLightAndDark(page, "dashboard-home-offline-todo");

  const before = openedURLs.length;
  await todo.click();
  await settingsOpened(before);
  await shootDevice(page, "dashboard-offline-todo-settings-opened");
  assert.equal(await errorPages(), 0, "no error page while the settings opened");
  await el("home_screen").waitFor();
  // Still running and answering: the to-do opens the settings again.
  await todo.waitFor({ timeout: HANG_GUARD_MS });
  const again = openedURLs.length;
  await todo.click();
  await settingsOpened(again);
  await el("home_screen").waitFor();
});

test("the settings route from the device panel, with an exit request, leaves the app running", async () => {
  const before = openedURLs.length;
  await openRoute("//systemsettings?exit=true");
  await settingsOpened(before);
  assert.equal(await errorPages(), 0);
  await el("home_screen").waitFor();
});

test("the home screen's bar opens the search, which finds the app information, and the menu", async () => {
  const barButtons = visible(page, `${byTestId("navigation_bar_items_group")} .button`);
  await barButtons.first().click();
  await untilVisible(page, byTestId("search_view"), "the element search_view");
  await visible(page, `${byTestId("search_bar")} input`).last().click();
  await page.keyboard.type("version", { delay: 20 });
  await untilSearched(page, "version");
  await shownText("About the app").waitFor({ timeout: HANG_GUARD_MS });
  await shootDevice(page, "dashboard-search-app-info");
  await visible(page, "#display .button").filter({ hasText: "Cancel" }).last().click();
  await eventually(() => visible(page, byTestId("search_view")).count(), 0, "the search closed");

  await barButtons.last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  await shootDevice(page, "dashboard-global-menu");
  await el("global_menu_cancel").click();
  await eventually(() => visible(page, byTestId("global_menu")).count(), 0, "the menu closed");
  await el("home_screen").waitFor();
});

test("a double tap on the bar's search or menu opens one screen, and the app information opens one menu", async () => {
  const barButtons = visible(page, `${byTestId("navigation_bar_items_group")} .button`);
  const presentations = () => page.locator(SHOWN_PRESENTATIONS).count();
  const cancel = () => visible(page, "#display .button:not([data-hvk-closing] *)").filter({ hasText: "Cancel" }).last();
  for (const [button, screen, text] of [[barButtons.first(), "search_view", `${byTestId("search_bar")} input`],
    [barButtons.last(), "global_menu", byTestId("global_menu_cancel")]]) {
    const shown = await presentations();
    await button.dblclick();
    await el(screen).waitFor({ timeout: HANG_GUARD_MS });
    // The second tap's answer has shown once a text size round trip has.
    await textSizeRoundTrip(page, text);
    assert.equal(await presentations(), shown + 1, `${screen}: one screen for two taps`);
    await cancel().click();
    await eventually(presentations, shown, `${screen} closed`, 10000);
  }

  const shown = await presentations();
  await barButtons.first().click();
  await untilVisible(page, byTestId("search_view"), "the element search_view");
  await visible(page, `${byTestId("search_bar")} input`).last().click();
  await page.keyboard.type("version", { delay: 20 });
  await untilSearched(page, "version");
  await visible(page, byTestId("search_result_row")).filter({ hasText: "About the app" }).first().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  await eventually(() => el("global_menu").textContent(), (t) => t.includes("Log out"), "the menu's logout", 10000);
  assert.doesNotMatch(await el("global_menu").textContent(), /About the app/, "no row that opens the menu again");
  assert.equal(await presentations(), shown + 2, "the search and one menu above it");
  await shootDevice(page, "dashboard-app-info-menu");
  await el("global_menu_cancel").click();
  await eventually(presentations, shown + 1, "the menu closed", 10000);
  await cancel().click();
  await eventually(presentations, shown, "the search closed", 10000);
});

test("the strip's edit tile opens the shortcuts editor with the strip's data; Done brings home back", async () => {
  await visible(page, byTestId("shortcuts_strip")).getByText("Customise shortcuts").last().click();
  await untilVisible(page, byTestId("shortcuts_editor"), "the element shortcuts_editor");
  assert.equal(await errorPages(), 0, "the editor got its triple");
  await shootDevice(page, "dashboard-shortcuts-editor");
  await visible(page, "#display .button").filter({ hasText: "Done" }).last().click();
  await eventually(() => visible(page, byTestId("shortcuts_editor")).count(), 0, "the editor closed");
  await el("home_screen").waitFor();
});

test("the contract-error screen shows the warning, the title and its two buttons", async () => {
  await openRoute("//contract-error");
  await shownText("Something went wrong").waitFor({ timeout: HANG_GUARD_MS });
  await shownText("Log out").waitFor();
  await shownText("Call hotline").waitFor();
  await shootLightAndDark(page, "dashboard-contract-error");
});
