#pragma once
// A loopback server written in node that a test starts (an npm package nobody here wrote, set up by
// a script of e2e/tools), and the script's one-shot commands. The script prints a JSON line with its
// "issuer" when it listens and stops when its standard input closes.
#include <filesystem>
#include <string>
#include <vector>

namespace hvk::testing {

/// Whether node runs and `package` is installed beside the script's folder.
bool nodePackageInstalled(const std::filesystem::path& script, const std::string& package);

/// `node script args...`, its standard input kept open while this lives.
class NodeScriptServer {
public:
    NodeScriptServer(const std::filesystem::path& script, const std::vector<std::string>& args);
    ~NodeScriptServer();
    NodeScriptServer(const NodeScriptServer&) = delete;
    NodeScriptServer& operator=(const NodeScriptServer&) = delete;

    /// The "issuer" of the script's first line; empty when it did not start.
    std::string issuer;

private:
    int pid_ = -1;
    int stdin_ = -1;
    void* output_ = nullptr; // FILE*
};

/// The first line that `node script args...` prints, without its line end (the arguments are
/// passed in single quotes and must not hold one).
std::string nodeScriptFirstLine(const std::filesystem::path& script, const std::vector<std::string>& args);

} // namespace hvk::testing
