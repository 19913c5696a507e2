#include "VestrelCore/Configuration/EnvConfigModel.h"
#include "VestrelCore/Configuration/EnvironmentType.h"
#include "VestrelCore/Configuration/FatalError.h"
#include "VestrelCore/Configuration/FeatureConfigModels.h"
#include "VestrelCore/Configuration/RatingAndMailConfigModels.h"
#include "VestrelCore/Configuration/ScreenConfigModels.h"
#include "VestrelCore/Configuration/UnimplementedEndpoint.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

template <class T> T decoded(std::string_view text) {
    return JSONDecoder().decode<T>(text);
}

TEST(EnvironmentType, RawValuesAreExact) {
    const std::vector<std::pair<std::string, std::optional<EnvironmentType>>> cases = {
        {"dev", EnvironmentType::dev},
        {"zav-vanilla", EnvironmentType::zavVanilla},
        {"zav-twoapp-tolvo", EnvironmentType::zavTwoAppTolvo},
        {"zav-twoapp-zezizod", EnvironmentType::zavTwoAppZezizod},
        {"zav-oneapp-tolvo", EnvironmentType::zavOneAppTolvo},
        {"zav-oneapp-zezizod", EnvironmentType::zavOneAppZezizod},
        {"vesl-dev", EnvironmentType::veslDev},
        {"vesl-prev", EnvironmentType::veslPrev},
        {"vesl-test", EnvironmentType::veslTest},
        {"vesl-auto", EnvironmentType::veslAuto},
        {"Dev", std::nullopt},
        {"vesl-dev ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(environmentType(text), expected) << text;
        if (expected) {
            EXPECT_EQ(rawValue(*expected), text);
        }
    }
}

TEST(EnvConfigModel, EmptyPinningDecodesAndPinsNeedBothKeys) {
    const std::string base = R"({"baseUrl": "https://a.invalid/", "eDocumentsHostName": "https://b.invalid/",
        "urlWhiteList": [], "currentVersion": "v1", "contovistaBaseUrl": "https://c.invalid/", "timeout": 10,
        "signLater": false, "eDocumentsDelayTime": 1, "eDocumentsMaxTries": 1, "pinning": )";
    EXPECT_TRUE(decoded<EnvConfigModel>(base + "[]}").pinning.empty());
    EXPECT_THROW(
        decoded<EnvConfigModel>(base + R"([{"domain": "a", "description": "", "includeSubdomains": false,
        "pins": [{"certificate": "c"}]}]})"),
        DecodingError);
    EXPECT_THROW(decoded<EnvConfigModel>(base + R"([{"domain": "a", "description": "", "pins": []}]})"),
                 DecodingError);
    EXPECT_THROW(decoded<EnvConfigModel>(base + R"([], "timeout": "10"})"), DecodingError);
}

TEST(FeatureConfigModels, AccountGroupsAndCards) {
    auto accounts = decoded<AccountConfigModel>(
        R"({"accountGroupIds": {"savings": 4}, "creditsEnabled": false, "x": 1})");
    EXPECT_EQ(accounts.accountGroupIds.savings, 4);
    EXPECT_FALSE(accounts.accountGroupIds.payment);
    EXPECT_THROW(
        decoded<AccountConfigModel>(R"({"accountGroupIds": {"savings": 1.5}, "creditsEnabled": true})"),
        DecodingError);

    auto cards = decoded<CardsConfigModel>(R"({"unmaskedCardDetailsVisibilityDurationSeconds": 20,
        "maxLimitIncreaseFactor": 1.5, "externalCardManagement": {"enabled": true, "applicationLink":
        {"name": "Cards", "appStoreUrl": "https://store.invalid/cards", "iOSAppScheme": "cardsapp://"}}})");
    EXPECT_EQ(cards.maxLimitIncreaseFactor, 1.5);
    ASSERT_TRUE(cards.externalCardManagement);
    EXPECT_EQ(cards.externalCardManagement->applicationLink.appScheme.absoluteString(), "cardsapp://");
    auto again = decoded<CardsConfigModel>(R"({"unmaskedCardDetailsVisibilityDurationSeconds": 20,
        "externalCardManagement": {"enabled": false, "applicationLink":
        {"name": "Cards", "appStoreUrl": "https://store.invalid/cards", "iOSAppScheme": "cardsapp://"}}})");
    EXPECT_NE(cards.externalCardManagement->applicationLink.id,
              again.externalCardManagement->applicationLink.id);
    EXPECT_FALSE(again.maxLimitIncreaseFactor);
}

