#pragma once
// What tests of a listener need to abuse it as a client would: connections that never speak, a
// file table filled to the last descriptor, and the processor time the process used meanwhile.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace hvk::testing {

/// A TCP connection to 127.0.0.1:`port` that sends nothing; -1 when none could be made. Its reads
/// give up after five seconds, a guard against a hanging test only.
inline int silentLoopbackConnection(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    const timeval guard{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
    return fd;
}

/// Lowers the process's descriptor limit to those open now plus `spare`, then connects to `port`
/// until no descriptor is left: the last connections wait in the listener's backlog, which cannot
/// accept them. Gives the connections made.
inline std::vector<int> fillFileTable(std::uint16_t port, std::size_t spare = 16) {
    std::size_t used = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++used;
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = used + spare;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    std::vector<int> held;
    for (int fd; (fd = silentLoopbackConnection(port)) >= 0;)
        held.push_back(fd);
    return held;
}

/// The processor time (user and system) the process has used so far.
inline std::chrono::microseconds processorTime() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

/// Runs `body` in a forked child and gives what it returned (or "error: ..." for an exception),
/// waiting at most 20 seconds. For tests that change what belongs to the whole process, such as
/// its descriptor limit; the report travels through a pipe made before `body` fills anything.
inline std::string inChildProcess(const std::function<std::string()>& body) {
    int report[2];
    if (::pipe(report) != 0)
        return "error: no pipe";
    const pid_t child = ::fork();
    if (child < 0)
        return "error: no fork";
    if (child == 0) {
        ::close(report[0]);
        std::string result;
        try {
            result = body();
        } catch (const std::exception& failure) {
            result = std::string("error: ") + failure.what();
        }
        [[maybe_unused]] const auto written = ::write(report[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(report[1]);
    std::string result;
    char chunk[256];
    pollfd ready{report[0], POLLIN, 0};
    for (ssize_t n; ::poll(&ready, 1, 20000) > 0 && (n = ::read(report[0], chunk, sizeof chunk)) > 0;)
        result.append(chunk, static_cast<std::size_t>(n));
    ::close(report[0]);
    if (::waitpid(child, nullptr, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return result;
}

/// In a child process: fills the file table against the listener `start` makes and gives the
/// processor time the process used over the second that follows, in milliseconds (-1 when the
/// child reported nothing). A listener that retries a failing accept at once spends most of it.
inline long processorTimeWithTheFileTableFull(const std::function<std::uint16_t()>& start) {
    const auto report = inChildProcess([&start] {
        const auto port = start();
        const auto held = fillFileTable(port);
        const auto before = processorTime();
        ::sleep(1); // the window over which the processor time is measured
        const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(processorTime() - before);
        for (const int fd : held)
            ::close(fd);
        return std::to_string(spent.count());
    });
    try {
        return std::stol(report);
    } catch (const std::exception&) {
        return -1;
    }
}

} // namespace hvk::testing
