// Starts the hvk program and Debian's Chromium for a test, and ends both afterwards.
import { spawn } from "node:child_process";
import { createWriteStream, existsSync, mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import { reportHangsOf } from "./hangReport.mjs";
import { HANG_GUARD_MS } from "./page.mjs";
import { installRestProbe } from "./rest.mjs";

// Chromium's headless shell: the same engine without the browser around it, which on two cores
// left a tenth to a fifth of the browser's CPU time to the app and the other test files.
export const CHROMIUM = process.env.HVK_CHROMIUM ?? "/usr/bin/chromium-headless-shell";
// The start is awaited until hvk prints its address or ends: on a busy machine a debug build may
// take its time to make its keys and certificates.
const START_TIMEOUT_MS = HANG_GUARD_MS;
const STOP_HANG_GUARD_MS = 60000;
// What each hvk writes to stderr also goes to a file named after the test file that started it,
// as it comes: the failure summary adds the end of it to a failed test, so a failure on a busy CI
// machine says what the app did (a tap it dropped, a request it waited for) at that moment.
const APP_LOGS = path.join(import.meta.dirname, "..", "artifacts", "logs");

/** The hvk binary: HVK_BIN from the runner. */
export function hvkBinary() {
  const bin = process.env.HVK_BIN;
  if (!bin) throw new Error("set HVK_BIN to the built hvk program (scripts/e2e.sh does)");
  return bin;
}

/** The program of an authentication variant ("test-login", "zezizod-two-app", "one-app"): the
 * build makes it beside hvk as hvk-<variant> (HVK_BUILD_ALL_VARIANTS, on in the debug preset). */
export function variantBinary(variant) {
  const bin = path.join(path.dirname(hvkBinary()), `hvk-${variant}`);
  if (!existsSync(bin))
    throw new Error(`no ${bin}: build it with \`cmake --build --preset debug --target hvk-${variant}\` (HVK_BUILD_ALL_VARIANTS=ON)`);
  return bin;
}

/** The arguments that open the test build's gallery of demonstration screens. */
export const GALLERY = ["--open", "//gallery"];
/** The presentations the gallery's screens open: every one but the cover that shows the gallery. */
export const PRESENTATIONS = '#display .presentation:not(:has([data-testid="gallery_home"]))';

/** A data folder of its own that outlives one hvk run; the caller removes it with `rmSync`. */
export function keptDataFolder() {
  return mkdtempSync(path.join(tmpdir(), "hvk-e2e-kept-"));
}

/** Starts `hvk --port 0 --data-dir <tmp>`; resolves when it printed its address. With `keptDataDir`
 * (from `keptDataFolder`) it runs on that folder and leaves it in place when it stops, so a second
 * run finds what the first stored. `env` adds variables to the test's own. `ended()` resolves with
 * { code, signal } once the program has ended, however it ended. */
export function startHvk(binary = hvkBinary(), extraArgs = [], keptDataDir = null, env = {}) {
  const dataDir = keptDataDir ?? mkdtempSync(path.join(tmpdir(), "hvk-e2e-"));
  const removeDataDir = () => {
    if (!keptDataDir) rmSync(dataDir, { recursive: true, force: true });
  };
  const child = spawn(binary, ["--port", "0", "--data-dir", path.join(dataDir, "data"), ...extraArgs], {
    stdio: ["ignore", "pipe", "pipe"],
    // The app's debug lines on unless a test turns them off: they only go to stderr.
    env: { HVK_DEBUG: "1", ...process.env, ...env },
  });
  const exited = new Promise((resolve) => child.once("exit", (code, signal) => resolve({ code, signal })));
  let stderr = "";
  mkdirSync(APP_LOGS, { recursive: true });
  const testFile = path.basename(process.argv[1] ?? "hvk");
  const log = createWriteStream(path.join(APP_LOGS, `${testFile}-${child.pid}.log`));
  child.stderr.on("data", (chunk) => {
    stderr += chunk;
    log.write(chunk);
  });
  const unreport = reportHangsOf({
    pid: child.pid,
    write: (text) => new Promise((resolve) => (log.writableEnded ? resolve() : log.write(text, () => resolve()))),
  });
  child.once("exit", () => {
    unreport();
    log.end();
  });
  const address = new Promise((resolve, reject) => {
    let stdout = "";
    const timer = setTimeout(() => reject(new Error(`hvk printed no address in time; stderr: ${stderr}`)), START_TIMEOUT_MS);
    child.stdout.on("data", (chunk) => {
      stdout += chunk;
      const match = /^HVK is running: open (http:\/\/127\.0\.0\.1:\d+\/\?token=[0-9a-f]+) in a browser$/m.exec(stdout);
      if (match) {
        clearTimeout(timer);
        resolve(match[1]);
      }
    });
    child.on("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`hvk ended with ${code} before printing its address; stderr: ${stderr}`));
    });
  });
  const stop = async () => {
    if (child.exitCode === null && child.signalCode === null) {
      const ended = new Promise((resolve) => child.once("exit", (code, signal) => resolve({ code, signal })));
      child.kill("SIGTERM");
      // The guard's timer goes with the wait: left running, it kept the test file's process alive
      // for the whole guard after its last test, and its slot in the runner with it.
      const within = (ms) => {
        let timer;
        const guard = new Promise((r) => (timer = setTimeout(() => r(null), ms)));
        return Promise.race([ended, guard]).finally(() => clearTimeout(timer));
      };
      // Only a program that never ends fails here: the sanitizers' leak check at the exit of a
      // debug build takes seconds on a busy machine.
      let result = await within(STOP_HANG_GUARD_MS);
      // A sanitizer that found a fault at the end writes its report first: let it finish, so the
      // report names the fault (the stop has failed either way).
      const reporting = () => /ERROR: (Address|Leak|Thread|UndefinedBehavior)Sanitizer/.test(stderr);
      if (!result && reporting()) result = (await within(60000)) ?? null;
      if (!result) child.kill("SIGKILL");
      // What the program said last tells why it did not end cleanly (a sanitizer's report, say).
      if (!result || result.code !== 0 || result.signal !== null || reporting()) {
        // A sanitizer's report from its first line, which names the fault; else the last lines.
        const report = stderr.search(/=+\d+=+ ?ERROR: \w+Sanitizer|runtime error:/);
        const said = report >= 0 ? stderr.slice(report, report + 20000) : stderr.slice(-12000);
        console.log(`hvk ${result ? `ended with ${JSON.stringify(result)}` : `did not end within ${STOP_HANG_GUARD_MS} ms of SIGTERM`}; ${report >= 0 ? "its sanitizer report" : "the end of its stderr"}:\n${said}`);
      }
      removeDataDir();
      return result;
    }
    removeDataDir();
    return { code: child.exitCode, signal: child.signalCode };
  };
  return address.then(
    (url) => ({ url, pid: child.pid, stop, stderr: () => stderr, ended: () => exited }),
    async (error) => {
      await stop();
      throw error;
    },
  );
}

