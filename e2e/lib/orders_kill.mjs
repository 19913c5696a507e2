// A payment, its approval, a change of address and an alert killed at each of their kill points
// (HVK_KILL_AT, the debug build's points: before the request leaves, once the back-end kept it,
// once the answer is back) leave nothing sent twice and nothing half saved, and the user logs in
// again. Each road has one activated data folder; every run starts hvk on it with the point set,
// logs in with the app PIN, reads the state the last kill left as the app shows it, goes down the
// road until hvk ends itself at the point, and reads what the back-end received: the offline
// bank's debug lines for payments and approvals (it keeps them for its process only), the demo
// back-end's state file for addresses. A start without a kill checks the last kill the same way.
// Each road is a file of its own, tests/orders_kill_<road>.test.mjs, and the files run side by side.
// HVK_KILL_RUNS_EACH sets the kills per point (default 2), HVK_KILL_POINTS picks points; the
// figures go to stdout and, with HVK_KILL_REPORT=<dir>/<name>.<ext>, each road's to
// <dir>/<name>.<road>.<ext>.
import assert from "node:assert/strict";
import { readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fillAddressInBerlin } from "./address.mjs";
import { ranOut, reportThreadsOf } from "./hangReport.mjs";
import { failureLine, killFolder, open, reportFile } from "./kill_runs.mjs";
import { HANG_GUARD_MS, byTestId, eventually, settled, tapBack, visible, untilVisible } from "./page.mjs";
import { chooseCreditAccount, openAccountTransfer, openRoute, plainText, takesTaps, typeInto } from "./payments.mjs";
import { activateAndLogIn, logInWithPin, signWithPinAndSlide } from "./road.mjs";

const runsEach = Number(process.env.HVK_KILL_RUNS_EACH ?? 2);
const onlyPoints = process.env.HVK_KILL_POINTS?.split(",");

const el = (page, id) => visible(page, byTestId(id)).last();
const count = (page, id) => visible(page, byTestId(id)).count();
const text = async (page, id) => plainText(await el(page, id).textContent());
const lines = (stderr, pattern) => (stderr.match(pattern) ?? []).length;
const barButtons = (page) => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const escaped = (point) => point.replace(/\./g, "\\.");

/**
 * The home screen once its to-dos stand: a screen opened before that may be closed again. Each
 * appearance of the home screen asks the in-app rating for a review; after enough logins on the
 * folder it is due, and the store's prompt covers the page until the user answers it.
 */
async function homeSettled(page, stderr) {
  await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
  const rating = await eventually(() => /^in-app rating: (review.*)$/m.exec(stderr())?.[1], (line) => line !== undefined,
    "the rating's answer to the home screen");
  if (rating.startsWith("review asked")) {
    await page.locator("#system-layer .store-review .store-review-not-now").click();
    await eventually(() => page.locator("#system-layer .store-review").count(), 0, "the store's prompt closed");
  }
  await settled(page);
}

/**
 * An order road: the offline bank says in a debug line each time it answers one. `points` in the
 * order the road passes them; the first falls before the request leaves.
 */
function orderRoad(name, line, points, road) {
  const sent = (stderr) => lines(stderr, line);
  return {
    name,
    points,
    // Killed before the request left, the bank has nothing; at or after it, the one order.
    afterKill({ point, stderr }) {
      const orders = sent(stderr);
      assert.equal(orders, point === points[0] ? 0 : 1, `what the bank received before the kill at ${point}`);
      return orders === 0 ? "not sent" : "sent once";
    },
    // The start after a kill sends nothing by itself: only the user's next tap sends again.
    async check({ stderr }) {
      assert.equal(sent(stderr()), 0, "the start sent an order by itself");
    },
    road,
  };
}

const payments = orderRoad("payment", /offline payments: POST payments answered/g,
  ["payment.submitting", "backend.paymentKept", "payment.answered"], async (page) => {
    await openAccountTransfer(page);
    await chooseCreditAccount(page, "CH9708352000100471002");
    const amount = visible(page, `${byTestId("payment_wizard")} [data-testid="payment_wizard_amount"] input`).last();
    await typeInto(page, amount, "12.5", "12.5");
    await page.keyboard.press("Tab");
    await eventually(() => takesTaps(el(page, "payment_wizard_submit")), true, "the form is complete");
    await el(page, "payment_wizard_submit").click();
    await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  });

