// A start killed as it undoes an activation killed before (recovery.currentRestored), and an
// activation killed from outside at a random moment after the repeated app PIN, where its last
// writes fall, leave the app activated or not, never in between. The runs, the other files of the
// plan and the variables that set it (HVK_KILL_RUNS, HVK_KILL_POINTS, HVK_KILL_REPORT):
// lib/activation_kill.mjs.
import { test } from "node:test";
import { killTest } from "../lib/activation_kill.mjs";

test(...killTest("undo-timed"));
