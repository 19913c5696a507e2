// The home screen in Chromium on the gallery page "//gallery/home": the greeting names the
// contract, maintenance notices show the bank's HTML as text and close one by one, the contract
// banner closes, to-dos come sorted by rank with the bad entries shown plainly or left out, a
// to-do opens its screen, a swipe to the left dismisses one, and the list's other states.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, eventually, shootDevice, shootLightAndDark, visible, untilVisible } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];
const dialogs = [];

const el = (id) => visible(page, byTestId(id)).last();
const home = () => el("home_screen");
const rows = () => home().locator(byTestId("todo_row").replace("#display ", ""));
const rowTitles = () => rows().evaluateAll((list) => list.map((row) => row.textContent.trim()));
const banners = () => home().locator('[data-testid="home_maintenance_banner"]');

const greetings = ["Good morning", "Good afternoon", "Good evening", "Welcome"];

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/home"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1100 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  page.on("dialog", async (dialog) => {
    dialogs.push(dialog.message());
    await dialog.dismiss();
  });
  await page.goto(hvk.url);
  await el("home_gallery").waitFor();
  await home().waitFor({ timeout: HANG_GUARD_MS });
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  if (ended) assert.deepEqual(ended, { code: 0, signal: null }, `hvk did not end cleanly: ${hvk.stderr()}`);
  assert.deepEqual(pageErrors, []);
  assert.deepEqual(dialogs, [], "no script of a notice or a to-do ran");
});

test("the greeting, the notices with their HTML as text, and the contract banner", async () => {
  const greeting = await eventually(() => el("home_greeting").textContent(), (t) => t.includes("Muster Gallery AG"),
    "the greeting names the contract", 10000);
  assert.ok(greetings.some((g) => greeting.startsWith(g)), `a greeting of the day: ${greeting}`);
  await home().locator('[data-testid="account_slider"]').first().waitFor({ timeout: HANG_GUARD_MS });
  await home().locator('[data-testid="shortcuts_strip"]').first().waitFor({ timeout: HANG_GUARD_MS });

  await eventually(() => banners().count(), 4, "four maintenance notices");
  const first = await banners().first().textContent();
  assert.match(first, /Planned maintenance/);
  assert.match(first, /Sunday/);
  assert.doesNotMatch(first, /<script|<b>|<br/, "well-formed markup becomes styled text");
  assert.match(await banners().nth(2).textContent(), /<b>Unclosed &/, "rejected markup comes back as plain text");
  assert.equal(await home().locator("script, img[src='x'], b, i").count(), 0, "no markup of the bank reached the page");
  await eventually(() => el("home_contract_banner").textContent(), (t) => t.includes("Switched to Muster Gallery AG"),
    "the contract banner", 10000);
  await eventually(() => rows().count(), (n) => n > 0, "the to-dos arrive", 10000);
  await shootLightAndDark(page, "home-notices-banner-todos");

  await banners().first().locator('[data-testid="status_banner_close"]').click();
  await eventually(() => banners().count(), 3, "the closed notice is gone");
  assert.match(await banners().first().textContent(), /Card payments/, "the second notice moved up");
  await banners().first().locator('[data-testid="status_banner_close"]').click();
  await eventually(() => banners().count(), 2, "the moved notice closes too");
  await eventually(() => el("home_gallery_report").textContent(), (t) => t.includes("notices: 2"), "the core lost them");

  await el("home_contract_banner").locator('[data-testid="status_banner_close"]').click();
  await eventually(() => home().locator('[data-testid="home_contract_banner"]').count(), 0, "the banner closes");
  await shootLightAndDark(page, "home-notices-closed");
});

test("the account slider's card stands whole in the middle of its page, inside the home's list", async () => {
  const card = home().locator('[data-testid^="account_slider_card_"]').first();
  await card.waitFor({ timeout: HANG_GUARD_MS });
  const faults = () => card.evaluate((root) => {
    const box = (root.querySelector(".gesture-area") ?? root).getBoundingClientRect();
    const page = root.closest(".page").getBoundingClientRect();
    const section = root.closest(".list-section").getBoundingClientRect();
    const found = [];
    const [before, after] = [box.left - page.left, page.right - box.right];
    if (Math.abs(before - after) > 1) found.push(`${Math.round(before)} px before the card, ${Math.round(after)} px after it in its page`);
    if (box.left < section.left - 0.5 || box.right > section.right + 0.5)
      found.push(`card ${Math.round(box.left)}..${Math.round(box.right)} cut by its list at ${Math.round(section.left)}..${Math.round(section.right)}`);
    return found;
  });
  assert.deepEqual(await faults(), []);
});

