/*
 * Builds the order wizard's model with services whose requests stay open until a test answers
 * them. When the model asks for something, the service notes the input where tests need it and
 * opens a new subject; the test then sends a value or an error through the newest subject, and
 * settle() lets the scheduler carry the result into the model. A request must therefore exist
 * before it can be answered, and the helpers that answer several loads settle in between. The
 * harness also logs the shared AppCore in for its lifetime and logs it out at the end.
 */
#pragma once
// The order wizard over loads the test answers when it likes (each request its own answer), on a
// test scheduler: accounts of every kind the wizard tells apart, trading places and limit types.
#include "TradingTestSupport.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelTrading/TradingWizard/TradingWizardViewModel.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk::wizardtest {

/// An account of one kind, optionally linked to a cash account.
class WizardAccount final : public AccountProtocol {
public:
    // The defaults describe an account that may trade and has no linked cash account, so a test
    // names just the property it is about.
    WizardAccount(std::string id, AccountType type, bool stockExchange = true,
                  std::optional<std::string> linked = std::nullopt)
        : id_(std::move(id))
        , type_(type)
        , stockExchange_(stockExchange)
        , linked_(std::move(linked)) {}

    std::string id() const override { return id_; }
    // The balance is zero for every account, so tests on this class cannot tell accounts apart by
    // their money.
    std::optional<Amount> balance() const override { return Amount(Decimal(), "CHF"); }
    std::string groupName() const override { return "Accounts"; }
    std::int64_t groupId() const override { return 1; }
    std::optional<std::string> category() const override { return std::nullopt; }
    std::string accountOwnerName() const override { return "Anna Muster"; }
    std::string accountNumber() const override { return "CH-" + id_; }
    std::optional<std::string> iban() const override { return std::nullopt; }
    std::optional<std::string> linkedAccountId() const override { return linked_; }
    bool canDebitAccountTransfer() const override { return true; }
    bool canCreditAccountTransfer() const override { return true; }
    bool canDebitPayment() const override { return true; }
    bool stockExchangeAllowed() const override { return stockExchange_; }
    // True for both custody kinds; the two methods after it tell them apart. For
    // AccountType::account all three are false, which makes it a cash account here.
    bool isCustody() const override {
        return type_ == AccountType::custodyAccount || type_ == AccountType::retirementCustodyAccount;
    }
    bool isCustodyAccount() const override { return type_ == AccountType::custodyAccount; }
    bool isRetirementCustody() const override { return type_ == AccountType::retirementCustodyAccount; }
    std::string accountOwnerId() const override { return "OWNER-1"; }
    std::string illustration() const override { return ""; }
    std::string icon() const override { return ""; }
    AccountType type() const override { return type_; }
    std::string typeVoiceOverText() const override { return "account"; }
    std::string numberVoiceOverText() const override { return accountNumber(); }
    std::string displayCategory() const override { return ""; }
    bool useEBills() const override { return false; }
    bool viewSalaryBooking() const override { return false; }
    bool isSavingsGroup() const override { return false; }
    bool eligibleForPaymentApproval() const override { return false; }
    std::optional<Portfolio> portfolio() const override { return std::nullopt; }
    bool isPillar3aAccount() const override { return false; }
    bool isTimeDeposit() const override { return false; }
    // Ignores the portfolio and returns a plain copy, whose portfolio() is still empty. Do not use
    // this class to test what a portfolio changes.
    std::shared_ptr<const AccountProtocol> withPortfolio(const std::optional<Portfolio>&) const override {
        return std::make_shared<WizardAccount>(*this);
    }

private:
    std::string id_;
    AccountType type_;
    bool stockExchange_;
    std::optional<std::string> linked_;
};

inline std::shared_ptr<const AccountProtocol>
wizardAccount(std::string id, AccountType type, bool stock = true,
              std::optional<std::string> linked = std::nullopt) {
    return std::make_shared<WizardAccount>(std::move(id), type, stock, std::move(linked));
}

/// The requests of one load, each with the answer the test gives it.
template <class T> struct WizardLoads {
    // In the order the model asked. The size tells how often a load was started, and older
    // subjects stay reachable for answering late or out of order.
    std::vector<PassthroughSubject<T, Error>> requests;

    // The stored subject and the returned publisher are connected: what is later sent through the
    // stored one reaches whoever subscribed to the returned one.
    AnyPublisher<T, Error> request() {
        requests.emplace_back();
        return requests.back();
    }
    // Answers the newest request and leaves earlier ones open. With no request yet, back() on the
    // empty vector is undefined behaviour, so let the model ask first.
    void answer(const T& value) const {
        requests.back().send(value);
        requests.back().send(Completion<Error>::finished());
    }
    // Ends the newest request with an error and no value. That subject is then finished; a retry
    // has to come in as a new request.
    void fail(Error error) const { requests.back().send(Completion<Error>::failure(std::move(error))); }
};

