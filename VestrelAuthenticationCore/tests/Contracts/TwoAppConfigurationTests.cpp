/*
 * Checks how the settings for the second-factor app and for the OAuth login are read from the
 * bundled `auth_config` file, and what is built from them. Broken settings stop the program, so
 * the tests run such code inside a trap that turns the stop into an exception and look at its
 * message. Some faults show up while loading, others only when a value is asked for, and the tests
 * keep the two apart. The second-factor settings are shared by the process, so their fixture
 * clears them after a test. The last tests follow the OAuth settings into the authorization
 * request and its proof key.
 */
#include "VestrelAuthenticationCore/Contracts/OAuthConfiguration.h"
#include "VestrelAuthenticationCore/Contracts/SecondFactorConfiguration.h"
#include "VestrelCore/Configuration/FatalError.h"
#include "VestrelCore/Configuration/tests/ConfigTestSupport.h"
#include "VestrelCore/L10n/L10n.h"

#include <gtest/gtest.h>

#include <set>

namespace hvk {
namespace {

std::string fatalMessageOf(const std::function<void()>& operation) {
    // The trap has to be in place before the operation runs, as it makes a fatal error arrive here
    // as `FatalErrorStop`.
    ScopedFatalErrorTrap trap;
    try {
        operation();
    } catch (const FatalErrorStop& stop) {
        return stop.report().message;
    }
    // Reached only if the operation returned normally. The empty result then also fails the
    // callers' own checks for a message.
    ADD_FAILURE() << "the program was not stopped";
    return {};
}

class TwoAppAuthCommonConfigTest : public ::testing::Test {
protected:
    void TearDown() override { TwoAppAuthCommonConfig::setShared(std::nullopt); }
    // Stores the text as it is, without checking it, so a wrong kind is noticed only when
    // `secondFactorKind()` is called.
    void useKind(std::string raw) {
        TwoAppAuthCommonConfig::setShared(
            TwoAppAuthCommonConfig::TwoAppAuthCommonConfiguration{*URL::parse(storeLink), std::move(raw)});
    }
    static constexpr const char* storeLink = "https://apps.test.invalid/second-factor";
    fixtures::TestBundle files;
};

TEST_F(TwoAppAuthCommonConfigTest, TheKindIsOneOfThreeExactRawValues) {
    const std::pair<const char*, SecondFactorConfiguration> kinds[] = {
        {"CrontoSign", SecondFactorConfiguration::crontoSign},
        {"Zezizod2FA", SecondFactorConfiguration::zezizod2fa},
        {"GenericSecondFactor", SecondFactorConfiguration::genericSecondFactor},
    };
    for (const auto& [raw, kind] : kinds) {
        // Checks both directions, from the text to the kind and back, so the two mappings cannot
        // drift apart.
        useKind(raw);
        EXPECT_EQ(TwoAppAuthCommonConfig::secondFactorKind(), kind);
        EXPECT_EQ(rawValue(kind), raw);
    }
    // The near misses differ in case, by a trailing blank, by being empty and by being cut short;
    // none may be matched leniently.
    for (const char* wrong : {"crontosign", "CrontoSign ", "", "Generic"}) {
        useKind(wrong);
        // The message has to contain the name of the setting, so that the faulty entry can be
        // found.
        EXPECT_NE(fatalMessageOf([] { TwoAppAuthCommonConfig::secondFactorKind(); }).find("secondFactorAuthentication"),
                  std::string::npos)
            << wrong;
    }
}

TEST_F(TwoAppAuthCommonConfigTest, LoadingStopsTheProgramOnABrokenFile) {
    // A row breaks one thing at a time: the row with the bad link has a valid kind, for example,
    // so only the link can cause the stop.
    struct Case {
        const char* what;
        std::optional<std::string> file;
    } cases[] = {
        {"no file", std::nullopt},
        {"not JSON", "{"},
        {"no store link", R"({"secondFactorAuthentication":"CrontoSign"})"},
        {"no kind", R"({"secondFactorAppAppStoreUrl":"https://a.test.invalid/"})"},
        {"a store link that is no URL",
         R"({"secondFactorAppAppStoreUrl":"http://[broken","secondFactorAuthentication":"CrontoSign"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A bundle for each row keeps the file of one row from being seen by the next; "no file"
        // writes nothing at all.
        fixtures::TestBundle bundle;
        if (c.file)
            bundle.writeConfiguration("auth_config", *c.file);
        EXPECT_FALSE(fatalMessageOf([&] { TwoAppAuthCommonConfig::load(bundle.bundle()); }).empty());
    }
}

TEST_F(TwoAppAuthCommonConfigTest, AValidFileGivesTheStoreLinkAndTheKindText) {
    // The additional key shows that entries meant for other settings in the same file do not
    // disturb the loading.
    files.writeConfiguration("auth_config", R"({"authBaseUrl":"https://auth.test.invalid/",
        "secondFactorAppAppStoreUrl":"https://apps.test.invalid/x","secondFactorAuthentication":"Zezizod2FA"})");
    auto configuration = TwoAppAuthCommonConfig::load(files.bundle());
    EXPECT_EQ(configuration.secondFactorAppAppStoreUrl.absoluteString(), "https://apps.test.invalid/x");
    EXPECT_EQ(configuration.secondFactorAuthentication, "Zezizod2FA");
}

TEST_F(TwoAppAuthCommonConfigTest, EachAppHasItsOwnTextsAndOnlyNamedAppsHaveAStoreLink) {
    // Needed for the store links below, which come from the shared settings. The kind set here
    // does not limit `of()`, which returns the texts of any kind.
    useKind("CrontoSign");
    const auto& cronto = SecondFactorTextsConfiguration::of(SecondFactorConfiguration::crontoSign);
    const auto& zezizod = SecondFactorTextsConfiguration::of(SecondFactorConfiguration::zezizod2fa);
    const auto& generic = SecondFactorTextsConfiguration::of(SecondFactorConfiguration::genericSecondFactor);

    EXPECT_EQ(cronto.logoImage(), "Illustrations/Logos/CrontoSignSwiss/120x120");
    EXPECT_EQ(cronto.twoFAAppScheme(), "vds.cronto.crontosignswiss://");
    EXPECT_EQ(cronto.title(), L10n::lookup("cronto_sign_title"));
    EXPECT_EQ(cronto.pushTitle(), L10n::lookup("cronto_push_title"));
    EXPECT_EQ(cronto.authenticationAppStoreURL(), URL::parse(storeLink));
    EXPECT_EQ(cronto.buttonInstall2FaText(), L10n::lookup("cronto_sign_install_button_title"));

    EXPECT_EQ(zezizod.logoImage(), "Illustrations/Logos/Zezizod/120x120");
    EXPECT_EQ(zezizod.twoFAAppScheme(), "zezizod2fa://");
    // This app uses one text for both titles, whereas the texts above look theirs up under two
    // keys.
    EXPECT_EQ(zezizod.title(), zezizod.pushTitle());
    EXPECT_EQ(zezizod.authenticationAppStoreURL(), URL::parse(storeLink));

    EXPECT_EQ(generic.logoImage(), "Illustrations/Logos/Unknown/120x120");
    // What the generic kind lacks is expressed in two ways: nullopt for the install text and the
    // store link, and an empty string for the button title and the scheme.
    EXPECT_EQ(generic.buttonInstall2FaText(), std::nullopt);
    // Stays nullopt although the shared settings do hold a store link at this point.
    EXPECT_EQ(generic.authenticationAppStoreURL(), std::nullopt);
    EXPECT_EQ(generic.twoAppAuthSignTrxsInfoButtonTitle(), "");
    EXPECT_EQ(generic.twoFAAppScheme(), "");

    // A set drops duplicates, so comparing it with a single element proves that the three titles
    // are the same.
    std::set<std::string> mdmTitles{cronto.mdmSignAddressChangeTitle(), zezizod.mdmSignAddressChangeTitle(),
                                    generic.mdmSignAddressChangeTitle()};
    EXPECT_EQ(mdmTitles, std::set<std::string>{L10n::lookup("transaction_signing_push_notification_mdm_title")});
    EXPECT_NE(cronto.twoAppAuthSignTrxsErrorDescription(), zezizod.twoAppAuthSignTrxsErrorDescription());
}

TEST_F(TwoAppAuthCommonConfigTest, TheStoreLinkIsReadWhenAskedFor) {
    useKind("CrontoSign");
    const auto& cronto = SecondFactorTextsConfiguration::crontoSign();
    // The texts were fetched before the settings change, so this fails if they keep a copy of the
    // link.
    TwoAppAuthCommonConfig::setShared(TwoAppAuthCommonConfig::TwoAppAuthCommonConfiguration{
        *URL::parse("https://apps.test.invalid/changed"), "CrontoSign"});
    EXPECT_EQ(cronto.authenticationAppStoreURL()->absoluteString(), "https://apps.test.invalid/changed");
}

// The placeholder follows the last value directly, so what replaces it must be empty or begin with
// a comma to keep the JSON valid. The two blanks in the scope and the query in the authorization
// endpoint are there on purpose; tests below rely on both.
constexpr std::string_view oAuthFile = R"({"oAuthConfiguration":{
    "authorizationEndpoint":"https://idp.test.invalid/authorize?tenant=t1",
    "tokenEndpoint":"https://idp.test.invalid/token",
    "scope":"openid  profile offline_access",
    "clientId":"mobile-app",
    "redirectUri":"ch.test.app:/oauth"%RESPONSE_MODE%}})";

