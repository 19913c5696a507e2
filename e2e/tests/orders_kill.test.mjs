// A payment, its approval, a change of address and an alert killed at each of their kill points
// (HVK_KILL_AT, the debug build's points: before the request leaves, once the back-end kept it,
// once the answer is back) leave nothing sent twice and nothing half saved, and the user logs in
// again. Each road has one activated data folder; every run starts hvk on it with the point set,
// logs in with the app PIN (the start after the last kill), goes down the road until hvk ends
// itself at the point, then reads what the back-end received: the offline bank's debug lines for
// payments and approvals, the demo back-end's state file for addresses. The run after the last
// kill checks the same once more without a kill.
// HVK_KILL_RUNS_EACH sets the kills per point (default 20), HVK_KILL_POINTS picks points; the
// figures go to stdout and, with HVK_KILL_REPORT, to that file.
import assert from "node:assert/strict";
import { readFileSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, test } from "node:test";
import { hvkBinary, keptDataFolder, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, eventually, settled, visible, untilVisible } from "../lib/page.mjs";
import { chooseCreditAccount, openAccountTransfer, plainText, takesTaps, typeInto } from "../lib/payments.mjs";
import { activateAndLogIn, logInWithPin, signWithPinAndSlide } from "../lib/road.mjs";

const runsEach = Number(process.env.HVK_KILL_RUNS_EACH ?? 20);
const onlyPoints = process.env.HVK_KILL_POINTS?.split(",");

const folders = [];
const results = [];
after(() => {
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});

const el = (page, id) => visible(page, byTestId(id)).last();
const count = (page, id) => visible(page, byTestId(id)).count();
const text = async (page, id) => plainText(await el(page, id).textContent());
const lines = (stderr, pattern) => (stderr.match(pattern) ?? []).length;
const barButtons = (page) => visible(page, `${byTestId("navigation_bar_items_group")} .button`);

async function open(folder, env = {}) {
  const hvk = await startHvk(hvkBinary(), ["--language", "en"], folder, { HVK_DEBUG: "1", ...env });
  const chromium = await launchChromium();
  const page = await chromium.browser.newPage({ viewport: { width: 1300, height: 1100 } });
  await page.goto(hvk.url);
  await page.uncheck("#follow-visibility");
  return { hvk, chromium, page };
}

async function openRoute(page, route, screen) {
  await page.fill("#open-url", route);
  await page.click("#open-url-send");
  await el(page, screen).waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
}

/** The home screen once its to-dos stand: a screen opened before that may be closed again. */
async function homeSettled(page) {
  await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
}

const payments = {
  name: "payment",
  points: ["payment.submitting", "backend.paymentKept", "payment.answered"],
  // What the bank received: the orders the offline bank answered.
  received: ({ stderr }) => lines(stderr, /offline payments: POST payments answered/g),
  // Killed before the request left, the bank has nothing; at or after it, the one order.
  expected: (point) => (point === "payment.submitting" ? 0 : 1),
  async road(page) {
    await openAccountTransfer(page);
    await chooseCreditAccount(page, "CH9708352000100471002");
    const amount = visible(page, `${byTestId("payment_wizard")} ${byTestId("payment_wizard_amount")} input`).last();
    await typeInto(page, amount, "12.5", "12.5");
    await page.keyboard.press("Tab");
    await eventually(() => takesTaps(el(page, "payment_wizard_submit")), true, "the form is complete");
    await el(page, "payment_wizard_submit").click();
    await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  },
};

const approvals = {
  name: "approval",
  points: ["payment.approving", "payment.approved"],
  received: ({ stderr }) => lines(stderr, /offline payments: POST approvals answered/g),
  expected: (point) => (point === "payment.approving" ? 0 : 1),
  async road(page) {
    await openRoute(page, "//payments/approve", "payments_to_authorise");
    await el(page, "payment_row_10:PAY-000049/ORG-000049").click();
    await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
    await eventually(async () => plainText(await el(page, "payment_wizard_recipient_row").textContent()),
      (t) => t.includes("Garage Brunner"), "the wizard shows the payment to authorise");
    await el(page, "payment_wizard_submit").click();
    await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  },
};

/** The demo back-end's own record of the announced addresses and those waiting for a signature. */
function addressBook(folder) {
  const state = JSON.parse(readFileSync(path.join(folder, "data", "demo-backend.json"), "utf8"));
  return { future: state.addresses?.future ?? [], pending: state.addresses?.pending ?? [] };
}

