#pragma once
// Named points where a debug build ends itself with SIGKILL when HVK_KILL_AT names the point, so
// that a test can stop the process exactly between two writes and check what a new start finds;
// HVK_KILL_TRACE names each point on stderr as it is passed.
// Release builds compile the points to nothing.

namespace hvk {

#ifdef NDEBUG
inline void killPoint(const char*) {}
#else
/// Ends the process at once (no clean-up, as a kill from outside) when HVK_KILL_AT equals `name`.
void killPoint(const char* name);
#endif

} // namespace hvk
