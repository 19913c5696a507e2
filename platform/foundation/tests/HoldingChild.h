#pragma once
// A child process that takes hold of something (a lock, a folder) as another running hvk would,
// and keeps it until it is killed without warning: for the tests of what its death sets free.
#include <csignal>
#include <functional>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hvk::fixtures {

struct HoldingChild {
    pid_t pid = -1; // -1: no child could be made
    bool took = false;
};

/// Forks a child that runs `take`, tells whether it took hold, and then waits to be killed. What
/// `take` takes must outlive it: the child never returns from it.
inline HoldingChild forkHolding(const std::function<bool()>& take) {
    int ready[2];
    if (::pipe(ready) != 0)
        return {};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return {};
    }
    if (child == 0) {
        const char took = take() ? 'y' : 'n';
        (void)!::write(ready[1], &took, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char took = 0;
    const bool told = ::read(ready[0], &took, 1) == 1;
    ::close(ready[0]);
    return {child, told && took == 'y'};
}

/// Kills the child without warning and reaps it; true when it ended by that signal.
inline bool killWithoutWarning(pid_t child) {
    int status = 0;
    return ::kill(child, SIGKILL) == 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}

} // namespace hvk::fixtures
