/*
 * Checks where the resource root is looked for, how files are found inside a bundle, which
 * Info.json values are kept and how a second folder of generated files is laid over a bundle.
 * Apart from the main bundle test, the tests build a small folder tree in a temporary directory
 * and then open or search it. A failed lookup comes back as an empty optional, so the refusals are
 * plain EXPECT_FALSE checks.
 */
#include "foundation/Bundle.h"
#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace hvk;
namespace fs = std::filesystem;

namespace {

// Creates the parent folders first, since an ofstream does not. The stream is a temporary, so the
// text is flushed and closed before the next statement reads it. Writing again replaces the old
// text, which the loop over broken Info.json texts relies on.
void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(BundleTest, ResourceRootIsSearchedInOrder) {
    ScopedTemporaryDirectory tmp;
    const fs::path env = tmp.path() / "env", exe = tmp.path() / "bin", build = tmp.path() / "build";
    const fs::path besideExe = exe / "resources", installed = tmp.path() / "share" / "hvk" / "resources";
    fs::create_directories(exe);
    fs::create_directories(build);
    // The program's folder stands for two candidates: "resources" inside it, and
    // "share/hvk/resources" beside it. The fallback list starts with a folder that does not exist,
    // so it must be skipped to reach build.
    const Bundle::SearchPlaces places{env, exe, {tmp.path() / "missing", build}};

    // Folders are created from the lowest rank to the highest, so each new one must win over those
    // already there.
    EXPECT_EQ(Bundle::findResourceRoot(places), build); // only the fallback exists
    fs::create_directories(installed);
    EXPECT_EQ(Bundle::findResourceRoot(places), installed);
    fs::create_directories(besideExe);
    EXPECT_EQ(Bundle::findResourceRoot(places), besideExe);
    fs::create_directories(env);
    EXPECT_EQ(Bundle::findResourceRoot(places), env);

    // A variable naming a missing folder does not hide the others.
    EXPECT_EQ(Bundle::findResourceRoot({tmp.path() / "nope", exe, {}}), besideExe);
    EXPECT_FALSE(Bundle::findResourceRoot({tmp.path() / "nope", std::nullopt, {tmp.path() / "none"}}));
}

TEST(BundleTest, FindsResourcesByNameExtensionAndFolder) {
    ScopedTemporaryDirectory tmp;
    write(tmp.path() / "Configuration" / "url_config.json", R"({"a":1})");
    write(tmp.path() / "Test Resources" / "test_url_config.json", "t");
    write(tmp.path() / "plain", "p");
    write(tmp.path() / "Core.bundle" / "Info.json", R"({"CFBundleName":"Core"})");
    write(tmp.path() / "Core.bundle" / "texts.json", "core");
    // This file really exists one level above the bundle, so the lookup of "../outside" below
    // fails because it leaves the bundle and not because nothing is there.
    write(tmp.path().parent_path() / "outside.json", "secret");
    const auto bundle = Bundle::at(tmp.path());
    ASSERT_TRUE(bundle);

    EXPECT_EQ(bundle->contents("url_config", "json", "Configuration"), R"({"a":1})");
    EXPECT_EQ(bundle->contents("Configuration/url_config", "json"), R"({"a":1})");
    EXPECT_EQ(bundle->contents("Test Resources/test_url_config", "json"), "t");
    EXPECT_EQ(bundle->contents("plain"), "p");
    // The same name was found above with its folder; without it, subfolders are not searched.
    EXPECT_FALSE(bundle->contents("url_config", "json"));
    EXPECT_FALSE(bundle->contents("missing", "json", "Configuration"));
    EXPECT_FALSE(bundle->contents("Configuration")); // a folder has no contents
    EXPECT_FALSE(bundle->contents("../outside", "json"));
    // With std::filesystem, joining an absolute path to a folder drops the folder, so this form
    // needs refusing as much as "..".
    EXPECT_FALSE(bundle->path("/etc/passwd"));

    const auto url = bundle->url("Test Resources/test_url_config", "json");
    ASSERT_TRUE(url);
    EXPECT_TRUE(url->isFileURL());
    // The path holds a plain space, not its percent-encoded form.
    EXPECT_EQ(url->path(), (tmp.path() / "Test Resources" / "test_url_config.json").string());
    EXPECT_EQ(url->lastPathComponent(), "test_url_config.json");

    const auto core = bundle->bundle("Core.bundle");
    ASSERT_TRUE(core);
    EXPECT_EQ(core->contents("texts", "json"), "core");
    EXPECT_EQ(core->object("CFBundleName"), "Core");
    EXPECT_FALSE(bundle->bundle("Missing.bundle"));
    EXPECT_FALSE(Bundle::at(tmp.path() / "plain"));
}

TEST(BundleTest, InfoDictionaryKeepsTextValuesOnly) {
    ScopedTemporaryDirectory tmp;
    write(tmp.path() / "Info.json", R"({"CFBundleName":"N","CFBundleVersion":7,"Environment":null,"X":"ä"})");
    const auto bundle = Bundle::at(tmp.path());
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->object("CFBundleName"), "N");
    EXPECT_FALSE(bundle->object("CFBundleVersion"));
    EXPECT_FALSE(bundle->object("Environment"));
    EXPECT_FALSE(bundle->object("Missing"));
    EXPECT_EQ(bundle->object("X"), "ä");

