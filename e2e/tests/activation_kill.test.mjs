// An activation killed at any moment leaves the app either not activated (and a new activation
// works) or activated (and the app PIN logs in), never in between. Each run starts on a fresh
// data folder, goes down the activation road by the device panel's code, and is ended with SIGKILL:
// at a named write of the road (HVK_KILL_AT, the debug build's kill points), or from outside at a
// random moment after the repeated app PIN. Then hvk starts again on the same folder and the test
// checks which of the two states it finds. HVK_KILL_RUNS sets the number of runs (default: one per
// kill point and two timed kills), HVK_KILL_POINTS the points; the figures go to stdout and, with HVK_KILL_REPORT, to that file.
import assert from "node:assert/strict";
import { rmSync, writeFileSync } from "node:fs";
import { after, test } from "node:test";
import { hvkBinary, keptDataFolder, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, eventually, shootDevice } from "../lib/page.mjs";
import { activateFromNotActivated, demoAppPin, typePin, untilShown, waitForLoggedIn } from "../lib/road.mjs";

// In the order the road passes them. The last is passed only by the start after a kill.
const onlyPoints = process.env.HVK_KILL_POINTS?.split(",");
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
// HVK_KILL_POINTS (comma-separated) picks some of them.
const killPoints = onlyPoints ?? allPoints;
const timedKills = 2;
const runs = Number(process.env.HVK_KILL_RUNS ?? killPoints.length + timedKills);
// The moment after the repeated PIN within which the road's last writes fall.
const timedWindowMs = 1500;

const folders = [];
const results = [];
let shotTheNotice = false;
after(() => {
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});

const visibleIn = (page, selector) => page.locator(`${selector} >> visible=true`);
const el = (page, id) => visibleIn(page, byTestId(id)).last();
const button = (page, label) =>
  visibleIn(page, "#display button:not([data-hvk-closing] *)").filter({ hasText: label }).last();

/** How a killed hvk ended; one that never ends is stopped at the hang guard and the run fails. */
async function killedEnd(hvk) {
  let timer;
  const hang = new Promise((resolve) => (timer = setTimeout(() => resolve(null), HANG_GUARD_MS)));
  const end = await Promise.race([hvk.ended(), hang]);
  clearTimeout(timer);
  if (end) return end;
  await hvk.stop();
  throw new Error(`hvk was not killed within the hang guard of ${HANG_GUARD_MS} ms`);
}

/** Whether hvk still answers on its address: a killed process cannot, however slow the machine. */
async function answers(hvk) {
  try {
    await fetch(hvk.url, { signal: AbortSignal.timeout(HANG_GUARD_MS) });
    return true;
  } catch {
    return false;
  }
}

async function open(folder, env = {}) {
  const hvk = await startHvk(hvkBinary(), ["--language", "en"], folder, env);
  const chromium = await launchChromium();
  const page = await chromium.browser.newPage({ viewport: { width: 1300, height: 1100 } });
  await page.goto(hvk.url);
  await page.uncheck("#follow-visibility");
  return { hvk, chromium, page };
}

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

/** One run: the road killed as `kill` says, then the start on the same folder. */
async function killRun(index, kill) {
  const folder = keptDataFolder();
  folders.push(folder);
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
    await first.chromium.close();
    await first.hvk.stop();
    throw outcome;
  }
  const end = await killedEnd(first.hvk).catch(async (error) => {
    await first.chromium.close();
    throw error;
  });
  clearTimeout(killer);
  await first.chromium.close();
  const stderr = first.hvk.stderr();
  const passed = [...stderr.matchAll(/^kill point passed: (\S+)$/gm)].map((m) => m[1]);
  const reached = /^kill point reached: (\S+)$/m.exec(stderr)?.[1];
  assert.equal(end.signal, "SIGKILL", `run ${index}: hvk ended by ${JSON.stringify(end)}`);
  if (roadPoint) assert.equal(reached, roadPoint, `run ${index}: the kill fell at its point`);

  // A start that is itself killed while it undoes the activation, then started once more.
  if (kill.point === "recovery.currentRestored") {
    const again = await open(folder, { HVK_KILL_AT: kill.point });
    const ended2 = await killedEnd(again.hvk);
    await again.chromium.close();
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
        if (told && !shotTheNotice) {
          await shootDevice(second.page, "oneapp-activation-interrupted-light");
          shotTheNotice = true;
        }
        await alert.locator("button").first().click();
      }
      await activateFromNotActivated(second.page, `Kill Run ${index} again`);
      state = "notActivated";
    }
  } catch (error) {
    // Only what the app shows is a state: a wait that ended without it fails the run as it is.
    if (!error.appError) {
      await second.chromium.close();
      await second.hvk.stop();
      throw error;
    }
    state = `half-activated (${String(error.message).split("\n")[0]})`;
  }
  await second.chromium.close();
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

