// The reactivation after the hard lock, killed at each of its steps as it removes keys, contracts
// and the SDK's accounts, is finished by the next start, and a new activation works.
// HVK_KILL_RESET_RUNS sets the runs (default: one per step); the runs: lib/activation_kill.mjs.
import { test } from "node:test";
import { resetKillTest } from "../lib/activation_kill.mjs";

test(...resetKillTest());
