/*
 * Runs the openssl program's test server as a child process and finds out which port it got. The
 * constructor writes the certificates into a folder of its own, spawns the child with its output
 * sent to a file there, and polls that file until the listening line appears. Stopping ends and
 * reaps the child, then removes the folder; the destructor and the failure paths after the spawn
 * share it.
 */
#include "net_testing/OpenSSLServer.h"

#include "foundation/TemporaryDirectory.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace hvk {
namespace {

void serverWrite(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("openssl server: cannot write " + file.string());
}

} // namespace

std::optional<std::filesystem::path> OpenSSLServer::program() {
    const char* path = std::getenv("PATH");
    // An unset PATH is read as an empty one, which yields no folders and so no program.
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty())
            continue;
        auto candidate = std::filesystem::path(folder) / "openssl";
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

OpenSSLServer::OpenSSLServer(const OpenSSLServerOptions& options) {
    auto openssl = program();
    if (!openssl)
        throw std::runtime_error("openssl server: no openssl on PATH");
    std::random_device random;
    folder_ = temporaryDirectory() / ("s_server-" + std::to_string(random()));
    std::filesystem::create_directories(folder_);
    serverWrite(folder_ / "cert.pem", options.certificatePEM);
    serverWrite(folder_ / "key.pem", options.privateKeyPEM);

    // Port 0 lets the system pick a free port, so servers running side by side do not collide; the
    // number is read from the output below.
    std::vector<std::string> arguments = {openssl->string(),
                                          "s_server",
                                          "-accept",
                                          "127.0.0.1:0",
                                          "-cert",
                                          (folder_ / "cert.pem").string(),
                                          "-key",
                                          (folder_ / "key.pem").string(),
                                          "-www"};
    if (options.clientCAPEM) {
        serverWrite(folder_ / "ca.pem", *options.clientCAPEM);
        arguments.insert(arguments.end(),
                         {"-Verify", "1", "-verify_return_error", "-CAfile", (folder_ / "ca.pem").string()});
    }
    // Any other text, the empty one included, adds no flag.
    if (options.tlsVersion == "1.2")
        arguments.push_back("-tls1_2");
    else if (options.tlsVersion == "1.3")
        arguments.push_back("-tls1_3");

    // Its output goes to a file, which never fills up as a pipe would.
    const auto log = folder_ / "output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // Has to follow the opening of standard output, as it duplicates that descriptor; errors then
    // land in the same file and can be quoted in the exception.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // These pointers go into the strings of the argument list, so it must be complete by now: a
    // later insertion could move them.
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, openssl->c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error instead of setting errno.
    if (spawned != 0) {
        // The destructor does not run for an object whose constructor throws, so the folder is
        // removed here; no process id is set yet, so nothing is signalled.
        stop();
        throw std::runtime_error("openssl server: cannot start");
    }
    pid_ = pid;

    // It prints "ACCEPT 127.0.0.1:<port>" once it listens.
    const std::string marker = "ACCEPT 127.0.0.1:";
    std::string seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(log, std::ios::binary);
        seen.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const auto at = seen.find(marker);
        // The line must be complete: a read in the middle of a write could show 43 of port 43817.
        if (at != std::string::npos && seen.find('\n', at) != std::string::npos) {
            port_ = static_cast<std::uint16_t>(std::stoi(seen.substr(at + marker.size())));
            return;
        }
        int status = 0;
        // The child has ended early and is reaped by this call. Clearing the id keeps stop() from
        // signalling a number the system may have given to another process.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Reached at the deadline or after an early exit; the last output read goes into the message.
    stop();
    throw std::runtime_error("openssl server did not start listening: " + seen);
}

void OpenSSLServer::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Blocks until the child is gone, so it leaves no zombie and no longer uses the folder
        // when that is removed.
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    // The overload with an error code is used because this also runs in the destructor, where an
    // exception would end the program.
    std::error_code ignored;
    if (!folder_.empty())
        std::filesystem::remove_all(folder_, ignored);
}

OpenSSLServer::~OpenSSLServer() {
    stop();
}

std::string OpenSSLServer::url() const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/";
}

} // namespace hvk
