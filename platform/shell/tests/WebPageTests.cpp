// Checks of the real page in web/: its scripts parse, and everything index.html loads is served.
#include "ShellTestClient.h"
#include "shell/ShellServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace hvk::test {
namespace {

const std::filesystem::path webDir = HVK_WEB_DIR;

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WebPage, ScriptsParse) {
    if (std::system("node --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "node is not installed";
    int scripts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(webDir)) {
        if (entry.path().extension() != ".js")
            continue;
        ++scripts;
        const auto command = "node --check '" + entry.path().string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << entry.path();
    }
    EXPECT_GE(scripts, 1);
    EXPECT_TRUE(std::filesystem::exists(webDir / "device.js"));
}

TEST(WebPage, ScriptTestsPass) {
    if (std::system("node --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "node is not installed";
    ASSERT_TRUE(std::filesystem::exists(webDir / "tests"));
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
    const auto cookie = "hvk_token_" + std::to_string(server.port()) + "=" + server.token();

    // Files named by the page and, one level down, by its modules.
    std::vector<std::string> paths;
    const std::regex reference(R"re((?:src|href)="(/[^"?#]*)")re");
    const std::regex moduleImport(R"re(from\s+"\.?(/[^"]+)")re");
    for (std::sregex_iterator it(page->body.begin(), page->body.end(), reference), end; it != end; ++it)
        paths.push_back((*it)[1]);
    ASSERT_FALSE(paths.empty());
    for (const auto& entry : std::filesystem::directory_iterator(webDir)) {
        if (entry.path().extension() != ".js")
            continue;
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

} // namespace
} // namespace hvk::test