std::string oAuthFileWith(std::string responseMode) {
    std::string file(oAuthFile);
    // 15 is the length of the placeholder including both percent signs.
    file.replace(file.find("%RESPONSE_MODE%"), 15, responseMode);
    return file;
}

TEST(DefaultOAuthConfiguration, ReadsTheSettingsAndSplitsScopesAtEveryBlank) {
    fixtures::TestBundle files;
    files.writeConfiguration("auth_config", oAuthFileWith(""));
    auto configuration = DefaultOAuthConfiguration::load(files.bundle());
    EXPECT_EQ(configuration.authorizationEndpointURL().absoluteString(),
              "https://idp.test.invalid/authorize?tenant=t1");
    EXPECT_EQ(configuration.tokenEndpointURL().absoluteString(), "https://idp.test.invalid/token");
    // Splitting happens at each single blank, so the two blanks after "openid" leave an empty
    // entry between them.
    EXPECT_EQ(configuration.scopes(), (std::vector<std::string>{"openid", "", "profile", "offline_access"}));
    EXPECT_EQ(configuration.clientId(), "mobile-app");
    EXPECT_EQ(configuration.clientSecret(), "");
    EXPECT_EQ(configuration.redirectURL().absoluteString(), "ch.test.app:/oauth");
    EXPECT_EQ(configuration.oAuthConfiguration.responseMode, std::nullopt);
}

