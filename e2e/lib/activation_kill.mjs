// An activation killed at any moment leaves the app either not activated (and a new activation
// works) or activated (and the app PIN logs in), never in between. Each run starts on a fresh
// data folder, goes down the activation road by the device panel's code, and is ended with SIGKILL:
// at a named write of the road (HVK_KILL_AT, the debug build's kill points), or from outside at a
// random moment after the repeated app PIN. Then hvk starts again on the same folder and the test
// checks which of the two states it finds. The reactivation after the hard lock is killed the same
// way at each of its steps, and the next start must finish it.
//
// The runs are split over the files tests/activation_kill_*.test.mjs, which run side by side:
// the road's write kill points in two (`writes-early`, `writes-late`), the kill of the start that
// undoes an activation with the timed kills (`undo-timed`), the reactivation's kills (`reset`).
// Together they run the one plan the variables set:
// HVK_KILL_RUNS sets the number of runs at the writes and after the repeated PIN (default: one per
// kill point and two timed kills; run i goes to the kill point i of the list of points and timed
// kills, round again), HVK_KILL_POINTS (comma-separated) picks the points (a point not in the list
// below runs with the early writes), HVK_KILL_RESET_RUNS the reactivation's runs (default: one per
// step). The figures go to stdout and, with HVK_KILL_REPORT=<dir>/<name>.<ext>, each file's to
// <dir>/<name>.<part>.<ext>.
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { answers, failureLine, killFolder, killedEnd, open, reportFile } from "./kill_runs.mjs";
import { HANG_GUARD_MS, byTestId, eventually, shootDevice } from "./page.mjs";
import { activateFromNotActivated, demoAppPin, typePin, untilShown, waitForLoggedIn } from "./road.mjs";

// In the order the road passes them. The last is passed only by the start after a kill.
const allPoints = [
  "activation.recorded",
  "activation.keyMade",
  "activation.attemptCreated",
  "activation.sdkEnrolled",
  "activation.contractSelected",
  "activation.keychainIdSet",
  "activation.completionRecorded",
  "backend.enrolmentCompleted",
  "activation.completionAnswered",
  "activation.done",
  "recovery.currentRestored",
];
// The later writes, whose runs mostly end activated and log in; the undo's point goes with the
// timed kills, as its runs pass a third start.
const latePoints = new Set(allPoints.slice(5, 10));
const undoPoint = "recovery.currentRestored";
const killPoints = process.env.HVK_KILL_POINTS?.split(",") ?? allPoints;
const timedKills = 2;
const runs = Number(process.env.HVK_KILL_RUNS ?? killPoints.length + timedKills);
// The moment after the repeated PIN within which the road's last writes fall.
const timedWindowMs = 1500;

const visibleIn = (page, selector) => page.locator(`${selector} >> visible=true`);
const el = (page, id) => visibleIn(page, byTestId(id)).last();
const button = (page, label) =>
  visibleIn(page, "#display button:not([data-hvk-closing] *)").filter({ hasText: label }).last();

/** What a start shows first, past the push question: "notActivated" or "pinEntry". */
async function firstScreen(page) {
  const screens = ["app_pin_entry_view", "one_app_not_activated_screen", "push_notification_opt_in"];
  // The push question comes first on a start that has not answered it; once.
  for (let pass = 0; pass < 2; pass++) {
    await untilShown(page, screens.map(byTestId).join(", "), "the first screen after the restart",
      { alerts: false });
    if (await visibleIn(page, byTestId("app_pin_entry_view")).count()) return "pinEntry";
    if (await visibleIn(page, byTestId("one_app_not_activated_screen")).count()) return "notActivated";
    await button(page, "Later").click();
  }
  assert.fail("the push question came back after Later");
}

/**
 * One run: the road killed as `kill` says, then the start on the same folder. With `shoot`, the
 * first notice of an undone activation is shot (one file does, the shot has one name).
 */
