#pragma once
// `AssetsViewModel`: the state of the financial overview. One combined-assets load brings the
// accounts, time deposits, credits and accounts at other banks, each part with its own notes;
// the cards, the finance-manager accounts and configuration and the pillar 3a limits load beside
// it. Every answer updates only the parts it carries, so the state accumulates.
#include "VestrelAccounts/Credits/CreditModels.h"
#include "VestrelAccounts/FinancialOverview/MultiBankingAccounts.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelAccounts/Models/AccountsResponse.h"
#include "VestrelAccounts/Models/CombinedAssets.h"
#include "VestrelAccounts/Models/TimeDeposit.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/CardProtocol.h"
#include "VestrelCore/Models/ContovistaAccountsResponse.h"
#include "VestrelCore/Models/ContovistaConfiguration.h"
#include "VestrelCore/Models/RetirementLimitsResponse.h"
#include "dispatch/Scheduler.h"
#include "foundation/URL.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct VeslApiAccountsProtocol;

/// One query item "assetsReloads" per part, in order; credits are left out when they are off.
std::vector<URLQueryItem> assetsReloadQueryItems(const std::vector<FinancialAssetsReloads>& reloads,
                                                 bool creditsEnabled);

class AssetsViewModel : public ObservableObject {
public:
    using Cards = std::vector<std::shared_ptr<const CardProtocol>>;
    /// The query items of the parts to load, and whether cached answers are bypassed.
    struct CombinedAssetsInput {
        std::vector<URLQueryItem> queryItems;
        bool reload = false;
        friend bool operator==(const CombinedAssetsInput&, const CombinedAssetsInput&) = default;
    };
    using ContovistaAccountsProvider = Provider<Void, ContovistaAccountsResponse>;
    /// Input: reload (true bypasses the cards module's cached answer).
    using CardsProvider = Provider<bool, Cards>;
    /// Input: the pillar 3a account's id.
    using RetirementLimitsProvider = Provider<std::string, RetirementLimitsResponse>;
    using CombinedAssetsProvider = Provider<CombinedAssetsInput, CombinedAssetsResponse>;
    using ConfigurationProvider = Provider<Void, ContovistaConfigurationResponse>;

    /// What tests replace: the clients, the queue and the account configuration.
    struct Dependencies {
        /// Used by the finance-manager-accounts and retirement-limits loaders.
        std::shared_ptr<VeslApiAccountsProtocol> accountsService;
        /// Asked at every combined load.
        std::function<std::shared_ptr<VeslApiAccountsProtocol>()> combinedAssetsService;
        SchedulerPtr scheduler;
        bool creditsEnabled = true;
        /// Routes "//cards/data?cardsState=ALL" and "//contovista-configuration" when absent.
        std::function<AnyPublisher<Cards, Error>(bool)> cards;
        std::function<AnyPublisher<ContovistaConfigurationResponse, Error>()> configuration;
    };

    /// With the accounts client of the container, the main queue and the configured account
    /// settings.
    AssetsViewModel();
    explicit AssetsViewModel(Dependencies dependencies);
    ~AssetsViewModel() override;

    const std::shared_ptr<ContovistaAccountsProvider> contovistaAccountsProvider;
    const std::shared_ptr<CardsProvider> cardsProvider;
    const std::shared_ptr<RetirementLimitsProvider> retirementLimitsProvider;

