/*
 * Checks configuration values, or the message of a stop, against small bundles whose files the
 * tests write themselves. Files are read on a getter's first call and the values are then kept, so
 * the order of writing a file, setting an override and reading decides each result. A read that is
 * expected to stop goes through stopMessage; reads made outside it must succeed, because no trap
 * is there to catch a stop. The base URL override and the default timeout are shared by the whole
 * process, so the tests that set them put them back before they end.
 */
#include "VestrelCore/Configuration/BundleDecoding.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Configuration/FatalError.h"
#include "VestrelCore/Configuration/tests/ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace hvk {
namespace {

using fixtures::TestBundle;
using fixtures::validUrlConfig;

/// Runs `read` and gives the message it stopped the program with; fails the test if it did not stop.
std::string stopMessage(const std::function<void()>& read) {
    // The trap has to exist before `read` runs: while it is in scope a stop arrives here as a
    // FatalErrorStop exception instead of ending the run.
    ScopedFatalErrorTrap trap;
    try {
        read();
    } catch (const FatalErrorStop& stop) {
        return stop.report().message;
    }
    // Reached only when `read` returned normally. ADD_FAILURE records the failure and carries on,
    // which a function with a return value needs, as the fatal macros return void. The empty
    // string then also fails the caller's search for a file name.
    ADD_FAILURE() << "the read did not stop the program";
    return {};
}

// The bundle holds only url_config.json, so these getters must all be answerable from that one
// file.
TEST(DefaultConfig, ReadsEveryUrlConfigValue) {
    TestBundle files;
    files.writeConfiguration("url_config", validUrlConfig);
    DefaultConfig config(files.bundle());
    EXPECT_EQ(config.resourcePath().configPath, "Configuration/");
    EXPECT_EQ(config.integrationLayerApiBase().absoluteString(), "https://api.test.invalid/base");
    // The two versioned addresses are derived: the base ".../base" gains a last component, giving
    // ".../base/v1" and ".../base/v2".
    EXPECT_EQ(config.integrationLayerApiCurrentVersionBase().absoluteString(),
              "https://api.test.invalid/base/v1");
    EXPECT_EQ(config.integrationLayerApiVersion2Base().absoluteString(), "https://api.test.invalid/base/v2");
    EXPECT_EQ(config.eDocumentsBase().absoluteString(), "https://docs.test.invalid/");
    EXPECT_EQ(config.contovistaBaseUrl().absoluteString(), "https://fm.test.invalid/");
    EXPECT_EQ(config.eDocumentsDelayTime(), 750);
    EXPECT_EQ(config.eDocumentsMaxTries(), 9);
    EXPECT_TRUE(config.signLater());
    // The sizes are asserted, not just expected, because the next lines index into the lists and
    // would read past the end of a shorter one.
    ASSERT_EQ(config.urlWhiteList().size(), 2u);
    EXPECT_EQ(config.urlWhiteList()[1].absoluteString(), "https://b.test.invalid/x");
    ASSERT_EQ(config.pinning().size(), 1u);
    EXPECT_TRUE(config.pinning()[0].includeSubdomains);
    EXPECT_EQ(config.pinning()[0].pins.at(0).pkHash, "AAAA");
    // configuredTimeout takes the bundle rather than the configuration. It gives the file's 25
    // seconds here, and 10 when there is no file.
    EXPECT_EQ(configuredTimeout(files.bundle()), std::chrono::seconds(25));
}

// Getters that have a default, or whose value is optional, must cope with a missing file. Nothing
// traps a stop here, so a getter that began to require its file would end the run.
TEST(DefaultConfig, MissingFilesGiveDefaults) {
    TestBundle files; // an empty bundle
    DefaultConfig config(files.bundle());
    EXPECT_EQ(config.eDocumentsDelayTime(), 2000);
    EXPECT_EQ(config.eDocumentsMaxTries(), 3);
    EXPECT_FALSE(config.signLater());
    EXPECT_TRUE(config.urlWhiteList().empty());
    EXPECT_EQ(configuredTimeout(files.bundle()), std::chrono::seconds(10));
    EXPECT_FALSE(config.themes());
    EXPECT_FALSE(config.shortcutsConfig());
    EXPECT_FALSE(config.accountConfig());
    EXPECT_FALSE(config.tabsConfig());
    EXPECT_FALSE(config.globalMenuConfig());
    EXPECT_FALSE(config.inAppRatingConfig());
    EXPECT_FALSE(config.cardsConfig());
    EXPECT_FALSE(config.tenantId());
    EXPECT_FALSE(config.enableTerminateContract());
    EXPECT_FALSE(config.deeplinkScheme());
    EXPECT_FALSE(config.zel4FinnovaUrl());
    EXPECT_FALSE(config.maxAttachedFilesCount());
    EXPECT_FALSE(config.maxAttachedFilesSize());
    EXPECT_FALSE(config.sessionCookieNames());
    EXPECT_FALSE(config.environmentId());
}

// The counterpart of the defaults test: addresses and pins have no fallback, so reading them
// without their file stops. The configuration is built outside the trap, which means that
// construction alone must not stop.
TEST(DefaultConfig, AddressesAndPinsWithoutTheirFileStopNamingTheFile) {
    TestBundle files;
    DefaultConfig config(files.bundle());
    // The lambdas hold `config` by reference and share the one instance. Six of them need
    // url_config.json, so a failed load must not count as done: the second to sixth reads have to
    // stop again with the same message.
    const std::vector<std::pair<std::function<void()>, std::string>> reads = {
        {[&] { config.pinning(); }, "Configuration/url_config.json"},
        {[&] { config.integrationLayerApiBase(); }, "Configuration/url_config.json"},
        {[&] { config.integrationLayerApiCurrentVersionBase(); }, "Configuration/url_config.json"},
        {[&] { config.integrationLayerApiVersion2Base(); }, "Configuration/url_config.json"},
        {[&] { config.eDocumentsBase(); }, "Configuration/url_config.json"},
        {[&] { config.contovistaBaseUrl(); }, "Configuration/url_config.json"},
        {[&] { config.appStoreUrl(); }, "Configuration/app_config.json"},
        {[&] { config.authBaseUrl(); }, "Configuration/auth_config.json"},
    };
    for (const auto& [read, file] : reads) {
        const std::string message = stopMessage(read);
        // Looks for the file name and " is missing" as one string, so a stop for another reason,
        // such as a decoding error in the same file, does not pass.
        EXPECT_NE(message.find(file + " is missing"), std::string::npos) << message;
    }
}

// Something that is present but unusable must not be taken for a missing file, which would quietly
// give defaults. Each case is checked twice over: by reading the pins, and by readAll with and
// without a chosen back-end.
TEST(DefaultConfig, AServerConfigurationThatCannotBeReadStopsTheStartWithTheReason) {
    struct Case {
        const char* what;
        // Puts the broken thing in place. It gets both the bundle and the final path, since some
        // cases write text through the bundle while others create a folder or a pipe at the path
        // itself.
        std::function<void(const TestBundle&, const std::filesystem::path&)> make;
        const char* reason;
    };
    auto text = [](std::string body) {
        // `body` is captured by copy because the returned lambda outlives the parameter; a
        // reference would dangle by the time `make` runs.
        return [body](const TestBundle& files, const std::filesystem::path&) {
            files.writeConfiguration("url_config", body);
        };
    };
    std::string pinningOfWrongType(validUrlConfig);
    // The 12 characters replaced are exactly `"pinning": [`. The list becomes an object with the
    // list under "a", and the next line closes that object after the last ']' in the text. This
    // relies on the pinning list being the last one to close. The result is still well-formed
    // JSON, so only the type is wrong.
    pinningOfWrongType.replace(pinningOfWrongType.find("\"pinning\": ["), 12, "\"pinning\": {\"a\": [");
    pinningOfWrongType.replace(pinningOfWrongType.rfind(']'), 1, "]}");
    std::vector<Case> cases = {
        {"a folder",
         [](const TestBundle&, const std::filesystem::path& path) {
             std::filesystem::create_directories(path);
         },
         "is not a file"},
        {"a pipe",
         [](const TestBundle&, const std::filesystem::path& path) {
             // Opening a pipe for reading blocks until a writer appears, so the kind of file has
             // to be checked before it is opened, or this case would hang. The assertion returns
             // from the lambda only; the loop goes on.
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         },
         "is not a file"},
        {"cut short", text(std::string(validUrlConfig.substr(0, validUrlConfig.size() / 2))),
         "does not decode"},
        {"empty", text(""), "does not decode"},
        {"a list", text("[" + std::string(validUrlConfig) + "]"), "does not decode"},
        {"pinning of the wrong type", text(pinningOfWrongType), "does not decode"},
    };
    if (::geteuid() != 0) // the superuser reads any file
        cases.push_back({"without read permission",
                         [](const TestBundle& files, const std::filesystem::path& path) {
                             // The file is written first and loses its permissions afterwards; the
                             // other way round the write itself would be refused.
                             files.writeConfiguration("url_config", validUrlConfig);
                             std::filesystem::permissions(path, std::filesystem::perms::none);
                         },
                         "cannot be read (Permission denied)"});
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.what);
        // A new bundle for each case, so that a folder or pipe left at the path cannot get in the
        // way of the next one.
        TestBundle files;
        const auto path = files.bundle().resourcePath() / "Configuration" / "url_config.json";
        // The folder must exist before `make` runs, because mkfifo does not create missing parent
        // folders.
        std::filesystem::create_directories(path.parent_path());
        broken.make(files, path);
        // File name and reason are joined into one string, for example
        // "Configuration/url_config.json is not a file", so both must stand together in the
        // message.
        const std::string expected = "Configuration/url_config.json " + std::string(broken.reason);
        EXPECT_NE(stopMessage([&] { DefaultConfig(files.bundle()).pinning(); }).find(expected),
                  std::string::npos);
        // At start, also with a back-end chosen on the command line, which needs no "baseUrl".
        for (bool chosenBackEnd : {false, true}) {
            if (chosenBackEnd)
                DefaultConfig::setBaseUrlOverride(URL::parse("https://bank.example/ebanking"));
            // The temporary configuration is created after the override is set, as the override
            // applies to configurations made later.
            const std::string message = stopMessage([&] { DefaultConfig(files.bundle()).readAll(); });
            // Cleared before the check and before the next case. stopMessage catches the stop, so
            // this line is reached when readAll stops.
            DefaultConfig::setBaseUrlOverride(std::nullopt);
            EXPECT_NE(message.find("Configuration/url_config.json"), std::string::npos) << message;
        }
        // Adds the owner's rights to whatever mode the path has, undoing the case that removed
        // them.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
    }
}

