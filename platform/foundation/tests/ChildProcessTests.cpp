/*
 * Spawns real programs and checks what they inherit: the standard descriptors only, and no blocked
 * signals. The parent sets up unwanted descriptors and a blocked SIGTERM, the child prints its own
 * state, and the text comes back through a pipe. A program that cannot be started must be reported
 * by the call itself.
 */
#include "foundation/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace hvk;

namespace {

// Returns once every write end of the pipe is closed, or on a read error; until then it blocks.
std::string readAll(int fd) {
    std::string text;
    char buffer[256];
    ssize_t size = 0;
    while ((size = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(size));
    return text;
}

// What a child prints, with a listening socket and a pipe held as libraries open them (without
// close-on-exec) and SIGTERM blocked in the spawning thread.
std::string childOutput(const std::vector<std::string>& arguments) {
    const int listening = ::socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_GE(listening, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(listening, 1), 0);
    int kept[2], input[2], output[2];
    EXPECT_EQ(::pipe(kept), 0);
    EXPECT_EQ(::pipe(input), 0);
    EXPECT_EQ(::pipe(output), 0);
    sigset_t shutdown, before;
    sigemptyset(&shutdown);
    sigaddset(&shutdown, SIGTERM);
    // A blocked signal mask survives both fork and exec, so the child has to clear it itself.
    EXPECT_EQ(::pthread_sigmask(SIG_BLOCK, &shutdown, &before), 0);
    auto spawned = spawnChildProcess(arguments, input[0], output[1]);
    EXPECT_EQ(::pthread_sigmask(SIG_SETMASK, &before, nullptr), 0);
    // The parent's copy of output[1] must go before reading, or readAll would never see the end.
    for (int fd : {input[0], input[1], output[1], listening, kept[0], kept[1]})
        ::close(fd);
    const std::string printed = readAll(output[0]);
    ::close(output[0]);
    if (const auto* failure = std::get_if<ChildProcessFailure>(&spawned)) {
        ADD_FAILURE() << failure->problem;
        return printed;
    }
    int status = 0;
    // Waiting comes after reading, since a child that fills the pipe could not exit.
    EXPECT_EQ(::waitpid(std::get<pid_t>(spawned), &status, 0), std::get<pid_t>(spawned));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return printed;
}

TEST(ChildProcessTest, TheChildHoldsOnlyItsStandardDescriptorsAndBlocksNoSignal) {
    // SigBlk holds one bit per signal; an inherited SIGTERM, number 15, would show as 4000 at the
    // end.
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        const char* printed;
    } cases[] = {
        // The folder the loop reads is closed by the time each entry is looked at.
        {"descriptors",
         {"sh", "-c", "for f in /proc/$$/fd/*; do [ -e \"$f\" ] && echo \"${f##*/}\"; done; true"},
         "0\n1\n2\n"},
        {"blocked signals",
         {"sed", "-n", "s/^SigBlk:[[:space:]]*//p", "/proc/self/status"},
         "0000000000000000\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(childOutput(c.arguments), c.printed) << c.what;
}

TEST(ChildProcessTest, AProgramThatIsNotThereIsAFailure) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    for (const auto& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"hvk-no-such-program-here"}}) {
        auto spawned = spawnChildProcess(arguments, fds[0], fds[1]);
        ASSERT_TRUE(std::holds_alternative<ChildProcessFailure>(spawned)) << arguments.size();
        EXPECT_FALSE(std::get<ChildProcessFailure>(spawned).problem.empty());
    }
    ::close(fds[0]);
    ::close(fds[1]);
}

} // namespace