async function killRun(index, kill, results, shoot) {
  const folder = killFolder();
  const env = { HVK_KILL_TRACE: "1" };
  // The undo's own point is passed only by a start: the road is killed where the SDK holds the account.
  const roadPoint = kill.point === "recovery.currentRestored" ? "activation.sdkEnrolled" : kill.point;
  if (roadPoint) env.HVK_KILL_AT = roadPoint;
  let first = await open(folder, env);
  let killer;
  const road = (async () => {
    await button(first.page, "Later").click({ timeout: HANG_GUARD_MS });
    await el(first.page, "one_app_not_activated_screen").waitFor();
    const startKillClock = () => {
      if (kill.afterPinMs !== undefined)
        killer = setTimeout(() => process.kill(first.hvk.pid, "SIGKILL"), kill.afterPinMs);
    };
    await activateFromNotActivated(first.page, `Kill Run ${index}`, { afterRepeatedPin: startKillClock });
    return "road done";
  })();
  const outcome = await Promise.race([road.catch((error) => error), first.hvk.ended()]);
  if (outcome === "road done") {
    // A kill later than the road: the process still ends by SIGKILL, after its last write.
    if (killer === undefined) process.kill(first.hvk.pid, "SIGKILL");
  }
  // A road that failed on its own (not because the process died) fails the run here: the app
  // still answers.
  if (outcome instanceof Error && (await answers(first.hvk))) {
    await first.close();
    await first.hvk.stop();
    throw outcome;
  }
  const end = await killedEnd(first.hvk).catch(async (error) => {
    await first.close();
    throw error;
  });
  clearTimeout(killer);
  await first.close();
  const stderr = first.hvk.stderr();
  const passed = [...stderr.matchAll(/^kill point passed: (\S+)$/gm)].map((m) => m[1]);
  const reached = /^kill point reached: (\S+)$/m.exec(stderr)?.[1];
  assert.equal(end.signal, "SIGKILL", `run ${index}: hvk ended by ${JSON.stringify(end)}`);
  if (roadPoint) assert.equal(reached, roadPoint, `run ${index}: the kill fell at its point`);

  // A start that is itself killed while it undoes the activation, then started once more.
  if (kill.point === "recovery.currentRestored") {
    const again = await open(folder, { HVK_KILL_AT: kill.point });
    const ended2 = await killedEnd(again.hvk);
    await again.close();
    assert.equal(ended2.signal, "SIGKILL", `run ${index}: the start was not killed in its undo`);
  }

  const second = await open(folder);
  let state;
  let told = false;
  try {
    state = await firstScreen(second.page);
    if (state === "pinEntry") {
      await typePin(second.page, demoAppPin);
      await waitForLoggedIn(second.page);
      state = "activated";
    } else {
      const alert = visibleIn(second.page, "#display [role=alertdialog]").last();
      // An activation that had begun is undone, and the screen says so as it comes up.
      if (passed.includes("activation.recorded")) await alert.waitFor();
      if (await alert.count()) {
        told = /Activation failed/.test(await alert.textContent());
        if (told && shoot.first) {
          await shootDevice(second.page, "oneapp-activation-interrupted-light");
          shoot.first = false;
        }
        await alert.locator("button").first().click();
      }
      await activateFromNotActivated(second.page, `Kill Run ${index} again`);
      state = "notActivated";
    }
  } catch (error) {
    // Only what the app shows is a state: a wait that ended without it fails the run as it is.
    if (!error.appError) {
      await second.close();
      await second.hvk.stop();
      throw error;
    }
    state = `half-activated (${String(error.message).split("\n")[0]})`;
  }
  await second.close();
  const stopped = await second.hvk.stop();
  const result = {
    run: index,
    kill: kill.point ?? `SIGKILL ${kill.afterPinMs} ms after the repeated PIN`,
    lastPointPassed: reached ?? passed.at(-1) ?? "none",
    state,
    told,
  };
  results.push(result);
  console.log(JSON.stringify(result));
  assert.deepEqual(stopped, { code: 0, signal: null }, `run ${index}: the restarted hvk did not end cleanly`);
  assert.ok(state === "activated" || state === "notActivated", `run ${index}: ${state}`);
  // A start that undid an activation says so.
  if (state === "notActivated" && passed.includes("activation.recorded"))
    assert.ok(told, `run ${index}: the start undid the activation without telling`);
}

// The whole plan, numbered as one: each file runs its share under the run's own number.
const plan = Array.from({ length: runs }, (_, i) => {
  const slot = i % (killPoints.length + timedKills);
  if (slot < killPoints.length) return { index: i + 1, point: killPoints[slot] };
  return { index: i + 1, afterPinMs: Math.floor(Math.random() * timedWindowMs) };
});
const parts = {
  "writes-early": (kill) => kill.point !== undefined && kill.point !== undoPoint && !latePoints.has(kill.point),
  "writes-late": (kill) => latePoints.has(kill.point),
  "undo-timed": (kill) => kill.afterPinMs !== undefined || kill.point === undoPoint,
};
const where = {
  "writes-early": "at its early writes",
  "writes-late": "at its later writes",
  "undo-timed": "after the repeated PIN or in its undo",
};

/**
 * The name, options and body of the test of the runs of `part` ("writes-early", "writes-late" or
 * "undo-timed") of the plan, for `test()` in the test file: the runner names a test's file by
 * where `test()` is called, and the failure summary finds the apps' logs by that name.
 */