TEST(DefaultOAuthConfiguration, AMissingRequiredKeyStopsTheProgram) {
    for (const char* key : {"authorizationEndpoint", "tokenEndpoint", "scope", "clientId", "redirectUri"}) {
        SCOPED_TRACE(key);
        std::string file = oAuthFileWith("");
        // Searching with the quotes finds the key itself and not the same letters inside a value.
        // Renaming it keeps the file valid JSON, so the missing key is the only cause of the stop.
        const std::string quoted = std::string("\"") + key + "\"";
        file.replace(file.find(quoted), quoted.size(), "\"renamed\"");
        fixtures::TestBundle files;
        files.writeConfiguration("auth_config", file);
        EXPECT_FALSE(fatalMessageOf([&] { DefaultOAuthConfiguration::load(files.bundle()); }).empty());
    }
    // Here the whole object is absent, not just one of its keys.
    fixtures::TestBundle withoutObject;
    withoutObject.writeConfiguration("auth_config", R"({"authBaseUrl":"https://auth.test.invalid/"})");
    EXPECT_FALSE(fatalMessageOf([&] { DefaultOAuthConfiguration::load(withoutObject.bundle()); }).empty());
}

TEST(DefaultOAuthConfiguration, AnEndpointThatIsNoURLStopsTheProgramWhenRead) {
    // Built by hand, without a file, so the stop must come from using the endpoint and not from
    // loading it. The other two addresses are valid, which leaves the authorization endpoint as
    // the one the message has to name.
    DefaultOAuthConfiguration configuration;
    configuration.oAuthConfiguration.authorizationEndpoint = "http://[broken";
    configuration.oAuthConfiguration.tokenEndpoint = "https://idp.test.invalid/token";
    configuration.oAuthConfiguration.redirectUri = "ch.test.app:/oauth";
    EXPECT_NE(fatalMessageOf([&] { configuration.authorizationRequest(); }).find("authorizationEndpoint"),
              std::string::npos);
}

TEST(OAuthAuthorizationRequest, CarriesAProofKeyAndNoSecretWhateverTheResponseMode) {
    fixtures::TestBundle plain, withMode;
    plain.writeConfiguration("auth_config", oAuthFileWith(""));
    // Adds a response mode and a client secret to the same settings; neither may change the
    // request that is built from them.
    withMode.writeConfiguration("auth_config",
                                oAuthFileWith(R"(,"responseMode":"query","clientSecret":"not-for-the-app")"));
    auto first = DefaultOAuthConfiguration::load(plain.bundle()).authorizationRequest();
    auto configuredWithMode = DefaultOAuthConfiguration::load(withMode.bundle());
    EXPECT_EQ(configuredWithMode.oAuthConfiguration.responseMode, "query");
    auto second = configuredWithMode.authorizationRequest();

    for (const auto* request : {&first, &second}) {
        EXPECT_EQ(request->responseType, "code");
        EXPECT_EQ(request->codeChallengeMethod, "S256");
        // Recomputes the challenge from the verifier, so the pair must belong together.
        EXPECT_EQ(request->codeChallenge, pkceCodeChallenge(request->codeVerifier));
        // The proof-key standard asks for at least 43 characters.
        EXPECT_GE(request->codeVerifier.size(), 43u);
        // The second settings do carry a response mode, as checked above, but it is not passed on
        // as an extra parameter.
        EXPECT_TRUE(request->additionalParameters.empty());
        const std::string url = request->authorizationRequestURL().absoluteString();
        EXPECT_EQ(url.find("not-for-the-app"), std::string::npos);
        // Also catches a parameter that merely names a secret, even if its value were empty.
        EXPECT_EQ(url.find("secret"), std::string::npos);
        EXPECT_EQ(url.find(request->codeVerifier), std::string::npos) << "the verifier never leaves the app";
        EXPECT_NE(url.find("code_challenge=" + request->codeChallenge), std::string::npos) << url;
        // The query that the endpoint brings along has to survive when the request adds its own
        // parameters.
        EXPECT_NE(url.find("tenant=t1"), std::string::npos) << url;
        // Both blanks after "openid" come back as "%20%20": the empty entry from the split is
        // kept, so the scope is sent exactly as configured.
        EXPECT_NE(url.find("scope=openid%20%20profile%20offline_access"), std::string::npos) << url;
    }
    EXPECT_EQ(first.configuration, second.configuration);
    EXPECT_EQ(first.scopes, second.scopes);
    // The verifier and the state are made anew for each request, even when the settings are equal;
    // reuse would tie separate logins together.
    EXPECT_NE(first.codeVerifier, second.codeVerifier);
    EXPECT_NE(first.state, second.state);
}

TEST(OAuthAuthorizationRequest, TheChallengeIsTheS256OfTheVerifier) {
    // The example of the proof-key standard.
    EXPECT_EQ(pkceCodeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

} // namespace
} // namespace hvk
