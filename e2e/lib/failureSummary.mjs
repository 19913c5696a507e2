// A test reporter that writes one short entry per failed test: its file, its name and the first
// lines of its error. The spec reporter's account of a failure is long (a locator's whole call
// log), so when only the end of a run's output is kept this is what says where each began.
import path from "node:path";

const firstLines = (error, count = 4) => {
  const cause = error?.cause ?? error;
  const text = String(cause?.message ?? cause ?? "no error message");
  return text.split("\n").map((line) => line.trimEnd()).filter(Boolean).slice(0, count);
};

export default async function* failureSummary(source) {
  const failures = [];
  for await (const event of source) {
    if (event.type !== "test:fail") continue;
    const { file, name, line, details } = event.data;
    failures.push({ where: `${path.basename(file ?? "?")}:${line ?? "?"}`, name, lines: firstLines(details?.error) });
  }
  if (!failures.length) return;
  yield `e2e: ${failures.length} failed, in the order they ended:\n`;
  for (const { where, name, lines } of failures) {
    yield `- ${where} ${name}\n`;
    for (const text of lines) yield `    ${text.slice(0, 240)}\n`;
  }
}
