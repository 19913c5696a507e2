// An activation killed at each of its first writes (activation.recorded to
// activation.contractSelected) is undone by the next start, which says so, and a new activation
// works. The runs, the other files of the plan and the variables that set it (HVK_KILL_RUNS,
// HVK_KILL_POINTS, HVK_KILL_REPORT): lib/activation_kill.mjs.
import { test } from "node:test";
import { killTest } from "../lib/activation_kill.mjs";

test(...killTest("writes-early"));
