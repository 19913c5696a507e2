#include "VestrelDocuments/Delivery/DocumentDeliverySelectionViewModel.h"

#include "DocumentDeliveryClient.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/HttpStatusCode.h"
#include "VestrelDocuments/Api/VeslApiDocumentsProtocol.h"

#include <algorithm>
#include <set>
#include <utility>

namespace hvk {

namespace {

using Option = DocumentDeliveryOption;
using Options = std::vector<DocumentDeliveryOption>;

bool deliveryOptionsContain(const Options& options, Option option) {
    return std::ranges::find(options, option) != options.end();
}

std::set<Option> deliveryOptionSet(const Options& options) { return {options.begin(), options.end()}; }

std::shared_ptr<DocumentDeliverySelectionViewModel::UpdateProvider>
makeDeliveryUpdateProvider(const DocumentDeliverySelectionViewModel::Services& services) {
    using P = DocumentDeliverySelectionViewModel::UpdateProvider;
    P::Configuration configuration;
    if (services.scheduler)
        configuration.scheduler = services.scheduler;
    return std::make_shared<P>(std::move(configuration),
                               [documents = services.documents](const UpdateDocumentDeliverySettingsRequestBody& body) {
                                   return delivery_client::documentsClient(documents)->updateDeliverySettings(body);
                               });
}

} // namespace

DocumentDeliverySelectionViewModel::DocumentDeliverySelectionViewModel(
    DocumentDeliveryAccountSettings documentDeliveryAccountSettings,
    std::optional<AvailableDeliveryOptions> availableDeliveryOptions,
    std::optional<FeesOnDeliveryChannel> feesOnCertainChannels, Services services)
    : documentDeliveryAccountSettings(std::move(documentDeliveryAccountSettings))
    , availableDeliveryOptions(std::move(availableDeliveryOptions))
    , feesOnCertainChannels(feesOnCertainChannels)
    , updateAccountDeliverySettingsProvider(makeDeliveryUpdateProvider(services)) {
    const auto& account = this->documentDeliveryAccountSettings;
    selectionDisabled = !account.deliveryOptionsEditable || account.hasPendingChange();
    showPendingBankCheckBanner = account.hasPendingChange();
    buildOfferedDeliveryOptions();
    const auto& offered = offeredDeliveryOptions.value();
    const auto current =
        std::ranges::find_if(offered, [this](const OfferedDeliveryOption& o) { return matchesCurrentOptions(o); });
    if (current != offered.end())
        selectedDeliveryOption = *current;

    updateAccountDeliverySettingsProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            updateAccountDeliverySettingsError = error;
            handleUpdateError();
        })
        .store(cancellables);
    updateAccountDeliverySettingsProvider->output.publisher()
        .map([](const std::optional<UpdateDocumentDeliverySettingsResponseBody>& body) {
            if (!body || body->documentDeliverySettings.empty())
                return std::optional<UpdateDocumentDeliverySettingsResponse>();
            return std::optional<UpdateDocumentDeliverySettingsResponse>(body->documentDeliverySettings.front());
        })
        .sink([this](const std::optional<UpdateDocumentDeliverySettingsResponse>& response) {
            updateAccountDeliverySettingsResponse = response;
            handleUpdateResponse();
        })
        .store(cancellables);
    updateAccountDeliverySettingsProvider->isLoading.publisher()
        .sink([this](bool loading) {
            updateIsLoading = loading;
            if (!loading)
                updateRequested_ = false;
        })
        .store(cancellables);
}

DocumentDeliverySelectionViewModel::~DocumentDeliverySelectionViewModel() { cancellables.clear(); }

void DocumentDeliverySelectionViewModel::buildOfferedDeliveryOptions() {
    if (!availableDeliveryOptions || !feesOnCertainChannels)
        return;
    const bool fee = *feesOnCertainChannels == FeesOnDeliveryChannel::deliveryFee;
    std::vector<OfferedDeliveryOption> offered{
        {{Option::eDoc}, L10n::documents_settings_digital_delivery()},
        {{Option::post},
         fee ? L10n::documents_settings_post_delivery_with_fee() : L10n::documents_settings_post_delivery()},
    };
    if (availableDeliveryOptions->isBothDigitalAndPost())
        offered.push_back({{Option::post, Option::eDoc},
                           fee ? L10n::documents_settings_both_delivery_with_fee()
                               : L10n::documents_settings_both_delivery()});
    offeredDeliveryOptions = std::move(offered);
}

