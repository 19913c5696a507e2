#pragma once
// What the account details tests share: an accounts client whose calls the test answers, a
// cards route the test serves, and accounts and positions made to measure.
#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelAccounts/Credits/CreditModels.h"
#include "VestrelAccounts/Custody/CustodyModels.h"
#include "VestrelAccounts/Custody/Position.h"
#include "VestrelAccounts/FinancialOverview/MultiBankingAccounts.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelAccounts/Models/AccountCategory.h"
#include "VestrelAccounts/Models/AccountConditions.h"
#include "VestrelAccounts/Models/AccountsResponse.h"
#include "VestrelAccounts/Models/CombinedAssets.h"
#include "VestrelAccounts/Models/CustodyPerformance.h"
#include "VestrelAccounts/Models/PositionBooking.h"
#include "VestrelAccounts/Models/ScheduledBooking.h"
#include "VestrelAccounts/Transactions/TransactionGroups.h"
#include "VestrelAccounts/Transactions/TransactionSearch.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Models/CardProtocol.h"
#include "VestrelCore/Models/ContovistaAccountsResponse.h"
#include "VestrelCore/Models/Portfolio.h"
#include "VestrelCore/Models/RetirementLimitsResponse.h"
#include "VestrelCore/Networking/APIError.h"
#include "reactive/Reactive.h"

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk::detailstest {

/// One call the test answers: what it was asked with, and the subject that answers it.
template <class Input, class Output> struct Call {
    Input input;
    PassthroughSubject<Output, Error> subject;
    void answer(Output value) {
        subject.send(std::move(value));
        subject.send(Completion<Error>::finished());
    }
    void fail(Error error) { subject.send(Completion<Error>::failure(std::move(error))); }
};

template <class Input, class Output> struct Calls {
    std::vector<std::shared_ptr<Call<Input, Output>>> made;
    AnyPublisher<Output, Error> next(Input input) {
        auto call = std::make_shared<Call<Input, Output>>(Call<Input, Output>{std::move(input), {}});
        made.push_back(call);
        return AnyPublisher<Output, Error>(call->subject);
    }
    std::size_t size() const { return made.size(); }
    Call<Input, Output>& last() { return *made.back(); }
};

/// The accounts client of the details tests: the four calls the details make are answered by
/// the test; every other call fails at once.
struct ScriptedAccountsApi final : VeslApiAccountsProtocol {
    mutable Calls<bool, AccountsResponse> accounts;
    mutable Calls<Void, ContovistaAccountsResponse> contovista;
    mutable Calls<std::pair<std::string, Stock>, AccountPositionsResponse> positions;
    mutable Calls<AccountPerformanceRequestParameters, CustodyAccountPerformanceResponse> performance;

    std::size_t totalCalls() const {
        return accounts.size() + contovista.size() + positions.size() + performance.size() + otherCalls;
    }

    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<AccountsResponse, Error> getAccounts(bool reload) const override {
        return accounts.next(reload);
    }
    AnyPublisher<ContovistaAccountsResponse, Error> getContovistaAccounts() const override {
        return contovista.next(Void{});
    }
    AnyPublisher<AccountPositionsResponse, Error> getCustodyAccountPositions(std::string id,
                                                                             Stock stock) const override {
        return positions.next({std::move(id), stock});
    }
    AnyPublisher<CustodyAccountPerformanceResponse, Error>
    getCustodyAccountPerformance(const AccountPerformanceRequestParameters& parameters) const override {
        return performance.next(parameters);
    }

    template <class T> AnyPublisher<T, Error> unexpected() const {
        ++otherCalls;
        return Fail<T>(Error(APIError::general()));
    }
    AnyPublisher<Account, Error> getAccount(std::string) const override { return unexpected<Account>(); }
    AnyPublisher<CustodyAccountDetailsResponse, Error> getCustodyAccountDetails(std::string,
                                                                                Stock) const override {
        return unexpected<CustodyAccountDetailsResponse>();
    }
    AnyPublisher<PositionBookingsResponse, Error> getPositionBookings(std::string,
                                                                      std::string) const override {
        return unexpected<PositionBookingsResponse>();
    }
    AnyPublisher<PerformanceResponse, Error>
    getPositionPerformance(const PositionPerformanceRequestParameters&) const override {
        return unexpected<PerformanceResponse>();
    }
    AnyPublisher<RetirementLimitsResponse, Error> getRetirementLimits(std::string) const override {
        return unexpected<RetirementLimitsResponse>();
    }
    AnyPublisher<PositionsCount, Error> getPositionsCount(std::string, std::string,
                                                          std::string) const override {
        return unexpected<PositionsCount>();
    }
    AnyPublisher<AssetTrendsResponse, Error>
    getCustodyAccountAssetTrends(std::string, AssetTrendsRequest::Duration) const override {
        return unexpected<AssetTrendsResponse>();
    }
    AnyPublisher<AssetTrendsResponse, Error>
    getPositionAssetTrends(const PositionAssetTrendsRequestParameters&) const override {
        return unexpected<AssetTrendsResponse>();
    }
    AnyPublisher<TransactionGroupsResponse, Error>
    getTransactions(const TransactionsParameters&) const override {
        return unexpected<TransactionGroupsResponse>();
    }
    AnyPublisher<ScheduledBookingsResponse, Error> getScheduledBookings(std::string) const override {
        return unexpected<ScheduledBookingsResponse>();
    }
    AnyPublisher<AccountCategoriesResponse, Error> getAccountCategories() const override {
        return unexpected<AccountCategoriesResponse>();
    }
    AnyPublisher<Account, Error> updateAccountCategory(std::string,
                                                       std::optional<std::string>) const override {
        return unexpected<Account>();
    }
    AnyPublisher<AccountConditionsResponse, Error> getAccountConditions(std::string) const override {
        return unexpected<AccountConditionsResponse>();
    }
    AnyPublisher<CurrencyEligibleAccountsResponse, Error>
    getCurrencyEligibleAccounts(std::string) const override {
        return unexpected<CurrencyEligibleAccountsResponse>();
    }
    AnyPublisher<AccountTransactionsSearchResponse, Error>
    searchTransactions(std::string, const AccountTransactionsSearchRequest&) const override {
        return unexpected<AccountTransactionsSearchResponse>();
    }
    AnyPublisher<IndexStateResponseBody, Error> getTransactionsSearchIndexState(std::string) const override {
        return unexpected<IndexStateResponseBody>();
    }
    AnyPublisher<Void, Error> rebuildTransactionsSearchIndex(std::string) const override {
        return unexpected<Void>();
    }
    AnyPublisher<MultiBankingAccountsResponse, Error> getMultiBankingAccounts() const override {
        return unexpected<MultiBankingAccountsResponse>();
    }
    AnyPublisher<SingleCreditsResponse, Error> getSingleCredits(std::string) const override {
        return unexpected<SingleCreditsResponse>();
    }
    AnyPublisher<CreditPositionDetailResponse, Error>
    getCreditPositionDetail(const CreditPositionDetailParameters&) const override {
        return unexpected<CreditPositionDetailResponse>();
    }
    AnyPublisher<CreditAmortisationConditionsResponse, Error>
    getCreditAmortisationConditions(const CreditAmortisationConditionsParameters&) const override {
        return unexpected<CreditAmortisationConditionsResponse>();
    }
    AnyPublisher<CombinedAssetsResponse, Error> getCombinedAssets(std::vector<URLQueryItem>,
                                                                  bool) const override {
        return unexpected<CombinedAssetsResponse>();
    }
    AnyPublisher<MortgagePositionsWithTranchesResponse, Error>
    getMortgagePositionsWithTranches(std::string, std::string) const override {
        return unexpected<MortgagePositionsWithTranchesResponse>();
    }

    mutable std::size_t otherCalls = 0;
};

/// A card of the shape the details sort.
struct TestCard final : CardProtocol {
    std::string cardId, account;
    bool credit = false, unblockable = false;
    std::optional<CardsState> cardState;
    TestCard(std::string id, std::string account, std::optional<CardsState> state, bool credit = false,
             bool unblockable = false)
        : cardId(std::move(id))
        , account(std::move(account))
        , credit(credit)
        , unblockable(unblockable)
        , cardState(state) {}
    std::string id() const override { return cardId; }
    std::string productName() const override { return "Debit Mastercard"; }
    std::string accountId() const override { return account; }
    std::string number() const override { return "5413 **** **** " + cardId; }
    std::string ownerName() const override { return "Anna Muster"; }
    bool isCreditCard() const override { return credit; }
    bool blocked() const override { return cardState == CardsState::inactive; }
    std::string cardVisualImageName() const override { return "PaymentCards/CardVisuals/fallback"; }
    std::optional<std::string> schemeLogoImageName() const override { return std::nullopt; }
    bool canUnblock() const override { return unblockable; }
    bool canReplace() const override { return false; }
    bool canOrderPin() const override { return false; }
    std::optional<CardsState> state() const override { return cardState; }
};

using CardList = std::vector<std::shared_ptr<const CardProtocol>>;

/// Serves "//cards/data" while a test runs: every request is recorded with its reload flag and
/// answered by the test.
struct CardsRoute {
    static Calls<bool, CardList>& calls() {
        static Calls<bool, CardList> made;
        return made;
    }
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        const auto* reload = std::any_cast<bool>(&data);
        return ModularResponse::makeData(calls().next(reload && *reload));
    }
    static bool canHandle(const URL& url, const std::any&) {
        return url.host() == "cards" && url.path() == "/data";
    }
};