export function killTest(part) {
  const mine = plan.filter(parts[part]);
  const skip = mine.length === 0 && `none of the ${runs} runs falls here (HVK_KILL_RUNS, HVK_KILL_POINTS)`;
  return [`an activation killed ${mine.length} times ${where[part]} is never left half done`, { skip }, async () => {
    const results = [];
    const shoot = { first: part === "writes-early" };
    const failures = [];
    for (const { index, ...kill } of mine) {
      try {
        await killRun(index, kill, results, shoot);
      } catch (error) {
        failures.push(`run ${index}: ${failureLine(error)}`);
      }
    }
    const consistent = results.filter((r) => r.state === "activated" || r.state === "notActivated").length;
    const summary = {
      part,
      runs: mine.length,
      consistent,
      activated: results.filter((r) => r.state === "activated").length,
      notActivated: results.filter((r) => r.state === "notActivated").length,
      byKill: Object.entries(
        results.reduce((acc, r) => {
          const at = r.kill.startsWith("SIGKILL") ? `timed, after ${r.lastPointPassed}` : r.kill;
          acc[at] = acc[at] ?? {};
          acc[at][r.state] = (acc[at][r.state] ?? 0) + 1;
          return acc;
        }, {}),
      ),
    };
    console.log(JSON.stringify(summary, null, 1));
    const report = reportFile(part);
    if (report) writeFileSync(report, JSON.stringify({ summary, results }, null, 1));
    assert.deepEqual(failures, []);
  }];
}

// The reactivation after the hard lock removes keys, contracts and the SDK's accounts in steps.
const resetPoints = ["reset.marked", "reset.keysCleared", "reset.sdkReset"];
const resetRuns = Number(process.env.HVK_KILL_RESET_RUNS ?? resetPoints.length);

async function resetKillRun(index, point) {
  const folder = killFolder();
  const first = await open(folder);
  await button(first.page, "Later").click({ timeout: HANG_GUARD_MS });
  await el(first.page, "one_app_not_activated_screen").waitFor();
  await activateFromNotActivated(first.page, `Reset Run ${index}`);
  await first.close();
  assert.deepEqual(await first.hvk.stop(), { code: 0, signal: null });

  const locked = await open(folder, { HVK_KILL_AT: point });
  // The hard lock's screen removes the activations as it appears; the kill falls there.
  const toTheLock = (async () => {
    await el(locked.page, "app_pin_entry_view").waitFor({ timeout: HANG_GUARD_MS });
    for (let i = 0; i < 2; i++) {
      await typePin(locked.page, "135792");
      const alert = visibleIn(locked.page, "#display [role=alertdialog]").last();
      await alert.waitFor({ timeout: HANG_GUARD_MS });
      await alert.locator("button").first().click();
      await eventually(() => visibleIn(locked.page, "#display [role=alertdialog]").count(), 0, "the alert closes");
    }
    await typePin(locked.page, "135792");
    await button(locked.page, "Reactivate app").click({ timeout: HANG_GUARD_MS });
    await new Promise(() => {});
  })();
  const reached = await Promise.race([toTheLock.catch((error) => error), locked.hvk.ended()]);
  if (reached instanceof Error && (await answers(locked.hvk))) {
    await locked.close();
    await locked.hvk.stop();
    throw reached;
  }
  const end = await killedEnd(locked.hvk);
  await locked.close();
  assert.equal(end.signal, "SIGKILL", `reset run ${index}: hvk ended by ${JSON.stringify(end)}`);
  assert.match(locked.hvk.stderr(), new RegExp(`^kill point reached: ${point.replace(".", "\\.")}$`, "m"));

  const second = await open(folder);
  let state;
  try {
    state = await firstScreen(second.page);
    if (state === "notActivated") await activateFromNotActivated(second.page, `Reset Run ${index} again`);
  } catch (error) {
    // Only what the app shows is a state: a wait that ended without it fails the run as it is.
    if (!error.appError) {
      await second.close();
      await second.hvk.stop();
      throw error;
    }
    state = `half-reset (${String(error.message).split("\n")[0]})`;
  }
  await second.close();
  const stopped = await second.hvk.stop();
  const result = { run: index, kill: point, state };
  console.log(JSON.stringify(result));
  assert.deepEqual(stopped, { code: 0, signal: null });
  // The user asked for the removal: the start finishes it and a new activation works.
  assert.equal(state, "notActivated", `reset run ${index}`);
}

/** The name and body of the test of the reactivation's kills, for `test()` in the test file. */
export function resetKillTest() {
  return [`a reactivation killed ${resetRuns} times while it removes the activation is finished by the next start`, async () => {
    const failures = [];
    for (let i = 0; i < resetRuns; i++) {
      try {
        await resetKillRun(i + 1, resetPoints[i % resetPoints.length]);
      } catch (error) {
        failures.push(`reset run ${i + 1}: ${failureLine(error)}`);
      }
    }
    assert.deepEqual(failures, []);
  }];
}