    // Cut-off JSON, an array, an empty file and a bare string: the bundle still opens, with an
    // empty dictionary.
    for (const char* broken : {"{", "[]", "", "\"text\""}) {
        write(tmp.path() / "Info.json", broken);
        EXPECT_TRUE(Bundle::at(tmp.path())->infoDictionary().empty()) << broken;
    }
}

TEST(BundleTest, MainBundleCarriesTheAppInfo) {
    const Bundle& main = Bundle::main();
    if (!fs::exists(main.resourcePath() / "Info.json"))
        GTEST_SKIP() << "no app resources found";
    EXPECT_EQ(main.object("CFBundleDisplayName"), "HVK");
    EXPECT_EQ(main.object("CFBundleName"), "HVK");
    EXPECT_EQ(main.object("CFBundleShortVersionString"), "1.0.0");
    EXPECT_EQ(main.object("CFBundleVersion"), "1");
    EXPECT_TRUE(main.object("CFBundleIdentifier"));
    EXPECT_TRUE(main.object("Environment"));
    EXPECT_EQ(&main, &Bundle::main());
}

TEST(BundleTest, AFileTheBuildGeneratedIsFoundBesideTheBundlesOwn) {
    ScopedTemporaryDirectory tmp;
    const fs::path sources = tmp.path() / "resources", generated = tmp.path() / "build" / "generated";
    write(sources / "Docs.bundle" / "list.json", "listed");
    write(sources / "Docs.bundle" / "both.txt", "from the sources");
    write(generated / "Docs.bundle" / "large.txt", "generated");
    write(generated / "Docs.bundle" / "both.txt", "generated");
    write(generated / "secret.txt", "outside the bundle");
    // The generated folder passes down to nested bundles: Docs.bundle is looked up under both
    // roots. The outer bundle is a temporary that is gone after this line.
    const auto bundle = Bundle::at(sources, generated)->bundle("Docs.bundle");
    ASSERT_TRUE(bundle);
    const struct {
        const char* name;
        std::optional<std::string> contents;
    } cases[] = {
        {"list", "listed"},           {"large", "generated"},
        {"both", "from the sources"}, // the bundle's own file first
        {"../secret", std::nullopt},  {"missing", std::nullopt},
    };
    // Each name is tried as .json and then as .txt, so a nullopt case has to fail with both.
    // "../secret" would otherwise reach generated/secret.txt.
    for (const auto& c : cases)
        EXPECT_EQ(bundle->contents(c.name, "json").has_value() ? bundle->contents(c.name, "json")
                                                               : bundle->contents(c.name, "txt"),
                  c.contents)
            << c.name;
    EXPECT_EQ(bundle->path("large", "txt"), generated / "Docs.bundle" / "large.txt");
    // Without generated files only the bundle's own.
    EXPECT_FALSE(Bundle::at(sources)->bundle("Docs.bundle")->path("large", "txt"));
}

} // namespace
