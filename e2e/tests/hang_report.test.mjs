// A test that fails on a wait that ran out says where the app's threads stood (lib/hangReport.mjs):
// the kinds of failure that get the account, how gdb's account is read, and a real run of it
// on a program of its own.
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { test } from "node:test";
import { ranOut, threadBlocks } from "../lib/hangReport.mjs";

test("only a wait that ran out gets the account of the threads", () => {
  const cases = [
    ["the page's hang guard", new Error("the element payment_summary: not shown within the hang guard of 180000 ms"), true],
    ["a read that never came true", new Error("the payment is instant did not become true within the hang guard of 180000 ms"), true],
    ["Playwright's own bound", new Error("locator.waitFor: Timeout 180000ms exceeded."), true],
    ["the runner's time-out of a test", new Error("test timed out after 60000ms"), true],
    ["a wrapped one", Object.assign(new Error("test failed"), { cause: new Error("Timeout 5000ms exceeded") }), true],
    ["a check that failed", new Error("Expected values to be strictly equal:\n\n2 !== 1"), false],
    ["an app error shown", new Error("the element x: the app shows an error instead: \"Login not possible\""), false],
    ["no error at all", undefined, false],
  ];
  for (const [what, error, expected] of cases) assert.equal(ranOut(error), expected, what);
});

test("gdb's account is split per thread with the main thread last", () => {
  const text = [
    "[New LWP 102]",
    "0x00007f in epoll_wait () from /lib/libc.so.6",
    'Thread 3 (Thread 0x7f2 (LWP 103) "hvk-network"):',
    "#0  0x00007f in poll () from /lib/libc.so.6",
    'Thread 2 (Thread 0x7f1 (LWP 1020) "asio"):',
    "#0  0x00007f in epoll_wait () from /lib/libc.so.6",
    'Thread 1 (Thread 0x7f0 (LWP 102) "hvk"):',
    "#0  0x00007f in write () from /lib/libc.so.6",
    "#1  0x000055 in hvk::debugLog ()",
    "[Inferior 1 (process 102) detached]",
  ].join("\n");
  const blocks = threadBlocks(text, 102);
  assert.deepEqual(blocks.map((b) => b.split("\n")[0].replace(/ \(Thread.*/, "")), ["Thread 3", "Thread 2", "Thread 1"]);
  assert.match(blocks.at(-1), /#1 .*debugLog/);
  assert.doesNotMatch(blocks.join("\n"), /New LWP|Inferior/, "gdb's own lines are no thread's");
  assert.deepEqual(threadBlocks("ptrace: Operation not permitted.", 102), []);
});

const hasGdb = spawnSync("gdb", ["--version"]).status === 0;

test("a test file whose wait ran out prints the threads of the program it runs, one that failed a check does not; a kill run's wait is told at once", { skip: !hasGdb && "gdb is not installed (scripts/setup.sh installs it)" }, async () => {
  const folder = mkdtempSync(path.join(tmpdir(), "hvk-hang-report-"));
  const sleeper = spawn("sleep", ["300"], { stdio: "ignore" });
  try {
    const lib = path.resolve(import.meta.dirname, "../lib/hangReport.mjs");
    const file = path.join(folder, "waits.test.mjs");
    writeFileSync(file, `import assert from "node:assert/strict";
      import { test } from "node:test";
      import { reportHangsOf, reportThreadsOf } from ${JSON.stringify(lib)};
      const written = [];
      reportHangsOf({ pid: ${sleeper.pid}, write: async (text) => { written.push(text); } });
      test("a check", () => assert.equal(2, 1));
      test("a wait", () => { throw new Error("the element x: not shown within the hang guard of 10 ms"); });
      test("a run that goes on after its wait", async () => {
        await reportThreadsOf(${sleeper.pid}, "run 2");
        await reportThreadsOf(${sleeper.pid} + 1000000, "a program not started here");
      });
      test("what was written", () => console.log("written " + written.length));`);
    // The test's own runner tells its children that they run under it; this file's run does not.
    const { NODE_TEST_CONTEXT, ...env } = process.env;
    const run = spawnSync(process.execPath, ["--test", "--test-reporter=tap", file], { env, encoding: "utf8" });
    const output = run.stdout + run.stderr;
    // A machine that lets no process trace another (Yama's ptrace scope) gets gdb's refusal instead.
    const attach = spawnSync("gdb", ["-batch", "-nx", "-p", String(sleeper.pid)], { encoding: "utf8" });
    if (/ptrace: Operation not permitted/.test(attach.stdout + attach.stderr)) {
      assert.match(output, /no account of its threads: gdb said .*Operation not permitted/);
      assert.doesNotMatch(output, /the threads of hvk/);
    } else {
      const accounts = output.split(`the threads of hvk ${sleeper.pid} when`).length - 1;
      assert.equal(accounts, 2, `one account for the wait, one for the run:\n${output.slice(-3000)}`);
      assert.match(output, /when "a wait" ran out/);
      assert.match(output, /when run 2 ran out/);
      assert.match(output, /Thread 1 \(Thread .*\(LWP \d+\)/, "gdb's own account of the thread");
    }
    assert.match(output, /written 2/, "and the same texts went to the program's log");
  } finally {
    sleeper.kill("SIGKILL");
    rmSync(folder, { recursive: true, force: true });
  }
});
