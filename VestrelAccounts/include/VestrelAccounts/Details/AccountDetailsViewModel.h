#pragma once
// `AccountDetailsViewModel`: the state of the account details screen. It holds one account (or
// one account at another bank), loads through its providers the accounts list (to find the
// account by id), the finance-manager links, the custody positions and performance and the
// cards, and publishes what the screen, its entries and its position rows read. A category
// change of its account reloads the accounts list.
#include "VestrelAccounts/Custody/CustodyModels.h"
#include "VestrelAccounts/Custody/Position.h"
#include "VestrelAccounts/FinancialOverview/MultiBankingAccounts.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelAccounts/Models/AccountsResponse.h"
#include "VestrelAccounts/Models/CustodyPerformance.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/CardProtocol.h"
#include "VestrelCore/Models/ContovistaAccountsResponse.h"
#include "dispatch/Scheduler.h"
#include "foundation/Decimal.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

struct VeslApiAccountsProtocol;

class AccountDetailsViewModel final : public ObservableObject {
public:
    using Cards = std::vector<std::shared_ptr<const CardProtocol>>;
    using PositionsInput = std::pair<std::string, Stock>;
    using AccountsProvider = Provider<bool, AccountsResponse>;
    using ContovistaAccountsProvider = Provider<Void, ContovistaAccountsResponse>;
    using CustodyAccountPerformanceProvider =
        Provider<AccountPerformanceRequestParameters, CustodyAccountPerformanceResponse>;
    using CustodyAccountPositionsProvider = Provider<PositionsInput, AccountPositionsResponse>;
    using CardsProvider = Provider<bool, Cards>;

    /// Where the loads go and are delivered: the registered accounts client and the main queue
    /// unless given (tests give a fake and the test scheduler).
    struct Services {
        std::shared_ptr<const VeslApiAccountsProtocol> api;
        SchedulerPtr scheduler;
    };

    /// For "//accounts/detail": loads the account with this id when the screen asks.
    explicit AccountDetailsViewModel(std::string accountId, Services services = {});
    /// For the financial overview: shows what it already holds and loads neither cards nor links.
    AccountDetailsViewModel(std::optional<Account> account,
                            std::optional<MultiBankingAccount> multiBankingAccount,
                            std::optional<std::vector<ContovistaAccount>> contovistaAccounts,
                            bool contovistaAccountsAlreadyFailed, Cards activeCards,
                            Cards inactiveBlockedCards, Decimal overallPerformance, Services services = {});
    ~AccountDetailsViewModel() override;

    const std::shared_ptr<AccountsProvider> accountsProvider;
    const std::shared_ptr<ContovistaAccountsProvider> contovistaAccountsProvider;
    const std::shared_ptr<CustodyAccountPerformanceProvider> custodyAccountPerformanceProvider;
    const std::shared_ptr<CustodyAccountPositionsProvider> custodyAccountPositionsProvider;
    const std::shared_ptr<CardsProvider> cardsProvider;

    Published<std::vector<Position>> accountPositions{this, {}};
    Published<std::optional<Account>> account{this, std::nullopt};
    Published<std::optional<MultiBankingAccount>> multiBankingAccount{this, std::nullopt};
    Published<std::optional<std::string>> selectedCategory{this, std::nullopt};
    Published<std::optional<std::vector<ContovistaAccount>>> contovistaAccounts{this, std::nullopt};
    Published<Cards> activeCards{this, {}};
    Published<Cards> inactiveBlockedCards{this, {}};
    Published<std::optional<Decimal>> overallPerformance{this, std::nullopt};
    Published<bool> accountDataIsLoading{this, false};
    Published<bool> cardsAreLoading{this, false};
    Published<std::optional<Error>> cardsError{this, std::nullopt};
    Published<bool> accountNotFound{this, false};

    bool shouldLoadAccount = false;
    bool contovistaAccountsAlreadyFailed = false;
    /// Set by the screen when the customer starts a card action; never set back.
    bool cardActionPerformed = false;
    std::optional<std::string> accountId;

    // What the screen calls each time it comes into view (the first three, in this order).
    void loadAccountIfNeeded();
    void reloadCardsIfCardActionPerformed();
    void loadPositions();
    void loadContovistaAccountsIfNeeded();
    void loadOverallPerformance();
    /// The retry of the accounts error page: the first load while no account is known, else a
    /// load past the cache, so that a retry after a failed reload does something too.
    void retryAccounts();

    std::optional<ContovistaAccount> contovistaAccount() const;
    bool hasCustodyPositions() const;
    std::optional<Amount> balanceWithOverallPerformance() const;
    std::string navigationTitle() const;
    bool contovistaAccountsFailed() const;
    bool hasActionRoute() const;
    std::optional<std::string> actionRoute() const;

    /// The financial overview type of the contract is "AFO"; "BFO" and none are not.
    static bool isAdvancedFinancialOverview();
    /// The account-id rule: equal texts, or equal first 64 characters; never for no id.
    static bool matchesAccountId(const std::optional<std::string>& accountId, const std::string& id);

    // The texts of a position row; they read nothing of the view model.
    static std::string stockDescription(const Position& position, int maxAllowedDigitsToDisplay);
    static std::string formattedStock(const Position& position, int maxAllowedDigitsToDisplay);
    static std::string formattedRate(const Position& position);

    CancellableSet cancellables;

private:
    AccountDetailsViewModel(Services services, std::optional<std::string> accountId, bool shouldLoadAccount);
    void observeAccounts();
    void observeCards();
    void observeContovistaAccounts();
    void observeAccountDataLoading();
    void observeCardsLoading();
    void observeCardsError();
    void observePositions();
    void observePerformance();
    void observeCategoryUpdates();
    void accountsDidLoad(const AccountsResponse& response);
    void cardsDidLoad(const Cards& cards);
};

} // namespace hvk