/** Chromium (the headless shell) as the machine allows it: headless, no sandbox (root in CI), no background traffic.
 * Playwright gives every launch a new empty profile of its own (it refuses --user-data-dir). */
export async function launchChromium(extraArgs = []) {
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: [
      "--headless",
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      // The device takes its region from the browser's languages: the same everywhere unless a
      // test's page asks for another locale.
      "--lang=en-US",
      // And says so in its requests, as a desktop browser does (the headless shell sends no
      // Accept-Language of its own): the device draws the page's first screen in them.
      "--accept-lang=en-US",
      ...extraArgs,
    ],
  });
  // Every wait and action of a page is bounded only against a hang: Playwright's own 30 s bound
  // guessed how fast the machine is, and a busy machine's click then failed as if the app had.
  const newContext = browser.newContext.bind(browser);
  browser.newContext = async (options) => {
    const context = await newContext(options);
    context.setDefaultTimeout(HANG_GUARD_MS);
    // Every document of the page can tell whether its display is at rest (lib/rest.mjs).
    await context.addInitScript(installRestProbe);
    return context;
  };
  const newPage = browser.newPage.bind(browser);
  browser.newPage = async (options) => {
    const page = await newPage(options);
    page.setDefaultTimeout(HANG_GUARD_MS);
    await page.addInitScript(installRestProbe);
    // With HVK_FRAMES=<prefix>, every message between the page and the device goes to
    // <prefix>-<pid>-<time>.jsonl as it passes: a tap that went astray under load is read off
    // the frames around it (the ids the page was shown, the one it sent).
    if (process.env.HVK_FRAMES) {
      const out = createWriteStream(`${process.env.HVK_FRAMES}-${process.pid}-${Date.now()}.jsonl`);
      page.once("close", () => out.end());
      page.on("websocket", (socket) => {
        socket.on("framesent", ({ payload }) => out.write(JSON.stringify({ d: "out", at: Date.now(), p: String(payload) }) + "\n"));
        socket.on("framereceived", ({ payload }) => out.write(JSON.stringify({ d: "in", at: Date.now(), p: String(payload) }) + "\n"));
      });
    }
    return page;
  };
  const close = () => browser.close();
  return { browser, close };
}
