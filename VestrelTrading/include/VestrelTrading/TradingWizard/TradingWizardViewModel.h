#pragma once
// `TradingWizardViewModel`: the state and logic of the order wizard for one buy or sell order of
// one security. It loads the customer's accounts and the back-end's best-matching cash account,
// owns the order details, chooses the custody and cash account, combines the loading and validity
// flags, builds and sends the order, and turns the back-end's refusals into the wizard's state:
// confirmations asked with 428, a validity date corrected with 412.
//
// Properties with a reaction (`custodyAccount`, `selectedDebitCashAccount`,
// `acceptTradingOrderWarningsToggle`, `createTradingOrderError`) run it after every assignment,
// also of an equal value and also through a screen's binding; subscribers see the new value
// before the reaction runs.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/OrderKind.h"
#include "VestrelCore/Models/TradingPositionData.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/UserMessage.h"
#include "VestrelTrading/CheckOrder/TradingOrderInfoViewModel.h"
#include "VestrelTrading/Models/BestMatchingAccount.h"
#include "VestrelTrading/Models/CreateTradingOrder.h"
#include "VestrelTrading/OrderDetails/TradingWizardOrderDetailsViewModel.h"
#include "VestrelTrading/TradingWizard/TradingOrderRequestBuilder.h"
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
#include <utility>
#include <vector>

namespace hvk {

class TradingWizardViewModel : public ObservableObject {
public:
    using AccountList = std::vector<std::shared_ptr<const AccountProtocol>>;
    using AccountPtr = std::shared_ptr<const AccountProtocol>;
    using CreateTradingOrderProvider = Provider<CreateTradingOrderRequest, CreateTradingOrderResponse>;
    using AccountsProvider = Provider<Void, AccountList>;
    /// The request and whether it goes past locally cached answers.
    using BestMatchInput = std::pair<BestMatchingAccountRequest, std::optional<bool>>;
    using BestMatchProvider = Provider<BestMatchInput, BestMatchingAccountResponse>;
    using OrderDetails = TradingWizardOrderDetailsViewModel;

    /// Where the loads go; each one left empty takes the live client (the accounts module's data
    /// route, the trading REST calls) and the main queue. Tests give fakes and the test scheduler,
    /// which the order details take too unless given their own.
    struct Services {
        std::function<AnyPublisher<AccountList, Error>()> accounts;
        std::function<AnyPublisher<BestMatchingAccountResponse, Error>(const BestMatchingAccountRequest&,
                                                                       std::optional<bool> ignoreCache)>
            bestMatchingAccount;
        std::function<AnyPublisher<CreateTradingOrderResponse, Error>(const CreateTradingOrderRequest&)>
            createTradingOrder;
        OrderDetails::Services orderDetails;
        /// Where the check-order step that the wizard opens sends its loads.
        TradingOrderInfoViewModel::Services orderInfo;
        SchedulerPtr scheduler;
    };

    /// Starts the loads of the accounts and, through the order details, of everything else.
    TradingWizardViewModel(TradingPositionData tradingPositionData, OrderKind orderKind,
                           Binding<bool> tradingLinkActive, Services services = {});
    ~TradingWizardViewModel() override;

    const std::shared_ptr<CreateTradingOrderProvider> createTradingOrderProvider;
    const std::shared_ptr<AccountsProvider> accountsProvider;
    const std::shared_ptr<BestMatchProvider> bestMatchProvider;
    const std::shared_ptr<OrderDetails> tradingOrderDetailsViewModel;
    Published<TradingPositionData> tradingPositionData;
    /// Debited on a buy, credited on a sell.
    Published<std::optional<AccountPtr>> selectedDebitCashAccount{this, std::nullopt};
    Published<AccountList> debitCashAccounts{this, {}};
    Published<std::optional<AccountPtr>> custodyAccount{this, std::nullopt};
    Published<AccountList> custodyAccounts{this, {}};
    Published<bool> isLoading{this, false};
    Published<bool> disableValidateButton{this, true};
    Published<bool> presentTradingErrorView{this, false};
    Published<bool> presentValidToDateError{this, false};
    Published<std::optional<std::string>> validToDateErrorText{this, std::nullopt};
    Published<bool> acceptTradingOrderWarningsToggle{this, false};
    Published<bool> navigateToTradingOrderInfo{this, false};
    Published<bool> navigateToTradingOrderSummary{this, false};
    Published<bool> invalidLimitInputError{this, false};
    /// Never set to true: a retirement custody account without a usable linked cash account falls
    /// back to the best match.
    Published<bool> noLinkedRetirementCashAccountAvailable{this, false};
    Published<bool> debitCashAccountNotSelected{this, true};
    /// The linked cash account of a retirement custody account is fixed.
    Published<bool> accountPickerDisabled{this, false};
    Published<std::optional<APIError>> createTradingOrderError{this, std::nullopt};
    /// The error arose on the check-order screen, which wrote it back.
    Published<bool> errorCreatingOrderInTradingInfoView{this, false};

