#pragma once
// `ChangeContactDetailsViewModel`: the form in which the customer edits the values of the digital
// addresses handed over (e-mail addresses and phone numbers) and saves the whole list at once.
// Each edit is validated under the entry's `addressTypeId`; the change button stays off until a
// value changed, and while any edited entry is invalid. A save answered 200 takes the answer's
// list and confirms; 428 "SIGNATURE_REQUIRED" asks for the signature, after which the change is
// confirmed without sending it again; 400 shows the rejection; every other failure (a server
// error, a time-out, no connection, 404, 412, ...) shows the general error, so nothing fails
// silently. Everything runs on the main queue.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelMdm/Api/VeslApiMdmProtocol.h"
#include "VestrelMdm/Models/DigitalAddress.h"
#include "VestrelMdm/Models/PostalAddress.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class ChangeContactDetailsViewModel : public ObservableObject {
public:
    struct Services {
        std::function<std::shared_ptr<VeslApiMdmProtocol>()> mdmApi;
        SchedulerPtr scheduler;
    };

    using UpdateProvider = Provider<DigitalAddressesRequestBody, DigitalAddressesUpdateResponse>;

    ChangeContactDetailsViewModel(std::optional<PostalAddress> currentAddress,
                                  std::vector<DigitalAddress> digitalAddresses, Services services = {});
    ~ChangeContactDetailsViewModel() override;

    Published<std::vector<DigitalAddress>> digitalAddresses{this, {}};
    Published<bool> showDigitalAddressesUpdateConfirmation{this, false};
    /// A save rejected with 400.
    Published<std::optional<Error>> digitalAddressesUpdateError{this, std::nullopt};
    /// Any other failed save: shown as the general (or server) error page.
    Published<std::optional<Error>> error{this, std::nullopt};
    Published<bool> isLoading{this, false};
    Published<bool> signingRequired{this, false};

    /// Per `addressTypeId` of an edited entry: true when its value is invalid.
    std::map<std::string, bool> currentValidationErrors;
    bool initiallyDisableChangeButton = true;

    const std::optional<PostalAddress>& currentAddress() const { return currentAddress_; }
    /// A current address with a name that is not empty.
    bool hasName() const;
    bool isChangeButtonDisabled() const;
    bool isInvalid(const DigitalAddress& entry) const;

    /// The row's edit: validates `value` and stores it in the first entry with the same
    /// `addressTypeId`; nothing when there is none.
    void updateDigitalAddress(const DigitalAddress& entry, const std::string& value);
    void validate(const DigitalAddress& entry, const std::optional<std::string>& value);
    /// Saves the whole list; nothing while the button is off or a save runs.
    void submit();

    const std::shared_ptr<UpdateProvider>& digitalAddressesUpdateProvider() const { return provider_; }

private:
    void subscribe();
    void handleError(const Error& failure);

    Services services_;
    std::optional<PostalAddress> currentAddress_;
    std::shared_ptr<UpdateProvider> provider_;
    CancellableSet cancellables;
    std::shared_ptr<ChangeContactDetailsViewModel*> lifetime_;
};

/// Whether `value` is acceptable for an entry of `type`: empty, or a valid e-mail address or phone
/// number without control characters.
bool isValidDigitalAddressValue(DigitalAddress::AddressType type, std::string_view value);

} // namespace hvk