TEST(ScreenConfigModels, MenuItemsShowByLoginState) {
    using S = GlobalMenuConfigModel::AuthenticationState;
    const std::vector<std::tuple<S, bool, bool>> cases = {
        {S::loggedIn, true, true},   {S::loggedIn, false, false}, {S::loggedOut, true, false},
        {S::loggedOut, false, true}, {S::always, true, true},     {S::always, false, true},
    };
    for (auto [state, loggedIn, shown] : cases)
        EXPECT_EQ(isShown(state, loggedIn), shown);
    auto menu = decoded<GlobalMenuConfigModel>(
        R"({"globalMenuSections": [{"items": [{"destination": "//a/", "authState": "loggedOut"}]}]})");
    EXPECT_FALSE(menu.globalMenuSections[0].header);
    EXPECT_EQ(menu.globalMenuSections[0].items[0].destination, "//a/");
}

TEST(ScreenConfigModels, ToDoListMayBeEmptyButListNeedsInset) {
    const std::string element = R"({"cornerRadius": 0, "shadowDefault": {"position": [], "opacity": 0},
        "shadowRaised": {"position": [], "opacity": 0}})";
    auto style = [&](std::string tail) {
        return "{\"tile\": " + element + ", \"cardTile\": " + element + ", \"primaryButton\": " + element +
               ", \"secondaryButton\": " + element + tail + "}";
    };
    EXPECT_NO_THROW(decoded<StyleConfigModel>(style(R"(, "toDoList": {}, "list": {"inset": true})")));
    EXPECT_THROW(decoded<StyleConfigModel>(style(R"(, "toDoList": {}, "list": {})")), DecodingError);
}

TEST(RatingAndMailConfigModels, CookieNamesFormASet) {
    auto mail = decoded<SecuChatConfigModel>(
        R"({"zel4FinnovaUrl": "x", "maxAttachedFilesCount": 2, "maxAttachedFilesSize": 3, "sessionCookieNames": ["A", "B", "A"]})");
    EXPECT_EQ(mail.sessionCookieNames, (std::set<std::string>{"A", "B"}));
    auto without = decoded<SecuChatConfigModel>(
        R"({"zel4FinnovaUrl": "x", "maxAttachedFilesCount": 2, "maxAttachedFilesSize": 3})");
    EXPECT_FALSE(without.sessionCookieNames);
}

TEST(UnimplementedEndpoint, StopsWithTheMemberInBackquotes) {
    ScopedFatalErrorTrap trap;
    try {
        unimplementedEndpoint("setupCurrentLimits()");
        FAIL() << "did not stop";
    } catch (const FatalErrorStop& stop) {
        EXPECT_EQ(stop.report().message,
                  "`setupCurrentLimits()` was called but is not implemented. Be sure to provide "
                  "an implementation for\nthis endpoint when creating the mock.");
        EXPECT_NE(stop.report().file.find("ConfigModelTests.cpp"), std::string::npos);
        EXPECT_GT(stop.report().line, 0u);
    }
}

TEST(FatalError, DefaultHandlerEndsTheProcessWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An exit with status 1, no abort: a packaging fault leaves no core dump.
    EXPECT_EXIT(fatalError("Configuration/url_config.json does not decode"), ::testing::ExitedWithCode(1),
                "Fatal error: Configuration/url_config.json does not decode");
}

} // namespace
} // namespace hvk
