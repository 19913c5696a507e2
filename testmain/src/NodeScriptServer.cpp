/*
 * Runs node scripts for tests, either as a server that lives as long as its object or as a command
 * whose first output line is returned. The constructor blocks until the child prints a line or
 * closes its output, and takes the issuer from that line. The destructor closes the child's input,
 * signals it and waits for it.
 */
#include "testmain/NodeScriptServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace hvk::testing {

// For a script at /e/tools/s.mjs the package is looked up in /e/node_modules.
bool nodePackageInstalled(const std::filesystem::path& script, const std::string& package) {
    return std::system("node --version > /dev/null 2>&1") == 0 &&
           std::filesystem::exists(script.parent_path().parent_path() / "node_modules" / package /
                                   "package.json");
}

NodeScriptServer::NodeScriptServer(const std::filesystem::path& script,
                                   const std::vector<std::string>& args) {
    int out[2];
    int in[2];
    if (pipe(out) != 0)
        return;
    if (pipe(in) != 0) {
        close(out[0]);
        close(out[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // If the child kept this write end, it would never see its own input close.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    std::vector<std::string> words = {"node", script.string()};
    words.insert(words.end(), args.begin(), args.end());
    // The pointers refer to the strings in words, which must not change until the spawn is done.
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, "node", &actions, nullptr, argv.data(), environ) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy closed, fgets meets the end of the output when the child exits or
    // never started.
    close(out[1]);
    close(in[0]);
    stdin_ = in[1];
    FILE* output = fdopen(out[0], "r");
    char line[512] = {};
    if (output && std::fgets(line, sizeof line, output)) {
        const std::string text(line);
        const auto at = text.find("\"issuer\":\"");
        // The searched key is 10 characters long, so the value starts at at + 10 and runs to the
        // next quote.
        if (at != std::string::npos)
            issuer = text.substr(at + 10, text.find('"', at + 10) - at - 10);
    }
    output_ = output;
}

NodeScriptServer::~NodeScriptServer() {
    if (stdin_ >= 0)
        close(stdin_);
    // Guards against kill(-1), which would signal every process the user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (output_)
        std::fclose(static_cast<FILE*>(output_));
}

std::string nodeScriptFirstLine(const std::filesystem::path& script, const std::vector<std::string>& args) {
    std::string command = "node '" + script.string() + "'";
    for (const auto& arg : args)
        command += " '" + arg + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {};
    char line[2048] = {};
    std::string first = std::fgets(line, sizeof line, pipe) ? std::string(line) : std::string();
    pclose(pipe);
    while (!first.empty() && (first.back() == '\n' || first.back() == '\r'))
        first.pop_back();
    return first;
}

} // namespace hvk::testing
