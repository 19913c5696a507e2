#pragma once
// What the card settings tests share: a logged-in app core (loaders drop their input otherwise),
// English texts in Zurich time, the design fonts, a fake cards client and virtual time, and the
// errors the screens tell apart.
#include "Api/FakeCardsApi.h"
#include "CardFeatures/Settings/CardSettingsLoaders.h"
#include "Support/CardErrors.h"
#include "Support/CardJSON.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "foundation/Locale.h"
#include "foundation/TimeZone.h"
#include "net/URLError.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace hvk::cardstest {

/// 27 December 2026, 10:00 in Zurich.
inline const Date settingsNow = Date::fromTimeIntervalSince1970(1'798'362'000);

inline Error backendError(std::int64_t status, std::string title = "The card service refused") {
    APIError error;
    error.status = status;
    error.title = std::move(title);
    return Error(error);
}

class SettingsTestEnvironment {
public:
    SettingsTestEnvironment() {
        loadingtest::ensureServerConfig();
        fixtures::useDesignFonts();
        Locale::setCurrent(Locale("en_US"));
        TimeZone::setCurrent(TimeZone::named("Europe/Zurich"));
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        MainQueue::shared().runUntilIdle();
    }
    ~SettingsTestEnvironment() {
        Locale::setCurrent(std::nullopt);
        TimeZone::setCurrent(std::nullopt);
    }
    SettingsTestEnvironment(const SettingsTestEnvironment&) = delete;
    SettingsTestEnvironment& operator=(const SettingsTestEnvironment&) = delete;
};

/// The fixture of the settings tests: the fake client, a virtual clock for the loaders and a
/// moment that stands still unless a test moves it.
struct SettingsFixture : ::testing::Test {
    SettingsTestEnvironment environment;
    std::shared_ptr<FakeCardsApi> api = std::make_shared<FakeCardsApi>();
    std::shared_ptr<TestScheduler> clock = std::make_shared<TestScheduler>();
    std::shared_ptr<Date> moment = std::make_shared<Date>(settingsNow);

    CardSettingsLoaders loaders() const {
        auto current = moment;
        return CardSettingsLoaders{api, clock, [current] { return *current; },
                                   Calendar(*TimeZone::named("Europe/Zurich"), Locale("en_US"))};
    }
    /// The card of the settings, its actions replaced as given.
    static Card card(std::map<std::string, std::string> actions = {},
                     std::map<std::string, std::string> fields = {}) {
        fields["actions"] = actionsJSON(std::move(actions));
        return decodedCard(std::move(fields));
    }
};

} // namespace hvk::cardstest
