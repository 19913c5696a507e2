#pragma once
// The command line of `hvk`: what the device runs and where it keeps its data.
#include "foundation/DataDirectory.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hvk {

struct Options {
    bool help = false;
    /// The live e-banking back-end; none runs the app in offline mode.
    std::optional<std::string> baseUrl;
    /// Port of the device shell's server; 0 lets it choose a free one.
    std::uint16_t port = 0;
    /// None until resolved: `--data-dir` or the XDG default.
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::string> language;
    /// The device's region in capitals ("CH"); with the language it makes the formats' locale.
    std::optional<std::string> region;
    /// A URL the app is opened with, as if the system opened the app with it ("//gallery"), or
    /// the path of a file (see `isFilePath`); a file URL has its blanks and other letters
    /// percent-encoded.
    std::optional<std::string> openURL;

    bool isOffline() const { return !baseUrl.has_value(); }
};

/// A wrong option or value; `message` says what, without the program name.
struct OptionsError {
    std::string message;
};

/// Parses the arguments after the program name. `--opt value` and `--opt=value` are both accepted;
/// a repeated option keeps its last value; `--help` ends parsing.
std::variant<Options, OptionsError> parseOptions(const std::vector<std::string>& arguments);

/// True when an `--open` value names a file by its path: it is no route ("//...") and either has
/// no scheme ("https:", "file:") or is the name of an existing file.
bool isFilePath(std::string_view openValue);

/// Creates the folder and its parents when missing; an error text when it is not a usable folder.
std::optional<std::string> prepareDataDir(const std::filesystem::path& dir);

std::string usage();

} // namespace hvk
