// The runner of the suite (lib/suite.mjs) on test files of its own: the order the files start in,
// and that a failed or hanging file fails the run, which CI reads off its exit code alone.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { test } from "node:test";

const suite = path.resolve(import.meta.dirname, "../lib/suite.mjs");

/** Runs the suite on `files` ({ name: body }) one file at a time, with `times` as the expected
 * times; gives its exit code, the order the files started in and its failure summary. */
function runSuite(files, times = "", timeout = 60000) {
  const folder = mkdtempSync(path.join(tmpdir(), "hvk-suite-"));
  try {
    const tests = path.join(folder, "tests");
    mkdirSync(tests);
    const started = path.join(folder, "started");
    writeFileSync(started, "");
    for (const [name, body] of Object.entries(files))
      writeFileSync(path.join(tests, name), `import { appendFileSync } from "node:fs";
        import { test } from "node:test";
        appendFileSync(${JSON.stringify(started)}, ${JSON.stringify(`${name}\n`)});
        ${body}`);
    writeFileSync(path.join(folder, "times.txt"), `file seconds pass fail\n${times}all files 0\n`);
    // The test's own runner tells its children that they run under it; the suite's files do not.
    const { NODE_TEST_CONTEXT, ...env } = process.env;
    const run = spawnSync(process.execPath, [suite, "1", String(timeout), tests, folder, path.join(folder, "times.txt")],
      { env, encoding: "utf8" });
    return {
      status: run.status,
      order: readFileSync(started, "utf8").split("\n").filter(Boolean),
      failures: readFileSync(path.join(folder, "failures.txt"), "utf8"),
      output: run.stdout + run.stderr,
    };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

const passes = 'test("passes", () => {});';

test("files start longest first by the expected times, those not listed before them", () => {
  const run = runSuite(
    { "a.test.mjs": passes, "b.test.mjs": passes, "c.test.mjs": passes, "d.test.mjs": passes, "e.test.mjs": passes },
    "b.test.mjs  12.0 1 0\nc.test.mjs 300.5 2 0\ne.test.mjs  12.0 1 0\n",
  );
  assert.equal(run.status, 0, run.output);
  assert.deepEqual(run.order, ["a.test.mjs", "d.test.mjs", "c.test.mjs", "b.test.mjs", "e.test.mjs"]);
});

test("a failed test, a file that throws and a file that hangs each fail the run, named in its summary", () => {
  const cases = [
    { name: "a failed test", body: 'test("fails", () => { throw new Error("the failure"); });', said: /fails\n\s+the failure/ },
    { name: "a file that throws", body: 'throw new Error("no start");', said: /broken\.test\.mjs/ },
    { name: "a file that hangs", body: 'test("hangs", () => new Promise(() => setInterval(() => {}, 1000)));', said: /timed out after 3000ms/ },
  ];
  for (const c of cases) {
    const run = runSuite({ "fine.test.mjs": passes, "broken.test.mjs": c.body }, "", 3000);
    assert.equal(run.status, 1, `${c.name}: ${run.output}`);
    assert.match(run.failures, c.said, c.name);
    assert.deepEqual(run.order.sort(), ["broken.test.mjs", "fine.test.mjs"], `${c.name}: every file still runs`);
  }
});