    const Binding<bool> tradingLinkActive;
    const OrderKind orderKind;
    std::vector<UserMessage> tradingErrorUserMessages;
    std::optional<CreateTradingOrderRequest> createTradingOrderRequestBody;
    const URL tradingOrderInfoViewURL;
    const URL tradingOrderSummaryViewURL;
    std::optional<CreateTradingOrderResponse> createTradingOrderResponse;
    /// Every account that allows stock-exchange business.
    AccountList tradingAccounts;

    bool validateButtonDisabled() const;
    bool rateLimitInputMissing() const;
    bool triggerLimitInputMissing() const;
    bool hasConfirmationMessages() const;
    bool showAcceptWarningsToggle() const;
    bool custodyAccountPickerEnabled() const;
    /// The rate with the selected place's currency; the empty code without a place.
    Amount currentPrice() const;
    bool canOpenTradingOrderInfo() const;
    bool showPrice() const;
    bool showKeyInformationDocument() const;
    std::optional<std::string> keyInformationDocumentName() const;

    /// The validate button: builds the order and sends it, or opens the check-order screen once
    /// the back-end's confirmations are accepted.
    void validateOrder();
    /// Clears the transient error state; the screen calls it first each time it appears.
    void resetErrors();

    /// The cash account the back-end proposed, when the customer may use it.
    void selectDebitCashAccount(const std::string& id);
    BestMatchingAccountRequest bestMatchingAccountRequest(const std::optional<std::string>& tradingCurrency,
                                                          const std::optional<std::string>& custodyId) const;

    /// Handed to each check-order step the wizard opens.
    const TradingOrderInfoViewModel::Services& orderInfoServices() const { return orderInfoServices_; }

    bool firstCombinedLoading() const { return firstCombinedLoading_; }
    bool secondCombinedLoading() const { return secondCombinedLoading_; }

private:
    TradingWizardViewModel(TradingPositionData tradingPositionData, OrderKind orderKind,
                           Binding<bool> tradingLinkActive, Services services, int);
    void installReactions();
    bool allowsOnlyRetirementCustodyAccounts() const;
    bool allowsOnlyCustodyAccounts() const;
    void handleAccounts(const AccountList& accounts);
    void selectCashAccount();
    void selectLinkedRetirementCashAccount();
    void requestBestMatch();
    void subscribeToLoading();
    void subscribeToAccounts();
    void subscribeToBestMatch();
    void subscribeToSelectedTradingPlace();
    void subscribeToCreateOrderError();
    void subscribeToCreateOrderResponse();
    void subscribeToLimitErrors();
    void subscribeToValidateButtonState();
    void subscribeToInputFocus();
    void subscribeToValueInCurrency();
    void setFirstCombinedLoading(bool loading);
    void setSecondCombinedLoading(bool loading);
    void handleOrderError();
    void handleUserMessages(const APIError& error);
    void handleValidationError(const APIError& error);
    TradingOrderInputs orderInputs() const;

    SchedulerPtr scheduler_;
    TradingOrderInfoViewModel::Services orderInfoServices_;
    bool firstCombinedLoading_ = false;
    bool secondCombinedLoading_ = false;

public:
    CancellableSet cancellables;
};

} // namespace hvk
