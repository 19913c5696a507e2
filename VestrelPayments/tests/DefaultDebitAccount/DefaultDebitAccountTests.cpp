// The default debit account pages: which default is selected for each kind, when a choice is
// saved and when not, what a failed save puts back and shows, the renewed payment defaults, and
// the page with its banner and picker.
#include "Api/ControllableProfile.h"
#include "PickerAccounts.h"
#include "PickerTestEnvironment.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelPayments/DefaultDebitAccount/DefaultDebitAccountViews.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using paymentstest::ControllablePayments;
using paymentstest::ControllableProfile;
using paymentstest::PickerAccount;
using Model = DefaultDebitAccountViewModel;

/// The tap target of the account picker's row that shows `name`.
ElementRef rowButton(TestHost& host, const std::string& name) {
    // The first stack whose text holds the name wins, so the name has to belong to one row only.
    // Its first child is taken as the tap target, and `at` throws if the stack has no children.
    for (const auto& row : host.findAll(byKind(ElementKind::zstack)))
        if (row.element().allText().find(name) != std::string::npos)
            return ElementRef(host, row.element().children.at(0).id);
    host.fail("no row of " + name);
}

// A null account is a valid state meaning that nothing is selected. Giving it the word "none" lets
// the case tables state it like any id.
std::string idOf(const Model::Account& account) {
    return account ? account->id() : "none";
}

// The model needs three answers from different places: the accounts, the default accounts and the
// payment defaults. Each is held back until a test gives it, so a test can act in the gaps between
// them.
class DefaultDebitAccountPage : public ::testing::Test {
protected:
    std::shared_ptr<Model> make(PaymentType type) {
        // The services are functions that read the fixture's members when called, not when the
        // model is made. Replacing `profile` or `payments` between two models therefore gives the
        // next one a fresh double.
        Model::Services services{
            .accounts =
                [this] {
                    ++accountLoads;
                    return accounts.next();
                },
            .profileApi = [this] { return std::shared_ptr<const VeslApiProfileProtocol>(profile); },
            .paymentsApi = [this] { return std::shared_ptr<const VeslApiPaymentsProtocol>(payments); },
            .scheduler = loads,
        };
        return std::make_shared<Model>(type, std::move(services));
    }
    void settle() {
        for (int i = 0; i < 4; ++i)
            loads->advance();
    }
    /// Opens the page and answers the accounts and the default accounts.
    std::shared_ptr<Model> opened(PaymentType type, DefaultAccountsResponse defaults) {
        // The order matters: the default accounts are asked for only once the accounts have
        // arrived. Each answer has to be settled before the next is given, or there is no request
        // for it to complete.
        auto model = make(type);
        settle();
        accounts.answer(demoAccounts);
        settle();
        profile->defaultAccounts.answer(defaults);
        settle();
        return model;
    }

    paymentstest::PickerTestEnvironment environment;
    std::shared_ptr<TestScheduler> loads = std::make_shared<TestScheduler>();
    std::shared_ptr<ControllableProfile> profile = std::make_shared<ControllableProfile>();
    std::shared_ptr<ControllablePayments> payments = std::make_shared<ControllablePayments>();
    paymentstest::PendingCalls<Model::Accounts> accounts;
    int accountLoads = 0;
    // A and B may debit both kinds, while S may debit neither. S is therefore never offered, but
    // it can still turn up as a stored default.
    Model::Accounts demoAccounts{
        PickerAccount::make("A", {.name = "Private account"}),
        PickerAccount::make("B", {.name = "Savings account"}),
        PickerAccount::make("S",
                            {.canDebitAccountTransfer = false, .canDebitPayment = false, .name = "Blocked"}),
    };
};