// The default position lies in CUST-1, the custody account that answerPlainAccounts() supplies.
// Pass another accountId to get a position whose account is missing from that list.
inline TradingPositionData wizardPosition(std::vector<AccountType> allowed = {},
                                          CalculationType calculationType = CalculationType::QUANTITY,
                                          std::string accountId = "CUST-1") {
    return TradingPositionData(std::move(accountId), "SEC-1", false, std::nullopt, "CHF", "CHF", "Nestle N",
                               "POS-1", calculationType, 101, std::nullopt, false, std::move(allowed),
                               std::nullopt);
}

// The id is copied into three members and so must not be moved. The rate is the same for every
// place and dated before the harness's fixed time, so places differ in id, currency and default
// flag.
inline TradingPlace wizardPlace(std::string id, bool isDefault, std::string currency = "CHF") {
    return TradingPlace{.id = id,
                        .name = "Place " + id,
                        .tradingCurrency = std::move(currency),
                        .tradingPlaceCode = id,
                        .defaultPlace = isDefault,
                        .rate = *Decimal::parse("97.42"),
                        .rateDateTime = tradingtest::at("2026-12-23T16:30:00Z")};
}

inline Decimal wizardDec(const char* text) {
    return Decimal::parse(text).value();
}

// Decodes real JSON instead of filling the struct, so a refusal takes the same shape here as in
// the request builder's tests.
inline APIError wizardRefusal(const char* json) {
    return tradingtest::decoded<APIError>(json);
}

// Owns the model, the loads behind its services and the inputs it passed to them. Tests drive the
// model, answer the loads and then read the recorded requests.
struct WizardHarness {
    using Model = TradingWizardViewModel;
    using Details = TradingWizardOrderDetailsViewModel;

    // One scheduler is shared by the wizard, its order details and the check step, so a single
    // settle() moves all of them on.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    WizardLoads<Model::AccountList> accounts;
    WizardLoads<BestMatchingAccountResponse> bestMatch;
    WizardLoads<CreateTradingOrderResponse> orders;
    WizardLoads<TradingPlaceResponse> places;
    WizardLoads<RateLimitsResponse> limits;
    WizardLoads<PositionsCount> counts;
    WizardLoads<SecurityDetailsResponse> details;
    WizardLoads<Details::ProfileParameters> profile;
    /// The check-order step's own loads.
    WizardLoads<TradingOrderInfoViewModel::ProfileParameters> checkProfile;
    // Kept apart from orders, so a test can tell which of the two steps sent an order and can
    // answer them differently.
    WizardLoads<CreateTradingOrderResponse> checkOrders;
    std::vector<Model::BestMatchInput> bestMatchInputs;
    // Both order services write here, the wizard's and the check step's, so the list shows the
    // bodies in the order they were sent. Count the requests of orders and checkOrders to separate
    // them.
    std::vector<CreateTradingOrderRequest> orderRequests;
    std::vector<Details::PositionsCountInput> countsInputs;
    // Stands in for the caller's flag behind the wizard's link. It starts as true, and a test
    // reads it to see whether the model has written to it.
    std::shared_ptr<bool> linkActive = std::make_shared<bool>(true);
    std::shared_ptr<Model> model;

