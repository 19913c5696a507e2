// The e-bill offer of the success screen: after a domestic payment the e-bill id, the contract and
// the registration decide whether the recipient's IBAN is looked up (the n-th contract paired with
// the n-th registration), a biller found shows the offer, and a subscription ends in the
// information banner, the warning banner or the portal; a portal address is opened only when it is
// https to a host the app's web pages may show.
#include "Api/ControllablePayments.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelPayments/Summary/PaymentSummaryData.h"
#include "VestrelPayments/Summary/PaymentSummaryViewModel.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using paymentstest::PendingCalls;
using SummaryModel = PaymentSummaryViewModel;

// One value runs from the payment through the lookup to the subscription, so the tests can check
// that the recipient's account arrives unchanged at each step.
const std::string landlordIban = "CH9300762011623852957";

PaymentSummaryData paid(PaymentType type = PaymentType::domestic) {
    PaymentSummaryData data;
    // The recipient's IBAN is carried in type, not in a field of its own; the lookup test expects
    // its identification to come from here.
    data.toAccount = {.name = "Immobilien Seeblick AG", .type = landlordIban};
    data.fromAccount = {.name = "Regula Brunner", .type = "Haushalt"};
    data.amount = Amount(Decimal::parse("1850.00").value(), "CHF");
    data.paymentType = type;
    return data;
}

// Sets only the flag that decides about e-bills and leaves the rest of the contract at its
// defaults.
ContractResponse contract(bool paynet) {
    ContractResponse answer;
    answer.profileParameters.paynetEnabled = paynet;
    return answer;
}

// Each route of the back-end has its own queue of open calls, and nothing is answered until the
// test does so. That is what lets a test choose the order of the answers or leave a call open.
struct EBillOffer : ::testing::Test {
    std::shared_ptr<TestScheduler> ui = std::make_shared<TestScheduler>();
    PendingCalls<ContractResponse> contracts;
    PendingCalls<std::string> ids;
    PendingCalls<bool> registrations;
    std::vector<std::string> registrationInputs;
    PendingCalls<SubscriptionData> lookups;
    std::vector<SummaryModel::SubscriptionDataInput> lookupInputs;
    PendingCalls<BillerDataResponse> subscriptions;
    std::vector<SummaryModel::SubscribeInput> subscribeInputs;

    // The login state belongs to the shared AppCore, so each test sets it instead of depending on
    // what ran before.
    void SetUp() override { AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true}); }

    /// A new back-end for the next case of a table.
    void reset() {
        // Assigning new queues drops unanswered calls and brings the counts back to zero, which
        // the absolute counts in the tables need. The processors reach these members through this,
        // so later calls land in the new queues.
        contracts = {};
        ids = {};
        registrations = {};
        registrationInputs.clear();
        lookups = {};
        lookupInputs.clear();
        subscriptions = {};
        subscribeInputs.clear();
    }

    template <class P> std::shared_ptr<P> provider(typename P::Processor processor) {
        typename P::Configuration configuration;
        // Puts the provider on the test's clock, so its results arrive only while ui is advanced.
        configuration.scheduler = ui;
        return std::make_shared<P>(configuration, std::move(processor));
    }

    // Building the model already starts the loading: after this call a domestic payment has its
    // request for the e-bill id open. The loaders refer to the fixture, so a model must not be
    // used after it.
    std::shared_ptr<SummaryModel> model(PaymentSummaryData data = paid()) {
        SummaryModel::Loaders loaders;
        loaders.contract =
            provider<SummaryModel::ContractProvider>([this](const Void&) { return contracts.next(); });
        loaders.ebillId = provider<SummaryModel::EBillIdProvider>([this](const Void&) { return ids.next(); });
        loaders.registrationStatus =
            provider<SummaryModel::RegistrationStatusProvider>([this](const std::string& id) {
                // Recorded when the provider runs the call, so the list counts requests sent
                // rather than attempts by the model; the other input lists work the same way.
                registrationInputs.push_back(id);
                return registrations.next();
            });
        loaders.subscriptionData =
            provider<SummaryModel::SubscriptionDataProvider>([this](const SummaryModel::SubscriptionDataInput& input) {
                lookupInputs.push_back(input);
                return lookups.next();
            });
        loaders.subscribe = provider<SummaryModel::SubscribeProvider>([this](const SummaryModel::SubscribeInput& input) {
            subscribeInputs.push_back(input);
            return subscriptions.next();
        });
        // The second entry is plain http on purpose. Its host is on the list, so the case without
        // TLS can only be turned down for its scheme.
        loaders.portalAllowList = {*URL::parse("https://ebill.bank.example/"),
                                   *URL::parse("http://plain.example/")};
        auto made = std::make_shared<SummaryModel>(std::move(data), std::move(loaders));
        settle();
        return made;
    }

    // Runs work that is already due without moving the time. Several rounds are used because one
    // answer sets off further steps on the same scheduler, as the e-bill id does with the contract
    // and registration calls.
    void settle() {
        for (int i = 0; i < 3; ++i)
            ui->advance();
    }

    /// A registered customer whose contract may use e-bills, with the landlord found as a biller.
    std::shared_ptr<SummaryModel> offered() {
        auto made = model();
        // The id has to be answered first: the contract and the registration are requested only
        // once it is there, and before that there would be no call to answer.
        ids.answer("E-7");
        settle();
        contracts.answer(contract(true));
        registrations.answer(true);
        settle();
        // The id inside the biller's data, E-OTHER, differs from the customer's E-7 so that the
        // subscription test can tell which of the two is sent.
        lookups.answer(SubscriptionData{landlordIban, "B-41", "E-OTHER", std::string("R-9")});
        settle();
        // An EXPECT because the function returns a value: GoogleTest's ASSERT macros return
        // without one and compile only in void functions.
        EXPECT_TRUE(made->isRecipientEBiller.value());
        return made;
    }
};

