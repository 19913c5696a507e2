/*
 * Checks how StaticFiles maps a request path to a file, and which folders it refuses as a web
 * root. Each test builds a TempWebRoot on disk, so the lookups meet real files, folders and links.
 * Tables list a path with the expected status and, when found, the expected file. The last test
 * also checks that ShellServer and webRootProblem() agree with StaticFiles about an incomplete
 * root.
 */
#include "StaticFiles.h"
#include "TempWebRoot.h"
#include "shell/ShellServer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace hvk::shell {
namespace {

using Status = FileLookup::Status;

TEST(StaticFiles, LookupTable) {
    test::TempWebRoot web;
    // The temporary root has no source map of its own, so one is added before the lookup.
    web.write("page.js.map", "{}\n");
    StaticFiles files(web.root());
    struct Case {
        const char* path;
        Status status;
        const char* file; // relative to the root when found
        const char* contentType;
    };
    // Paths are judged after percent-decoding: "/style%2Fapp.css" finds style/app.css, and
    // "/%2e%2e/secret.css" is refused just like "/../secret.css". package.json exists in the root
    // and still counts as not found, as does the idiomorph module under its real path, which is
    // reachable only through /vendor/. "/link/secret.css" names an existing file, but the link
    // leads out of the root. An empty path is forbidden, not treated as "/".
    const Case cases[] = {
        {"/", Status::found, "index.html", "text/html; charset=utf-8"},
        {"/index.html", Status::found, "index.html", "text/html; charset=utf-8"},
        {"/app.js", Status::found, "app.js", "text/javascript; charset=utf-8"},
        {"/style/app.css", Status::found, "style/app.css", "text/css; charset=utf-8"},
        {"/style%2Fapp.css", Status::found, "style/app.css", "text/css; charset=utf-8"},
        {"/page.js.map", Status::found, "page.js.map", "application/json; charset=utf-8"},
        {"/vendor/idiomorph.esm.js", Status::found, "node_modules/idiomorph/dist/idiomorph.esm.js",
         "text/javascript; charset=utf-8"},
        {"/node_modules/idiomorph/dist/idiomorph.esm.js", Status::notFound, nullptr, nullptr},
        {"/package.json", Status::notFound, nullptr, nullptr},
        {"/missing.css", Status::notFound, nullptr, nullptr},
        {"/style", Status::notFound, nullptr, nullptr},
        {"/../secret.txt", Status::forbidden, nullptr, nullptr},
        {"/../secret.css", Status::forbidden, nullptr, nullptr},
        {"/%2e%2e/secret.css", Status::forbidden, nullptr, nullptr},
        {"/style/..%2f..%2fsecret.css", Status::forbidden, nullptr, nullptr},
        {"/./index.html", Status::forbidden, nullptr, nullptr},
        {"/.hidden.css", Status::forbidden, nullptr, nullptr},
        {"//etc/passwd", Status::forbidden, nullptr, nullptr},
        {"/style//app.css", Status::forbidden, nullptr, nullptr},
        {"/..\\secret.css", Status::forbidden, nullptr, nullptr},
        {"/%5c..%5csecret.css", Status::forbidden, nullptr, nullptr},
        {"/link/secret.css", Status::forbidden, nullptr, nullptr},
        {"/index.html%00.css", Status::forbidden, nullptr, nullptr},
        {"/bad%zzescape.css", Status::forbidden, nullptr, nullptr},
        {"", Status::forbidden, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const auto found = files.lookup(c.path);
        EXPECT_EQ(found.status, c.status) << "path: " << c.path;
        // Both sides must be found: the rows for other statuses have null pointers for file and
        // type, and a wrong status has already been reported above.
        if (c.status == Status::found && found.status == Status::found) {
            // lookup() returns the resolved path, so the expected one is resolved as well.
            // Otherwise the test would fail where the temporary folder is itself reached through a
            // link.
            EXPECT_EQ(found.file, std::filesystem::canonical(web.root() / c.file)) << "path: " << c.path;
            EXPECT_EQ(found.contentType, c.contentType) << "path: " << c.path;
        }
    }
}

TEST(StaticFiles, ServesTheAppsImagesUnderAssets) {
    test::TempWebRoot web;
    // The image folder lives beside the page's folder, as the app's resources do.
    web.write("images/Icons/Warning-48.svg", "<svg/>");
    web.write("images/Logo.png", "png");
    // The second argument is the folder behind the /assets/ prefix.
    StaticFiles files(web.root(), web.root() / "images");
    const struct {
        const char* path;
        Status status;
        const char* file;
    } cases[] = {
        {"/assets/Icons/Warning-48", Status::found, "images/Icons/Warning-48.svg"},
        {"/assets/Icons/Warning-48.svg", Status::found, "images/Icons/Warning-48.svg"},
        {"/assets/Logo.png", Status::found, "images/Logo.png"},
        {"/assets/Icons/Missing", Status::notFound, nullptr},
        {"/assets/", Status::forbidden, nullptr},
        {"/assets/../index.html", Status::forbidden, nullptr},
        {"/assets/%2e%2e/index.html", Status::forbidden, nullptr},
        {"/assets/Icons/../../index.html", Status::forbidden, nullptr},
    };
    for (const auto& c : cases) {
        const auto found = files.lookup(c.path);
        EXPECT_EQ(found.status, c.status) << "path: " << c.path;
        // Rows without a file have a null pointer, which mustn't be joined to a path.
        if (c.file && found.status == Status::found) {
            EXPECT_EQ(found.file, std::filesystem::canonical(web.root() / c.file)) << "path: " << c.path;
        }
    }
    // Without an image folder the prefix is an ordinary path of the page's folder.
    EXPECT_EQ(StaticFiles(web.root()).lookup("/assets/Icons/Warning-48").status, Status::notFound);
}

TEST(StaticFiles, RefusesARootThatIsNotAFolder) {
    test::TempWebRoot web;
    EXPECT_THROW(StaticFiles(web.root() / "missing"), std::runtime_error);
    // An existing path isn't enough; a regular file is refused as well.
    EXPECT_THROW(StaticFiles(web.root() / "index.html"), std::runtime_error);
}

TEST(StaticFiles, ARootWithoutAFileThePageLoadsIsRefusedNamingIt) {
    const struct {
        const char* removed;
        const char* named;
    } cases[] = {
        {"index.html", "index.html"},
        {"node_modules/idiomorph/dist/idiomorph.esm.js", "node_modules/idiomorph/dist/idiomorph.esm.js (run npm ci"},
        {"node_modules", "node_modules/idiomorph/dist/idiomorph.esm.js (run npm ci"},
        {"page.js", "page.js"},
        {"page.css", "page.css"},
    };
    for (const auto& c : cases) {
        // Every row damages its root, so it gets a new one.
        test::TempWebRoot web;
        // The intact root has to pass first, so the problem found below comes from the removal.
        EXPECT_EQ(StaticFiles::problem(web.root()), std::nullopt) << c.removed;
        std::filesystem::remove_all(web.root() / c.removed);
        const auto problem = StaticFiles::problem(web.root());
        // An ASSERT, because the lines below dereference the result.
        ASSERT_TRUE(problem) << c.removed;
        EXPECT_NE(problem->find(c.named), std::string::npos) << *problem;
        // The message has to stay on one line.
        EXPECT_EQ(problem->find('\n'), std::string::npos) << *problem;
        EXPECT_THROW(StaticFiles{web.root()}, std::runtime_error) << c.removed;
        // Constructing the server with a bad root doesn't throw; the refusal comes from start().
        // An exception here would escape the check below and fail the test.
        ShellServer server({.webRoot = web.root()});
        EXPECT_THROW(server.start(), std::runtime_error) << c.removed;
        // The free function must give the very same text as StaticFiles::problem().
        EXPECT_EQ(webRootProblem(web.root()), problem);
    }
}

} // namespace
} // namespace hvk::shell
