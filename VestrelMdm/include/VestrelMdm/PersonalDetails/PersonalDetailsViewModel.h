#pragma once
// `PersonalDetailsViewModel`: the customer's master data for the personal details screen: the
// current postal address (loaded once at construction and by its retry), the announced addresses,
// the digital addresses and the contract's master-data switch (loaded by `reload`, each time the
// screen is about to be shown). Each section keeps its own error; a section's earlier data stays
// while its error is shown and comes back when a retry clears it.
//
// `isLoading` is true while any of the four loads runs, and every failure of a load (also a
// transport failure or an answer that does not decode) shows its section's error row. The
// session's end is handled by the loaders. Everything runs on the main queue.
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelMdm/Api/VeslApiMdmProtocol.h"
#include "VestrelMdm/Models/AddressChange.h"
#include "VestrelMdm/Models/DigitalAddress.h"
#include "VestrelMdm/Models/PostalAddress.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class PersonalDetailsViewModel : public ObservableObject {
public:
    /// Where the loaders get their clients: the shared container and the main queue unless given.
    struct Services {
        std::function<std::shared_ptr<VeslApiMdmProtocol>()> mdmApi;
        std::function<std::shared_ptr<VeslApiProfileProtocol>()> profileApi;
        SchedulerPtr scheduler;
    };

    using PostalAddressProvider = Provider<Void, PostalAddressesResponse>;
    using DigitalAddressesProvider = Provider<Void, DigitalAddressesResponse>;
    using ContractProvider = Provider<Void, ContractResponse>;

    /// Builds the loaders, subscribes to them and starts the load of the current address.
    explicit PersonalDetailsViewModel(Services services = {});
    ~PersonalDetailsViewModel() override;

    Published<std::optional<PostalAddress>> currentAddress{this, std::nullopt};
    Published<std::vector<PostalAddress>> futureAddresses{this, {}};
    Published<std::vector<DigitalAddress>> digitalAddresses{this, {}};
    Published<std::optional<Error>> currentAddressError{this, std::nullopt};
    Published<std::optional<Error>> futureAddressesError{this, std::nullopt};
    Published<std::optional<Error>> digitalAddressesError{this, std::nullopt};
    Published<bool> activeChangeContactDetailsLink{this, false};
    Published<bool> activeChangeAddressLink{this, false};
    /// The push flag of the correction of an announced address.
    Published<bool> activeUpdateAddressLink{this, false};
    /// The announced address whose correction the flag above pushes.
    Published<std::optional<PostalAddress>> correctedAddress{this, std::nullopt};
    Published<bool> isMdmAvailable{this, false};
    /// True while any of the four loads runs.
    Published<bool> isLoading{this, false};

    bool showCurrentAddress() const;
    bool showFutureAddresses() const;
    bool showDigitalAddresses() const;
    bool isFutureAddressesSectionEmpty() const;
    bool isDigitalAddressesSectionEmpty() const;
    bool showChangeContactDetails() const;

    /// The loads that run each time the screen is about to be shown: contract, digital addresses,
    /// announced addresses (the current address is not reloaded).
    void reload();
    /// The retries of the sections' error rows: clear the error, reload without force.
    void retryCurrentAddress();
    void retryFutureAddresses();
    void retryDigitalAddresses();

    /// What opens the address change form for the announced `address`: a copy of it, the digital
    /// addresses as they are now, the current address's `validFrom` and the flag
    /// `activeUpdateAddressLink`.
    UpdateAddressFormData updateAddressFormData(const PostalAddress& address);

    const std::shared_ptr<PostalAddressProvider>& postalAddressProvider() const {
        return postalAddressProvider_;
    }
    const std::shared_ptr<PostalAddressProvider>& futurePostalAddressesProvider() const {
        return futurePostalAddressesProvider_;
    }
    const std::shared_ptr<DigitalAddressesProvider>& digitalAddressesProvider() const {
        return digitalAddressesProvider_;
    }
    const std::shared_ptr<ContractProvider>& contractProvider() const { return contractProvider_; }

private:
    void makeLoaders();
    void subscribeToLoaders();
    void bindLoadingState();

    Services services_;
    std::shared_ptr<PostalAddressProvider> postalAddressProvider_;
    std::shared_ptr<PostalAddressProvider> futurePostalAddressesProvider_;
    std::shared_ptr<DigitalAddressesProvider> digitalAddressesProvider_;
    std::shared_ptr<ContractProvider> contractProvider_;
    CancellableSet cancellables;
    std::shared_ptr<PersonalDetailsViewModel*> lifetime_;
};

/// "street streetNumber", "zipCode city" and the country's description on three lines; none when
/// the address or any of these parts is absent.
std::optional<std::string> formattedAddress(const std::optional<PostalAddress>& address);

} // namespace hvk
