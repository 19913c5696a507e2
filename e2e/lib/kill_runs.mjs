// What the kill tests share: their many starts of hvk on kept data folders, each shown in a page
// of its own in the test file's one Chromium, and the waits on a process killed with SIGKILL.
import path from "node:path";
import { rmSync } from "node:fs";
import { after } from "node:test";
import { hvkBinary, keptDataFolder, launchChromium, startHvk } from "./hvk.mjs";
import { HANG_GUARD_MS } from "./page.mjs";

const folders = [];
let chromium = null;
after(async () => {
  await chromium?.close();
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});

/** A data folder of the file's own, removed when the file's tests have ended. */
export function killFolder() {
  const folder = keptDataFolder();
  folders.push(folder);
  return folder;
}

/**
 * The file's Chromium, launched at the first start and again if it went away: a launch per start
 * took three times the wall and CPU time of a new page. A page in a context of its own (`open`)
 * gives each start the empty storage a new browser gave it.
 */
async function sharedChromium() {
  if (!chromium?.browser.isConnected()) chromium = await launchChromium();
  return chromium;
}

/**
 * hvk started on `folder` with `env`, and its page in a new context of the file's Chromium, the
 * page's visibility not following the browser's. `close()` ends the page and its context; hvk is
 * the caller's to stop or kill.
 */
export async function open(folder, env = {}) {
  const hvk = await startHvk(hvkBinary(), ["--language", "en"], folder, env);
  let page;
  try {
    page = await (await sharedChromium()).browser.newPage({ viewport: { width: 1300, height: 1100 } });
    await page.goto(hvk.url);
    await page.uncheck("#follow-visibility");
  } catch (error) {
    await page?.context().close();
    await hvk.stop();
    throw error;
  }
  return { hvk, page, close: () => page.context().close() };
}

/** How a killed hvk ended; one that never ends is stopped at the hang guard and the run fails. */
export async function killedEnd(hvk) {
  let timer;
  const hang = new Promise((resolve) => (timer = setTimeout(() => resolve(null), HANG_GUARD_MS)));
  const end = await Promise.race([hvk.ended(), hang]);
  clearTimeout(timer);
  if (end) return end;
  await hvk.stop();
  throw new Error(`hvk was not killed within the hang guard of ${HANG_GUARD_MS} ms`);
}

/** Whether hvk still answers on its address: a killed process cannot, however slow the machine. */
export async function answers(hvk) {
  try {
    await fetch(hvk.url, { signal: AbortSignal.timeout(HANG_GUARD_MS) });
    return true;
  } catch {
    return false;
  }
}

/**
 * The file HVK_KILL_REPORT names, with `part` (the test file's share of the runs) before its
 * extension: the split files run side by side, each writes its own. Null without the variable.
 */
export function reportFile(part) {
  const file = process.env.HVK_KILL_REPORT;
  if (!file) return null;
  const { dir, name, ext } = path.parse(file);
  return path.join(dir, `${name}.${part}${ext}`);
}

/**
 * A failed run in one line: the error's first, and for a wait of Playwright's that ran out, what
 * it waited for (its call log's first line), so that the list of failed runs says which wait.
 */
export function failureLine(error) {
  const lines = String(error?.message ?? error).split("\n");
  const awaited = lines.find((line) => /^\s*(\S+\s*)?- waiting for /.test(line.replace(/\x1b\[[0-9;]*m/g, "")));
  return awaited ? `${lines[0]} (${awaited.replace(/\x1b\[[0-9;]*m/g, "").replace(/^\s*(\S+\s*)?- /, "")})` : lines[0];
}