test("to-dos come by rank, bad entries show plainly or not at all, one opens and one is swiped away", async () => {
  const titles = await eventually(rowTitles, (t) => t.length === 8, "seven gallery to-dos and the offline one", 10000);
  // Rank first; within a rank the greater route text first ("//systemsettings" > "//gallery").
  assert.match(titles[0], /^Offline demo mode/);
  assert.match(titles[1], /^2 payments to sign/);
  assert.match(titles[2], /^3 new e-bills/);
  assert.match(titles[3], /^Unknown rank/, "an unknown rank counts as normal");
  assert.match(titles[4], /^1 unread message/);
  assert.match(titles[5], /^A to-do no module serves/);
  assert.ok(titles.some((t) => t.includes("<b>Not bold</b>")), "markup in a title is shown as text");
  assert.ok(!titles.some((t) => t.includes("Left out")), "an entry without a rank text is left out");

  await rows().filter({ hasText: "1 unread message" }).click();
  await eventually(() => el("home_gallery_todo_screen").textContent(), "To-do opened: mail", "the to-do's screen");
  await shootLightAndDark(page, "home-todo-opened");
  await el("home_gallery_todo_close").click();
  await eventually(() => page.locator(byTestId("home_gallery_todo_screen")).count(), 0, "closed again");

  const mail = rows().filter({ hasText: "1 unread message" });
  const box = await mail.boundingBox();
  const y = box.y + box.height / 2;
  await page.mouse.move(box.x + box.width - 40, y);
  await page.mouse.down();
  for (let i = 1; i <= 12; i++) await page.mouse.move(box.x + box.width - 40 - i * 15, y);
  await shootDevice(page, "home-todo-swiping");
  await page.mouse.up();
  await eventually(() => el("home_gallery_report").textContent(), (t) => t.startsWith("Dismissed: 1"),
    "the owner was told", 5000);
  await eventually(rowTitles, (t) => t.length === 7 && !t.some((x) => x.startsWith("1 unread message")),
    "the reload leaves the dismissed to-do out", 10000);
  await shootLightAndDark(page, "home-todo-dismissed");

  await rows().filter({ hasText: "A to-do no module serves" }).click();
  await untilVisible(page, byTestId("general_error_view"), "the element general_error_view");
  await shootLightAndDark(page, "home-todo-without-route");
  await page.locator("#display .presentation .button", { hasText: "Cancel" }).last().click();
  await eventually(() => page.locator(byTestId("general_error_view")).count(), 0, "and it closes", 10000);
  await home().waitFor();
});

test("the list's states: the placeholder without a name, nothing without to-dos", async () => {
  await el("home_gallery_no_name").click();
  await eventually(() => home().locator('[data-testid="todo_placeholder"]').count(), 1, "the placeholder", 10000);
  assert.equal(await rows().count(), 0);
  await shootLightAndDark(page, "home-todo-placeholder");

  await eventually(() => page.title(), (t) => t.startsWith("("), "the placeholder's to-dos counted on the badge", 10000);
  const loaded = async () => Number((await el("home_gallery_report").textContent()).match(/to-do lists loaded: (\d+)/)?.[1]);
  const loadedBefore = await loaded();
  await el("home_gallery_none").click();
  await eventually(() => el("home_greeting").textContent(), (t) => t.includes("Muster Gallery AG"), "named again", 10000);
  // The badge clears when the reload of no to-dos is answered; the list is shown (or not) once
  // the app's loading timer has run after that answer, which the gallery counts.
  await eventually(() => page.title(), "HVK device", "the reload of no to-dos answered", 10000);
  await eventually(loaded, (n) => n > loadedBefore, "the list of no to-dos finished loading", 10000);
  assert.equal(await home().locator('[data-testid="todo_list"]').count(), 0, "no to-dos: no section");
  await shootLightAndDark(page, "home-todo-none");
});
