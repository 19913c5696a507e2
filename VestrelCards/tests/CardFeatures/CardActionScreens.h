#pragma once
// What the card action tests share: a logged-in core (loaders drop their input otherwise), English
// texts, a currency table, the one cards fake in the shared container, a scheduler in virtual
// time for the view models, and the failures the screens tell apart.
#include "Api/FakeCardsApi.h"
#include "Support/CardErrors.h"
#include "Support/CardJSON.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "di/Container.h"
#include "dispatch/ImmediateScheduler.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "foundation/Locale.h"
#include "net/URLError.h"
#include "reactive/Sources.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace hvk::cardstest {

inline Error statusError(std::int64_t status) {
    APIError error;
    error.status = status;
    return Error(error);
}

/// A card of `issuer` and `category` (raw values), blocked or not.
inline Card actionCard(std::string issuer = "SIX", std::string category = "DEBIT", bool blocked = false,
                       std::string id = "C-1") {
    return decodedCard({{"id", "\"" + id + "\""},
                        {"product", productJSON(issuer, category)},
                        {"blocked", blocked ? "true" : "false"}});
}

inline CardProcessingOption option(std::int64_t code, std::string description,
                                   std::optional<Amount> charge = std::nullopt) {
    CardProcessingOption made;
    made.code = code;
    made.description = std::move(description);
    made.charge = std::move(charge);
    return made;
}

/// Elements of the screen drawn in the accent colour "standardAccent500" (texts and controls
/// take the tint of the screen around them).
inline std::size_t accentTintedElements(TestHost& host) {
    const Color accent = ColorAssets::standardAccent500();
    return host
        .findAll(ElementQuery{"tinted with standardAccent500",
                              [accent](const Element& element) { return element.tint && *element.tint == accent; }})
        .size();
}

class CardActionTest : public ::testing::Test {
protected:
    CardActionTest() {
        Locale::setCurrent(Locale("en_US"));
        loadingtest::ensureServerConfig();
        fixtures::useDesignFonts();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        MainQueue::shared().runUntilIdle();
        currencies_->load(Just(CurrenciesStore::CurrencyDecimals{{"CHF", 2}, {"EUR", 2}, {"JPY", 0}}));
        currencyOverride_.emplace(currencies_);
        Container::shared().register_<VeslApiCardsProtocol>([api = api] { return api; });
    }
    ~CardActionTest() override {
        // Work still queued would keep the navigation model and its scheduler alive together.
        ui->advance();
        loads->advance();
        Locale::setCurrent(std::nullopt);
    }

    /// Runs every hop of the view models' scheduler.
    void settle() {
        for (int i = 0; i < 4; ++i)
            loads->advance();
    }
    void settle(TestHost& host) {
        for (int i = 0; i < 4; ++i) {
            loads->advance();
            ui->advance();
            host.runUntilIdle();
        }
    }
    AnyView presented(AnyView screen) {
        return NavigationStack(std::move(screen)).environmentObject(core).environmentObject(navigation);
    }

    std::shared_ptr<FakeCardsApi> api = std::make_shared<FakeCardsApi>();
    std::shared_ptr<TestScheduler> loads = std::make_shared<TestScheduler>();
    std::shared_ptr<TestScheduler> ui = std::make_shared<TestScheduler>();
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(ui);
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(ui);

private:
    std::shared_ptr<CurrenciesStore> currencies_ = CurrenciesStore::make(ImmediateScheduler::shared());
    std::optional<CurrenciesStore::SharedOverride> currencyOverride_;
};

} // namespace hvk::cardstest
