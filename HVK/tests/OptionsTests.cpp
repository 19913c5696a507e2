#include "Options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace hvk {
namespace {

using Arguments = std::vector<std::string>;

Options parsed(const Arguments& arguments) {
    auto result = parseOptions(arguments);
    if (auto* error = std::get_if<OptionsError>(&result)) {
        ADD_FAILURE() << "unexpected error: " << error->message;
        return {};
    }
    return std::get<Options>(result);
}

TEST(Options, DefaultsAreOfflineWithAFreePort) {
    const Options options = parsed({});
    EXPECT_FALSE(options.help);
    EXPECT_TRUE(options.isOffline());
    EXPECT_EQ(options.port, 0);
    EXPECT_FALSE(options.dataDir.has_value());
    EXPECT_FALSE(options.language.has_value());
    EXPECT_FALSE(options.region.has_value());
    EXPECT_FALSE(options.openURL.has_value());
}

TEST(Options, TheRegionIsACountryCodeInCapitals) {
    const std::pair<Arguments, std::string> cases[] = {
        {{"--region", "CH"}, "CH"},    {{"--region=us"}, "US"},
        {{"--region", "de-CH"}, "CH"}, // a locale tag names its region
        {{"--region", "en_GB"}, "GB"}, {{"--region", "zh-Hant-TW"}, "TW"},
        {{"--region", "419"}, "419"},  {{"--region", "US", "--region", "DE"}, "DE"},
    };
    for (const auto& [arguments, region] : cases) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        EXPECT_EQ(parsed(arguments).region, region);
    }
}

