// An approval killed before it leaves and once it is approved is sent once at most, and the user
// logs in again. The runs and the variables that set them (HVK_KILL_RUNS_EACH, HVK_KILL_POINTS,
// HVK_KILL_REPORT): lib/orders_kill.mjs.
import { test } from "node:test";
import { orderKillTest } from "../lib/orders_kill.mjs";

test(...orderKillTest("approval"));
