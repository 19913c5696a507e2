#pragma once
// `DocumentDeliverySelectionViewModel`: the delivery choices the contract offers one account, the
// current one, and the change sent to the bank, with its outcome: saved, waiting for the bank's
// check, or refused.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelDocuments/Delivery/DocumentDeliveryAccountSettings.h"
#include "VestrelDocuments/Delivery/DocumentDeliveryFormats.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/Style.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct VeslApiDocumentsProtocol;

class DocumentDeliverySelectionViewModel : public ObservableObject {
public:
    using UpdateProvider =
        Provider<UpdateDocumentDeliverySettingsRequestBody, UpdateDocumentDeliverySettingsResponseBody>;

    /// The container's documents client unless given (tests give a fake and the test scheduler).
    struct Services {
        std::shared_ptr<const VeslApiDocumentsProtocol> documents;
        SchedulerPtr scheduler;
    };

    /// Sends nothing.
    DocumentDeliverySelectionViewModel(DocumentDeliveryAccountSettings documentDeliveryAccountSettings,
                                       std::optional<AvailableDeliveryOptions> availableDeliveryOptions,
                                       std::optional<FeesOnDeliveryChannel> feesOnCertainChannels,
                                       Services services = {});
    ~DocumentDeliverySelectionViewModel() override;

    const DocumentDeliveryAccountSettings documentDeliveryAccountSettings;
    const std::optional<AvailableDeliveryOptions> availableDeliveryOptions;
    const std::optional<FeesOnDeliveryChannel> feesOnCertainChannels;
    const std::shared_ptr<UpdateProvider> updateAccountDeliverySettingsProvider;

    Published<std::vector<OfferedDeliveryOption>> offeredDeliveryOptions{this, {}};
    Published<bool> selectionDisabled{this, false};
    Published<bool> showPendingBankCheckBanner{this, false};
    Published<bool> showUpdateErrorBanner{this, false};
    Published<bool> showUpdateSuccessfulBanner{this, false};
    /// The last update was accepted for later processing.
    Published<bool> showDelayedUpdateInformation{this, false};
    Published<bool> updateIsLoading{this, false};
    Published<std::optional<Error>> updateAccountDeliverySettingsError{this, std::nullopt};
    /// The first entry of the last update answer.
    Published<std::optional<UpdateDocumentDeliverySettingsResponse>> updateAccountDeliverySettingsResponse{
        this, std::nullopt};
    /// The option shown with the check mark.
    Published<std::optional<OfferedDeliveryOption>> selectedDeliveryOption{this, std::nullopt};
    /// The option of the update last sent.
    std::optional<OfferedDeliveryOption> selectedDeliveryOptionForUpdate;

    /// The options sent when the bank delayed them, else the account's pending change.
    std::optional<std::vector<DocumentDeliveryOption>> pendingDeliveryOptions() const;
    /// The text of the pending-change banner, none when nothing waits.
    std::optional<std::string> pendingBankCheckText() const;

    /// Sends the tapped option for this account; the check mark moves only with the answer.
    void updateDeliveryOption(const OfferedDeliveryOption& option);
    bool isSelected(const OfferedDeliveryOption& option) const;
    /// Back to post only, from electronic only, where the contract forbids it.
    bool isLocked(const OfferedDeliveryOption& option) const;
    /// None: the inherited colour.
    std::optional<Color> optionTextColor(const OfferedDeliveryOption& option) const;

    CancellableSet cancellables;

private:
    void buildOfferedDeliveryOptions();
    bool matchesCurrentOptions(const OfferedDeliveryOption& option) const;
    void handleUpdateError();
    void handleUpdateResponse();
    void applyDelayedUpdate();

    /// Sent and not answered yet: further taps wait for the answer.
    bool updateRequested_ = false;
};

} // namespace hvk
