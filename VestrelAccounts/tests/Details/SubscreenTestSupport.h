#pragma once
// What the sub-screen tests share: a logged-in app core (loaders drop their input otherwise), an
// English locale in Zurich time, a filled currency table, and bookings built by hand.
#include "VestrelAccounts/Models/Account.h"
#include "VestrelAccounts/Models/ScheduledBooking.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Models/tests/ModelsTestSupport.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/MainQueue.h"

#include <optional>
#include <string>

namespace hvk::fixtures {

class SubscreenEnvironment {
public:
    SubscreenEnvironment() {
        loadingtest::ensureServerConfig();
        useDesignFonts();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        MainQueue::shared().runUntilIdle();
    }

private:
    LocaleScope locale_{"en_US"};
    TimeZoneScope timeZone_{"Europe/Zurich"};
    CurrencyTableScope currencies_{{{"CHF", 2}, {"EUR", 2}, {"JPY", 0}}};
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
                   "owner-1", f.accountOwnerName, std::nullopt, std::nullopt, std::nullopt, permissions, f.category,
                   false, std::nullopt, std::nullopt, false, std::nullopt, std::nullopt);
}

} // namespace hvk::fixtures