const plan = Array.from({ length: runs }, (_, i) => {
  const slot = i % (killPoints.length + timedKills);
  if (slot < killPoints.length) return { point: killPoints[slot] };
  return { afterPinMs: Math.floor(Math.random() * timedWindowMs) };
});

test(`an activation killed ${runs} times at its writes and after the repeated PIN is never left half done`, async () => {
  const failures = [];
  for (const [i, kill] of plan.entries()) {
    try {
      await killRun(i + 1, kill);
    } catch (error) {
      failures.push(`run ${i + 1}: ${error.message.split("\n")[0]}`);
    }
  }
  const consistent = results.filter((r) => r.state === "activated" || r.state === "notActivated").length;
  const summary = {
    runs,
    consistent,
    activated: results.filter((r) => r.state === "activated").length,
    notActivated: results.filter((r) => r.state === "notActivated").length,
    byKill: Object.entries(
      results.reduce((acc, r) => {
        const where = r.kill.startsWith("SIGKILL") ? `timed, after ${r.lastPointPassed}` : r.kill;
        acc[where] = acc[where] ?? {};
        acc[where][r.state] = (acc[where][r.state] ?? 0) + 1;
        return acc;
      }, {}),
    ),
  };
  console.log(JSON.stringify(summary, null, 1));
  if (process.env.HVK_KILL_REPORT) writeFileSync(process.env.HVK_KILL_REPORT, JSON.stringify({ summary, results }, null, 1));
  assert.deepEqual(failures, []);
});

// The reactivation after the hard lock removes keys, contracts and the SDK's accounts in steps.
const resetPoints = ["reset.marked", "reset.keysCleared", "reset.sdkReset"];
const resetRuns = Number(process.env.HVK_KILL_RESET_RUNS ?? resetPoints.length);

async function resetKillRun(index, point) {
  const folder = keptDataFolder();
  folders.push(folder);
  const first = await open(folder);
  await button(first.page, "Later").click({ timeout: HANG_GUARD_MS });
  await el(first.page, "one_app_not_activated_screen").waitFor();
  await activateFromNotActivated(first.page, `Reset Run ${index}`);
  await first.chromium.close();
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
    await locked.chromium.close();
    await locked.hvk.stop();
    throw reached;
  }
  const end = await killedEnd(locked.hvk);
  await locked.chromium.close();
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
      await second.chromium.close();
      await second.hvk.stop();
      throw error;
    }
    state = `half-reset (${String(error.message).split("\n")[0]})`;
  }
  await second.chromium.close();
  const stopped = await second.hvk.stop();
  const result = { run: index, kill: point, state };
  console.log(JSON.stringify(result));
  assert.deepEqual(stopped, { code: 0, signal: null });
  // The user asked for the removal: the start finishes it and a new activation works.
  assert.equal(state, "notActivated", `reset run ${index}`);
}

test(`a reactivation killed ${resetRuns} times while it removes the activation is finished by the next start`, async () => {
  const failures = [];
  for (let i = 0; i < resetRuns; i++) {
    try {
      await resetKillRun(i + 1, resetPoints[i % resetPoints.length]);
    } catch (error) {
      failures.push(`reset run ${i + 1}: ${error.message.split("\n")[0]}`);
    }
  }
  assert.deepEqual(failures, []);
});