// The first payment still waiting: the demo keeps an approval, so a payment approved in one run is
// no longer listed in the next.
const approvals = orderRoad("approval", /offline payments: POST approvals answered/g,
  ["payment.approving", "payment.approved"], async (page) => {
    await openRoute(page, "//payments/approve", "payments_to_authorise");
    const row = visible(page, '#display [data-testid^="payment_row_"]').first();
    await row.waitFor({ timeout: HANG_GUARD_MS });
    // The list may still be filling after a restart: a row shown before its texts names no one yet.
    const recipient = await eventually(async () => plainText((await row.innerText()).split("\n")[0]).trim(),
      (name) => name.length > 0, "the row names its recipient");
    await row.click();
    await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
    await eventually(async () => plainText(await el(page, "payment_wizard_recipient_row").textContent()),
      (t) => t.includes(recipient), `the wizard shows the payment to authorise, to ${recipient}`);
    await el(page, "payment_wizard_submit").click();
    await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  });

/** The demo back-end's own record of the announced addresses and the one waiting for a signature. */
function addressBook(folder) {
  const state = JSON.parse(readFileSync(path.join(folder, "data", "demo-backend.json"), "utf8"));
  return { future: state.addresses?.future ?? [], pending: state.addresses?.pending ?? null };
}

async function openPersonalDetails(page) {
  await barButtons(page).last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  await el(page, "global_menu_item_//mdm").click();
  await untilVisible(page, byTestId("mdm_personal_details"), "the element mdm_personal_details");
  await eventually(() => count(page, "mdm_personal_details_current_address"), 1, "the current address is shown");
  await eventually(() => count(page, "mdm_personal_details_change_address"), 1, "the contract allows changes");
  await settled(page);
}

/** The announced addresses the personal details show, as their texts. */
async function shownFutureAddresses(page) {
  const rows = visible(page, '#display [data-testid^="mdm_personal_details_future_address_"]');
  return (await rows.allTextContents()).map(plainText);
}

/** The street number of run `run`'s address: each run's address is one of its own. */
const streetNumber = (run) => String(100 + run);

const addresses = {
  name: "address",
  // An address abroad: the back-end keeps it waiting for its signature first, and announces it
  // once the signing session is approved.
  points: ["address.submitting", "backend.addressSaved", "address.answered"],
  afterKill({ point, folder, before }) {
    const book = addressBook(folder);
    if (point === "address.submitting") assert.equal(book.pending, null, "nothing waits for a signature");
    if (point === "backend.addressSaved") assert.notEqual(book.pending, null, "the change waits for its signature");
    return { announcedBefore: before };
  },
  // After a restart the app shows what the back-end announced, no more and no less: the killed
  // change once (its signature approved) or not at all.
  async check({ page, folder, last }) {
    await openPersonalDetails(page);
    // Reading the addresses lets the back-end apply a change whose signature was approved.
    const shown = await eventually(async () => {
      const rows = await shownFutureAddresses(page);
      return rows.length === addressBook(folder).future.length ? rows : null;
    }, (rows) => rows !== null, "the personal details show the addresses the back-end announced");
    const book = addressBook(folder);
    if (!last) return undefined;
    const number = streetNumber(last.run);
    const killed = shown.filter((row) => row.includes(`Unter den Linden ${number}`)).length;
    assert.ok(killed <= 1, `the killed change is announced ${killed} times`);
    assert.equal(book.future.length - last.record.announcedBefore, killed,
      `only the killed change was added: ${JSON.stringify({ before: last.record.announcedBefore, shown, pending: book.pending })}`);
    // The signature was given before the kill at address.answered: it is not lost.
    assert.equal(killed, last.point === "address.answered" ? 1 : 0, `the change killed at ${last.point}`);
    return killed ? "saved once" : "not saved";
  },
  before: ({ folder }) => addressBook(folder).future.length,
  async road(page, run) {
    await fillAddressInBerlin(page, streetNumber(run));
    // Each run's address from a day of its own: the bank takes one new address from a day, and the
    // address a run announced stays announced for the next.
    const from = visible(page, '#display input.date-picker-input[data-testid="mdm_change_address_valid_from"]').last();
    const day = new Date(`${await from.inputValue()}T12:00:00Z`);
    day.setUTCDate(day.getUTCDate() + run);
    const wanted = day.toISOString().slice(0, 10);
    await from.fill(wanted);
    await page.keyboard.press("Tab");
    await eventually(() => from.inputValue(), wanted, "the run's own day");
    await eventually(() => takesTaps(el(page, "mdm_change_address_submit")), true, "the filled form can be sent");
    await el(page, "mdm_change_address_submit").click();
    await signWithPinAndSlide(page, "orders-kill-address");
    await untilVisible(page, byTestId("mdm_change_address_summary"), "the element mdm_change_address_summary");
  },
};

