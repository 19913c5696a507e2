#pragma once
// `TradingOrderInfoViewModel`: the check step of an order, after the back-end answered 428 and the
// customer accepted its confirmations. It holds the order exactly as the wizard prepared it with
// the wizard's choices and that answer (costs, approximate amount, segment, service type), learns
// from the contract's profile whether the legal warning must be accepted, sends the order again
// and either opens the summary or hands the failure back to the wizard through its bindings.
//
// The legal warning fails closed: until the profile is known the order cannot be sent, and a
// profile that cannot be loaded requires the warning as if the contract asked for it.
#include "VestrelCore/Configuration/ProfileParameters.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/OrderKind.h"
#include "VestrelCore/Models/SecurityDetailsResponse.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/OrderTransactionCost.h"
#include "VestrelTrading/Models/CreateTradingOrder.h"
#include "VestrelTrading/Models/RateLimitsResponse.h"
#include "VestrelTrading/Models/TradingPlaceResponse.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "foundation/URL.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"
#include "ui/Binding.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class TradingSummaryViewModel;

class TradingOrderInfoViewModel : public ObservableObject {
public:
    using AccountPtr = std::shared_ptr<const AccountProtocol>;
    using ProfileParameters = contract::ProfileParameters;
    using ProfileProvider = Provider<Void, ProfileParameters>;
    using CreateTradingOrderProvider = Provider<CreateTradingOrderRequest, CreateTradingOrderResponse>;

    /// Where the loads go; each one left empty takes the live client (the profile's contract call,
    /// the trading create-order call), the system's URL query and the main queue.
    struct Services {
        std::function<AnyPublisher<ProfileParameters, Error>()> profileParameters;
        std::function<AnyPublisher<CreateTradingOrderResponse, Error>(const CreateTradingOrderRequest&)>
            createTradingOrder;
        std::function<bool(const URL&)> canOpenURL;
        /// The localized texts the legal-warning variants read; tests give their own.
        std::function<std::string()> bankSpecificLegalInformationLink;
        std::function<std::string()> fidlegWarningWithoutBibDescription;
        SchedulerPtr scheduler;
    };

    /// Starts the profile load. The bindings are the wizard's `navigateToTradingOrderInfo`,
    /// `createTradingOrderError` and `errorCreatingOrderInTradingInfoView`.
    TradingOrderInfoViewModel(CreateTradingOrderRequest tradingOrderRequestData,
                              std::optional<SecurityDetailsResponse> securityDetails,
                              TradingPlace selectedTradingPlace, RateLimit selectedRateLimit,
                              AccountPtr custodyAccount, AccountPtr cashAccount,
                              std::optional<APIError> createTradingOrderError, OrderKind orderKind,
                              Binding<bool> tradingOrderInfoViewActive,
                              Binding<std::optional<APIError>> createTradingOrderProviderError,
                              Binding<bool> createTradingOrderErrorExists, Services services = {});
    ~TradingOrderInfoViewModel() override;

    Published<bool> isLoading{this, false};
    /// Every assignment also sets `disableCreateTradingOrderButton` to its negation.
    Published<bool> warningsAccepted{this, false};
    /// True until the profile says whether the warning is needed, so nothing is sent before.
    Published<bool> disableCreateTradingOrderButton{this, true};
    Published<bool> navigateToTradingOrderSummaryView{this, false};
    const std::shared_ptr<ProfileProvider> profileProvider;
    const std::shared_ptr<CreateTradingOrderProvider> createTradingOrderProvider;
    const OrderKind orderKind;
    const CreateTradingOrderRequest tradingOrderRequestData;
    const TradingPlace selectedTradingPlace;
    const RateLimit selectedRateLimit;
    const std::optional<SecurityDetailsResponse> securityDetails;
    const AccountPtr custodyAccount;
    const AccountPtr cashAccount;
    const std::optional<APIError> createTradingOrderError;
    const Binding<bool> tradingOrderInfoViewActive;
    const Binding<std::optional<APIError>> createTradingOrderProviderError;
    const Binding<bool> createTradingOrderErrorExists;
    const URL securityDocumentContentViewURL;
    const URL tradingSecuritySummaryViewURL;
    const std::optional<URL> bankSpecificUrl;
    const std::optional<Amount> approximateAmount;
    /// The warning must be accepted: the contract asks for it, or its profile could not be loaded.
    Published<bool> fidlegWarning{this, false};
    /// The profile could not be loaded, so the warning is required without the contract saying so;
    /// the screen says so and offers `reloadProfile`.
    Published<bool> profileLoadFailed{this, false};

    /// Loads the profile again unless it is on its way; an answer then decides the warning.
    void reloadProfile();

    bool canOpenBankSpecificUrl() const;
    bool fidlegWarningWithBib() const;
    bool showFidlegWarningSwitchText() const;
    /// The localized legal-warning text the banner depends on is not empty.
    bool showFidlegWarningBanner() const;
    /// The costs of every entry of the 428 answer, in order; none without that answer's entries.
    std::optional<std::vector<OrderTransactionCost>> transactionCosts() const;
    std::string quantityTitle() const;
    bool hasServerError() const;
    /// A new summary of this order with the check step's approximate amount.
    std::shared_ptr<TradingSummaryViewModel> tradingSummaryViewModel() const;

    /// The submit button: sends the order unchanged. Does nothing while the button is disabled,
    /// while the order is on its way, or once it was registered, so a double tap sends one order.
    void createTradingOrder();

private:
    TradingOrderInfoViewModel(CreateTradingOrderRequest tradingOrderRequestData,
                              std::optional<SecurityDetailsResponse> securityDetails,
                              TradingPlace selectedTradingPlace, RateLimit selectedRateLimit,
                              AccountPtr custodyAccount, AccountPtr cashAccount,
                              std::optional<APIError> createTradingOrderError, OrderKind orderKind,
                              Binding<bool> tradingOrderInfoViewActive,
                              Binding<std::optional<APIError>> createTradingOrderProviderError,
                              Binding<bool> createTradingOrderErrorExists, Services services, int);
    void subscribeToProfile();
    void subscribeToLoading();
    void subscribeToCreatedOrder();
    void subscribeToCreateOrderError();

    std::function<bool(const URL&)> canOpenURL_;
    std::function<std::string()> fidlegWarningWithoutBibDescription_;
    SchedulerPtr scheduler_;

public:
    CancellableSet cancellables;
};

} // namespace hvk
