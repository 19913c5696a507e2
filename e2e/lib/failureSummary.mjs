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

/** The last lines of the apps of `file` that wrote while the failed test ran (a test may start a
 * program of its own beside the file's), or of its newest log when none did; read as the failure
 * is reported. */
const appLogs = (file, since, count = 25) => {
  try {
    const prefix = `${path.basename(file ?? "?")}-`;
    const logs = readdirSync(APP_LOGS)
      .filter((name) => name.startsWith(prefix))
      .map((name) => ({ name, at: statSync(path.join(APP_LOGS, name)).mtimeMs }))
      .sort((a, b) => b.at - a.at);
    const during = logs.filter((log) => log.at >= since);
    return (during.length ? during : logs.slice(0, 1)).map(({ name }) => ({
      name,
      lines: readFileSync(path.join(APP_LOGS, name), "utf8").split("\n").filter(Boolean).slice(-count),
    }));
  } catch {
    return [];
  }
};

export default async function* failureSummary(source) {
  const failures = [];
  for await (const event of source) {
    if (event.type !== "test:fail") continue;
    const { file, name, line, details } = event.data;
    const since = Date.now() - (details?.duration_ms ?? 0);
    failures.push({ where: `${path.basename(file ?? "?")}:${line ?? "?"}`, name, lines: firstLines(details?.error), apps: appLogs(file, since) });
  }
  if (!failures.length) return;
  yield `e2e: ${failures.length} failed, in the order they ended:\n`;
  for (const { where, name, lines, apps } of failures) {
    yield `- ${where} ${name}\n`;
    for (const text of lines) yield `    ${text.slice(0, 240)}\n`;
    for (const app of apps) {
      yield `    the last lines of ${app.name} by then:\n`;
      for (const text of app.lines) yield `      ${text.slice(0, 200)}\n`;
    }
  }
}
