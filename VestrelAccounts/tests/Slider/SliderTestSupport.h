/*
 * Supplies the fakes behind the slider's services and the means to drive them by hand. Tests
 * derive from SliderFixture, set its public fields and build a model from services(), which hands
 * out the same fakes and defaults store on each call. Because of that, stored() sees what a model
 * saved and a model sees what storeSelection() wrote. Asynchronous work advances when settle()
 * runs the test scheduler and the main queue, so a test settles before it checks a result.
 */
#pragma once
// What the slider tests share: a logged-in app core, a defaults file of their own, the accounts
// of two owners, a profile client whose default accounts a test gives, a left-to-spend loader
// fed by a subject, and services that use all of them on one test scheduler.
#include "Details/SubscreenTestSupport.h"
#include "Module/FakeAccountsApi.h"
#include "VestrelAccounts/Slider/AccountSliderServices.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelCore/Profile/tests/UnusedProfileApi.h"
#include "dispatch/TestScheduler.h"
#include "foundation/TemporaryDirectory.h"
#include "reactive/Sources.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::slidertest {

struct SliderFakeProfileApi final : profiletest::UnusedProfileApi {
    /// None fails the call.
    std::optional<DefaultAccountsResponse> defaultAccounts;
    // Mutable because the overridden call is const and still has to count.
    mutable int defaultAccountsCalls = 0;

    AnyPublisher<DefaultAccountsResponse, Error> getDefaultAccounts() const override {
        ++defaultAccountsCalls;
        return accountstest::answer(defaultAccounts);
    }
};

// The owner id is built from the owner's name, so accounts made with the same name share one
// owner. Without a category, the group name "Payments" is what the page id shows.
inline Account sliderAccount(std::string id, std::optional<std::string> iban, std::string owner,
                             std::optional<std::string> category = std::nullopt) {
    return Account(id, "100-" + id, std::move(iban), std::nullopt, AccountType::account,
                   Account::Group{100, "Payments", 0, false}, "owner-" + owner, owner, std::nullopt, std::nullopt,
                   std::nullopt, Account::Permissions{}, std::move(category), false, std::nullopt, std::nullopt,
                   false, std::nullopt, std::nullopt);
}

inline AccountsResponse sliderAccounts(std::vector<Account> accounts) {
    return AccountsResponse("Anna Muster", "owner-Anna Muster", std::nullopt, std::nullopt, std::nullopt,
                            std::move(accounts), std::nullopt);
}

// Throws if the account has no element id. C has one even though it has no IBAN.
inline std::string elementId(const Account& account) {
    return account.sliderElementId().value();
}

// Without amounts this is still a successful answer, which the model treats differently from a
// failed load.
inline LeftToSpend leftToSpendWithAmounts(bool withAmounts) {
    LeftToSpend figures;
    if (withAmounts)
        figures.leftToSpend = LeftToSpend::Amounts{};
    return figures;
}

/// Accounts A, B (one owner) and C (another), a defaults file, and the fakes behind the services.
class SliderFixture {
public:
    // The body runs once all members are initialised, so the accounts declared last can be used
    // here.
    SliderFixture() {
        api->accounts = sliderAccounts({accountA, accountB, accountC});
    }

    // Two of the closures hold the fixture's address, so models made from these services must not
    // use them after the fixture is gone.
    AccountSliderServices services() {
        AccountSliderServices made;
        made.accountsApi = api;
        made.profileApi = [profile = profile] { return std::static_pointer_cast<VeslApiProfileProtocol>(profile); };
        made.makeLeftToSpendProvider = [this] {
            using P = AccountSliderServices::LeftToSpendProvider;
            P::Configuration configuration;
            configuration.scheduler = scheduler;
            return std::make_shared<P>(configuration, [this](const Void&) {
                // Counts when the loader is called and returns the answer set at that moment, so a
                // test can change it between loads.
                ++leftToSpendLoads;
                return leftToSpendAnswer;
            });
        };
        made.scheduler = scheduler;
        made.defaultsStore = store;
        // Reads the field on each call, so a test can switch the feature after the model is made.
        made.isLeftToSpendAvailable = [this] { return leftToSpendAvailable; };
        return made;
    }

    UnsecureLocalStore<std::vector<std::string>> stored() { return services().selectionStore(contract); }
    // No value clears the selection and stands for a contract that has never chosen; an empty list
    // is a choice of nothing.
    void storeSelection(std::optional<std::vector<std::string>> ids) { stored().setValue(ids); }
    // The scheduler and the main queue can hand work to each other, so one pass over each is not
    // enough. Longer chains than four rounds need another call.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            scheduler->advance();
            MainQueue::shared().runUntilIdle();
        }
    }

    subscreen_fixtures::SubscreenEnvironment environment;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    // Declared before the store, which is built from its path.
    ScopedTemporaryDirectory folder{"slider-defaults"};
    std::shared_ptr<DefaultsStore> store = std::make_shared<DefaultsStore>(folder.path());
    std::shared_ptr<accountstest::FakeAccountsApi> api = std::make_shared<accountstest::FakeAccountsApi>();
    std::shared_ptr<SliderFakeProfileApi> profile = std::make_shared<SliderFakeProfileApi>();
    AnyPublisher<LeftToSpend, Error> leftToSpendAnswer = Just(leftToSpendWithAmounts(true)).setFailureType<Error>();
    int leftToSpendLoads = 0;
    bool leftToSpendAvailable = false;
    const std::string contract = "contract-1";
    const Account accountA = sliderAccount("A", "CH9300762011623852957", "Anna Muster", "Household");
    const Account accountB = sliderAccount("B", "CH5604835012345678009", "Anna Muster");
    // The one account of another owner, and the one without an IBAN.
    const Account accountC = sliderAccount("C", std::nullopt, "Beat Brunner");
};

} // namespace hvk::slidertest
