#include "foundation/KillPoint.h"

#ifndef NDEBUG
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace hvk {

void killPoint(const char* name) {
    static const char* const wanted = std::getenv("HVK_KILL_AT");
    static const bool traced = std::getenv("HVK_KILL_TRACE") != nullptr;
    // With a kill from outside at a measured moment, the trace tells which points it came after.
    if (traced)
        std::fprintf(stderr, "kill point passed: %s\n", name);
    if (!wanted || std::strcmp(wanted, name) != 0)
        return;
    // Said on stderr, unbuffered, so the test knows the kill fell here and not elsewhere.
    std::fprintf(stderr, "kill point reached: %s\n", name);
    ::kill(::getpid(), SIGKILL);
}

} // namespace hvk
#endif