TEST(Options, AcceptsBothSpellingsOfEveryValue) {
    struct Case {
        Arguments arguments;
        std::optional<std::string> baseUrl;
        std::uint16_t port;
        std::optional<std::string> dataDir;
        std::optional<std::string> language;
        std::optional<std::string> openURL = std::nullopt;
    };
    const Case cases[] = {
        {{"--base-url", "https://bank.example/ebanking"}, "https://bank.example/ebanking", 0, {}, {}},
        {{"--base-url=http://127.0.0.1:8443"}, "http://127.0.0.1:8443", 0, {}, {}},
        {{"--base-url=HTTPS://[::1]:9/x?y=1"}, "HTTPS://[::1]:9/x?y=1", 0, {}, {}},
        {{"--base-url=http://localhost:65535/"}, "http://localhost:65535/", 0, {}, {}},
        {{"--base-url=https://user@bank.example:443"}, "https://user@bank.example:443", 0, {}, {}},
        {{"--port", "1"}, {}, 1, {}, {}},
        {{"--port", "7", "--port=0"}, {}, 0, {}, {}}, // 0: a free port
        {{"--port=65535"}, {}, 65535, {}, {}},
        {{"--port", "08080"}, {}, 8080, {}, {}},
        {{"--data-dir", "/tmp/a b"}, {}, 0, "/tmp/a b", {}},
        {{"--data-dir=rel/dir"}, {}, 0, "rel/dir", {}},
        {{"--language", "de"}, {}, 0, {}, "de"},
        {{"--language=de-CH"}, {}, 0, {}, "de-CH"},
        {{"--port", "1", "--port=2"}, {}, 2, {}, {}}, // the last one counts
        {{"--language", "en", "--base-url", "https://x.example", "--port", "4000", "--data-dir", "/d"},
         "https://x.example",
         4000,
         "/d",
         "en"},
        {{"--open", "//gallery"}, {}, 0, {}, {}, "//gallery"},
        {{"--open=file:///tmp/bill.pdf"}, {}, 0, {}, {}, "file:///tmp/bill.pdf"},
        {{"--open", "//a", "--open", "https://bank.example/x?y=1"},
         {},
         0,
         {},
         {},
         "https://bank.example/x?y=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Options options = parsed(c.arguments);
        EXPECT_EQ(options.baseUrl, c.baseUrl);
        EXPECT_EQ(options.isOffline(), !c.baseUrl);
        EXPECT_EQ(options.port, c.port);
        EXPECT_EQ(options.dataDir ? std::optional(options.dataDir->string()) : std::nullopt, c.dataDir);
        EXPECT_EQ(options.language, c.language);
        EXPECT_EQ(options.openURL, c.openURL);
    }
}

TEST(Options, OpenTakesARouteAURLOrAnyPathOfAFile) {
    std::string umlauts;
    for (int i = 0; i < 100; ++i)
        umlauts += "\xC3\xA4";
    const std::pair<std::string, std::string> cases[] = {
        {"/tmp/Rechnung M\xC3\xA4rz 2026.pdf", "/tmp/Rechnung M\xC3\xA4rz 2026.pdf"},
        {"bill.pdf", "bill.pdf"},
        {"..pdf", "..pdf"},
        {".hidden/ .pdf", ".hidden/ .pdf"},
        {"/tmp/" + umlauts + ".pdf", "/tmp/" + umlauts + ".pdf"},
        {"~/a?b#c.pdf", "~/a?b#c.pdf"},
        // Control characters are letters of a name too.
        {"bill\n.pdf", "bill\n.pdf"},
        {"a\x7f.pdf", "a\x7f.pdf"},
        // A file URL as typed, with the name's blanks and letters: encoded, once.
        {"file:///tmp/a b/M\xC3\xA4rz.pdf", "file:///tmp/a%20b/M%C3%A4rz.pdf"},
        {"FILE:///tmp/a%20b.pdf", "FILE:///tmp/a%20b.pdf"},
        {"//gallery/documents?sheet=a%20b", "//gallery/documents?sheet=a%20b"},
    };
    for (const auto& [value, opened] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(parsed({"--open", value}).openURL, opened);
        EXPECT_EQ(parsed({"--open=" + value}).openURL, opened);
    }
    for (const char* value :
         {"", "//a\nb", "https://a\tb", "//a b", "https://a b", "https://[::1", "Rechnung: Mai.pdf"}) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(std::holds_alternative<OptionsError>(parseOptions({"--open", value})));
    }

    EXPECT_TRUE(isFilePath("bill.pdf"));
    EXPECT_TRUE(isFilePath("/tmp/x:y.pdf"));
    EXPECT_FALSE(isFilePath("//gallery"));
    EXPECT_FALSE(isFilePath("file:///tmp/bill.pdf"));
    EXPECT_FALSE(isFilePath("https://bank.example/"));
    // A file whose name begins like a URL is still that file.
    const auto folder = std::filesystem::temp_directory_path() / ("hvk-open-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::ofstream("Rechnung: Mai.pdf") << "%PDF";
    EXPECT_TRUE(isFilePath("Rechnung: Mai.pdf"));
    EXPECT_EQ(parsed({"--open", "Rechnung: Mai.pdf"}).openURL, "Rechnung: Mai.pdf");
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

TEST(Options, HelpEndsParsing) {
    for (const Arguments& arguments : {Arguments{"--help"}, Arguments{"--port", "5", "--help", "--bogus"}}) {
        EXPECT_TRUE(parsed(arguments).help);
    }
    const std::string text = usage();
    for (const char* option :
         {"--help", "--base-url", "--port", "--data-dir", "--language", "--region", "--open"})
        EXPECT_NE(text.find(option), std::string::npos) << option;
}

TEST(Options, RejectsWrongOptionsAndValues) {
    struct Case {
        Arguments arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"-p"}, "unexpected argument '-p'"},
        {{"extra"}, "unexpected argument 'extra'"},
        {{"--"}, "unexpected argument '--'"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--port"}, "--port needs a value"},
        {{"--port", "--language", "de"}, "--port needs a value"},
        {{"--port", "0x"}, "invalid value '0x' for --port: expected a port number from 0 to 65535"},
        {{"--port=65536"}, "invalid value '65536' for --port: expected a port number from 0 to 65535"},
        {{"--port=-1"}, "invalid value '-1' for --port: expected a port number from 0 to 65535"},
        {{"--port=+80"}, "invalid value '+80' for --port: expected a port number from 0 to 65535"},
        {{"--port=99999999999999999999"},
         "invalid value '99999999999999999999' for --port: expected a port number from 0 to 65535"},
        {{"--port="}, "invalid value '' for --port: expected a port number from 0 to 65535"},
        {{"--base-url", "ftp://bank.example"},
         "invalid value 'ftp://bank.example' for --base-url: expected an https URL, or an http URL of this "
         "machine"},
        {{"--base-url", "/relative/path"},
         "invalid value '/relative/path' for --base-url: expected an https URL, or an http URL of this "
         "machine"},
        {{"--base-url", "bank.example"},
         "invalid value 'bank.example' for --base-url: expected an https URL, or an http URL of this "
         "machine"},
        {{"--base-url", "https://"},
         "invalid value 'https://' for --base-url: expected an https URL, or an http URL of this machine"},
        {{"--base-url", "https:///path"},
         "invalid value 'https:///path' for --base-url: expected an https URL, or an http URL of this "
         "machine"},
        {{"--base-url", "https://bank .example"},
         "invalid value 'https://bank .example' for --base-url: expected an https URL, or an http URL of "
         "this machine"},
        {{"--base-url", "https://[::1"},
         "invalid value 'https://[::1' for --base-url: expected an https URL, or an http URL of this "
         "machine"},
        {{"--base-url", "https://bank.example:99999"},
         "invalid value 'https://bank.example:99999' for --base-url: expected an https URL, or an http URL "
         "of this machine"},
        {{"--base-url", "https://bank.example:0/x"},
         "invalid value 'https://bank.example:0/x' for --base-url: expected an https URL, or an http URL of "
         "this machine"},
        {{"--base-url", "https://%00/"},
         "invalid value 'https://%00/' for --base-url: expected an https URL, or an http URL of this "
         "machine"},
        {{"--base-url", "https://xn--/"},
         "invalid value 'https://xn--/' for --base-url: expected an https URL, or an http URL of this "
         "machine"},
        {{"--base-url", "http://bank.example/"},
         "invalid value 'http://bank.example/' for --base-url: expected an https URL, or an http URL of this "
         "machine"},
        {{"--data-dir="}, "invalid value '' for --data-dir: expected a folder"},
        {{"--language="}, "invalid value '' for --language: expected a language code such as de or en"},
        {{"--language", "d e"},
         "invalid value 'd e' for --language: expected a language code such as de or en"},
        {{"--language", "../x"},
         "invalid value '../x' for --language: expected a language code such as de or en"},
        {{"--region="}, "invalid value '' for --region: expected a region code such as CH or US"},
        {{"--region", "en"}, "invalid value 'en' for --region: expected a region code such as CH or US"},
        {{"--region", "Switzerland"},
         "invalid value 'Switzerland' for --region: expected a region code such as CH or US"},
        {{"--region", "de-"}, "invalid value 'de-' for --region: expected a region code such as CH or US"},
        {{"--region", "../CH"},
         "invalid value '../CH' for --region: expected a region code such as CH or US"},
        {{"--region", "1234"}, "invalid value '1234' for --region: expected a region code such as CH or US"},
        {{"--open="}, "invalid value '' for --open: expected a URL such as //gallery, or a file"},
        {{"--open", "//a b"},
         "invalid value '//a b' for --open: expected a URL such as //gallery, or a file"},
        {{"--open", "https://[::1"},
         "invalid value 'https://[::1' for --open: expected a URL such as //gallery, or a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        auto result = parseOptions(c.arguments);
        ASSERT_TRUE(std::holds_alternative<OptionsError>(result));
        EXPECT_EQ(std::get<OptionsError>(result).message, c.message);
    }
}

TEST(DataDir, DefaultFollowsXdgThenHome) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/hvk"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/hvk"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/u"}},
         "/home/u/.local/share/hvk"}, // must be absolute
        {{{"HOME", "/home/u"}}, "/home/u/.local/share/hvk"},
        {{{"XDG_DATA_HOME", "/xdg"}}, "/xdg/hvk"},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        Environment environment = [&](const std::string& name) -> std::optional<std::string> {
            auto it = c.variables.find(name);
            if (it == c.variables.end())
                return std::nullopt;
            return it->second;
        };
        auto dir = defaultDataDirectory(environment);
        EXPECT_EQ(dir ? std::optional(dir->string()) : std::nullopt, c.expected);
    }
}

