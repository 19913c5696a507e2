#pragma once
// `PositionDetailsViewModel`: the logic of one custody position's screen. It loads the customer's
// accounts (may any cash account settle stock-exchange orders?), the security's trading details
// and, for a crypto asset, whether the crypto terms still have to be accepted; from them it derives
// the trading restrictions and decides what a tap on buy or sell does: push the order wizard, or
// first present the crypto terms full screen and continue once they are accepted.
#include "VestrelAccounts/Custody/Position.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/SecurityDetailsResponse.h"
#include "VestrelCore/Models/TradingPositionData.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Profile/ContractTerms.h"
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

class PositionDetailsViewModel : public ObservableObject {
public:
    using AccountList = std::vector<std::shared_ptr<const AccountProtocol>>;
    using AccountsProvider = Provider<Void, AccountList>;
    using SecurityDetailsProvider = Provider<std::string, SecurityDetailsResponse>;
    using CryptoTermsAcceptanceRequiredProvider = Provider<Void, bool>;
    /// Presents a route full screen on the app-wide navigation model.
    using PresentFullScreen = std::function<void(const URL& route, std::any data)>;

    /// Where the loads go: the routes "//accounts/data" and "//trading/securityDetails", the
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

    /// Loads nothing; the screen starts the loads when it appears.
    PositionDetailsViewModel(Position position, std::optional<Account> custodyAccount,
                             Services services = {});
    ~PositionDetailsViewModel() override;

    const std::shared_ptr<AccountsProvider> accountsProvider;
    Published<bool> tradingNotAllowed;
    Published<bool> unavailableCashAccountWithStockExchange{this, false};
    Published<bool> unavailableCustodyAccountStockExchange{this, false};
    Published<bool> combinedMessageBannerPresented{this, true};
    const std::shared_ptr<SecurityDetailsProvider> securityDetailsProvider;
    Published<std::optional<SecurityDetailsResponse>> securityDetailsResponse{this, std::nullopt};
    /// The last failure to load the security details; cleared by the next answer or a retry.
    Published<std::optional<Error>> securityDetailsError{this, std::nullopt};
    const std::shared_ptr<CryptoTermsAcceptanceRequiredProvider> cryptoTermsAcceptanceRequiredProvider;
    Published<bool> noRetirementCustodyAccountContained{this, false};
    Published<bool> cryptoTermsAreLoading{this, false};
    Published<std::optional<Error>> termsRequiredError{this, std::nullopt};
    Published<bool> cryptoTermsAcceptanceRequired{this, false};
    Published<bool> showTradingSellOrderView{this, false};
    Published<bool> showTradingBuyOrderView{this, false};
    Published<bool> buyButtonPressed{this, false};
    Published<bool> sellButtonPressed{this, false};
    Published<bool> isLoading{this, false};
    bool onAppearNavigationRequired = false;
    /// Copies the screen cannot dismiss: they keep the trading tiles disabled.
    bool unavailableCashAccountWithStockExchangeFlag = false;
    bool unavailableCustodyAccountStockExchangeFlag = false;
    const Position position;
    const std::optional<Account> custodyAccount;

    /// Not allowed, no cash account, custody account without stock exchange; in this order.
    std::array<bool, 3> tradingRestrictionFlags() const;
    /// More than one restriction applies.
    bool showsCombinedRestrictionBanner() const;
    /// The text of each restriction that applies, in the order of the flags.
    std::array<std::optional<std::string>, 3> tradingRestrictionMessages() const;
    TradingPositionData tradingPositionData() const;
    bool tradingButtonsDisabled() const;
    std::optional<APIError> termsRequiredAPIError() const;
    std::optional<APIError> securityDetailsAPIError() const;
    const std::optional<AccountList>& accounts() const noexcept { return accounts_; }

    /// Asks for the details while none have arrived.
    void loadSecurityDetails();
    /// The retry of the security details' error banner.
    void retrySecurityDetails();
    void startTrading(bool buyPressed, bool sellPressed, Binding<bool> cryptoTermsAcceptanceRequired);
    /// Runs when the screen's terms flag changes: continues a tap that waited for the terms.
    void resumeTrading(Binding<bool> cryptoTermsAcceptanceRequired);
    void checkCryptoTermsAcceptance();
    void updateNoRetirementCustodyAccountContained();
    bool hasNoCashAccountWithStockExchange() const;

private:
    PositionDetailsViewModel(Position position, std::optional<Account> custodyAccount, Services services,
                             int);
    void setAccounts(std::optional<AccountList> accounts);
    void securityDetailsDidChange();
    void subscribeToAccounts();
    void subscribeToSecurityDetails();
    void subscribeToSecurityDetailsError();
    void subscribeToLoadingStates();
    void subscribeToCryptoTermsAcceptance();
    void subscribeToCryptoTermsError();
    void subscribeToCryptoTermsLoading();

    std::optional<AccountList> accounts_;
    PresentFullScreen presentFullScreen_;
    SchedulerPtr scheduler_;
    std::optional<Binding<bool>> pendingTermsBinding_;

public:
    CancellableSet cancellables;
};

} // namespace hvk
