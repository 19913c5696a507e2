// A test reporter that writes one short entry per failed test: its file, its name and the first
// lines of its error. The spec reporter's account of a failure is long (a locator's whole call
// log), so when only the end of a run's output is kept this is what says where each began.
import { readFileSync, readdirSync, statSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

// Where lib/hvk.mjs writes each app's stderr, a file per test file and app.
const APP_LOGS = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "artifacts", "logs");

const firstLines = (error, count = 4) => {
  const cause = error?.cause ?? error;
  const text = String(cause?.message ?? cause ?? "no error message");
  return text.split("\n").map((line) => line.trimEnd()).filter(Boolean).slice(0, count);
};

/** The last lines the app of `file` wrote by now: of its newest log, as the failure is reported. */
const appLines = (file, count = 25) => {
  try {
    const prefix = `${path.basename(file ?? "?")}-`;
    const logs = readdirSync(APP_LOGS).filter((name) => name.startsWith(prefix)).map((name) => path.join(APP_LOGS, name));
    if (!logs.length) return [];
    const newest = logs.reduce((a, b) => (statSync(a).mtimeMs >= statSync(b).mtimeMs ? a : b));
    return readFileSync(newest, "utf8").split("\n").filter(Boolean).slice(-count);
  } catch {
    return [];
  }
};

export default async function* failureSummary(source) {
  const failures = [];
  for await (const event of source) {
    if (event.type !== "test:fail") continue;
    const { file, name, line, details } = event.data;
    failures.push({ where: `${path.basename(file ?? "?")}:${line ?? "?"}`, name, lines: firstLines(details?.error), app: appLines(file) });
  }
  if (!failures.length) return;
  yield `e2e: ${failures.length} failed, in the order they ended:\n`;
  for (const { where, name, lines, app } of failures) {
    yield `- ${where} ${name}\n`;
    for (const text of lines) yield `    ${text.slice(0, 240)}\n`;
    if (app.length) yield `    the app's last lines by then:\n`;
    for (const text of app) yield `      ${text.slice(0, 200)}\n`;
  }
}
