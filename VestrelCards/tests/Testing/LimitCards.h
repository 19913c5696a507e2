#pragma once
// Cards with the limits a limit test needs, and the shared state the limit screens read (the
// contract's maximum card limit, the increase factor, the cards client), restored afterwards.
#include "Api/FakeCardsApi.h"
#include "Support/CardJSON.h"
#include "VestrelCards/Api/VeslApiCardsProtocol.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace hvk::cardstest {

inline Amount chfLimit(Decimal value) {
    return Amount(value, "CHF");
}

/// A decimal from its text, for amounts that no integer literal spells.
inline Decimal decimal(const char* text) {
    return Decimal::parse(text).value();
}

struct LimitCard {
    std::optional<Decimal> daily;
    std::optional<Decimal> monthly;
    Card::LimitOption option = Card::LimitOption::changeable;
    Card::Issuer issuer = Card::Issuer::six;
    std::optional<Card::TemporaryLimit> dailyTemporary;
    std::optional<Card::TemporaryLimit> monthlyTemporary;
    /// Limits kept as the bank's part instead of the debit part.
    bool asBank = false;

    Card make() const {
        Card card = decodedCard({{"product", productJSON(issuer == Card::Issuer::six ? "SIX" : "VISECA")}});
        card.actions.cardLimit = option;
        Card::DebitLimit limits;
        if (daily)
            limits.daily = chfLimit(*daily);
        if (monthly)
            limits.monthly = chfLimit(*monthly);
        limits.dailyTemporary = dailyTemporary;
        limits.monthlyTemporary = monthlyTemporary;
        Card::Limit limit;
        (asBank ? limit.bank : limit.debit) = limits;
        card.limit = limit;
        return card;
    }
};

inline Card::TemporaryLimit temporaryLimit(Date from, Date to, Decimal value) {
    return Card::TemporaryLimit{.from = from, .to = to, .limit = chfLimit(value)};
}

class LimitScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadingtest::ensureServerConfig();
        // A provider of a session that is not logged in drops its input.
        savedAuthState_ = AppCore::shared().authenticationState.peek();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        settle();
        savedMaximum_ = AppCore::shared().cardMaxLimit.peek();
        savedConfig_ = DefaultConfig::shared().cardsConfig();
        setMaximum("12000");
        setFactor(2.0);
        Container::shared().register_<VeslApiCardsProtocol>([shared = api] { return shared; });
    }
    void TearDown() override {
        MainQueue::shared().runUntilIdle();
        AppCore::shared().cardMaxLimit = savedMaximum_;
        DefaultConfig::shared().setCardsConfig(savedConfig_);
        AppCore::shared().authenticationState = savedAuthState_;
        settle();
    }

    static void setMaximum(std::string text) { AppCore::shared().cardMaxLimit = std::move(text); }
    static void setFactor(std::optional<double> factor) {
        CardsConfigModel config;
        config.maxLimitIncreaseFactor = factor;
        DefaultConfig::shared().setCardsConfig(config);
    }
    static void settle() { MainQueue::shared().runUntilIdle(); }

    /// The last limit change as its JSON body.
    std::string lastBody() const {
        return api->limitChanges.empty() ? std::string()
                                         : JSONEncoder::shared().encode(api->limitChanges.back());
    }

    std::shared_ptr<FakeCardsApi> api = std::make_shared<FakeCardsApi>();

private:
    AuthState savedAuthState_ = AuthState::notAuthenticated{};
    std::string savedMaximum_;
    std::optional<CardsConfigModel> savedConfig_;
};

} // namespace hvk::cardstest
