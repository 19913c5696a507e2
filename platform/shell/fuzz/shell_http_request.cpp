// Raw bytes a browser (or anything else on this machine) sends to the shell's port, read with the
// server's own parser limits and put through the checks every request passes: Host, Origin,
// token by query or cookie, the request target, and the mapping of its path to a file. A file
// that is served lies in the web root (or the image folder), is no hidden or node_modules file
// but the vendored script, and is never the file that a link in the root points outside to.
#include "FuzzRequire.h"
#include "RequestRules.h"
#include "StaticFiles.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace http = boost::beast::http;
using namespace hvk::shell;

constexpr std::uint16_t port = 48123;
constexpr std::string_view token = "0123456789abcdef0123456789abcdef";

void require(bool condition, const char* what, std::string_view text) {
    hvk::fuzzing::require(condition, "shell_http_request", what, text);
}

void writeFile(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// A web root with the page, the vendored script, another node_modules file, a hidden file, and
// a link to a file beside the root; and an image folder. Made once, removed at exit.
struct Site {
    fs::path base, root, assets, outside;
    std::optional<StaticFiles> files;

    Site() {
        char pattern[] = "/tmp/hvk-fuzz-site-XXXXXX";
        base = mkdtemp(pattern);
        root = base / "web";
        assets = base / "images";
        outside = base / "secret.html";
        for (const char* name :
             {"index.html", "page.js", "page.css", "app.js", "style.css", "sub/page.html", ".hidden.html",
              "node_modules/idiomorph/dist/idiomorph.esm.js", "node_modules/other/x.js"})
            writeFile(root / name);
        writeFile(assets / "icon.svg");
        writeFile(outside);
        fs::create_symlink(outside, root / "link.html");
        fs::create_directory_symlink(base, root / "up");
        files.emplace(root, assets);
        root = fs::canonical(root);
        assets = fs::canonical(assets);
        outside = fs::canonical(outside);
    }
    ~Site() {
        std::error_code ec;
        fs::remove_all(base, ec);
    }
};

Site& site() {
    static Site instance;
    return instance;
}

bool startsWithPath(const fs::path& file, const fs::path& folder) {
    const std::string f = file.string(), d = folder.string() + "/";
    return f.starts_with(d);
}

void checkLookup(std::string_view path) {
    const auto found = site().files->lookup(path);
    if (found.status != FileLookup::Status::found)
        return;
    require(!found.contentType.empty(), "a file served without a type", path);
    require(found.file != site().outside, "a link led out of the root", path);
    const bool inRoot = startsWithPath(found.file, site().root),
               inAssets = startsWithPath(found.file, site().assets);
    require(inRoot || inAssets, "a file outside the root and the image folder", path);
    require(fs::is_regular_file(found.file), "a lookup found no file", path);
    const std::string relative = fs::relative(found.file, inRoot ? site().root : site().assets).string();
    require(relative.front() != '.' && relative.find("/.") == std::string::npos, "a hidden file is served",
            path);
    if (relative.starts_with("node_modules/"))
        require(relative == "node_modules/idiomorph/dist/idiomorph.esm.js", "a node_modules file is served",
                path);
}

std::string_view view(boost::beast::string_view s) {
    return {s.data(), s.size()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    (void)site();

    http::request_parser<http::string_body> parser;
    parser.header_limit(16 * 1024);
    parser.body_limit(16 * 1024);
    // As the server reads: all it gets, then the end of the stream (which the parser takes only
    // after some bytes; a connection closed before any is no request).
    boost::beast::error_code ec;
    std::size_t used = 0;
    while (used < size && !parser.is_done()) {
        const std::size_t taken = parser.put(boost::asio::buffer(data + used, size - used), ec);
        used += taken;
        if (ec == http::error::need_more) {
            ec = {};
            if (taken == 0)
                break;
        } else if (ec) {
            return 0;
        }
    }
    if (!parser.is_done()) {
        if (!parser.got_some())
            return 0;
        parser.put_eof(ec);
    }
    if (ec || !parser.is_done())
        return 0;
    const auto req = parser.release();

    const auto host = view(req[http::field::host]);
    if (isAllowedHost(host, port)) {
        const auto colon = host.rfind(':');
        require(colon != std::string_view::npos && host.substr(colon + 1) == std::to_string(port),
                "a Host with another port is allowed", host);
    }
    if (req.find(http::field::origin) != req.end())
        (void)isAllowedOrigin(view(req[http::field::origin]), port);
    if (const auto cookie = cookieValue(view(req[http::field::cookie]), tokenCookieName(port)))
        (void)tokensEqual(*cookie, token);
    (void)boost::beast::websocket::is_upgrade(req);

    const auto targetText = view(req.target());
    const auto target = splitTarget(targetText);
    if (!target)
        return 0;
    require(target->path.starts_with("/"), "a target path that is not absolute", targetText);
    require(target->path.find_first_of("?#") == std::string_view::npos, "a path that keeps its query",
            targetText);
    if (const auto value = queryValue(target->query, "token")) {
        require(value->find('\0') == std::string::npos, "a token with a NUL byte", targetText);
        (void)tokensEqual(*value, token);
    }
    checkLookup(target->path);
    return 0;
}
