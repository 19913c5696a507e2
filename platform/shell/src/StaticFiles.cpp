/*
 * Turns the path of a request into a file on disk with its content type, or into a refusal. The
 * constructor first checks that the files the page needs are there and stores both folders in
 * canonical form. lookup() then decodes the path, picks a folder by alias, image prefix or plain
 * path, requires a known extension, and compares the canonical result with that folder, so that
 * symbolic links are judged by where they lead.
 */
#include "StaticFiles.h"

#include "RequestRules.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace hvk::shell {

namespace {

namespace fs = std::filesystem;

// Public paths of files that live outside the page's own folder structure.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> aliases{{
    {"/", "index.html"},
    {"/vendor/idiomorph.esm.js", "node_modules/idiomorph/dist/idiomorph.esm.js"},
}};

// Files a root must hold besides the aliased ones: the page's one script and one style sheet.
constexpr std::array<std::string_view, 2> requiredFiles{"page.js", "page.css"};

// Also the list of what may be served: lookup() answers notFound for an extension that is missing
// here.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> contentTypes{{
    {".html", "text/html; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".webp", "image/webp"},
    {".ico", "image/x-icon"},
    {".woff2", "font/woff2"},
    // The bundles' source maps, so that the browser's tools show the page's own files.
    {".map", "application/json; charset=utf-8"},
}};

bool isInside(const fs::path& file, const fs::path& root) {
    // Compares whole path components, so /srv/website is not inside /srv/web although its text
    // begins the same. Both paths must be canonical.
    auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end();
}

// Every segment must be a plain name: no "..", ".", hidden files or empty segments.
bool isPlainRelativePath(std::string_view path) {
    while (true) {
        const auto slash = path.find('/');
        // Without a slash, substr takes the whole rest. An empty segment comes from "a//b" as well
        // as from a trailing slash.
        const auto segment = path.substr(0, slash);
        if (segment.empty() || segment.front() == '.')
            return false;
        if (slash == std::string_view::npos)
            return true;
        path = path.substr(slash + 1);
    }
}

} // namespace

std::string_view contentTypeFor(const fs::path& file) {
    // The comparison is exact, so ".PNG" is unknown although ".png" is served.
    const auto ext = file.extension().string();
    for (const auto& [known, type] : contentTypes)
        if (ext == known)
            return type;
    return {};
}

// Returns the first problem found, folder first; the error code keeps the file system calls from
// throwing.
std::optional<std::string> StaticFiles::problem(const fs::path& root) {
    std::error_code ec;
    if (!fs::is_directory(root, ec))
        return "web root is not a folder: " + root.string();
    for (const auto& [alias, target] : aliases) {
        const auto file = root / target;
        if (fs::is_regular_file(file, ec))
            continue;
        if (target.starts_with("node_modules/"))
            return "the device page lacks " + file.string() + " (run npm ci --ignore-scripts in " +
                   root.string() + ")";
        return "the device page lacks " + file.string();
    }
    for (const auto& name : requiredFiles)
        if (!fs::is_regular_file(root / name, ec))
            return "the device page lacks " + (root / name).string();
    return std::nullopt;
}

StaticFiles::StaticFiles(const fs::path& root, const fs::path& assets) {
    std::error_code ec;
    if (auto problem = StaticFiles::problem(root))
        throw std::runtime_error(*problem);
    // lookup() compares canonical files with this path, so it must be canonical as well.
    root_ = fs::canonical(root);
    if (!assets.empty()) {
        if (!fs::is_directory(assets, ec))
            throw std::runtime_error("image folder is not a folder: " + assets.string());
        assets_ = fs::canonical(assets);
    }
}

FileLookup StaticFiles::lookup(std::string_view rawPath) const {
    using Status = FileLookup::Status;
    // Decoding comes before the checks, so "%2e%2e" is judged as "..".
    const auto decoded = percentDecode(rawPath);
    if (!decoded || decoded->empty() || decoded->front() != '/')
        return {Status::forbidden, {}, {}};
    if (decoded->find('\\') != std::string::npos)
        return {Status::forbidden, {}, {}};

    constexpr std::string_view assetsPrefix = "/assets/";
    fs::path base = root_;
    std::string relative;
    for (const auto& [alias, target] : aliases)
        if (*decoded == alias)
            relative = target;

    // Without an image folder this branch is skipped, and such a path is looked up in the web root
    // like any other.
    if (relative.empty() && !assets_.empty() && decoded->starts_with(assetsPrefix)) {
        const std::string_view name = std::string_view(*decoded).substr(assetsPrefix.size());
        if (!isPlainRelativePath(name))
            return {Status::forbidden, {}, {}};
        base = assets_;
        relative = std::string(name);
        // A name without an extension means a drawing: "/assets/logo" becomes logo.svg.
        if (fs::path(relative).extension().empty())
            relative += ".svg";
    } else if (relative.empty()) {
        const std::string_view rest = std::string_view(*decoded).substr(1);
        if (!isPlainRelativePath(rest))
            return {Status::forbidden, {}, {}};
        // The vendored scripts are reached through their aliases, which skip this branch.
        if (rest == "node_modules" || rest.starts_with("node_modules/"))
            return {Status::notFound, {}, {}};
        relative = std::string(rest);
    }

    const auto contentType = contentTypeFor(relative);
    if (contentType.empty())
        return {Status::notFound, {}, {}};

    std::error_code ec;
    // canonical resolves links and fails for a path that does not exist.
    const auto file = fs::canonical(base / relative, ec);
    if (ec)
        return {Status::notFound, {}, {}};
    // A link inside the root must not lead out of it.
    if (!isInside(file, base))
        return {Status::forbidden, {}, {}};
    if (!fs::is_regular_file(file, ec))
        return {Status::notFound, {}, {}};
    return {Status::found, file, contentType};
}

} // namespace hvk::shell
