/*
 * Holds the state of the payment summary: its titles, the hand-over of instant payments and the
 * offer to pay the recipient by e-bill. The constructor attaches the observers and then, for a
 * domestic payment, loads the e-bill id, which sets off a chain. The id triggers the contract and
 * the registration status, both together decide isEBillAvailable, and that leads to the lookup of
 * the recipient as a biller. subscribeToBiller uses the results of this chain, and its answer ends
 * in a banner or a route. The view reads the published members and sends the customer's choice
 * back.
 */
#include "VestrelPayments/Summary/PaymentSummaryViewModel.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelCore/UI/WKWebViewWrapper.h"
#include "VestrelPayments/Models/Defaults/PaymentStateId.h"
#include "VestrelPayments/Summary/InstantPaymentExecutionStateDataModel.h"
#include "VestrelPayments/Summary/InstantPaymentHandOver.h"
#include "di/Container.h"

#include <tuple>
#include <utility>

namespace hvk {

namespace {

// Resolved on first use and kept for the rest of the run, so a later registration in the container
// has no effect here.
std::shared_ptr<VeslApiProfileProtocol> summaryProfileClient() {
    static const auto client = Container::shared().resolve<VeslApiProfileProtocol>();
    return client;
}

} // namespace

// The loaders of the running app; the second constructor takes others in their place.
PaymentSummaryViewModel::Loaders PaymentSummaryViewModel::Loaders::standard() {
    Loaders loaders;
    loaders.contract = std::make_shared<ContractProvider>(
        ContractProvider::Configuration{}, [](const Void&) { return summaryProfileClient()->getContract(); });
    loaders.ebillId = std::make_shared<EBillIdProvider>(DataURL::EBill::id());
    loaders.registrationStatus =
        std::make_shared<RegistrationStatusProvider>(urlFromStaticString("//ebill/registration-status"));
    loaders.subscriptionData =
        std::make_shared<SubscriptionDataProvider>(urlFromStaticString("//ebill/subscription-data"));
    loaders.subscribe = std::make_shared<SubscribeProvider>(urlFromStaticString("//ebill/subscribe"));
    // The server configuration is optional: without it portalAllowList keeps its default.
    if (const auto config = Container::shared().optional<ServerConfig>())
        loaders.portalAllowList = config->urlWhiteList();
    return loaders;
}

PaymentSummaryViewModel::PaymentSummaryViewModel(PaymentSummaryData data)
    : PaymentSummaryViewModel(std::move(data), Loaders::standard()) {}

PaymentSummaryViewModel::PaymentSummaryViewModel(PaymentSummaryData data, Loaders loaders)
    : contractProvider(std::move(loaders.contract))
    , ebillIdProvider(std::move(loaders.ebillId))
    , registrationStatusProvider(std::move(loaders.registrationStatus))
    , subscriptionDataProvider(std::move(loaders.subscriptionData))
    , subscribeProvider(std::move(loaders.subscribe))
    , paymentSummaryData(std::move(data))
    , portalAllowList_(std::move(loaders.portalAllowList)) {
    paymentSummaryType = paymentSummaryData.showPaymentConfirmed ? PaymentSummaryType::paymentConfirmed
                                                                 : PaymentSummaryType::paymentSuccess;
    // Raised for a transaction signing of either summary type, though the view has no banner row
    // for a confirmed payment.
    showSuccessBanner = paymentSummaryData.isTransactionSigning;
    // Instant-payment hand-over: the tracking outlives this screen.
    handOverInstantPayment(paymentSummaryData, *InstantPaymentExecutionStateDataModel::shared());
    updateTitles();
    // The observers are attached before the reload at the end, so no step of the chain can
    // announce a result before someone listens. They capture this and are stored in the model's
    // own cancellables_.
    observeEBillData();
    // With the e-bill service open to the customer, the recipient's IBAN is looked up as a biller.
    isEBillAvailable.publisher()
        .sink([this](const bool& available) {
            // Read when availability is announced, not when the sink is made: the id arrives later
            // than the construction.
            const auto& id = ebillId.value();
            if (!available || !id)
                return;
            GetSubscriptionDataRequestBody body(BillerAccountType::iban,
                                                paymentSummaryData.toAccount.type.value_or(""));
            // Setting the input sends the lookup. The account's type field supplies the IBAN, or
            // an empty text if it is absent.
            subscriptionDataProvider->input =
                std::optional<SubscriptionDataInput>(std::in_place, std::move(body), *id);
        })
        .store(cancellables_);
    observeSubscriptionData();
    observeSubscribeResult();
    // Only a domestic payment's recipient can be a biller: no other kind asks e-bills anything.
    if (paymentSummaryData.paymentType == PaymentType::domestic)
        ebillIdProvider->reload(false);
}

// False for a payment without a state, so a true result also guarantees that the state can be
// dereferenced.
bool PaymentSummaryViewModel::isSignatureMissing(const std::optional<PaymentState>& state) {
    return state &&
           (state->id == static_cast<std::int64_t>(PaymentStateId::plannedPaymentSignatureMissing1) ||
            state->id == static_cast<std::int64_t>(PaymentStateId::plannedPaymentSignatureMissing2));
}

// Both conditions must hold: a listed host over http is refused, and so is an https page of a host
// outside the list.
bool PaymentSummaryViewModel::isPortalAddress(const URL& url, const std::vector<URL>& allowList) {
    const auto scheme = url.scheme();
    return scheme && *scheme == "https" && WKWebViewWrapper::isAllowed(allowList, url);
}

// A missing signature takes precedence over the authorisation, and its branch tells the two cases
// apart itself. The subtitle is cleared first, since just some of the branches set one.
void PaymentSummaryViewModel::updateTitles() {
    subtitle = std::nullopt;
    const auto& data = paymentSummaryData;
    if (isSignatureMissing(data.paymentState))
        updateTitlesForMissingSignature();
    else if (!data.isAuthorised)
        updateTitlesForSubmittedOrder();
    else
        title = data.repetition ? L10n::payment_summary_standing_order_to_approve_authorised()
                                : L10n::payment_summary_payment_to_approve_authorised();
}

// Titles for an order that is neither authorised here nor short of a signature. The instant
// payment is tested first, so it gets its own title whatever its repetition; a single payment
// names its execution date, a standing order whether it was created or changed.
void PaymentSummaryViewModel::updateTitlesForSubmittedOrder() {
    const auto& data = paymentSummaryData;
    if (data.isInstantPayment) {
        title = L10n::payment_summary_instant_payment_title();
        subtitle = L10n::payment_summary_instant_payment_subtitle();
    } else if (!data.repetition) {
        const auto date = dayMonthYearText(data.executionDate);
        title = data.paymentType == PaymentType::accountTransfer
                    ? L10n::payment_summary_transfer_date(date)
                    : L10n::payment_summary_transaction_date(date);
    } else {
        title = data.isUpdating ? L10n::payment_summary_standing_order_changed()
                                : L10n::payment_summary_standing_order_created();
    }
}

// Call it only when isSignatureMissing holds, because the payment state is dereferenced without a
// test.
void PaymentSummaryViewModel::updateTitlesForMissingSignature() {
    const auto& data = paymentSummaryData;
    subtitle = data.paymentState->name;
    const bool standingOrder = data.repetition.has_value();
    // Authorisation is asked first, then the standing order, then the transfer. An authorised
    // standing order that was also updated thus gets the authorised title, not the changed one.
    if (data.isAuthorised)
        title = standingOrder ? L10n::payment_summary_standing_order_authorised_singnature_missing()
                              : L10n::payment_summary_payment_authorised_singnature_missing();
    else if (standingOrder)
        title = data.isUpdating ? L10n::payment_summary_standing_order_changed()
                                : L10n::payment_summary_standing_order_created();
    else if (data.paymentType == PaymentType::accountTransfer)
        title = data.isUpdating ? L10n::payment_summary_transfer_to_approve_changed()
                                : L10n::payment_summary_transfer_to_approve_created();
    else
        title = data.isUpdating ? L10n::payment_summary_payment_to_approve_changed()
                                : L10n::payment_summary_payment_to_approve_created();
}

void PaymentSummaryViewModel::observeEBillData() {
    ebillIdProvider->output.publisher()
        .sink([this](const std::optional<std::string>& id) {
            // Stored before the two loads start, so the sink on isEBillAvailable finds the id once
            // they are done. A nullopt is stored too, which clears an earlier id and stops the
            // chain here.
            ebillId = id;
            if (!id)
                return;
            contractProvider->reload(false);
            registrationStatusProvider->input = id;
        })
        .store(cancellables_);
    // The n-th contract goes with the n-th registration status: a load that fails never pairs.
    contractProvider->output.publisher()
        .zip(registrationStatusProvider->output.publisher())
        .sink([this](const std::tuple<std::optional<ContractResponse>, std::optional<bool>>& pair) {
            const auto& [contract, registered] = pair;
            // All conditions must hold: a contract with paynetEnabled, an e-bill id still present
            // and a positive registration status. A missing contract or status counts as not
            // available.
            isEBillAvailable = contract && contract->profileParameters.paynetEnabled &&
                               ebillIdProvider->output.value().has_value() && registered.value_or(false);
        })
        .store(cancellables_);
}

void PaymentSummaryViewModel::observeSubscriptionData() {
    subscriptionDataProvider->output.publisher()
        .sink([this](const std::optional<SubscriptionData>& answer) {
            // An answer without a biller id means the recipient is no biller. The flag is only
            // ever raised here, so a later empty answer does not take the offer back.
            if (answer && !answer->billerId.empty())
                isRecipientEBiller = true;
        })
        .store(cancellables_);
}

// Sends the subscription once the customer has confirmed it. Without a biller or an e-bill id
// there is nothing to send, and the call returns silently.
void PaymentSummaryViewModel::subscribeToBiller() {
    const auto& biller = subscriptionDataProvider->output.value();
    const auto& id = ebillId.value();
    // A second tap while the first subscription is on its way sends nothing more.
    if (!biller || !id || subscribeProvider->isLoading.value())
        return;
    // The request repeats the account number, biller id and reference from the lookup's answer,
    // not the values of the payment.
    subscribeProvider->input = std::optional<SubscribeInput>(
        std::in_place,
        SubscribeToBillerRequestBody{biller->accountNumber, biller->billerId, biller->esrReference}, *id);
}

void PaymentSummaryViewModel::observeSubscribeResult() {
    subscribeProvider->output.publisher()
        .sink([this](const std::optional<BillerDataResponse>& answer) {
            if (answer)
                handleSubscribeResult(*answer);
        })
        .store(cancellables_);
}

// Ends in one of three ways: the biller was added, the portal has to finish the subscription, or
// it failed. An address sent along with relationAdded is not looked at.
void PaymentSummaryViewModel::handleSubscribeResult(const BillerDataResponse& answer) {
    if (answer.relationAdded) {
        showEBillSubscriptionBanner = true;
    } else {
        // The portal's address comes from the back-end: only an https page of a host the app's web
        // pages may show is opened; any other address counts as a failed subscription.
        const auto portal = answer.url ? URL::parse(*answer.url) : std::nullopt;
        // A missing or unparsable address leaves portal empty and takes the error branch as well.
        // An accepted one is published as the route, which makes the view push the portal page.
        if (portal && isPortalAddress(*portal, portalAllowList_))
            route = portal;
        else
            showEBillSubscriptionErrorBanner = true;
    }
    // Set after every outcome, failures included, so the view withdraws the offer button once an
    // answer has come.
    isEBillSubscriptionStarted = true;
}

} // namespace hvk