TEST_F(DefaultDebitAccountPage, SelectsTheDefaultOfItsKind) {
    struct Case {
        const char* name;
        PaymentType type;
        DefaultAccountsResponse defaults;
        std::string selected;
    };
    // The three defaults stand for the account transfer, the domestic and the international one,
    // in that order. Domestic falls back to international only when it has no default: with {"A",
    // "Z", "A"} the unknown "Z" selects nothing, although the international "A" exists. "S" is
    // selected though it cannot debit transfers, so the default is looked up among all accounts
    // and not just those on offer.
    const Case cases[] = {
        {"domestic", PaymentType::domestic, {"A", "B", "A"}, "B"},
        {"domestic falls back to international", PaymentType::domestic, {"A", std::nullopt, "B"}, "B"},
        {"transfer reads only its own", PaymentType::accountTransfer, {std::nullopt, "A", "B"}, "none"},
        {"transfer", PaymentType::accountTransfer, {"A", "B", "B"}, "A"},
        {"a transfer default that cannot debit transfers",
         PaymentType::accountTransfer,
         {"S", "A", "A"},
         "S"},
        {"a default no account has", PaymentType::domestic, {"A", "Z", "A"}, "none"},
        {"another kind has none", PaymentType::international, {"A", "A", "A"}, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = opened(c.type, c.defaults);
        EXPECT_EQ(idOf(model->selectedDebitAccount.value()), c.selected);
        // The fetch counts as finished even when it selects nothing. Otherwise a customer without
        // a default could not save a first choice.
        EXPECT_FALSE(model->isFetchingDefaultAccount);
        EXPECT_TRUE(profile->changeRequests.empty()) << "the default itself is not saved back";
    }
}

TEST_F(DefaultDebitAccountPage, OffersTheAccountsThatMayDebitTheKindAndTitlesThePageByIt) {
    // The stored default "S" is selected here, and yet the list of accounts on offer leaves it
    // out.
    auto transfer = opened(PaymentType::accountTransfer, {"S", "A", "A"});
    std::vector<std::string> offered;
    for (const auto& account : transfer->accounts())
        offered.push_back(account->id());
    EXPECT_EQ(offered, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(transfer->title(), L10n::payment_default_debit_account_account_transfer());
    // This model is never settled, so it has no accounts yet. Its title depends on the kind alone
    // and is there from the start.
    auto domestic = make(PaymentType::domestic);
    EXPECT_TRUE(domestic->accounts().empty()) << "before the accounts arrive";
    EXPECT_EQ(domestic->title(), L10n::payment_default_debit_account_domestic_international());
}

TEST_F(DefaultDebitAccountPage, SavesAnotherChoiceOnceAndAsksForThePaymentDefaultsBypassingTheCache) {
    auto model = opened(PaymentType::domestic, {"A", "A", "A"});
    // The recorded values are the arguments of the calls. Both requests, the one on opening and
    // the one after a save, have to pass true.
    EXPECT_EQ(payments->defaultsRequests, std::vector<bool>{true}) << "opening asks once";
    payments->defaults.fail(paymentstest::apiError(500, "Down"));
    settle();
    EXPECT_FALSE(model->error.value().has_value()) << "the page ignores the payment defaults";

    // A is already the confirmed default, so assigning it again must not count as a choice.
    model->selectedDebitAccount = demoAccounts[0];
    settle();
    EXPECT_TRUE(profile->changeRequests.empty()) << "the account already selected";

    model->selectedDebitAccount = demoAccounts[1];
    settle();
    ASSERT_EQ(profile->changeRequests.size(), 1u);
    EXPECT_EQ(profile->changeRequests[0], std::make_pair(PaymentType::domestic, std::string("B")));
    // The save is still open at this point, so this catches the loading state before the answer
    // ends it.
    EXPECT_TRUE(model->isLoading.value());
    profile->changes.answer(Void{});
    settle();
    EXPECT_FALSE(model->isLoading.value());
    // The confirmed account moves to B only with the successful answer. It is what a later failure
    // would restore and what decides whether a further choice is new.
    EXPECT_EQ(idOf(model->previousSelectedDebitAccount), "B");
    EXPECT_EQ(payments->defaultsRequests, (std::vector<bool>{true, true}));

    model->selectedDebitAccount = demoAccounts[1];
    settle();
    EXPECT_EQ(profile->changeRequests.size(), 1u) << "the confirmed account again sends nothing";
}

TEST_F(DefaultDebitAccountPage, ADoubleTapOnAnotherAccountSavesItOnce) {
    auto model = opened(PaymentType::domestic, {"A", "A", "A"});
    model->selectedDebitAccount = demoAccounts[1];
    settle();
    ASSERT_EQ(profile->changeRequests.size(), 1u);
    // The save of B is still open, so B is not yet the confirmed account. Comparing the choice
    // with the confirmed account alone would send it a second time.
    model->selectedDebitAccount = demoAccounts[1]; // while the save runs
    settle();
    EXPECT_EQ(profile->changeRequests.size(), 1u);
    EXPECT_EQ(profile->changes.count(), 1u);
}

TEST_F(DefaultDebitAccountPage, APickBeforeTheDefaultsArriveSendsNothingAndTheDefaultReplacesIt) {
    auto model = make(PaymentType::domestic);
    settle();
    accounts.answer(demoAccounts);
    settle();
    // The accounts are there but the defaults are not. A choice made now has nothing to be
    // compared with, so it is not saved, and the domestic default "B" then takes its place.
    model->selectedDebitAccount = demoAccounts[0];
    settle();
    EXPECT_TRUE(profile->changeRequests.empty());
    profile->defaultAccounts.answer({"A", "B", "B"});
    settle();
    EXPECT_EQ(idOf(model->selectedDebitAccount.value()), "B");
    EXPECT_TRUE(profile->changeRequests.empty());
}

TEST_F(DefaultDebitAccountPage, AFailedSavePutsBackTheLastConfirmedAccountAndShowsTheFailure) {
    struct Case {
        const char* name;
        DefaultAccountsResponse defaults;
        Error failure;
        std::string restored;
        bool setsError;
        std::optional<std::string> bannerTitle;
    };
    // What comes back is the last confirmed selection, which may be none: "Z" matches no account,
    // so a failed first save clears the selection again. A lost connection leaves `error` empty
    // but still shows a banner, with the general title in place of the back-end's.
    const Case cases[] = {
        {"a back-end error",
         {"A", "A", "A"},
         paymentstest::apiError(422, "Not allowed", "<b>No</b>"),
         "A",
         true,
         "Not allowed"},
        {"no default before", {"A", "Z", "Z"}, paymentstest::apiError(500, "Down"), "none", true, "Down"},
        // Without the back-end's words the customer still learns that nothing was changed.
        {"a lost connection",
         {"A", "A", "A"},
         Error(paymentstest::TransportFailure{}),
         "A",
         false,
         L10n::general_error_title()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The request count below is exact, so each case needs a profile double without earlier
        // requests. The payments double is replaced at the end of the loop for the same reason.
        profile = std::make_shared<ControllableProfile>();
        auto model = opened(PaymentType::domestic, c.defaults);
        model->selectedDebitAccount = demoAccounts[1];
        settle();
        ASSERT_EQ(profile->changeRequests.size(), 1u);
        profile->changes.fail(c.failure);
        settle();
        EXPECT_EQ(idOf(model->selectedDebitAccount.value()), c.restored);
        EXPECT_EQ(model->error.value().has_value(), c.setsError);
        EXPECT_TRUE(model->showBannerError.value());
        ASSERT_TRUE(model->bannerError.value());
        EXPECT_EQ(model->bannerError.value()->title, c.bannerTitle);
        // The account is put back through the same property that a choice sets. That change must
        // not be taken for a new choice, or a failed save would send another one.
        EXPECT_EQ(profile->changeRequests.size(), 1u) << "putting it back sends nothing";
        EXPECT_EQ(payments->defaultsRequests.size(), 1u) << "no renewal after a failure";
        payments = std::make_shared<ControllablePayments>();
    }
}

TEST_F(DefaultDebitAccountPage, FailedOrEmptyLoadsLeaveNothingToSave) {
    {
        SCOPED_TRACE("the accounts fail");
        auto model = make(PaymentType::domestic);
        settle();
        accounts.fail(paymentstest::apiError(500, "Down"));
        settle();
        EXPECT_TRUE(model->error.value().has_value());
        // Without accounts there is nothing to match a default against, so the second request is
        // never made. An empty list in the next block has the same effect.
        EXPECT_EQ(profile->defaultAccounts.count(), 0u);
    }
    {
        SCOPED_TRACE("no accounts");
        auto model = make(PaymentType::domestic);
        settle();
        accounts.answer({});
        settle();
        EXPECT_EQ(profile->defaultAccounts.count(), 0u);
        EXPECT_TRUE(model->accounts().empty());
    }
    {
        SCOPED_TRACE("the default accounts fail");
        auto model = make(PaymentType::domestic);
        settle();
        accounts.answer(demoAccounts);
        settle();
        profile->defaultAccounts.fail(paymentstest::apiError(500, "Down"));
        settle();
        EXPECT_TRUE(model->error.value().has_value());
        // The fetch stays marked as running after it failed. This keeps later choices from being
        // saved while the real default is unknown, as the pick of B below shows.
        EXPECT_TRUE(model->isFetchingDefaultAccount);
        model->selectedDebitAccount = demoAccounts[1];
        settle();
        EXPECT_TRUE(profile->changeRequests.empty());
    }
}

TEST_F(DefaultDebitAccountPage, ThePageShowsTheAccountsTheSelectionAndAFailedSavesBannerUntilItCloses) {
    // The view's function writes to this variable, so it is declared before the host and outlives
    // it.
    std::shared_ptr<Model> model;
    TestHost host(NavigationStack(
        AnyView(DefaultDebitAccountView([&] { return model = make(PaymentType::domestic); }))));
    // The page needs both the scheduler and the drawing to move on, in turn, because each answer
    // changes the views and new views can start further requests.
    auto run = [&] {
        for (int i = 0; i < 4; ++i) {
            loads->advance();
            host.runUntilIdle();
        }
    };
    run();
    accounts.answer(demoAccounts);
    run();
    profile->defaultAccounts.answer({"A", "A", "A"});
    run();
    EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(),
              L10n::payment_default_debit_account_domestic_international());
    EXPECT_TRUE(host.exists(byTextContaining("Private account")));
    EXPECT_FALSE(host.exists(byTextContaining("Blocked"))) << "cannot debit payments";
    EXPECT_FALSE(host.exists(byText("Not allowed")));

    rowButton(host, "Savings account").tap();
    run();
    ASSERT_EQ(profile->changeRequests.size(), 1u);
    // The detail carries markup on purpose: the word inside the tags has to appear, the tags
    // themselves must not.
    profile->changes.fail(paymentstest::apiError(422, "Not allowed", "Ask your <b>adviser</b>"));
    run();
    EXPECT_TRUE(host.exists(byText("Not allowed"))) << host.dump();
    EXPECT_TRUE(host.exists(byTextContaining("adviser")));
    EXPECT_FALSE(host.exists(byTextContaining("<b>"))) << "the detail is rendered, not shown as markup";
    // The page goes back to A, the last confirmed account, while the banner still tells of the
    // failure.
    EXPECT_EQ(idOf(model->selectedDebitAccount.value()), "A");
}

TEST_F(DefaultDebitAccountPage, TheMenuRowOpensTheOptionsWithOneRowPerKind) {
    TestHost host(NavigationStack(AnyView(DefaultDebitAccountMenuItem{})));
    host.runUntilIdle();
    host.find(byText(L10n::payment_default_debit_account_title())).tap();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText(L10n::payment_default_debit_account_domestic_international())));
    EXPECT_TRUE(host.exists(byText(L10n::payment_default_debit_account_account_transfer())));
    // The menu page and the page it opened can each have a bar, so the last one found is read. The
    // check before it is needed because `back` on an empty list is undefined.
    const auto bars = host.findAll(byKind(ElementKind::navigationBar));
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.back().text(), L10n::payment_default_debit_account_title());
}

} // namespace
} // namespace hvk