const switchOf = (page, id) => visible(page, `#display input[data-testid="${id}"], ${byTestId(id)} input`).last();
const channelSwitch = (page, id) => el(page, id).locator("input, [role=switch]").last();

/** The notifications overview from the global menu. */
async function openNotifications(page) {
  await barButtons(page).last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  await el(page, "global_menu_item_//app-settings").click();
  await untilVisible(page, byTestId("app_settings_menu"), "the element app_settings_menu");
  await el(page, "app_settings_notifications").click();
  await untilVisible(page, byTestId("notifications_overview_account_alerts"), "the element notifications_overview_account_alerts");
  await settled(page);
}

const household = "VST-0835-000100471001";

/** The household account's alerts, from the notifications overview. */
async function openHouseholdAlerts(page) {
  await el(page, "notifications_overview_account_alerts").click();
  await untilVisible(page, byTestId("accounts_notifications_overview"), "the element accounts_notifications_overview");
  await el(page, `account_alerts_row_${household}`).click();
  await untilVisible(page, byTestId("account_events"), "the element account_events");
  await untilVisible(page, byTestId("account_alert_switch_credit"), "the element account_alert_switch_credit");
  await settled(page);
}

const alerts = {
  name: "alert",
  // backend.settingKept falls at the road's first save, the push channel; alert.saving at the
  // account's alert, which is saved as its screen is left.
  points: ["backend.settingKept", "alert.saving"],
  afterKill: () => "killed",
  // Read on the account's screen before the road changes anything: the demo's incoming-bookings
  // alert is on as before the kill, and no save failed.
  async check({ page, last }) {
    await openNotifications(page);
    await openHouseholdAlerts(page);
    assert.equal(await count(page, "account_alert_not_saved_credit"), 0, "no save of the alert failed");
    const on = await switchOf(page, "account_alert_switch_credit").isChecked();
    await tapBack(page);
    await untilVisible(page, byTestId("accounts_notifications_overview"), "the element accounts_notifications_overview");
    await tapBack(page);
    await untilVisible(page, byTestId("notifications_overview_channels"), "the element notifications_overview_channels");
    await settled(page);
    if (!last) return undefined;
    // Neither kill lets the alert's save reach the bank: at backend.settingKept the road had not
    // come to it, at alert.saving it had not left.
    assert.equal(on, true, `the alert after the kill at ${last.point} is as before`);
    return "as before";
  },
  // From the notifications overview the check left open.
  async road(page) {
    await el(page, "notifications_overview_channels").click();
    await untilVisible(page, byTestId("appsettings_channels_push_switch"), "the element appsettings_channels_push_switch");
    await settled(page);
    if (!(await channelSwitch(page, "appsettings_channels_push_switch").isChecked())) {
      await channelSwitch(page, "appsettings_channels_push_switch").click();
      const layer = page.locator("#display .alert-layer >> visible=true").last();
      await untilVisible(page, "#display .alert-layer > .alert", "the alert");
      await layer.getByText("Keep it on", { exact: true }).click();
      await eventually(() => page.locator("#display .alert-layer >> visible=true").count(), 0, "the alert closed");
    }
    await visible(page, byTestId("done_button")).last().click();
    await eventually(() => count(page, "appsettings_notifications_channels"), 0, "the channels form closed once saved");
    await settled(page);
    // Done closes the presentation the form is in: from the global menu that is the whole menu.
    if ((await count(page, "notifications_overview_account_alerts")) === 0) await openNotifications(page);
    await openHouseholdAlerts(page);
    await eventually(() => switchOf(page, "account_alert_switch_credit").isDisabled(), false, "the alerts can be set");
    const on = await switchOf(page, "account_alert_switch_credit").isChecked();
    await switchOf(page, "account_alert_switch_credit").click();
    await eventually(() => switchOf(page, "account_alert_switch_credit").isChecked(), !on, "the switch turned");
    await settled(page);
    // The alert is saved as its screen is left.
    await tapBack(page);
    await untilVisible(page, byTestId("accounts_notifications_overview"), "the element accounts_notifications_overview");
  },
};

/**
 * One start on the folder: logs in, checks what the last kill (`last`) left, and, with `point`,
 * goes down the road until hvk ends itself there. Returns the record of this run's kill.
 */
