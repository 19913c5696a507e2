// An account's alert killed as the push channel is saved and as the alert is saved is left as
// before, and the user logs in again. The runs and the variables that set them (HVK_KILL_RUNS_EACH,
// HVK_KILL_POINTS, HVK_KILL_REPORT): lib/orders_kill.mjs.
import { test } from "node:test";
import { orderKillTest } from "../lib/orders_kill.mjs";

test(...orderKillTest("alert"));
