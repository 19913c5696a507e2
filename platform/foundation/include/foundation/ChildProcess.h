#pragma once
// Starting another program: the child gets the two descriptors given as its input and output, this
// process's standard error, and nothing else it holds (sockets, files, pipes), whether or not they
// were opened close-on-exec; its signals are unblocked and at their default actions.
#include <string>
#include <sys/types.h>
#include <variant>
#include <vector>

namespace hvk {

struct ChildProcessFailure {
    std::string problem;
};

/// Starts `arguments[0]` (looked up in PATH) with `arguments`, `input` as descriptor 0 and
/// `output` as descriptor 1; its process id, or why it did not start.
std::variant<pid_t, ChildProcessFailure> spawnChildProcess(const std::vector<std::string>& arguments,
                                                           int input, int output);

} // namespace hvk