class PrepareDataDir : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hvk-options-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::filesystem::path root;
};

mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

TEST_F(PrepareDataDir, CreatesMissingFoldersOwnerOnlyAndAcceptsExistingOnes) {
    const auto dir = root / "a" / "b" / "hvk";
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
    const mode_t previousMask = ::umask(022);
    EXPECT_EQ(prepareDataDir(dir), std::nullopt);
    ::umask(previousMask);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    for (const auto& made : {dir, root / "a" / "b", root / "a"})
        EXPECT_EQ(modeOf(made), 0700u) << made;
    EXPECT_EQ(modeOf(root), 0755u) << "a folder that was there is left as it is";
    std::ofstream(dir / "kept") << "data";
    EXPECT_EQ(prepareDataDir(dir), std::nullopt); // again: nothing lost
    EXPECT_TRUE(std::filesystem::exists(dir / "kept"));
}

TEST_F(PrepareDataDir, ReportsFoldersThatCannotBeUsed) {
    std::ofstream(root / "file") << "x";
    struct Case {
        std::filesystem::path dir;
        std::string start;
    };
    const Case cases[] = {
        {root / "file", "the data folder '" + (root / "file").string() + "' is not a folder"},
        {root / "file" / "hvk", "cannot create the data folder '" + (root / "file" / "hvk").string() + "': "},
        {"/proc/hvk-data", "cannot create the data folder '/proc/hvk-data': "}, // not even root may
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir.string());
        auto error = prepareDataDir(c.dir);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->substr(0, c.start.size()), c.start);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "file")); // the file in the way is left alone
}

} // namespace
} // namespace hvk
