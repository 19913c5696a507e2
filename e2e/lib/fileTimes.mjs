// A test reporter that prints, per test file, the time its tests took (hooks, such as the app's
// start and the demo's activation, not counted) and how many passed and failed, slowest first.
import path from "node:path";

export default async function* fileTimes(source) {
  const files = new Map();
  for await (const event of source) {
    if (event.type !== "test:pass" && event.type !== "test:fail") continue;
    const { file, nesting, details } = event.data;
    if (!file || nesting !== 0) continue;
    const entry = files.get(file) ?? { ms: 0, pass: 0, fail: 0 };
    entry.ms += details?.duration_ms ?? 0;
    entry[event.type === "test:pass" ? "pass" : "fail"] += 1;
    files.set(file, entry);
  }
  const rows = [...files].sort((a, b) => b[1].ms - a[1].ms);
  const total = rows.reduce((sum, [, e]) => sum + e.ms, 0);
  yield `${"file".padEnd(36)} ${"seconds".padStart(8)} pass fail\n`;
  for (const [file, e] of rows)
    yield `${path.basename(file).padEnd(36)} ${(e.ms / 1000).toFixed(1).padStart(8)} ${String(e.pass).padStart(4)} ${String(e.fail).padStart(4)}\n`;
  yield `${"all files".padEnd(36)} ${(total / 1000).toFixed(1).padStart(8)}\n`;
}
