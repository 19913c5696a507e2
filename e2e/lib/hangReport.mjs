// When a test fails on a wait that ran out, the threads of every app the test file still runs are
// written to that app's log, its main thread last (the failure summary shows a log's last lines),
// and to the test's output. A stall that only a loaded machine shows then says where the app stood:
// its main thread blocked in a call, or waiting for work that never came.
import { spawnSync } from "node:child_process";
import { afterEach } from "node:test";

const apps = new Set();

/** Reports `app` ({ pid, write(text) → Promise }) while it runs; the returned function ends that. */
export function reportHangsOf(app) {
  apps.add(app);
  return () => apps.delete(app);
}

/** Whether `error` (a failed test's) is a wait that ran out rather than a check that failed. */
export function ranOut(error) {
  const texts = [];
  for (let e = error; e && texts.length < 4; e = e.cause) texts.push(String(e.message ?? e));
  return texts.some((text) => /hang guard|Timeout \d+ms exceeded|timed out/i.test(text));
}

/** gdb's account of every thread of `text`, split into one block per thread, the main one last. */
export function threadBlocks(text, pid) {
  const blocks = text.split(/^(?=Thread \d+ )/m).filter((block) => /^Thread \d+ /.test(block));
  const main = blocks.findIndex((block) => new RegExp(`\\(LWP ${pid}\\)`).test(block.split("\n")[0]));
  if (main >= 0) blocks.push(...blocks.splice(main, 1));
  // gdb's own notices ("[Inferior 1 (process n) detached]") come between and after the threads.
  return blocks.map((block) => block.split("\n").filter((line) => !line.startsWith("[")).join("\n").trimEnd());
}

function threadsOf(pid) {
  const gdb = spawnSync(
    "gdb",
    ["-batch", "-nx", "-p", String(pid), "-ex", "set pagination off", "-ex", "thread apply all bt 40"],
    { encoding: "utf8", timeout: 120000, maxBuffer: 64 * 1024 * 1024 },
  );
  if (gdb.error) return { failed: `no account of its threads: ${gdb.error.message} (scripts/setup.sh installs gdb)` };
  const blocks = threadBlocks(gdb.stdout ?? "", pid);
  if (!blocks.length) return { failed: `no account of its threads: gdb said ${JSON.stringify((gdb.stderr ?? "").slice(-400))}` };
  return { blocks };
}

async function report(app, what) {
  const { blocks, failed } = threadsOf(app.pid);
  const text = failed ?? `the threads of hvk ${app.pid} when ${what} ran out, its main thread last:\n${blocks.join("\n")}`;
  console.log(text);
  await app.write(`${text}\n`);
}

/**
 * The same account at once for the app `pid` (one started here), for a test that goes on after a
 * wait of one of its runs ran out and stops that app before the test ends (the kill tests).
 */
export async function reportThreadsOf(pid, what) {
  for (const app of [...apps]) if (app.pid === pid) await report(app, what);
}

// Only where tests run: a bench or tool that starts an app has no tests to follow.
if (process.env.NODE_TEST_CONTEXT !== undefined || /\.test\.mjs$/.test(process.argv[1] ?? "")) {
  afterEach(async (t) => {
    if (t.passed || !ranOut(t.error)) return;
    for (const app of [...apps]) await report(app, `"${t.name}"`);
  });
}
