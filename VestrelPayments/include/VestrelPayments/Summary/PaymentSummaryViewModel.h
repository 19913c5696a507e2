#pragma once
// The success screen's state: the headline and its second line for what went through, the layout
// (the full summary or the short confirmation), the signing-success banner, and the e-bill offer
// after a domestic payment: with the customer's e-bill id, a contract that may use e-bills and a
// completed registration, the recipient's account is looked up as a biller; accepting the offer
// subscribes to it and ends in the information banner, the warning banner or the biller's portal.
// The headline and layout are fixed at creation; everything runs on the main queue.
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/EBillSubscription.h"
#include "VestrelPayments/Summary/PaymentSummaryData.h"
#include "foundation/URL.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

class PaymentSummaryViewModel : public ObservableObject {
public:
    using AccountDetails = hvk::AccountDetails;
    enum class PaymentSummaryType { paymentSuccess, paymentConfirmed };

    using ContractProvider = Provider<Void, ContractResponse>;
    using EBillIdProvider = Provider<Void, std::string>;
    using RegistrationStatusProvider = Provider<std::string, bool>;
    using SubscriptionDataInput = std::pair<GetSubscriptionDataRequestBody, std::string>;
    using SubscriptionDataProvider = Provider<SubscriptionDataInput, SubscriptionData>;
    using SubscribeInput = std::pair<SubscribeToBillerRequestBody, std::string>;
    using SubscribeProvider = Provider<SubscribeInput, BillerDataResponse>;

    /// What the offer loads with, and where a biller's portal may be opened.
    struct Loaders {
        std::shared_ptr<ContractProvider> contract;
        std::shared_ptr<EBillIdProvider> ebillId;
        std::shared_ptr<RegistrationStatusProvider> registrationStatus;
        std::shared_ptr<SubscriptionDataProvider> subscriptionData;
        std::shared_ptr<SubscribeProvider> subscribe;
        /// The addresses the app's web pages may show; a portal elsewhere is not opened.
        std::vector<URL> portalAllowList;

        /// The contract call of the container's profile client, the e-bill routes and the web
        /// allow list of the server configuration.
        static Loaders standard();
    };

    explicit PaymentSummaryViewModel(PaymentSummaryData paymentSummaryData);
    PaymentSummaryViewModel(PaymentSummaryData paymentSummaryData, Loaders loaders);

    const std::shared_ptr<ContractProvider> contractProvider;
    const std::shared_ptr<EBillIdProvider> ebillIdProvider;
    const std::shared_ptr<RegistrationStatusProvider> registrationStatusProvider;
    const std::shared_ptr<SubscriptionDataProvider> subscriptionDataProvider;
    const std::shared_ptr<SubscribeProvider> subscribeProvider;

    /// The biller's portal page, once a subscription answered with its address.
    Published<std::optional<URL>> route{this, std::nullopt};
    Published<bool> isEBillAvailable{this, false};
    Published<bool> showEBillSubscriptionAlert{this, false};
    Published<std::optional<std::string>> ebillId{this, std::nullopt};
    /// Only ever goes from false to true.
    Published<bool> isRecipientEBiller{this, false};
    /// A subscription has answered, whatever it said; only ever goes from false to true.
    Published<bool> isEBillSubscriptionStarted{this, false};
    Published<bool> showEBillSubscriptionBanner{this, false};
    Published<bool> showEBillSubscriptionErrorBanner{this, false};
    Published<bool> showSuccessBanner{this, false};

    const PaymentSummaryData paymentSummaryData;
    std::string title;
    std::optional<std::string> subtitle;
    PaymentSummaryType paymentSummaryType = PaymentSummaryType::paymentSuccess;

    /// Subscribes to the biller found for the recipient; nothing without one, without an e-bill
    /// id, or while a subscription is under way.
    void subscribeToBiller();

    /// States 30 and 31: the order still waits for a signature.
    static bool isSignatureMissing(const std::optional<PaymentState>& state);
    /// An https address on a host of `allowList`.
    static bool isPortalAddress(const URL& url, const std::vector<URL>& allowList);

private:
    void updateTitles();
    void updateTitlesForSubmittedOrder();
    void updateTitlesForMissingSignature();
    void observeEBillData();
    void observeSubscriptionData();
    void observeSubscribeResult();
    void handleSubscribeResult(const BillerDataResponse& answer);

    std::vector<URL> portalAllowList_;
    CancellableSet cancellables_;
};

} // namespace hvk
