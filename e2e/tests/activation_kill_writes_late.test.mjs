// An activation killed at each of its later writes (activation.keychainIdSet to activation.done),
// and a start killed as it undoes one (recovery.currentRestored), leave the app activated or not,
// never in between. The runs, the other files of the plan and the variables that set it
// (HVK_KILL_RUNS, HVK_KILL_POINTS, HVK_KILL_REPORT): lib/activation_kill.mjs.
import { killTest } from "../lib/activation_kill.mjs";

killTest("writes-late");
