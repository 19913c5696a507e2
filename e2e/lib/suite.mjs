// Runs the test files of tests/ as `node --test` would, but the longest first: files start in the
// order given, and the command line's own order (by name) left a long file to start last, the
// other slots idle while it ran on. How long each file takes is read off lib/expected-times.txt (the
// file-times.txt of a whole run); a file not listed there starts first, as if longest.
//
//   node lib/suite.mjs <files at a time> <time-out per file in ms> [<tests> <reports> <times>]
// Runs the *.test.mjs of <tests> (e2e/tests); its reports: the spec reporter on stdout, and
// file-times.txt and failures.txt in <reports> (e2e). It ends with 1 when a test failed.
import { createWriteStream, readFileSync, readdirSync } from "node:fs";
import path from "node:path";
import { PassThrough } from "node:stream";
import { finished } from "node:stream/promises";
import { run } from "node:test";
import { spec } from "node:test/reporters";
import failureSummary from "./failureSummary.mjs";
import fileTimes from "./fileTimes.mjs";

const here = import.meta.dirname;
const e2e = path.join(here, "..");

/** Seconds by file name, from a report of lib/fileTimes.mjs; a missing report gives none. */
function knownTimes(report) {
  const times = new Map();
  let text = "";
  try {
    text = readFileSync(report, "utf8");
  } catch {
    return times;
  }
  for (const line of text.split("\n")) {
    const match = /^(\S+\.test\.mjs)\s+([\d.]+)\s/.exec(line);
    if (match) times.set(match[1], Number(match[2]));
  }
  return times;
}

/** `files` (names) longest first by `times`; those without a time before all, by name. */
function longestFirst(files, times) {
  const unknown = files.filter((f) => !times.has(f)).sort();
  const known = files.filter((f) => times.has(f)).sort((a, b) => times.get(b) - times.get(a) || a.localeCompare(b));
  return [...unknown, ...known];
}

if (process.argv[1] === import.meta.filename) {
  const [concurrency, timeout] = process.argv.slice(2, 4).map(Number);
  if (!(concurrency > 0) || !(timeout > 0))
    throw new Error("usage: node lib/suite.mjs <files at a time> <time-out per file in ms> [<tests> <reports> <times>]");
  const [tests = path.join(e2e, "tests"), reports = e2e, times = path.join(here, "expected-times.txt")] = process.argv.slice(4);
  const names = readdirSync(tests).filter((name) => name.endsWith(".test.mjs"));
  const files = longestFirst(names, knownTimes(times)).map((name) => path.join(tests, name));
  const stream = run({ files, concurrency, timeout });
  const reporters = [
    [spec, process.stdout],
    [fileTimes, createWriteStream(path.join(reports, "file-times.txt"))],
    [failureSummary, createWriteStream(path.join(reports, "failures.txt"))],
  ].map(([reporter, destination]) => {
    const events = new PassThrough({ objectMode: true });
    const out = events.compose(reporter);
    const toStdout = destination === process.stdout;
    out.pipe(destination, { end: !toStdout });
    const done = toStdout ? finished(out) : finished(destination);
    return { events, done };
  });
  // As the command line's runner: a failed test fails the run, a failed to-do does not.
  let failed = false;
  stream.on("test:fail", (data) => {
    if (!data.todo) failed = true;
  });
  stream.on("data", (event) => {
    for (const { events } of reporters) events.write(event);
  });
  stream.on("end", async () => {
    for (const { events } of reporters) events.end();
    await Promise.all(reporters.map(({ done }) => done));
    process.exitCode = failed ? 1 : 0;
  });
}