bool DocumentDeliverySelectionViewModel::matchesCurrentOptions(const OfferedDeliveryOption& option) const {
    const auto& account = documentDeliveryAccountSettings;
    const Options current = account.hasPendingChange() ? *account.newDeliveryOptions
                                                       : account.selectedDeliveryOptions.value_or(Options{});
    return deliveryOptionSet(option.id) == deliveryOptionSet(current);
}

bool DocumentDeliverySelectionViewModel::isSelected(const OfferedDeliveryOption& option) const {
    const auto& selected = selectedDeliveryOption.value();
    return selected && selected->id == option.id && selected->description == option.description;
}

bool DocumentDeliverySelectionViewModel::isLocked(const OfferedDeliveryOption& option) const {
    const auto& selected = selectedDeliveryOption.value();
    if (option.id != Options{Option::post} || !selected || selected->id != Options{Option::eDoc} ||
        !availableDeliveryOptions)
        return false;
    const auto* either = availableDeliveryOptions->eitherDigitalOrPostCase();
    return either && !either->allowSwitchBackToPost;
}

std::optional<Color> DocumentDeliverySelectionViewModel::optionTextColor(const OfferedDeliveryOption& option) const {
    if (selectionDisabled.value() || isLocked(option))
        return std::nullopt;
    return isSelected(option) ? ColorAssets::standardAccent500() : ColorAssets::typographyText();
}

std::optional<std::vector<DocumentDeliveryOption>> DocumentDeliverySelectionViewModel::pendingDeliveryOptions() const {
    if (showDelayedUpdateInformation.value())
        return selectedDeliveryOptionForUpdate ? std::optional<Options>(selectedDeliveryOptionForUpdate->id)
                                               : std::nullopt;
    return documentDeliveryAccountSettings.newDeliveryOptions;
}

std::optional<std::string> DocumentDeliverySelectionViewModel::pendingBankCheckText() const {
    const auto pending = pendingDeliveryOptions();
    if (!pending)
        return std::nullopt;
    const bool post = deliveryOptionsContain(*pending, Option::post);
    const bool eDoc = deliveryOptionsContain(*pending, Option::eDoc);
    if (post && eDoc)
        return L10n::documents_settings_pending_bank_check_to_digital_and_postal_delivery();
    if (eDoc)
        return L10n::documents_settings_pending_bank_check_to_digital_delivery();
    if (post)
        return L10n::documents_settings_pending_bank_check_to_postal_delivery();
    return std::nullopt;
}

void DocumentDeliverySelectionViewModel::updateDeliveryOption(const OfferedDeliveryOption& option) {
    // A second tap before the first answer would only cancel the first request.
    if (updateRequested_ || updateIsLoading.value())
        return;
    updateRequested_ = true;
    UpdateDocumentDeliverySettingsRequestBody body{
        {UpdateDocumentDeliverySettingsRequest{documentDeliveryAccountSettings.accountId, option.id}}};
    updateAccountDeliverySettingsProvider->input = std::move(body);
    selectedDeliveryOptionForUpdate = option;
}

void DocumentDeliverySelectionViewModel::handleUpdateError() {
    const auto& error = updateAccountDeliverySettingsError.value();
    if (!error)
        return;
    const auto* apiError = error->as<APIError>();
    if (apiError && (HttpStatusCode::isBadRequest(apiError->status) || apiError->status == 404))
        showUpdateErrorBanner = true;
}

void DocumentDeliverySelectionViewModel::handleUpdateResponse() {
    const auto& response = updateAccountDeliverySettingsResponse.value();
    if (!response)
        return;
    if (response->delayedSaving) {
        applyDelayedUpdate();
        return;
    }
    if (response->saveError) {
        showUpdateErrorBanner = true;
        return;
    }
    showUpdateErrorBanner = false;
    showUpdateSuccessfulBanner = true;
    selectedDeliveryOption = selectedDeliveryOptionForUpdate;
}

void DocumentDeliverySelectionViewModel::applyDelayedUpdate() {
    selectionDisabled = true;
    showDelayedUpdateInformation = true;
    showUpdateErrorBanner = false;
    showPendingBankCheckBanner = true;
    selectedDeliveryOption = selectedDeliveryOptionForUpdate;
}

} // namespace hvk