    explicit WizardHarness(OrderKind kind = OrderKind::buy, TradingPositionData position = wizardPosition()) {
        loadingtest::ensureServerConfig();
        // Set before the model is built, so the model finds a logged-in state from its first
        // moment.
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        Details::Services detailServices{
            .tradingPlaces = [this](const std::string&,
                                    const std::optional<std::string>&) { return places.request(); },
            .rateLimits = [this](const std::string&) { return limits.request(); },
            .positionsCount =
                [this](const Details::PositionsCountInput& input) {
                    // Recorded before the request is opened, so the last input belongs to the
                    // newest subject in counts.
                    countsInputs.push_back(input);
                    return counts.request();
                },
            .securityDetails = [this](const std::string&) { return details.request(); },
            .profileParameters = [this] { return profile.request(); },
            .now = [] { return tradingtest::at("2026-12-28T09:15:00Z"); },
            .scheduler = scheduler};
        Model::Services services{
            .accounts = [this] { return accounts.request(); },
            .bestMatchingAccount =
                [this](const BestMatchingAccountRequest& request, std::optional<bool> ignoreCache) {
                    bestMatchInputs.emplace_back(request, ignoreCache);
                    return bestMatch.request();
                },
            .createTradingOrder =
                [this](const CreateTradingOrderRequest& request) {
                    orderRequests.push_back(request);
                    return orders.request();
                },
            .orderDetails = std::move(detailServices),
            .orderInfo = {.profileParameters = [this] { return checkProfile.request(); },
                          .createTradingOrder =
                              [this](const CreateTradingOrderRequest& request) {
                                  orderRequests.push_back(request);
                                  return checkOrders.request();
                              },
                          .canOpenURL = [](const URL&) { return false; },
                          .bankSpecificLegalInformationLink = [] { return std::string(); },
                          .fidlegWarningWithoutBibDescription = [] { return std::string("Legal warning"); },
                          .scheduler = scheduler},
            .scheduler = scheduler};
        // The binding's two functions hold copies of this pointer and not the harness, so the flag
        // lives as long as any copy of the binding.
        auto flag = linkActive;
        model = std::make_shared<Model>(
            std::move(position), kind, Binding<bool>([flag] { return *flag; }, [flag](bool v) { *flag = v; }),
            std::move(services));
        // Runs what the constructor of the model has queued, so a test starts with the first loads
        // already requested.
        settle();
    }
    // The model goes first: the change to logged out must not reach it, and its services still
    // point at members of this harness.
    ~WizardHarness() {
        model.reset();
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
    }
    // The services capture this. A copied harness would hold a model that still reports to the
    // first one.
    WizardHarness(const WizardHarness&) = delete;
    WizardHarness& operator=(const WizardHarness&) = delete;

    // Valid only while the wizard has a details model; the pointer is dereferenced without a
    // check.
    Details& orderDetails() const { return *model->tradingOrderDetailsViewModel; }

    // Work that runs may queue more, for example when an answer starts the next load, so one round
    // is not enough. Six is a fixed limit: a longer chain needs another call.
    void settle() {
        for (int i = 0; i < 6; ++i)
            scheduler->advance();
    }
    void answerAccounts(Model::AccountList list) {
        accounts.answer(list);
        settle();
    }
    void answerBestMatch(std::string id) {
        bestMatch.answer(BestMatchingAccountResponse{std::move(id)});
        settle();
    }
    /// One custody account (the position's) and two cash accounts.
    void answerPlainAccounts() {
        // CUST-1 matches the default position's account. With two cash accounts the best-match
        // answer makes a difference, as it can name either of them.
        answerAccounts({wizardAccount("CUST-1", AccountType::custodyAccount),
                        wizardAccount("CASH-1", AccountType::account),
                        wizardAccount("CASH-2", AccountType::account)});
    }
    /// A default place in CHF and a second one in EUR; market and limit types.
    void answerPlacesAndLimits() {
        // The places come first and are settled before the limits are answered, because answering
        // needs an open limits request. The places differ in currency as well, so switching from
        // XSWX to XETR changes CHF to EUR.
        places.answer(TradingPlaceResponse{{wizardPlace("XSWX", true), wizardPlace("XETR", false, "EUR")}});
        settle();
        // One type without limits and one that takes a rate limit but no trigger limit, enough to
        // see an input appear and disappear.
        limits.answer(RateLimitsResponse{
            {RateLimit{"MARKET", "Market", false, false}, RateLimit{"LIMIT", "Limit", true, false}}});
        settle();
    }
    /// Everything loaded, the cash account proposed, 10 units entered: ready to validate.
    void prepareCompleteOrder() {
        // The order of the steps matters: the accounts are answered before the best match, which
        // names CASH-1 from that list, and the quantity goes in last, once places and limit types
        // are there.
        answerPlainAccounts();
        answerBestMatch("CASH-1");
        answerPlacesAndLimits();
        orderDetails().unitsQuantity = std::optional<Decimal>(wizardDec("10"));
        settle();
    }
    // Fails the newest order of the wizard itself. An order sent from the check step is held in
    // checkOrders and has to be failed there.
    void failOrder(const APIError& error) {
        orders.fail(Error(error));
        settle();
    }
};

} // namespace hvk::wizardtest