async function openPersonalDetails(page) {
  await barButtons(page).last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  await el(page, "global_menu_item_//mdm").click();
  await untilVisible(page, byTestId("mdm_personal_details"), "the element mdm_personal_details");
  await eventually(() => count(page, "mdm_personal_details_current_address"), 1, "the current address is shown");
  await settled(page);
}

/** The announced addresses the personal details show, as their texts. */
async function shownFutureAddresses(page) {
  const rows = visible(page, '#display [data-testid^="mdm_personal_details_future_address_"]');
  return (await rows.allTextContents()).map(plainText);
}

async function typeField(page, id, value) {
  const input = el(page, id).locator("input, textarea").first();
  await input.click();
  await input.fill("");
  await input.pressSequentially(value, { delay: 0 });
  await settled(page);
}

const addresses = {
  name: "address",
  points: ["address.submitting", "backend.addressSaved", "address.answered"],
  // The announced addresses the back-end keeps: an address abroad is kept as waiting for its
  // signature first, and announced once the signed change comes back.
  fromFile: true,
  received: ({ folder }) => addressBook(folder).future.length,
  expected: (point) => (point === "address.answered" ? 1 : 0),
  async road(page, run) {
    // The check before the road has opened the personal details already.
    if ((await count(page, "mdm_personal_details")) === 0) await openPersonalDetails(page);
    await el(page, "mdm_personal_details_change_address").click();
    await untilVisible(page, byTestId("mdm_change_address_form"), "the element mdm_change_address_form");
    await eventually(async () => (await text(page, "mdm_change_address_country_value")).length > 0, true, "the countries loaded");
    await el(page, "mdm_change_address_country").click();
    await untilVisible(page, byTestId("mdm_country_picker"), "the element mdm_country_picker");
    const search = visible(page, `${byTestId("mdm_country_picker")} input`).last();
    await search.click();
    await search.pressSequentially("ger", { delay: 0 });
    await settled(page);
    await visible(page, `${byTestId("mdm_country_picker")} [data-testid^="mdm_country_picker_row_"]`)
      .filter({ hasText: "Germany" }).first().click();
    await eventually(() => text(page, "mdm_change_address_country_value"), "Germany", "the form shows the country");
    await typeField(page, "mdm_change_address_postcode", "10115");
    await typeField(page, "mdm_change_address_town", "Berlin");
    await typeField(page, "mdm_change_address_street", "Unter den Linden");
    await typeField(page, "mdm_change_address_street_no", String(run + 1));
    await eventually(() => takesTaps(el(page, "mdm_change_address_submit")), true, "the filled form can be sent");
    await el(page, "mdm_change_address_submit").click();
    await signWithPinAndSlide(page, "orders-kill-address");
    await untilVisible(page, byTestId("mdm_change_address_summary"), "the element mdm_change_address_summary");
  },
  // After a restart the app shows what the back-end announced, no more and no less.
  async check(page, folder) {
    await openPersonalDetails(page);
    const book = addressBook(folder);
    await eventually(async () => (await shownFutureAddresses(page)).length, book.future.length,
      "the personal details show the addresses the back-end announced");
  },
};

const switchOf = (page, id) => visible(page, `#display input[data-testid="${id}"], ${byTestId(id)} input`).last();
const channelSwitch = (page, id) => el(page, id).locator("input, [role=switch]").last();

const alerts = {
  name: "alert",
  // The first setting the road saves is the push channel, then the account's alert.
  points: ["backend.settingKept", "alert.saving"],
  // The offline bank keeps the settings in memory only: after a kill there is nothing to count.
  received: () => 0,
  expected: () => null,
  async road(page) {
    await barButtons(page).last().click();
    await untilVisible(page, byTestId("global_menu"), "the element global_menu");
    await el(page, "global_menu_item_//app-settings").click();
    await untilVisible(page, byTestId("app_settings_menu"), "the element app_settings_menu");
    await el(page, "app_settings_notifications").click();
    await untilVisible(page, byTestId("notifications_overview_channels"), "the element notifications_overview_channels");
    await settled(page);
    await el(page, "notifications_overview_channels").click();
    await untilVisible(page, byTestId("appsettings_channels_push_switch"), "the element appsettings_channels_push_switch");
    await settled(page);
    if (!(await channelSwitch(page, "appsettings_channels_push_switch").isChecked())) {
      await channelSwitch(page, "appsettings_channels_push_switch").click();
      const layer = page.locator("#display .alert-layer >> visible=true").last();
      await layer.waitFor({ timeout: HANG_GUARD_MS });
      await layer.getByText("Keep it on", { exact: true }).click();
    }
    await visible(page, byTestId("done_button")).last().click();
    await eventually(() => count(page, "appsettings_notifications_channels"), 0, "the channels form closed once saved");
    await settled(page);
    if ((await count(page, "notifications_overview")) === 0) {
      await barButtons(page).last().click();
      await el(page, "global_menu_item_//app-settings").click();
      await el(page, "app_settings_notifications").click();
    }
    await el(page, "notifications_overview_account_alerts").click();
    await el(page, "account_alerts_row_VST-0835-000100471001").click();
    await untilVisible(page, byTestId("account_events"), "the element account_events");
    await eventually(() => switchOf(page, "account_alert_switch_credit").isDisabled(), false, "the alerts can be set");
    await switchOf(page, "account_alert_switch_credit").click();
    await settled(page);
  },
};

