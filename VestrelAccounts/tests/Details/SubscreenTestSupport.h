#pragma once
// What the sub-screen tests share: a logged-in app core (loaders drop their input otherwise), an
// English locale in Zurich time, a filled currency table, and bookings built by hand.
#include "VestrelAccounts/Models/Account.h"
#include "VestrelAccounts/Models/ScheduledBooking.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/ImmediateScheduler.h"
#include "dispatch/MainQueue.h"
#include "foundation/ISO8601DateFormatter.h"
#include "foundation/Locale.h"
#include "foundation/TimeZone.h"
#include "reactive/Sources.h"
#include "ui/Element.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::subscreen_fixtures {

using fixtures::useDesignFonts;

inline void collectReadingTexts(const Element& element, std::vector<std::string>& out) {
    if (element.hidden)
        return;
    if (element.kind == ElementKind::text)
        out.push_back(element.text);
    for (const auto* list : {&element.backgrounds, &element.children, &element.overlays})
        for (const auto& child : *list)
            collectReadingTexts(child, out);
}

/// The shown texts of `element` and its descendants, section headers before their rows.
inline std::vector<std::string> readingTexts(const Element& element) {
    std::vector<std::string> out;
    collectReadingTexts(element, out);
    return out;
}

/// The instant an ISO 8601 text names.
inline Date at(const char* iso) {
    return ISO8601DateFormatter().date(iso).value();
}

/// English texts and Zurich time for the scope's lifetime.
class LocaleAndTimeZoneScope {
public:
    LocaleAndTimeZoneScope() {
        Locale::setCurrent(Locale("en_US"));
        TimeZone::setCurrent(TimeZone::named("Europe/Zurich"));
    }
    ~LocaleAndTimeZoneScope() {
        Locale::setCurrent(std::nullopt);
        TimeZone::setCurrent(std::nullopt);
    }
    LocaleAndTimeZoneScope(const LocaleAndTimeZoneScope&) = delete;
    LocaleAndTimeZoneScope& operator=(const LocaleAndTimeZoneScope&) = delete;
};

/// A filled currency table as the shared one while the scope lives.
class SubscreenCurrencies {
public:
    SubscreenCurrencies()
        : store_(CurrenciesStore::make(ImmediateScheduler::shared())) {
        store_->load(Just(CurrenciesStore::CurrencyDecimals{{"CHF", 2}, {"EUR", 2}, {"JPY", 0}}));
        override_.emplace(store_);
    }

private:
    std::shared_ptr<CurrenciesStore> store_;
    std::optional<CurrenciesStore::SharedOverride> override_;
};

class SubscreenEnvironment {
public:
    SubscreenEnvironment() {
        loadingtest::ensureServerConfig();
        useDesignFonts();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        MainQueue::shared().runUntilIdle();
    }

private:
    LocaleAndTimeZoneScope locale_;
    SubscreenCurrencies currencies_;
};

inline ScheduledBooking booking(std::optional<std::string> description, std::optional<const char*> isoDate,
                                std::optional<Amount> amount = std::nullopt,
                                std::optional<std::string> bookingId = std::nullopt) {
    ScheduledBooking made;
    made.sanityValue = "DATA_COMPLETE";
    made.description = std::move(description);
    if (isoDate)
        made.valueDate = at(*isoDate);
    made.bookingAmount = std::move(amount);
    made.bookingId = std::move(bookingId);
    return made;
}

struct TestAccountFields {
    std::string id = "acc-1";
    std::string accountNumber = "1234-5678.901";
    std::optional<std::string> iban = "CH9300762011623852957";
    std::optional<std::string> qrIban = std::nullopt;
    AccountType type = AccountType::account;
    std::string accountOwnerName = "Anna Muster";
    std::optional<std::string> category = std::nullopt;
    bool categoryChangeable = true;
};

inline Account testAccount(const TestAccountFields& f) {
    Account::Permissions permissions;
    permissions.categoryChangeable = f.categoryChangeable;
    return Account(f.id, f.accountNumber, f.iban, f.qrIban, f.type, Account::Group{100, "Savings", 0, false},
                   "owner-1", f.accountOwnerName, std::nullopt, std::nullopt, std::nullopt, permissions,
                   f.category, false, std::nullopt, std::nullopt, false, std::nullopt, std::nullopt);
}

} // namespace hvk::subscreen_fixtures