    /// Setting it asks for the pillar 3a limits of the main owner's pillar 3a account.
    Published<std::optional<AccountsResponse>> accountsResponse{this, std::nullopt};
    Published<std::optional<std::vector<TimeDeposit>>> timeDepositsResponse{this, std::nullopt};
    Published<std::optional<std::vector<ContovistaAccount>>> contovistaAccounts{this, std::nullopt};
    Published<Cards> activeNonBlockedCreditCards{this, {}};
    Published<Cards> blockedCreditCards{this, {}};
    Published<Cards> activeNonBlockedNonCreditCards{this, {}};
    Published<Cards> blockedNonCreditCards{this, {}};
    Published<bool> cardsAreLoading{this, false};
    Published<bool> retirementLimitsAreLoading{this, false};
    Published<std::optional<Error>> cardsError{this, std::nullopt};
    Published<std::optional<ContovistaConfigurationResponse>> availableConfigurations{this, std::nullopt};
    Published<bool> showDuplicateMultiBankingAccountWarning{this, false};
    Published<bool> showBrokenConnectionMultiBankingAccountWarning{this, false};
    Published<bool> showMultiBankingAccountsError{this, false};
    Published<std::optional<CombinedAssetsResponse>> combinedAssetsResponse{this, std::nullopt};
    Published<bool> assetsAreLoading{this, false};
    /// Only ever turns from false to true.
    Published<bool> multiBankingAvailable{this, false};
    Published<std::optional<Error>> combinedAssetsError{this, std::nullopt};
    Published<std::vector<CreditLinesWrapper>> creditLines{this, {}};
    Published<std::vector<SingleCreditsWrapper>> singleCredits{this, {}};
    Published<std::vector<MultiBankingAccount>> multiBankingAccounts{this, {}};
    /// The accounts at other banks that belong to none of the owners.
    Published<std::vector<MultiBankingAccount>> multiBankingAccountsForOtherSection{this, {}};

    /// Set once a card row reported a card action; every later load then bypasses the cards cache.
    bool cardActionPerformed = false;
    CancellableSet cancellables;
    const bool creditsEnabled;
    const std::vector<AccountType> ignoredAccountTypes{AccountType::mortgage, AccountType::timeDeposit};
    const std::shared_ptr<CombinedAssetsProvider> combinedAssetsProvider;
    const std::shared_ptr<ConfigurationProvider> configurationProvider;

    // Derived on every read.
    /// The accounts of the answer without the ignored types, then the time deposits as accounts.
    std::vector<Account> displayedAccounts() const;
    /// The names of the answer's owners, each once, in order of first occurrence.
    std::optional<std::vector<std::string>> accountOwnerNames() const;
    std::optional<std::string> mainAccountOwnerId() const;
    std::optional<std::string> mainAccountOwner() const;
    /// The main owner's name; empty without an answer.
    std::string mainAccountOwnerName() const;
    bool hasPillar3aAccounts() const;
    /// The account whose pillar 3a limits are asked for.
    std::optional<std::string> pillar3aAccountId() const;
    std::optional<Amount> pillar3aTotal() const;
    std::string pillar3aAccountsLabel() const;
    bool contovistaAccountsHasError() const;
    /// The finance manager's multi-banking page; none unless it is a page the app may open.
    std::optional<URL> multiBankingActionUrl() const;
    bool showSingleCredits() const;
    bool showSingleCreditsError() const;
    bool showCreditLinesError() const;
    std::vector<Account> timeDepositAccounts() const;

    // For the overview's sections.
    bool isMainOwnerPillar3aAccount(const Account& account) const;
    std::vector<Account> accountsWithLinkedCustodyAccounts(const std::vector<Account>& accounts) const;
    /// The credit cards of `accounts`, blocked or active and unblocked, in the cards' order.
    Cards creditCards(const std::vector<Account>& accounts, bool blocked) const;
    /// The accounts an owner section may list: with statement permission, and without the main
    /// owner's pillar 3a accounts, which the pillar 3a section shows.
    std::vector<Account> ownerSectionAccounts(const std::vector<Account>& accounts) const;
    /// The accounts by `accountOwnerId`, owners in the order of their first account.
    static std::vector<std::vector<Account>> groupedByOwner(const std::vector<Account>& accounts);

    /// On appear, while logged in.
    void loadData();
    /// Pull to refresh.
    void reloadData();
    /// Loads the cards again when their last load failed (advanced overview only).
    void reloadCardsIfFailed();
    /// The error screen's retry: the combined parts again and, for the advanced overview, the
    /// cards when they failed.
    void retry();

private:
    void handleCombinedAssets(const std::optional<CombinedAssetsResponse>& answer);
    void applyCombinedAssets();
    void loadConfigurationIfNeeded();
    void loadMultiBankingAccounts();
    void handleConfiguration(const std::optional<ContovistaConfigurationResponse>& configuration);
    void distributeCards(const std::optional<Cards>& cards);
    void updateMultiBankingFlags();
    void updateMultiBankingAccountsForOtherSection();
    void requestRetirementLimits();
    void requestCombinedAssets(const std::vector<FinancialAssetsReloads>& parts, bool reload);

    std::shared_ptr<AssetsViewModel*> lifetime_;
};

} // namespace hvk
