// Prints the figures the benchmarks noted as one table: first those of the programs of Google
// Benchmark (FILE.<program>.json, their time a run), then the browser benchmarks' (the rows of
// FILE, see tableRow in echo.mjs): per benchmark, each step's median to the DOM, to the next
// painted frame, the bytes that moved for it and the machine's load when it was taken.
//   node bench/table.mjs FILE
import { readdirSync, readFileSync } from "node:fs";
import { basename, dirname, join } from "node:path";

const file = process.argv[2];
if (!file) throw new Error("which file of figures?");
const toMs = { ns: 1e-6, us: 1e-3, ms: 1, s: 1000 };
const programs = readdirSync(dirname(file))
  .filter((name) => name.startsWith(`${basename(file)}.`) && name.endsWith(".json"))
  .sort()
  .flatMap((name) => {
    const report = JSON.parse(readFileSync(join(dirname(file), name), "utf8"));
    const program = name.slice(basename(file).length + 1, -".json".length);
    return (report.benchmarks ?? []).map((b) => ({
      bench: program,
      what: b.name,
      dom: b.real_time * (toMs[b.time_unit] ?? 1e-6),
      painted: null,
      bytes: null,
      note: "a run, not in a browser",
      load: report.context?.load_avg?.[0] ?? null,
    }));
  });
const rows = programs.concat(
  readFileSync(file, "utf8")
    .split("\n")
    .filter(Boolean)
    .map((line) => JSON.parse(line)),
);
const ms = (x) => (x === null || x === undefined ? "" : x < 0.1 ? `${(x * 1000).toFixed(2)} µs` : `${x.toFixed(1)} ms`);
const table = [["benchmark", "step", "time (to the DOM)", "to the painted frame", "bytes", "load", "notes"]].concat(
  rows.map((r) => [r.bench, r.what, ms(r.dom), ms(r.painted), r.bytes === null || r.bytes === undefined ? "" : String(r.bytes), r.load?.toFixed(1) ?? "", r.note ?? ""]),
);
const widths = table[0].map((_, c) => Math.max(...table.map((row) => row[c].length)));
const line = (row) => row.map((cell, c) => (c >= 2 && c <= 5 ? cell.padStart(widths[c]) : cell.padEnd(widths[c]))).join(" | ").trimEnd();
console.log(line(table[0]));
console.log(widths.map((w) => "-".repeat(w)).join("-|-"));
for (const row of table.slice(1)) console.log(line(row));
