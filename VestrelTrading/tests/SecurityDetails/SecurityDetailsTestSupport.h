#pragma once
// Accounts of the kinds the security details tell apart, a search result and security details as
// the back-end sends them, and the details view model over answers the test sends when it likes
// (counting the requests), on a test scheduler.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelTrading/SecurityDetails/SecurityDetailsViewModel.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"
#include "json/JSONDecoder.h"

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hvk::securitydetailstest {

/// An account of a given kind that may or may not trade on the stock exchange.
class TradingKindAccount final : public AccountProtocol {
public:
    TradingKindAccount(std::string id, AccountType type, bool stockExchange)
        : base_(id, "Anna Muster", "Depot " + id)
        , type_(type)
        , stockExchange_(stockExchange) {}

    std::string id() const override { return base_.id(); }
    std::optional<Amount> balance() const override { return base_.balance(); }
    std::string groupName() const override { return base_.groupName(); }
    std::int64_t groupId() const override { return base_.groupId(); }
    std::optional<std::string> category() const override { return base_.category(); }
    std::string accountOwnerName() const override { return base_.accountOwnerName(); }
    std::string accountNumber() const override { return base_.accountNumber(); }
    std::optional<std::string> iban() const override { return base_.iban(); }
    std::optional<std::string> linkedAccountId() const override { return std::nullopt; }
    bool canDebitAccountTransfer() const override { return true; }
    bool canCreditAccountTransfer() const override { return true; }
    bool canDebitPayment() const override { return true; }
    bool stockExchangeAllowed() const override { return stockExchange_; }
    bool isCustody() const override {
        return type_ == AccountType::custodyAccount || type_ == AccountType::retirementCustodyAccount;
    }
    bool isCustodyAccount() const override { return type_ == AccountType::custodyAccount; }
    bool isRetirementCustody() const override { return type_ == AccountType::retirementCustodyAccount; }
    std::string accountOwnerId() const override { return "OWNER-1"; }
    std::string illustration() const override { return base_.illustration(); }
    std::string icon() const override { return base_.icon(); }
    AccountType type() const override { return type_; }
    std::string typeVoiceOverText() const override { return "account"; }
    std::string numberVoiceOverText() const override { return accountNumber(); }
    std::string displayCategory() const override { return base_.displayCategory(); }
    bool useEBills() const override { return false; }
    bool viewSalaryBooking() const override { return false; }
    bool isSavingsGroup() const override { return false; }
    bool eligibleForPaymentApproval() const override { return false; }
    std::optional<Portfolio> portfolio() const override { return std::nullopt; }
    bool isPillar3aAccount() const override { return false; }
    bool isTimeDeposit() const override { return false; }
    std::shared_ptr<const AccountProtocol> withPortfolio(const std::optional<Portfolio>&) const override {
        return std::make_shared<TradingKindAccount>(*this);
    }

private:
    fixtures::FakeAccount base_;
    AccountType type_;
    bool stockExchange_;
};

inline std::shared_ptr<const AccountProtocol> cash(std::string id, bool stockExchange = true) {
    return std::make_shared<TradingKindAccount>(std::move(id), AccountType::account, stockExchange);
}
inline std::shared_ptr<const AccountProtocol> custody(std::string id, bool stockExchange = true) {
    return std::make_shared<TradingKindAccount>(std::move(id), AccountType::custodyAccount, stockExchange);
}
inline std::shared_ptr<const AccountProtocol> retirement(std::string id, bool stockExchange = true) {
    return std::make_shared<TradingKindAccount>(std::move(id), AccountType::retirementCustodyAccount,
                                                stockExchange);
}

inline SearchSecuritiesResponse::Result searchResult(const std::string& json = "") {
    return JSONDecoder::shared().decode<SearchSecuritiesResponse::Result>(
        R"({"id": "SEC-1201", "description": "Nestlé N", "symbol": "NESN", "kind": "Aktie",
            "isin": "CH0038863350", "number": 3886335)" +
        json + "}");
}

/// Details of a share; `extra` members are spliced in.
inline SecurityDetailsResponse details(const std::string& allowed = "[]", const std::string& extra = "") {
    return JSONDecoder::shared().decode<SecurityDetailsResponse>(
        R"({"id": "SEC-1201", "description": "Nestlé N", "kind": "Aktie", "kindId": 101,
            "defaultTradingCurrencyId": "CHF", "tradingAllowed": true, "isBibRelevant": true,
            "hasBibDocument": true, "dataProviderUrl": "https://kurse.example/valor/3886335",
            "actualPrice": {"value": 97.42, "currency": "CHF"},
            "esgRating": {"value": 2, "description": "AA"}, "allowedAccountTypes": )" +
        allowed + extra + "}");
}

/// The view model with every load answered by the test.
struct DetailsHarness {
    using Model = SecurityDetailsViewModel;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    PassthroughSubject<Model::AccountList, Error> accounts;
    PassthroughSubject<SecurityDetailsResponse, Error> securityDetails;
    PassthroughSubject<ContractTermsAcceptanceResponse, Error> terms;
    int accountsRequests = 0;
    std::vector<std::string> detailsRequests;
    int termsRequests = 0;
    std::vector<std::pair<URL, std::any>> presented;
    std::shared_ptr<Model> model;
    /// The screen's crypto terms flag, true until the terms screen clears it.
    std::shared_ptr<bool> termsFlag = std::make_shared<bool>(true);

    explicit DetailsHarness(SearchSecuritiesResponse::Result result = searchResult()) {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        Model::Services services{
            .accounts =
                [this] {
                    ++accountsRequests;
                    return accounts;
                },
            .securityDetails =
                [this](const std::string& id) {
                    detailsRequests.push_back(id);
                    return securityDetails;
                },
            .cryptoTermsAcceptance =
                [this] {
                    ++termsRequests;
                    return terms;
                },
            .presentFullScreen = [this](const URL& route,
                                        std::any data) { presented.emplace_back(route, std::move(data)); },
            .scheduler = scheduler};
        model = std::make_shared<Model>(std::move(result), std::move(services));
    }
    ~DetailsHarness() { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }

    Binding<bool> termsBinding() const {
        return Binding<bool>([flag = termsFlag] { return *flag; },
                             [flag = termsFlag](bool value) { *flag = value; });
    }
    void settle() {
        for (int i = 0; i < 4; ++i)
            scheduler->advance();
    }
    void appear() {
        model->handleAppear(termsBinding());
        settle();
    }
    template <class T> static void answer(const PassthroughSubject<T, Error>& subject, const T& value) {
        subject.send(value);
        subject.send(Completion<Error>::finished());
    }
    template <class T> static void fail(const PassthroughSubject<T, Error>& subject, Error error) {
        subject.send(Completion<Error>::failure(std::move(error)));
    }
    /// Shown, with the details and the accounts answered.
    void load(const SecurityDetailsResponse& answer, const Model::AccountList& list) {
        appear();
        DetailsHarness::answer(securityDetails, answer);
        settle();
        DetailsHarness::answer(accounts, list);
        settle();
    }
};

} // namespace hvk::securitydetailstest