/** One kill: hvk started with the point, logged in, down the road until it ends itself there. */
async function killRun(road, folder, point, run) {
  const first = await open(folder, { HVK_KILL_AT: point });
  const before = road.received({ folder, stderr: "" });
  const walk = (async () => {
    await logInWithPin(first.page);
    await homeSettled(first.page);
    if (road.check) await road.check(first.page, folder);
    await road.road(first.page, run);
    return "road done";
  })();
  // Only the end of the process decides: the road's own waits are bounded by what the app shows.
  const outcome = await Promise.race([walk.catch((error) => error), first.hvk.ended()]);
  await first.chromium.close();
  if (outcome === "road done" || outcome instanceof Error) {
    await first.hvk.stop();
    throw outcome instanceof Error ? outcome : new Error(`the road passed ${point} without a kill`);
  }
  const stderr = first.hvk.stderr();
  assert.equal(outcome.signal, "SIGKILL", `${point}, run ${run}: hvk ended by ${JSON.stringify(outcome)}`);
  assert.match(stderr, new RegExp(`^kill point reached: ${point.replace(/\./g, "\\.")}$`, "m"), `${point}, run ${run}: the kill fell at its point`);
  // The offline bank starts empty with each process; the demo back-end's file stays.
  const sent = road.received({ folder, stderr }) - (road.fromFile ? before : 0);
  const expected = road.expected(point);
  if (expected !== null) assert.equal(sent, expected, `${point}, run ${run}: what the back-end received`);
}

/** The start after a kill: the user logs in, nothing is sent by itself, the state is whole. */
async function checkRun(road, folder) {
  const again = await open(folder);
  try {
    await logInWithPin(again.page);
    await homeSettled(again.page);
    if (road.check) await road.check(again.page, folder);
    const stderr = again.hvk.stderr();
    // Nothing that was killed is sent again by the start.
    assert.equal(lines(stderr, /offline payments: POST (payments|approvals) answered/g), 0, "the start sent an order by itself");
  } finally {
    await again.chromium.close();
  }
  assert.deepEqual(await again.hvk.stop(), { code: 0, signal: null }, "the restarted hvk did not end cleanly");
}

for (const road of [payments, approvals, addresses, alerts]) {
  const points = road.points.filter((p) => !onlyPoints || onlyPoints.includes(p));
  if (points.length === 0) continue;
  test(`a ${road.name} killed ${runsEach} times at each of ${points.join(", ")} is neither sent twice nor half saved`, async () => {
    const folder = keptDataFolder();
    folders.push(folder);
    const setup = await open(folder);
    await activateAndLogIn(setup.page, "Kill Orders");
    await setup.chromium.close();
    assert.deepEqual(await setup.hvk.stop(), { code: 0, signal: null });
    const failures = [];
    for (const point of points) {
      const tally = { road: road.name, point, kills: 0, loggedInAfter: 0 };
      for (let run = 0; run < runsEach; run++) {
        try {
          await killRun(road, folder, point, run);
          tally.kills++;
          // The next run's start logs in after this kill; the last is checked on its own.
          if (run === runsEach - 1) await checkRun(road, folder);
          tally.loggedInAfter++;
        } catch (error) {
          failures.push(`${point}, run ${run}: ${String(error.message).split("\n")[0]}`);
        }
      }
      results.push(tally);
      console.log(JSON.stringify(tally));
    }
    if (process.env.HVK_KILL_REPORT) writeFileSync(process.env.HVK_KILL_REPORT, JSON.stringify(results, null, 1));
    assert.deepEqual(failures, []);
  });
}
