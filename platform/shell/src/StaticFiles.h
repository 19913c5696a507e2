#pragma once
// Maps a request path to a file of the web root. Only files under the root with a known type are
// served, and of node_modules only the few vendored scripts the page names by fixed paths.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hvk::shell {

struct FileLookup {
    enum class Status { found, notFound, forbidden };
    Status status = Status::notFound;
    std::filesystem::path file;
    std::string_view contentType;
};

class StaticFiles {
public:
    /// Throws std::runtime_error when `root` (or a non-empty `assets`) is not a folder, or when
    /// `problem(root)` finds one.
    explicit StaticFiles(const std::filesystem::path& root, const std::filesystem::path& assets = {});

    /// `path` is the raw (still percent-encoded) path of the request target.
    FileLookup lookup(std::string_view path) const;

    const std::filesystem::path& root() const { return root_; }

    /// A file the page loads by a fixed path (index.html, its script and style sheet, the vendored
    /// scripts) that `root` lacks,
    /// as one sentence; nothing when all are there. Checked at start so that a missing file stops
    /// the device instead of leaving a page that never connects.
    static std::optional<std::string> problem(const std::filesystem::path& root);

private:
    std::filesystem::path root_;   // canonical
    std::filesystem::path assets_; // canonical; empty when no images are served
};

/// The Content-Type for a file name's extension; empty for types that are never served.
std::string_view contentTypeFor(const std::filesystem::path& file);

} // namespace hvk::shell
