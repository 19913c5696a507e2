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

constexpr std::array<std::pair<std::string_view, std::string_view>, 11> contentTypes{{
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
}};

bool isInside(const fs::path& file, const fs::path& root) {
    auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end();
}

} // namespace

std::string_view contentTypeFor(const fs::path& file) {
    const auto ext = file.extension().string();
    for (const auto& [known, type] : contentTypes)
        if (ext == known)
            return type;
    return {};
}

StaticFiles::StaticFiles(const fs::path& root) {
    std::error_code ec;
    if (!fs::is_directory(root, ec))
        throw std::runtime_error("web root is not a folder: " + root.string());
    root_ = fs::canonical(root);
}

FileLookup StaticFiles::lookup(std::string_view rawPath) const {
    using Status = FileLookup::Status;
    const auto decoded = percentDecode(rawPath);
    if (!decoded || decoded->empty() || decoded->front() != '/')
        return {Status::forbidden, {}, {}};
    if (decoded->find('\\') != std::string::npos)
        return {Status::forbidden, {}, {}};

    std::string relative;
    for (const auto& [alias, target] : aliases)
        if (*decoded == alias)
            relative = target;

    if (relative.empty()) {
        // Every segment must be a plain name: no "..", ".", hidden files or empty segments.
        std::string_view rest = std::string_view(*decoded).substr(1);
        bool first = true;
        while (true) {
            const auto slash = rest.find('/');
            const auto segment = rest.substr(0, slash);
            if (segment.empty() || segment.front() == '.')
                return {Status::forbidden, {}, {}};
            if (first && segment == "node_modules")
                return {Status::notFound, {}, {}};
            first = false;
            if (slash == std::string_view::npos)
                break;
            rest = rest.substr(slash + 1);
        }
        relative = decoded->substr(1);
    }

    const auto contentType = contentTypeFor(relative);
    if (contentType.empty())
        return {Status::notFound, {}, {}};

    std::error_code ec;
    const auto file = fs::canonical(root_ / relative, ec);
    if (ec)
        return {Status::notFound, {}, {}};
    // A link inside the root must not lead out of it.
    if (!isInside(file, root_))
        return {Status::forbidden, {}, {}};
    if (!fs::is_regular_file(file, ec))
        return {Status::notFound, {}, {}};
    return {Status::found, file, contentType};
}

} // namespace hvk::shell