TEST_F(EBillOffer, TheLookupNeedsADomesticPaymentAnIdAnEBillContractAndACompletedRegistration) {
    // The flags describe how each call is answered, registrationFirst the order of the last two,
    // and lookedUp whether a lookup must follow. When registrationFails is set, registered is not
    // used.
    struct Case {
        const char* what;
        PaymentType kind;
        bool idLoads, paynet, registered, registrationFirst, registrationFails;
        bool lookedUp;
    };
    const std::vector<Case> cases{
        {"everything in place", PaymentType::domestic, true, true, true, false, false, true},
        {"the registration answers before the contract", PaymentType::domestic, true, true, true, true, false,
         true},
        {"registration not complete", PaymentType::domestic, true, true, false, false, false, false},
        {"contract without e-bills", PaymentType::domestic, true, false, true, false, false, false},
        {"the registration call fails", PaymentType::domestic, true, true, true, false, true, false},
        {"no e-bill id", PaymentType::domestic, false, true, true, false, false, false},
        {"a QR bill", PaymentType::qrPaymentSlip, true, true, true, false, false, false},
        {"an account transfer", PaymentType::accountTransfer, true, true, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        auto made = model(paid(c.kind));
        // For other kinds of payment the chain must not even begin, so the row ends here with no
        // call to answer.
        if (c.kind != PaymentType::domestic) {
            EXPECT_EQ(ids.count(), 0u) << "no e-bill route is asked at all";
            continue;
        }
        ASSERT_EQ(ids.count(), 1u);
        // Without an id the chain stops at its first step, and neither of the two calls that
        // follow it may go out.
        if (!c.idLoads) {
            ids.fail(paymentstest::apiError(404, "none"));
            settle();
            EXPECT_EQ(contracts.count(), 0u);
            EXPECT_TRUE(registrationInputs.empty());
            continue;
        }
        ids.answer("E-7");
        settle();
        EXPECT_EQ(made->ebillId.value(), std::optional<std::string>("E-7"));
        ASSERT_EQ(contracts.count(), 1u);
        EXPECT_EQ(registrationInputs, std::vector<std::string>{"E-7"});
        auto answerRegistration = [&] {
            if (c.registrationFails)
                registrations.fail(paymentstest::apiError(500, "down"));
            else
                registrations.answer(c.registered);
            settle();
        };
        // The registration is answered either before or after the contract. Whichever comes first
        // has to be kept until the other arrives, and the result must be the same in both orders.
        if (c.registrationFirst)
            answerRegistration();
        contracts.answer(contract(c.paynet));
        settle();
        if (!c.registrationFirst)
            answerRegistration();
        EXPECT_EQ(made->isEBillAvailable.value(), c.lookedUp);
        // Checks the number before lookupInputs[0] is read; a row without a lookup would have
        // nothing at that position.
        ASSERT_EQ(lookupInputs.size(), c.lookedUp ? 1u : 0u);
        if (!c.lookedUp)
            continue;
        const auto& [body, id] = lookupInputs[0];
        EXPECT_EQ(body.accountType, BillerAccountType::iban);
        EXPECT_EQ(body.identification, landlordIban);
        EXPECT_FALSE(body.esrReference);
        EXPECT_FALSE(body.bankClearingNumber);
        EXPECT_EQ(id, "E-7");
        // The lookup has been sent but not answered at this point, so being available for e-bills
        // is not yet enough for an offer.
        EXPECT_FALSE(made->isRecipientEBiller.value()) << "no offer before a biller is found";
    }
}

TEST_F(EBillOffer, OnlyABillerWithAnIdShowsTheOffer) {
    // An empty biller id stands for a lookup that succeeded without finding a biller: the answer
    // arrives, but the offer must stay hidden.
    for (const auto& [billerId, offers] :
         std::vector<std::pair<std::string, bool>>{{"", false}, {"B-41", true}}) {
        reset();
        auto made = model();
        ids.answer("E-7");
        settle();
        contracts.answer(contract(true));
        registrations.answer(true);
        settle();
        ASSERT_EQ(lookups.count(), 1u);
        lookups.answer(SubscriptionData{landlordIban, billerId, "E-7", std::nullopt});
        settle();
        EXPECT_EQ(made->isRecipientEBiller.value(), offers) << "biller id \"" << billerId << "\"";
    }
}

TEST_F(EBillOffer, SubscribingSendsTheBillersDataWithTheCustomersIdOnce) {
    auto made = offered();
    // Two calls before the scheduler runs and a third after it cover both moments at which a
    // second request could slip through. The first request stays unanswered all the while.
    made->subscribeToBiller();
    made->subscribeToBiller();
    settle();
    made->subscribeToBiller();
    settle();
    ASSERT_EQ(subscribeInputs.size(), 1u) << "one request while the first is on its way";
    const auto& [body, id] = subscribeInputs[0];
    EXPECT_EQ(body.accountNumber, landlordIban);
    EXPECT_EQ(body.billerId, "B-41");
    // R-9 comes from the lookup's answer, so the reference is passed on from the biller's data.
    EXPECT_EQ(body.esrReference, std::optional<std::string>("R-9"));
    EXPECT_EQ(id, "E-7") << "the id the summary loaded, not the one inside the biller's data";

    // A failed subscription leaves the offer up, and the customer may try again.
    subscriptions.fail(paymentstest::apiError(500, "down"));
    settle();
    EXPECT_FALSE(made->isEBillSubscriptionStarted.value());
    EXPECT_FALSE(made->showEBillSubscriptionErrorBanner.value());
    made->subscribeToBiller();
    settle();
    // The failure has to release the block on repeated requests; otherwise this attempt would be
    // swallowed like the earlier ones.
    EXPECT_EQ(subscribeInputs.size(), 2u);
}

TEST_F(EBillOffer, WithoutABillerOrAnIdSubscribingSendsNothing) {
    auto made = model();
    // The first attempt comes before the id is there, the second with the id but no biller, as
    // contract and registration are still open. Both must be ignored without an error.
    made->subscribeToBiller();
    ids.answer("E-7");
    settle();
    made->subscribeToBiller();
    settle();
    EXPECT_TRUE(subscribeInputs.empty());
}

TEST_F(EBillOffer, EveryAnswerEndsTheOfferWithItsBannerOrThePortal) {
    // An empty route means that nothing is opened. Each row expects exactly one result: the
    // information banner, the warning banner or a portal address.
    struct Case {
        const char* what;
        BillerDataResponse answer;
        bool info, warning;
        std::optional<std::string> route;
    };
    const std::vector<Case> cases{
        {"added", {true, std::nullopt}, true, false, std::nullopt},
        {"added, the address ignored",
         {true, "https://ebill.bank.example/portal"},
         true,
         false,
         std::nullopt},
        {"the portal of an allowed host",
         {false, "https://ebill.bank.example/portal?biller=B-41"},
         false,
         false,
         "https://ebill.bank.example/portal?biller=B-41"},
        {"neither added nor an address", {false, std::nullopt}, false, true, std::nullopt},
        {"an address of another host", {false, "https://evil.example/portal"}, false, true, std::nullopt},
        {"an allowed host without TLS", {false, "http://plain.example/portal"}, false, true, std::nullopt},
        {"a page of the app's own scheme", {false, "javascript:alert(1)"}, false, true, std::nullopt},
        {"no address at all", {false, "not a url"}, false, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        auto made = offered();
        made->subscribeToBiller();
        settle();
        ASSERT_EQ(subscriptions.count(), 1u);
        subscriptions.answer(c.answer);
        settle();
        EXPECT_TRUE(made->isEBillSubscriptionStarted.value()) << "the offer is gone for good";
        // The biller flag stays true after the answer, so it is isEBillSubscriptionStarted that
        // ends the offer. Code that decides whether to show it has to look at both.
        EXPECT_TRUE(made->isRecipientEBiller.value());
        EXPECT_EQ(made->showEBillSubscriptionBanner.value(), c.info);
        EXPECT_EQ(made->showEBillSubscriptionErrorBanner.value(), c.warning);
        const auto& route = made->route.value();
        // Compares the whole address as text, so the query with the biller's id must survive; an
        // absent route becomes an empty optional and can be compared with the rows that open
        // nothing.
        EXPECT_EQ(route ? std::optional<std::string>(route->absoluteString()) : std::nullopt, c.route);
    }
}

} // namespace
} // namespace hvk
