// A change of address abroad killed before it leaves, once the back-end saved it and once the
// answer is back is announced once or not at all, as its signature says, and the user logs in
// again. The runs and the variables that set them (HVK_KILL_RUNS_EACH, HVK_KILL_POINTS,
// HVK_KILL_REPORT): lib/orders_kill.mjs.
import { test } from "node:test";
import { orderKillTest } from "../lib/orders_kill.mjs";

test(...orderKillTest("address"));