async function startAndKill(road, folder, point, run, last) {
  const first = await open(folder, { HVK_DEBUG: "1", ...(point ? { HVK_KILL_AT: point } : {}) });
  const ctx = { page: first.page, folder, last, stderr: () => first.hvk.stderr() };
  let outcome;
  let before;
  const walk = (async () => {
    await logInWithPin(first.page);
    await homeSettled(first.page, ctx.stderr);
    outcome = await road.check(ctx);
    if (!point) return "checked";
    // What the back-end holds once the start has shown it, before this run's road.
    before = road.before?.({ folder });
    if (road === addresses && (await count(first.page, "mdm_personal_details")) === 0) await openPersonalDetails(first.page);
    await road.road(first.page, run);
    return "road done";
  })();
  // Only the end of the process decides: a wait of the road that failed because the app died is
  // no outcome, and one that failed while it lived fails the run.
  let end = await Promise.race([walk.catch((error) => error), first.hvk.ended()]);
  if (end instanceof Error && point && new RegExp(`^kill point reached: ${escaped(point)}$`, "m").test(first.hvk.stderr()))
    end = await first.hvk.ended();
  // The app still runs: where its threads stand says whether it stalled or waited for the page.
  if (end instanceof Error && ranOut(end)) await reportThreadsOf(first.hvk.pid, `${point ?? "the start after the last kill"}, run ${run}`);
  await first.close();
  if (end === "checked") {
    assert.deepEqual(await first.hvk.stop(), { code: 0, signal: null }, "the restarted hvk did not end cleanly");
    return { outcome };
  }
  if (end === "road done" || end instanceof Error) {
    await first.hvk.stop();
    throw end instanceof Error ? end : new Error(`the road passed ${point} without a kill`);
  }
  const stderr = first.hvk.stderr();
  assert.equal(end.signal, "SIGKILL", `${point}, run ${run}: hvk ended by ${JSON.stringify(end)}`);
  assert.match(stderr, new RegExp(`^kill point reached: ${escaped(point)}$`, "m"), `${point}, run ${run}: the kill fell at its point`);
  const record = road.afterKill({ point, stderr, folder, before });
  return { outcome, kill: { point, run, record } };
}

const roads = { payment: payments, approval: approvals, address: addresses, alert: alerts };

/**
 * The name, options and body of the test of the road `name` ("payment", "approval", "address" or
 * "alert"), for `test()` in the test file: the runner names a test's file by where `test()` is
 * called, and the failure summary finds the apps' logs by that name.
 */
export function orderKillTest(name) {
  const road = roads[name];
  const points = road.points.filter((p) => !onlyPoints || onlyPoints.includes(p));
  const skip = points.length === 0 && `HVK_KILL_POINTS picks none of ${road.points.join(", ")}`;
  return [`a ${road.name} killed ${runsEach} times at each of ${points.join(", ")} is neither sent twice nor half saved`, { skip }, async () => {
    const folder = killFolder();
    const setup = await open(folder, { HVK_DEBUG: "1" });
    await activateAndLogIn(setup.page, "Kill Orders");
    await setup.close();
    assert.deepEqual(await setup.hvk.stop(), { code: 0, signal: null });
    const failures = [];
    const tallies = new Map(points.map((point) => [point, { road: road.name, point, kills: 0, loggedInAfter: 0, outcomes: {} }]));
    const plan = points.flatMap((point) => Array.from({ length: runsEach }, (_, run) => ({ point, run })));
    let last;
    // Each start checks the kill before it; a last start without a kill checks the last one.
    for (const step of [...plan, { point: null, run: runsEach }]) {
      try {
        const { outcome, kill } = await startAndKill(road, folder, step.point, step.run, last);
        if (last) {
          const tally = tallies.get(last.point);
          tally.loggedInAfter++;
          const seen = outcome ?? last.record;
          tally.outcomes[seen] = (tally.outcomes[seen] ?? 0) + 1;
        }
        last = kill;
        if (kill) tallies.get(kill.point).kills++;
      } catch (error) {
        failures.push(`${step.point ?? "the start after the last kill"}, run ${step.run}: ${failureLine(error)}`);
        last = undefined;
      }
    }
    const results = [...tallies.values()];
    for (const tally of results) console.log(JSON.stringify(tally));
    const report = reportFile(road.name);
    if (report) writeFileSync(report, JSON.stringify(results, null, 1));
    assert.deepEqual(failures, []);
    for (const tally of tallies.values()) {
      assert.equal(tally.kills, runsEach, `${tally.point}: every run was killed at its point`);
      assert.equal(tally.loggedInAfter, runsEach, `${tally.point}: the user logged in after every kill`);
    }
  }];
}
