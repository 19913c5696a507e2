/*
 * Runs a node script as a child process, takes its issuer address from the first line it prints
 * and ends it on destruction. Two pipes join them: the child's input stays open as long as the
 * object lives, and its output is read first by providerFirstLine() and then by a draining thread.
 * The object is made before the child is started, so that each later return, failed ones included,
 * cleans up through the destructor.
 */
#include "DemoIdentityProvider.h"

#include "foundation/ChildProcess.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>

namespace hvk {

namespace {

/// The first line the provider prints, within a few seconds; empty when none comes.
std::string providerFirstLine(int fd) {
    std::string line;
    char c = 0;
    // Reads single bytes, so that nothing after the line feed is taken from the pipe. The 15
    // seconds apply to each byte; when the output ends or falls silent, what has come so far is
    // returned.
    while (line.size() < 1024) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 15000) <= 0 || read(fd, &c, 1) != 1 || c == '\n')
            break;
        line += c;
    }
    return line;
}

} // namespace

std::unique_ptr<DemoIdentityProvider> DemoIdentityProvider::start() {
    return start(HVK_OIDC_DEMO_SCRIPT);
}

std::unique_ptr<DemoIdentityProvider> DemoIdentityProvider::start(const std::filesystem::path& script) {
    if (!std::filesystem::exists(script.parent_path().parent_path() /
                                 "node_modules/oidc-provider/package.json")) {
        std::fprintf(stderr, "hvk: no demonstration identity provider: run `npm ci` in %s\n",
                     script.parent_path().parent_path().c_str());
        return nullptr;
    }
    int out[2];
    int in[2];
    // Close-on-exec keeps these ends out of other children: a stray copy of the input's write end
    // would hold it open after the destructor has closed it.
    if (pipe2(out, O_CLOEXEC) != 0)
        return nullptr;
    if (pipe2(in, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return nullptr;
    }
    std::unique_ptr<DemoIdentityProvider> provider(new DemoIdentityProvider());
    // The provider holds none of this process's descriptors: not the demo's listening sockets.
    auto spawned = spawnChildProcess(
        {"node", script.string(), "serve", "--redirect", "http://127.0.0.1/oauth/callback.html"}, in[0],
        out[1]);
    // The child's ends are closed whether or not it started. With `out[1]` still open here, the
    // reader would never see the end of the output.
    close(out[1]);
    close(in[0]);
    provider->input_ = in[1];
    if (const auto* failure = std::get_if<ChildProcessFailure>(&spawned)) {
        close(out[0]);
        std::fprintf(stderr, "hvk: no demonstration identity provider: node does not start (%s)\n",
                     failure->problem.c_str());
        return nullptr;
    }
    const pid_t pid = std::get<pid_t>(spawned);
    provider->pid_ = pid;
    const std::string line = providerFirstLine(out[0]);
    // Started before the line is checked: from here on the thread owns `out[0]` and closes it,
    // also when start() gives up below.
    provider->output_ = std::thread([fd = out[0]] {
        char buffer[4096];
        while (read(fd, buffer, sizeof buffer) > 0) {
        }
        close(fd);
    });
    const auto at = line.find("\"issuer\":\"");
    if (at == std::string::npos) {
        std::fprintf(stderr, "hvk: the demonstration identity provider did not start\n");
        return nullptr;
    }
    provider->issuer_ = line.substr(at + 10, line.find('"', at + 10) - at - 10);
    return provider;
}

DemoIdentityProvider::~DemoIdentityProvider() {
    // Closing its input ends the provider; the signal makes sure.
    if (input_ >= 0)
        close(input_);
    if (pid_ > 0) {
        // The wait after the signal reaps the child, which would otherwise stay behind as a
        // zombie.
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    // The provider's end closes its output, which ends the reader.
    if (output_.joinable())
        output_.join();
}

} // namespace hvk
