#pragma once
// `SecurityDetailsViewModel`: the logic of the details of a security the search found. It loads the
// security's details, then the customer's accounts and, for a crypto asset, whether the crypto
// terms still have to be accepted; from them it decides which notices show, whether buy is
// possible and where it leads: the crypto terms, the order wizard for the one custody account that
// may trade the security, or the custody account picker.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/SecurityDetailsResponse.h"
#include "VestrelCore/Models/TradingPositionData.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Profile/ContractTerms.h"
#include "VestrelTrading/Models/SearchSecuritiesResponse.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "foundation/URL.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/Binding.h"

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class SecurityDetailsViewModel : public ObservableObject {
public:
    using AccountList = std::vector<std::shared_ptr<const AccountProtocol>>;
    using AccountsProvider = Provider<Void, AccountList>;
    using SearchSecurityProvider = Provider<std::string, SecurityDetailsResponse>;
    using CryptoTermsAcceptanceRequiredProvider = Provider<Void, bool>;
    /// Presents a route full screen on the app-wide navigation model.
    using PresentFullScreen = std::function<void(const URL& route, std::any data)>;

    /// Where the loads go: the route "//accounts/data", the trading client's security details, the
    /// profile client's crypto terms query and the app-wide navigation model unless given (tests
    /// give fakes and the test scheduler).
    struct Services {
        std::function<AnyPublisher<AccountList, Error>()> accounts;
        std::function<AnyPublisher<SecurityDetailsResponse, Error>(const std::string& securityId)>
            securityDetails;
        std::function<AnyPublisher<ContractTermsAcceptanceResponse, Error>()> cryptoTermsAcceptance;
        PresentFullScreen presentFullScreen;
        SchedulerPtr scheduler;
    };

    /// Loads nothing; the screen starts the loads each time it appears.
    explicit SecurityDetailsViewModel(SearchSecuritiesResponse::Result searchSecuritiesResult,
                                      Services services = {});
    ~SecurityDetailsViewModel() override;

    const std::shared_ptr<AccountsProvider> accountsProvider;
    const std::shared_ptr<SearchSecurityProvider> searchSecurityProvider;
    const std::shared_ptr<CryptoTermsAcceptanceRequiredProvider> cryptoTermsAcceptanceRequiredProvider;
    Published<std::optional<SecurityDetailsResponse>> securityDetails{this, std::nullopt};
    /// Set while the details or the accounts load.
    Published<bool> isLoading{this, false};
    Published<bool> unavailableCashAccountWithStockExchange{this, false};
    Published<bool> unavailableCustodyAccountStockExchange{this, false};
    Published<bool> unavailableRetirementAccountStockExchange{this, false};
    Published<std::optional<AccountList>> accounts{this, std::nullopt};
    /// Drives the screen's hidden link to the next step of the buy flow.
    Published<bool> showNextView{this, false};
    Published<bool> tradingNotAllowed{this, false};
    Published<bool> cryptoTermsAreLoading{this, false};
    Published<std::optional<Error>> termsRequiredError{this, std::nullopt};
    Published<bool> cryptoTermsAcceptanceRequired{this, false};
    Published<std::optional<std::string>> securityDetailsDescription{this, std::nullopt};
    const SearchSecuritiesResponse::Result searchSecuritiesResult;
    /// The crypto terms were opened from the buy button; the buy flow continues when they close.
    bool onAppearNavigationRequired = false;

    /// Each time the screen shows and whenever its crypto terms flag changes.
    void handleAppear(Binding<bool> cryptoTermsAcceptanceRequiredBinding);
    /// The buy button.
    void continueToOrder(Binding<bool> cryptoTermsAcceptanceRequiredBinding);
    /// Asks whether the crypto terms are still required, for a crypto asset only.
    void loadCryptoTermsIfNeeded();

    /// Not allowed; no cash account; no custody account (else no retirement custody account).
    std::array<std::optional<std::string>, 3> unavailabilityMessages() const;
    std::array<bool, 3> unavailabilityFlags() const;
    bool hasMultipleUnavailabilityReasons() const;
    bool hasSingleTradableCustodyAccount() const;
    /// The order's data for the one custody account that may trade the security.
    std::optional<TradingPositionData> singleAccountPositionData() const;
    /// Also while the details have not arrived: without them no order can be opened.
    bool isBuyButtonDisabled() const;
    std::optional<APIError> termsRequiredAPIError() const;
    bool isCryptoTermsAcceptancePending() const;

    /// Kind identifiers 8001 to 8024.
    static bool isCryptoKind(const std::optional<std::int64_t>& kindId);

private:
    SecurityDetailsViewModel(SearchSecuritiesResponse::Result searchSecuritiesResult, Services services, int);
    void observeSecurityDetails();
    void observeAccounts();
    void observeLoading();
    void observeCryptoTerms();
    void checkAvailability(const AccountList& accounts);
    AccountList tradableCustodyAccounts() const;

    PresentFullScreen presentFullScreen_;
    SchedulerPtr scheduler_;

public:
    CancellableSet cancellables;
};

} // namespace hvk
