/*
 * Starts a program with `input` and `output` as its standard input and output, and returns its
 * process id or the reason it failed. The caller keeps its own descriptors and has to wait for the
 * child.
 */
#include "foundation/ChildProcess.h"

#include <csignal>
#include <cstring>
#include <spawn.h>

extern char** environ;

namespace hvk {

std::variant<pid_t, ChildProcessFailure> spawnChildProcess(const std::vector<std::string>& arguments,
                                                           int input, int output) {
    if (arguments.empty())
        return ChildProcessFailure{"no program"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order added: both copies must be made before the descriptors from 3
    // up are closed.
    posix_spawn_file_actions_adddup2(&actions, input, 0);
    posix_spawn_file_actions_adddup2(&actions, output, 1);
    // Libraries open descriptors without close-on-exec (the sockets of Asio among them).
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // This process blocks its shutdown signals in every thread, and a child would inherit that.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Ignored signals would stay ignored across exec, so all are reset to their defaults.
    sigset_t defaults;
    sigfillset(&defaults);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // argv needs writable strings, which `copies` must keep alive until the spawn returns.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (auto& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // The error is the return value, not errno.
    const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return ChildProcessFailure{std::strerror(error)};
    return pid;
}

} // namespace hvk
