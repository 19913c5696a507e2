// hvk's memory over a session of the offline demo: logged in with the app PIN, then rounds of every
// tab of the tab bar, a payment account's details from the assets and back to the home screen.
// After the login and after each round, its resident set and its private memory from /proc.
//   HVK_BIN=... node bench/session_memory.mjs [rounds]
import { readFileSync } from "node:fs";
import { backToRoot, byTestId, HANG_GUARD_MS, openTab, settled, visible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { tableRow } from "./echo.mjs";

const ROUNDS = Number(process.argv[2] ?? 3);
const ACCOUNT = "assets_account_VST-0835-000100471001";

/** The fields of /proc/<pid>/smaps_rollup, in KiB. */
function memoryOf(pid) {
  const fields = {};
  for (const line of readFileSync(`/proc/${pid}/smaps_rollup`, "utf8").split("\n")) {
    const match = /^(\w+):\s+(\d+) kB$/.exec(line);
    if (match) fields[match[1]] = Number(match[2]);
  }
  if (!("Rss" in fields)) throw new Error(`no memory figures for process ${pid}`);
  return fields;
}

const mib = (kib) => (kib / 1024).toFixed(1);
// Its own memory is the anonymous one (heap, stacks, the data it wrote). The pages of its files
// that no other process maps (its code) are private too, and count as written while a binary just
// linked is not yet on the disk, so they are given apart.
function report(what, m) {
  const files = m.Private_Clean + m.Private_Dirty - m.Anonymous;
  tableRow("session_memory", what.replace(/ \(.*/, ""), { note: `resident ${mib(m.Rss)} MiB, its own ${mib(m.Anonymous)} MiB` });
  console.log(
    `${what}: resident ${mib(m.Rss)} MiB; its own (anonymous) ${mib(m.Anonymous)} MiB; ` +
      `pages of its files no other process maps ${mib(files)} MiB; shared ${mib(m.Shared_Clean + m.Shared_Dirty)} MiB`,
  );
}

const demo = await startLoggedInDemo();
const { page } = demo;
try {
  await settled(page);
  report("after the login", memoryOf(demo.pid()));
  const tabs = page.locator("#display nav.tab-bar .tab-item");
  const titles = (await tabs.allTextContents()).map((t) => t.trim()).filter(Boolean);
  for (let round = 1; round <= ROUNDS; round++) {
    for (const title of titles) {
      await openTab(page, title);
      await settled(page);
    }
    await openTab(page, "Assets");
    const row = visible(page, byTestId(ACCOUNT)).last();
    await row.waitFor({ timeout: HANG_GUARD_MS });
    await row.click();
    await visible(page, byTestId("account_details_screen")).last().waitFor({ timeout: HANG_GUARD_MS });
    await settled(page);
    await backToRoot(page);
    await openTab(page, "Home");
    await settled(page);
    report(`after round ${round} (${titles.join(", ")}; an account's details)`, memoryOf(demo.pid()));
  }
} finally {
  await demo.end();
}