/// Registers `M` with the shared core for the life of the scope.
template <class M> struct ScopedModule {
    ScopedModule() { AppCore::shared().register_<M>(); }
    ~ScopedModule() {
        auto& modules = AppCore::modules();
        modules.erase(std::remove_if(modules.begin(), modules.end(),
                                     [](const Modular& m) { return m.type == typeid(M); }),
                      modules.end());
    }
};

inline Account account(std::string id, AccountType type, std::optional<std::string> category = std::nullopt,
                       std::optional<Amount> balance = Amount(Decimal(1000), "CHF"),
                       std::string groupName = "Zahlen") {
    Account::Group group;
    group.id = 1;
    group.name = std::move(groupName);
    return Account(id, "100-" + id, "CH93 0076 2011 6238 5295 7", std::nullopt, type, group, "O-1",
                   "Anna Muster", balance, balance, balance, Account::Permissions{}, std::move(category),
                   false, std::nullopt, std::nullopt, false, std::nullopt, std::nullopt);
}

inline AccountsResponse accountsAnswer(std::vector<Account> accounts) {
    return AccountsResponse("Anna Muster", "O-1", std::nullopt, std::nullopt, std::nullopt,
                            std::move(accounts), std::nullopt);
}

inline Position position(std::string id, std::string shortDescription,
                         std::optional<Decimal> percent = std::nullopt) {
    Position p;
    p.id = std::move(id);
    p.security.shortDescription = std::move(shortDescription);
    p.security.calculationType = CalculationType::QUANTITY;
    p.stock = Decimal(12);
    p.tradingPlace.tradingCurrency = "CHF";
    if (percent)
        p.performance = Performance{Amount(Decimal(10), "CHF"), percent};
    return p;
}

inline MultiBankingAccount otherBankAccount() {
    MultiBankingAccount other;
    other.id = "MB-1";
    other.balance = Amount(Decimal(250), "CHF");
    other.balanceInContractCurrency = other.balance;
    other.iban = "CH56 0483 5012 3456 7800 9";
    other.product.name = "Privatkonto Andere Bank";
    other.action = "//finance-manager/account?cvAccountId=CV-1";
    return other;
}

} // namespace hvk::detailstest
