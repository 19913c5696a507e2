// Checks of the real page in web/: its scripts parse, and everything index.html loads is served;
// and of the page as built and served beside hvk: one script, one style sheet, nothing left out.
#include "ShellTestClient.h"
#include "shell/ShellServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace hvk::test {
namespace {

// Both folders are fixed at compile time by macros, so the tests don't depend on the working
// directory.
const std::filesystem::path webDir = HVK_WEB_DIR;
const std::filesystem::path builtPageDir = HVK_PAGE_DIR;

// A file that can't be opened gives an empty string, not an error.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WebPage, ScriptsParse) {
    // The shell returns a non-zero status when node isn't found, and the test is then skipped
    // instead of failed.
    if (std::system("node --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "node is not installed";
    int scripts = 0;
    // Only the scripts directly in the folder are checked; the iterator doesn't enter subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(webDir)) {
        if (entry.path().extension() != ".js")
            continue;
        ++scripts;
        // The single quotes keep a path with spaces in one piece for the shell.
        const auto command = "node --check '" + entry.path().string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << entry.path();
    }
    // Without this, a folder with no scripts would pass because the loop had nothing to check.
    EXPECT_GE(scripts, 1);
    EXPECT_TRUE(std::filesystem::exists(webDir / "device.js"));
}

TEST(WebPage, ScriptTestsPass) {
    if (std::system("node --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "node is not installed";
    ASSERT_TRUE(std::filesystem::exists(webDir / "tests"));
    // The && makes a failed change of folder fail the test too, so the script tests can't run
    // somewhere else by mistake.
    const auto command = "cd '" + webDir.string() + "' && node --test tests/ > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run: cd web && node --test tests/";
}

TEST(WebPage, EverythingThePageLoadsIsServed) {
    if (!std::filesystem::exists(webDir / "node_modules/idiomorph"))
        GTEST_SKIP() << "run npm ci in web/ first";
    ShellServer server({.webRoot = webDir});
    server.start();
    auto page = get(server.port(), "/?token=" + server.token());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200);
    // The cookie name contains the port: for port 8080 it starts with "hvk_token_8080=". The
    // requests below rely on this cookie and carry no token in their path.
    const auto cookie = "hvk_token_" + std::to_string(server.port()) + "=" + server.token();

    // Files named by the page and, one level down, by its modules.
    std::vector<std::string> paths;
    // Captures paths that start with a slash, such as "/page.css". A reference with a query or
    // fragment doesn't match, because the closing quote must follow the path directly.
    const std::regex reference(R"re((?:src|href)="(/[^"?#]*)")re");
    // The optional dot stays outside the group, so from "./app.js" gives "/app.js", which can be
    // requested as it is. Bare package names and "../" paths don't match.
    const std::regex moduleImport(R"re(from\s+"\.?(/[^"]+)")re");
    for (std::sregex_iterator it(page->body.begin(), page->body.end(), reference), end; it != end; ++it)
        paths.push_back((*it)[1]);
    // If the pattern found nothing, the loop below would have nothing to check and the test would
    // pass unnoticed.
    ASSERT_FALSE(paths.empty());
    for (const auto& entry : std::filesystem::directory_iterator(webDir)) {
        if (entry.path().extension() != ".js")
            continue;
        // Kept in a variable because the regex iterators point into the text while the loop runs.
        const auto text = readAll(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), moduleImport), end; it != end; ++it)
            paths.push_back((*it)[1]);
    }
    for (const auto& path : paths) {
        auto reply = get(server.port(), path, {{"Cookie", cookie}});
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 200) << path;
    }
}

// Collects the first capture group of each match. A pattern without a group adds an empty string
// per match, which is enough for callers that only ask whether anything matched.
std::vector<std::string> matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        found.push_back((*it)[1]);
    return found;
}

TEST(WebPage, TheBuiltPageIsOneSelfContainedScriptAndStyleSheetAndAllTheyNameIsServed) {
    ShellServer server({.webRoot = builtPageDir});
    server.start();
    auto page = get(server.port(), "/?token=" + server.token());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200);
    const std::map<std::string, std::string> cookie{
        {"Cookie", "hvk_token_" + std::to_string(server.port()) + "=" + server.token()}};
    // Uses EXPECT because an ASSERT can't be used in a function that returns a value. On failure
    // it returns an empty string, and the test goes on.
    auto served = [&](const std::string& path, const std::string& contentType) {
        auto reply = get(server.port(), path, cookie);
        EXPECT_TRUE(reply && reply->status == 200) << path;
        if (!reply || reply->status != 200)
            return std::string();
        EXPECT_EQ(reply->header("content-type"), contentType) << path;
        EXPECT_EQ(reply->header("cache-control"), "no-store") << path;
        return reply->body;
    };

    // Comparing the whole list checks the number as well as the name: a second script with a src
    // would fail here.
    EXPECT_EQ(matches(page->body, std::regex(R"re(<script[^>]*\ssrc="([^"]+)")re")),
              std::vector<std::string>{"/page.js"});
    EXPECT_EQ(matches(page->body, std::regex(R"re(rel="stylesheet" href="([^"]+)")re")),
              std::vector<std::string>{"/page.css"});
    const auto preloads = matches(page->body, std::regex(R"re(rel="preload" href="([^"]+)" as="font")re"));
    // An ASSERT, because preloads.front() is used further down.
    ASSERT_EQ(preloads.size(), 1u);

    const auto script = served("/page.js", "text/javascript; charset=utf-8");
    const auto sheet = served("/page.css", "text/css; charset=utf-8");
    // Bundled means nothing is imported any more: each import would be one more round trip.
    EXPECT_TRUE(matches(script, std::regex(R"re((?:^|\n)\s*import\b[^\n]*)re")).empty());
    // The import pattern for the script has no capture group, but a match would still make the
    // list non-empty, so both checks work the same way.
    EXPECT_TRUE(matches(sheet, std::regex(R"re(@import\s+([^;]+))re")).empty());
    // The modules of web/ are in it, under names a page error can be traced back to.
    EXPECT_NE(script.find("// display.js"), std::string::npos);
    EXPECT_NE(script.find("// symbols.js"), std::string::npos);
    EXPECT_NE(script.find("Idiomorph"), std::string::npos);

    // The "./" is left out of the group, so url("./a.woff2") gives "a.woff2". The slash is added
    // again for the request.
    const auto fonts = matches(sheet, std::regex(R"re(url\("\./([^"]+\.woff2)"\))re"));
    EXPECT_EQ(fonts.size(), 4u);
    for (const auto& font : fonts)
        served("/" + font, "font/woff2");
    // The preload path has a leading slash and the font names don't, so substr(1) turns "/a.woff2"
    // into "a.woff2" before the search.
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), preloads.front().substr(1)), fonts.end())
        << preloads.front() << " is preloaded but no font of the style sheet";

    for (const auto& [file, body] : {std::pair{"page.js", script}, std::pair{"page.css", sheet}}) {
        // The name ends at the first white space, so a closing comment mark after a space in the
        // style sheet isn't taken along.
        const auto maps = matches(body, std::regex(R"re(sourceMappingURL=(\S+))re"));
        ASSERT_EQ(maps.size(), 1u) << file;
        const auto map = served("/" + maps.front(), "application/json; charset=utf-8");
        // The map has to contain the text of the sources itself, so that a reader of the map
        // doesn't need to fetch them separately.
        EXPECT_NE(map.find("\"sourcesContent\""), std::string::npos) << file;
    }
}

} // namespace
} // namespace hvk::test
