#pragma once
// `PortfolioPerformanceViewModel`: the accounts answer and the portfolios list, matched: every
// account carries its portfolio from the list, only portfolios with a custody account are shown,
// grouped by owner (the main owner first, the others by name and only with consistent figures).
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/AccountsResponseProtocol.h"
#include "VestrelCore/Models/Portfolio.h"
#include "VestrelTrading/Models/PortfoliosResponse.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class PortfolioPerformanceViewModel final : public ObservableObject {
public:
    using Account = std::shared_ptr<const AccountProtocol>;
    using Accounts = std::vector<Account>;
    using AccountsResponseProvider = Provider<bool, std::shared_ptr<const AccountsResponseProtocol>>;
    using PortfoliosProvider = Provider<Void, PortfoliosResponse>;

    /// What the loads need; absent members are the app's own (the accounts module's route
    /// "//accounts/accountsResponseData", the trading client of the dependency container at every
    /// load, the main queue).
    struct Services {
        std::function<AnyPublisher<std::shared_ptr<const AccountsResponseProtocol>, Error>(bool reload)>
            accounts;
        std::function<AnyPublisher<PortfoliosResponse, Error>()> portfolios;
        SchedulerPtr scheduler;
    };

    explicit PortfolioPerformanceViewModel(Services services = {});
    ~PortfolioPerformanceViewModel() override;

    Published<std::shared_ptr<AccountsResponseProvider>> accountsResponseProvider;
    Published<std::shared_ptr<PortfoliosProvider>> portfoliosProvider;
    /// The accounts shown, each with its portfolio from the portfolios list.
    Published<Accounts> accounts{this, {}};
    Published<std::optional<std::string>> mainAccountOwnerId{this, std::nullopt};
    Published<bool> noPortfoliosForAccounts{this, false};
    Published<bool> isSinglePortfolio{this, false};
    Published<bool> accountsAreLoading{this, false};
    Published<bool> portfoliosAreLoading{this, false};
    CancellableSet cancellables;

    /// One list per owner section.
    std::vector<Accounts> groupedAccounts() const;
    Accounts mainOwnerAccounts() const;
    bool showError() const;
    std::optional<Portfolio> singlePortfolio() const;
    /// The accounts the single portfolio's details receive: those of its owner.
    Accounts accountsOfPortfolioOwner() const;

    /// A new accounts request with `reload` as its data, and a portfolios load when `reload` or
    /// none runs.
    void loadData(bool reload);

    /// Each account with the first entry of `portfolios` of its portfolio's id (or none).
    static Accounts accountsWithPortfolios(const Accounts& accounts,
                                           const std::vector<Portfolio>& portfolios);
    /// The accounts of the portfolios that have at least one custody account, grouped by portfolio.
    static Accounts custodyPortfolioAccounts(const Accounts& accounts);

private:
    void observeResponses();
    void observeLoading();
    Accounts otherOwnersAccounts(const Accounts& accounts) const;
};

} // namespace hvk
