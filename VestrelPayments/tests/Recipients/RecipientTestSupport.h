#pragma once
// What the recipient tests share: a logged-in app, a payments client the test answers, a virtual
// clock for the loaders and the debounces, and a few accounts and recipients.
#include "Api/ControllablePayments.h"
#include "PickerTestEnvironment.h"
#include "VestrelPayments/Recipients/RecipientFormViewModel.h"
#include "dispatch/TestScheduler.h"

#include <chrono>
#include <memory>
#include <string>

namespace hvk::paymentstest {

inline constexpr const char* swissIban = "CH9300762011623852957";
inline constexpr const char* germanIban = "DE89370400440532013000";
inline constexpr const char* qrIban = "CH4431999123000889012";
inline constexpr const char* qrReference = "210000000003139471430009017";

class RecipientFixture {
public:
    PickerTestEnvironment environment;
    std::shared_ptr<TestScheduler> clock = std::make_shared<TestScheduler>();
    std::shared_ptr<ControllablePayments> api = std::make_shared<ControllablePayments>();

    RecipientLoaders loaders() const { return RecipientLoaders{api, clock}; }
    void settle() { clock->advance(); }
    void wait(int milliseconds) { clock->advance(std::chrono::milliseconds(milliseconds)); }

    static CountriesResponse countries() {
        return CountriesResponse{{{"CTY-CH", "CH", "Schweiz", true}, {"CTY-DE", "DE", "Deutschland", true}}};
    }
    /// Answers the country list of the address view model made last.
    void answerCountries() {
        settle();
        api->countries.answer(countries());
        settle();
    }
};

inline Recipient recipientOf(std::string account, PaymentType kind) {
    Recipient recipient;
    recipient.accountNumber = std::move(account);
    recipient.paymentType = kind;
    return recipient;
}

} // namespace hvk::paymentstest