// One file that must not decode. `file` is the bare name, without folder or extension, and `read`
// is a getter call that has to load that file.
struct BrokenFile {
    std::string file;
    std::string text;
    std::function<void(const DefaultConfig&)> read;
};

// A file is decoded as a whole, so one bad entry stops getters of other entries too. Several cases
// read a value that is itself in order: with "tenantId": 7 it is deeplinkScheme that stops.
TEST(DefaultConfig, UndecodableFilesStopAtTheFirstReadNamingTheFile) {
    std::string withoutSignLater(validUrlConfig);
    // Takes out the 18 characters of the entry including its comma, so the text stays valid JSON
    // and only the key is absent.
    withoutSignLater.replace(withoutSignLater.find("\"signLater\": true,"), 18, "");
    std::string invalidAddress(validUrlConfig);
    // Swaps the 26 characters of the documents address for text with a blank in its scheme. It is
    // still a JSON string, so the stop must come from parsing the address.
    invalidAddress.replace(invalidAddress.find("https://docs.test.invalid/"), 26, "ht tp://no");
    const std::vector<BrokenFile> cases = {
        {"url_config", "{ not json", [](const DefaultConfig& c) { c.eDocumentsMaxTries(); }},
        {"url_config", withoutSignLater, [](const DefaultConfig& c) { c.urlWhiteList(); }},
        {"url_config", invalidAddress, [](const DefaultConfig& c) { c.pinning(); }},
        {"app_config", R"({"appAppStoreUrl": "ht tp://x"})", [](const DefaultConfig& c) { c.tenantId(); }},
        {"app_config", R"({"appAppStoreUrl": "https://s.invalid/", "tenantId": 7})",
         [](const DefaultConfig& c) { c.deeplinkScheme(); }},
        {"account_config", R"({"accountGroupIds": {}})", [](const DefaultConfig& c) { c.accountConfig(); }},
        {"cards_config",
         R"({"unmaskedCardDetailsVisibilityDurationSeconds": 30, "externalCardManagement": {"enabled": true}})",
         [](const DefaultConfig& c) { c.cardsConfig(); }},
        {"cards_config", R"({"unmaskedCardDetailsVisibilityDurationSeconds": 2.5})",
         [](const DefaultConfig& c) { c.cardsConfig(); }},
        {"global_menu_config",
         R"({"globalMenuSections": [{"items": [{"destination": "//a", "authState": "never"}]}]})",
         [](const DefaultConfig& c) { c.globalMenuConfig(); }},
        {"global_menu_config",
         R"({"globalMenuSections": [{"header": {"destination": "//a", "authState": "always"}}]})",
         [](const DefaultConfig& c) { c.globalMenuConfig(); }},
        {"in_app_rating_config",
         R"({"ratingScoreThreshold": 1, "daysSinceLastReview": 1, "reviewsPerYear": 1})",
         [](const DefaultConfig& c) { c.inAppRatingConfig(); }},
        {"secuchat_config",
         R"({"zel4FinnovaUrl": "x", "maxAttachedFilesCount": "5", "maxAttachedFilesSize": 1})",
         [](const DefaultConfig& c) { c.maxAttachedFilesCount(); }},
        {"style_config", R"({"tile": {}})", [](const DefaultConfig& c) { c.themes(); }},
        {"tabs_config", R"({"defaultTabs": ["//home"]})", [](const DefaultConfig& c) { c.tabsConfig(); }},
        {"shortcuts_config", R"({"defaultShortcuts": "//home"})",
         [](const DefaultConfig& c) { c.shortcutsConfig(); }},
    };
    for (const auto& broken : cases) {
        TestBundle files;
        files.writeConfiguration(broken.file, broken.text);
        // Built outside the trap: creating a configuration over a broken file must not stop, only
        // the read below may.
        DefaultConfig config(files.bundle());
        const std::string message = stopMessage([&] { broken.read(config); });
        EXPECT_NE(message.find("Configuration/" + broken.file + ".json"), std::string::npos)
            << broken.file << ": " << message;
        // Reading everything at start stops on the same file, whichever value needs it.
        if (broken.file != "url_config")
            files.writeConfiguration("url_config", validUrlConfig);
        // A fresh instance, so that readAll starts from nothing already loaded.
        DefaultConfig atStart(files.bundle());
        const std::string startMessage = stopMessage([&] { atStart.readAll(); });
        EXPECT_NE(startMessage.find("Configuration/" + broken.file + ".json"), std::string::npos)
            << broken.file << ": " << startMessage;
    }
}

// Covers the life of the override: a configuration from before it, one made while it is set and
// one made after it is cleared.
TEST(DefaultConfig, TheChosenBackEndReplacesTheFilesBaseForLaterConfigurations) {
    TestBundle files;
    files.writeConfiguration("url_config", validUrlConfig);
    DefaultConfig before(files.bundle());
    EXPECT_EQ(before.integrationLayerApiBase().absoluteString(), "https://api.test.invalid/base");
    DefaultConfig::setBaseUrlOverride(URL::parse("https://bank.example/ebanking"));
    DefaultConfig chosen(files.bundle());
    // The versioned address follows the override, ".../ebanking" giving ".../ebanking/v1", while
    // the next check shows that other addresses still come from the file.
    EXPECT_EQ(chosen.integrationLayerApiCurrentVersionBase().absoluteString(),
              "https://bank.example/ebanking/v1");
    EXPECT_EQ(chosen.eDocumentsBase().absoluteString(), "https://docs.test.invalid/");
    // The override is static. Left set, it would replace the base in later tests of the same
    // process.
    DefaultConfig::setBaseUrlOverride(std::nullopt);
    DefaultConfig after(files.bundle());
    EXPECT_EQ(after.integrationLayerApiBase().absoluteString(), "https://api.test.invalid/base");
    EXPECT_EQ(before.integrationLayerApiBase().absoluteString(), "https://api.test.invalid/base");
}

// A file with only a base address is incomplete, not missing, so the timeout must stop instead of
// falling back to 10 seconds.
TEST(DefaultConfig, BrokenUrlConfigAlsoStopsTheTimeout) {
    TestBundle files;
    files.writeConfiguration("url_config", R"({"baseUrl": "https://x.invalid/"})");
    EXPECT_NE(stopMessage([&] { configuredTimeout(files.bundle()); }).find("url_config.json"),
              std::string::npos);
}

TEST(DefaultConfig, ValuesAreReadOnceAndSettersWin) {
    TestBundle files;
    files.writeConfiguration("url_config", validUrlConfig);
    files.writeConfiguration("app_config",
                             R"({"appAppStoreUrl": "https://store.invalid/app", "tenantId": "T1"})");
    DefaultConfig config(files.bundle());
    // These two reads load both files before they are rewritten; without them the later checks
    // would meet the new contents.
    EXPECT_EQ(config.eDocumentsMaxTries(), 9);
    EXPECT_EQ(config.tenantId(), "T1");

    // The files change after the first read: the instance keeps what it read.
    files.writeConfiguration("url_config", "{ broken");
    files.writeConfiguration("app_config",
                             R"({"appAppStoreUrl": "https://store.invalid/app", "tenantId": "T2"})");
    EXPECT_EQ(config.eDocumentsMaxTries(), 9);
    EXPECT_EQ(config.tenantId(), "T1");

    config.setEDocumentsMaxTries(4);
    // Setting "none" is a value of its own. A getter that took an empty optional for "not read
    // yet" would go back to the file and answer "T2".
    config.setTenantId(std::nullopt);
    EXPECT_EQ(config.eDocumentsMaxTries(), 4);
    EXPECT_FALSE(config.tenantId());

    // A second instance reads the files for itself.
    DefaultConfig other(files.bundle());
    // Works although url_config.json is broken by now, so reading an app_config value must not
    // load the other file.
    EXPECT_EQ(other.tenantId(), "T2");
}

// The base is set before anything is read, and the versioned addresses must be built from the set
// value and not from the file's base.
TEST(DefaultConfig, DerivedBasesReadTheBaseThroughItsGetter) {
    TestBundle files;
    files.writeConfiguration("url_config", validUrlConfig);
    DefaultConfig config(files.bundle());
    // The trailing slash is part of the test: ".../api/" must give ".../api/v2", without a doubled
    // slash.
    config.setIntegrationLayerApiBase(*URL::parse("https://override.invalid/api/"));
    EXPECT_EQ(config.integrationLayerApiVersion2Base().absoluteString(), "https://override.invalid/api/v2");
    EXPECT_EQ(config.integrationLayerApiCurrentVersionBase().absoluteString(),
              "https://override.invalid/api/v1");
}

// Nothing has been read when the threads start, so they compete for the first load, and each must
// see the finished value.
TEST(DefaultConfig, ConcurrentFirstReadsAgree) {
    TestBundle files;
    files.writeConfiguration("url_config", validUrlConfig);
    DefaultConfig config(files.bundle());
    // Sized up front and never resized, so each thread writes its own element and no lock is
    // needed.
    std::vector<std::string> seen(8);
    std::vector<std::thread> readers;
    for (std::size_t i = 0; i < seen.size(); ++i)
        readers.emplace_back(
            [&, i] { seen[i] = config.integrationLayerApiCurrentVersionBase().absoluteString(); });
    // Joining must come before `seen` is read, as it makes the threads' writes visible here. A
    // std::thread destroyed while still joinable would also end the program.
    for (auto& reader : readers)
        reader.join();
    for (const auto& value : seen)
        EXPECT_EQ(value, "https://api.test.invalid/base/v1");
}

// Absent optional keys give none, and an unknown key such as "extra" is ignored, not treated as a
// decoding error.
TEST(DefaultConfig, AppConfigOptionalKeys) {
    TestBundle files;
    files.writeConfiguration("app_config",
                             R"({"appAppStoreUrl": "https://store.invalid/app", "extra": [1, 2]})");
    DefaultConfig config(files.bundle());
    EXPECT_EQ(config.appStoreUrl().absoluteString(), "https://store.invalid/app");
    EXPECT_FALSE(config.tenantId());
    EXPECT_FALSE(config.deeplinkScheme());
    EXPECT_FALSE(config.enableTerminateContract());
}

// The name must match exactly: other letter case or a trailing blank gives no environment. A
// number or an absent key also gives none, not a stop.
TEST(DefaultConfig, EnvironmentFromTheInfoDictionary) {
    const std::vector<std::pair<std::string, std::optional<EnvironmentType>>> cases = {
        {R"({"Environment": "zav-twoapp-tolvo"})", EnvironmentType::zavTwoAppTolvo},
        {R"({"Environment": "vesl-auto"})", EnvironmentType::veslAuto},
        {R"({"Environment": "ZAV-TWOAPP-TOLVO"})", std::nullopt},
        {R"({"Environment": "vesl-dev "})", std::nullopt},
        {R"({"Environment": 3})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto& [info, expected] : cases) {
        TestBundle files;
        // The info dictionary lies at the top of the bundle, not under "Configuration", hence
        // `write` and not `writeConfiguration`.
        files.write("Info.json", info);
        DefaultConfig config(files.bundle());
        EXPECT_EQ(config.environmentId(), expected) << info;
    }
}

TEST(DefaultConfig, ConfiguredElementStylePicksTheKind) {
    TestBundle files;
    files.writeConfiguration("style_config", R"({
      "tile": {"cornerRadius": 1, "shadowDefault": {"position": [0, 1, 2], "opacity": 0.1},
               "shadowRaised": {"position": [0, 1], "color": "shadow", "opacity": 0.2}},
      "cardTile": {"cornerRadius": 2, "shadowDefault": {"position": [], "opacity": 0}, "shadowRaised": {"position": [], "opacity": 0}},
      "primaryButton": {"cornerRadius": 3, "shadowDefault": {"position": [], "opacity": 0}, "shadowRaised": {"position": [], "opacity": 0}},
      "secondaryButton": {"cornerRadius": 4, "shadowDefault": {"position": [], "opacity": 0}, "shadowRaised": {"position": [], "opacity": 0}},
      "toDoList": {},
      "list": {"inset": false}})");
    DefaultConfig config(files.bundle());
    auto themes = config.themes();
    ASSERT_TRUE(themes);
    // Four different radii, so that a style type mapped to the wrong element shows up as a wrong
    // number.
    const std::vector<std::pair<StyleType, std::int64_t>> radii = {{StyleType::tile, 1},
                                                                   {StyleType::cardTile, 2},
                                                                   {StyleType::primaryButton, 3},
                                                                   {StyleType::secondaryButton, 4}};
    for (auto [type, radius] : radii)
        EXPECT_EQ(elementStyle(*themes, type).cornerRadius, radius);
    EXPECT_TRUE(themes->tile.shadowDefault.isDrawable());
    // The raised shadow has a two-number position, [0, 1], and cannot be drawn, whereas the
    // default shadow with [0, 1, 2] can.
    EXPECT_FALSE(themes->tile.shadowRaised.isDrawable());
    // The default shadow names no colour, so this is the fallback name; the raised one gives its
    // own.
    EXPECT_EQ(themes->tile.shadowDefault.colorName(), "typographyText");
    EXPECT_EQ(themes->tile.shadowRaised.colorName(), "shadow");
    EXPECT_FALSE(themes->toDoList.insets);
}

TEST(MockServerConfig, AnswersFromItsTestFileWithFixedTimeoutAndEnvironment) {
    TestBundle files;
    std::string thirty(validUrlConfig);
    // The file says 30 seconds, which differs from the expected 10, so the check fails if the
    // timeout is ever taken from the file.
    thirty.replace(thirty.find("\"timeout\": 25"), 13, "\"timeout\": 30");
    files.write("Test Resources/test_url_config.json", thirty);
    // The resource is named without ".json", while the file on disk carries it.
    MockServerConfig config(files.bundle(), "Test Resources/test_url_config");
    EXPECT_EQ(config.timeout(), std::chrono::seconds(10));
    EXPECT_EQ(config.environmentId(), EnvironmentType::veslTest);
    EXPECT_EQ(config.integrationLayerApiCurrentVersionBase().absoluteString(),
              "https://api.test.invalid/base/v1");
    EXPECT_EQ(config.eDocumentsMaxTries(), 9);
    EXPECT_TRUE(config.signLater());
}

// Differs from DefaultConfig without files in one value: the white list holds a single placeholder
// address instead of being empty. The API base still stops, naming the test file.
TEST(MockServerConfig, WithoutItsTestFile) {
    TestBundle files;
    MockServerConfig config(files.bundle(), "Test Resources/test_url_config");
    EXPECT_EQ(config.eDocumentsDelayTime(), 2000);
    EXPECT_EQ(config.eDocumentsMaxTries(), 3);
    EXPECT_FALSE(config.signLater());
    ASSERT_EQ(config.urlWhiteList().size(), 1u);
    EXPECT_EQ(config.urlWhiteList()[0], MockServerConfig::placeholderTestBaseUrl());
    EXPECT_NE(stopMessage([&] { config.integrationLayerApiBase(); }).find("test_url_config.json"),
              std::string::npos);
}

// A minimal type for exercising decodeJSON directly. The address stays a plain string, so a number
// in its place is a type error.
struct AuthVariant {
    std::string authBaseUrl;
    static AuthVariant decode(json::KeyedDecodingContainer& c) {
        return {c.decode<std::string>("authBaseUrl")};
    }
};

TEST(BundleDecodeJSON, DecodesOrStopsNamingTheResource) {
    TestBundle files;
    files.writeConfiguration("auth_config", R"({"authBaseUrl": "https://auth.invalid/"})");
    files.writeConfiguration("broken", R"({"authBaseUrl": 1})");
    EXPECT_EQ(decodeJSON<AuthVariant>(files.bundle(), "Configuration/auth_config", JSONDecoder()).authBaseUrl,
              "https://auth.invalid/");
    for (std::string resource : {"Configuration/missing", "Configuration/broken"})
        EXPECT_NE(stopMessage([&] {
                      decodeJSON<AuthVariant>(files.bundle(), resource, JSONDecoder());
                  }).find(resource + ".json"),
                  std::string::npos)
            << resource;
}

TEST(ConfigurationFiles, AFileLargerThanTheLimitStopsNamingItsSize) {
    // Valid JSON, padded with blanks to one byte over the limit: refused before it is read.
    const auto padded = [](std::string_view json, std::size_t size) {
        std::string text(json);
        // The blanks go in after the first character, where JSON allows whitespace, so size is the
        // only thing wrong. The text must not be longer than `size`: the subtraction is unsigned
        // and would wrap to a huge count.
        text.insert(1, size - text.size(), ' ');
        return text;
    };
    // The message must give the actual size, the limit plus one, and not the limit itself.
    const std::string over = std::to_string(maxConfigurationFileBytes + 1);
    TestBundle files;
    files.writeConfiguration("url_config", padded(validUrlConfig, maxConfigurationFileBytes + 1));
    files.writeConfiguration("auth_config",
                             padded(R"({"authBaseUrl": "https://auth.invalid/"})", maxConfigurationFileBytes + 1));
    DefaultConfig config(files.bundle());
    const std::string urlMessage = stopMessage([&] { config.integrationLayerApiBase(); });
    EXPECT_NE(urlMessage.find("Configuration/url_config.json is " + over + " bytes"), std::string::npos) << urlMessage;
    // The same limit holds for decodeJSON called directly, not only for files read through
    // DefaultConfig.
    const std::string authMessage =
        stopMessage([&] { decodeJSON<AuthVariant>(files.bundle(), "Configuration/auth_config", JSONDecoder()); });
    EXPECT_NE(authMessage.find("Configuration/auth_config.json is " + over + " bytes"), std::string::npos)
        << authMessage;

    // At the limit it is read as usual.
    TestBundle fitting;
    // Exactly the limit still fits; the bound is inclusive.
    fitting.writeConfiguration("url_config", padded(validUrlConfig, maxConfigurationFileBytes));
    EXPECT_EQ(DefaultConfig(fitting.bundle()).integrationLayerApiBase().absoluteString(), "https://api.test.invalid/base");
}

TEST(DefaultTimeout, WrittenValueIsSeenByEveryReader) {
    const auto before = defaultTimeout();
    setDefaultTimeout(std::chrono::milliseconds(1500));
    EXPECT_EQ(defaultTimeout(), std::chrono::milliseconds(1500));
    // The configuration answers with the shared value, 1500 ms, whichever bundle it is given; the
    // temporary folder is just a folder that exists.
    EXPECT_EQ(DefaultConfig(*Bundle::at(std::filesystem::temp_directory_path())).timeout(),
              std::chrono::milliseconds(1500));
    // The value is process-wide, so the earlier one is put back for the tests that follow.
    setDefaultTimeout(before);
}

} // namespace
} // namespace hvk
