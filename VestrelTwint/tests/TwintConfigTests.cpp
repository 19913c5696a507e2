// The TWINT settings from the two files: what each key means when present, absent or null, the
// stop of a build whose files are faulty, the shipped files themselves, and the move of the
// authorize address onto the demonstration back-end.
#include "VestrelCore/Configuration/FatalError.h"
#include "VestrelCore/Configuration/tests/ConfigTestSupport.h"
#include "VestrelTwint/TwintConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace hvk {
namespace {

using fixtures::TestBundle;

// A valid app configuration for the cases in which the other file is at fault.
constexpr std::string_view twintAppConfig =
    R"({"deeplinkScheme": "x", "querySchemesIos": ["twint-issuer1"]})";

// Runs a read that must end the program and returns the message it stops with. If the read
// succeeds, the test is marked as failed and an empty text is returned, so the caller's search for
// a file name fails too.
std::string twintStopMessage(const std::function<void()>& read) {
    // Must be in place before the read: while it lives, the fatal stop arrives as an exception
    // that can be caught instead of ending the test process.
    ScopedFatalErrorTrap trap;
    try {
        read();
    } catch (const FatalErrorStop& stop) {
        return stop.report().message;
    }
    ADD_FAILURE() << "the read did not stop the program";
    return {};
}

// An absent key and a null both read as no parameters, while an empty object stays an empty map;
// the optional keeps the two apart. Unknown keys such as "other" are ignored.
TEST(TwintConfig, TheAdditionalParametersAreOptionalAndTheSchemesMayBeEmpty) {
    const struct {
        const char* twint;
        std::optional<std::map<std::string, std::string>> additional;
    } cases[] = {
        {R"({"authorizeUrl": "https://bank.test.invalid/authorize", "other": 1})", std::nullopt},
        {R"({"authorizeUrl": "https://bank.test.invalid/authorize", "additionalRequestParams": null})",
         std::nullopt},
        {R"({"authorizeUrl": "https://bank.test.invalid/authorize", "additionalRequestParams": {}})",
         std::map<std::string, std::string>{}},
        {R"({"authorizeUrl": "https://bank.test.invalid/authorize", "additionalRequestParams": {"a": "1"}})",
         std::map<std::string, std::string>{{"a", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.twint);
        // A new bundle for each case, so no file is left over from the one before.
        TestBundle files;
        files.writeConfiguration("twint_config", c.twint);
        files.writeConfiguration("app_config", R"({"querySchemesIos": []})");
        const TwintConfig config(files.bundle());
        EXPECT_EQ(config.authorizeUrl().absoluteString(), "https://bank.test.invalid/authorize");
        EXPECT_EQ(config.additionalRequestParams(), c.additional);
        EXPECT_TRUE(config.querySchemesIos().empty());
    }
}

// Covers text that is not JSON, a required key left out, an address that does not parse and values
// of the wrong type. The stop must name the file at fault, so that whoever builds the app knows
// where to look.
TEST(TwintConfig, AFaultyFileStopsTheProgramNamingIt) {
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"twint_config", "{ not json"},
        {"twint_config", R"({"additionalRequestParams": {}})"},
        {"twint_config", R"({"authorizeUrl": "ht tp://x"})"},
        {"twint_config", R"({"authorizeUrl": "https://b.invalid/", "additionalRequestParams": {"a": 1}})"},
        {"app_config", R"({"deeplinkScheme": "x"})"},
        {"app_config", R"({"querySchemesIos": "twint-issuer1"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TestBundle files;
        // Both files are first written in valid form, then the one under test is overwritten.
        // Exactly one is faulty, so the name in the message is meaningful.
        files.writeConfiguration("twint_config",
                                 R"({"authorizeUrl": "https://bank.test.invalid/authorize"})");
        files.writeConfiguration("app_config", twintAppConfig);
        files.writeConfiguration(c.file, c.text);
        // Constructing the configuration is enough to stop; no getter has to be called.
        const auto message = twintStopMessage([&] { TwintConfig config(files.bundle()); });
        EXPECT_NE(message.find(c.file), std::string::npos) << message;
    }
    // Here twint_config is not written at all; an absent file must be named just like a faulty
    // one.
    TestBundle missing;
    missing.writeConfiguration("app_config", twintAppConfig);
    EXPECT_NE(twintStopMessage([&] { TwintConfig config(missing.bundle()); }).find("twint_config"),
              std::string::npos);
}

// Reads the real resources, whose folder the HVK_RESOURCES environment variable names. Without a
// usable folder the test is skipped rather than failed.
TEST(TwintConfig, TheShippedFilesHoldAnAuthorizeAddressAndTheTwintSchemes) {
    const char* resources = std::getenv("HVK_RESOURCES");
    const auto bundle = resources ? Bundle::at(resources) : std::nullopt;
    if (!bundle)
        GTEST_SKIP() << "HVK_RESOURCES does not name the app's resources";
    const TwintConfig config(*bundle);
    EXPECT_EQ(config.authorizeUrl().scheme(), std::optional<std::string>("https"));
    // The order counts in this comparison, not only the set of schemes.
    EXPECT_EQ(config.querySchemesIos(), (std::vector<std::string>{"twint-issuer1", "twint-extended"}));
}

// The helper takes the configured address, the base it is expected under and the base to move it
// to.
TEST(TwintConfig, TheOfflineDemoMovesTheAuthorizeAddressOntoItsBackEnd) {
    const auto rebased = [](const char* configured) {
        return rebasedAuthorizeUrl(*URL::parse(configured), *URL::parse("https://ebanking.demo.invalid/api/"),
                                   *URL::parse("https://localhost:4431/ebanking/"))
            .absoluteString();
    };
    // The part after the old base, v1/twint/authorize?x=1, is appended to the new one. The port
    // 4431 and the path ebanking come from the new base, and the query is kept.
    EXPECT_EQ(rebased("https://ebanking.demo.invalid/api/v1/twint/authorize?x=1"),
              "https://localhost:4431/ebanking/v1/twint/authorize?x=1");
    // The path matches but the host does not, so the address comes back unchanged.
    EXPECT_EQ(rebased("https://other.invalid/api/v1/twint/authorize"),
              "https://other.invalid/api/v1/twint/authorize")
        << "an address elsewhere stays";
}

} // namespace
} // namespace hvk
