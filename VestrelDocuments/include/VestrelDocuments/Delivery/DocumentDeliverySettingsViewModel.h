#pragma once
// `DocumentDeliverySettingsViewModel`: the delivery settings of the contract. Loads side by side
// the default channel, the per-account settings, the customer's accounts and the profile
// parameters; joins settings and accounts into rows; sends a new default. Nothing loads until the
// screen appears.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelDocuments/Delivery/DocumentDeliveryAccountSettings.h"
#include "VestrelDocuments/Delivery/DocumentDeliveryFormats.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace hvk {

class AccountProtocol;
struct VeslApiDocumentsProtocol;
namespace contract {
struct ProfileParameters;
}

class DocumentDeliverySettingsViewModel : public ObservableObject {
public:
    using Accounts = std::vector<std::shared_ptr<const AccountProtocol>>;
    using DefaultDeliverySettingsProvider = Provider<Void, DefaultDeliverySetting>;
    using UpdateDefaultDeliverySettingsProvider = Provider<DefaultDeliverySetting, Void>;
    using AccountsDocumentDeliverySettingsProvider = Provider<Void, DocumentDeliverySettingsResponseBody>;
    using AccountsProvider = Provider<Void, Accounts>;
    using ProfileParametersProvider = Provider<Void, contract::ProfileParameters>;

    /// Where the loads go: the container's documents and profile clients and the route
    /// "//accounts/data" unless given (tests give fakes and the test scheduler).
    struct Services {
        std::shared_ptr<const VeslApiDocumentsProtocol> documents;
        std::function<AnyPublisher<Accounts, Error>()> accounts;
        std::function<AnyPublisher<contract::ProfileParameters, Error>()> profile;
        SchedulerPtr scheduler;
    };

    explicit DocumentDeliverySettingsViewModel(Services services = {});
    ~DocumentDeliverySettingsViewModel() override;

    const std::shared_ptr<DefaultDeliverySettingsProvider> defaultDeliverySettingsProvider;
    const std::shared_ptr<UpdateDefaultDeliverySettingsProvider> updateDefaultDeliverySettingsProvider;
    const std::shared_ptr<AccountsDocumentDeliverySettingsProvider> accountsDocumentDeliverySettingsProvider;
    const std::shared_ptr<AccountsProvider> accountsProvider;
    const std::shared_ptr<ProfileParametersProvider> profileParametersProvider;

    /// The default as the back-end last confirmed it.
    Published<std::optional<DocumentDeliveryOption>> selectedDefaultDelivery{this, std::nullopt};
    /// The default the user asked for last; the retry sends it again.
    Published<std::optional<DefaultDeliverySetting>> defaultDeliverySettingToBeSelected{this, std::nullopt};
    Published<std::vector<DocumentDeliveryAccountSettings>> documentDeliveryAccountsSettings{this, {}};
    Published<std::optional<AvailableDeliveryOptions>> availableDeliveryOptions{this, std::nullopt};
    Published<std::optional<FeesOnDeliveryChannel>> feesOnCertainChannels{this, std::nullopt};
    /// The default is loading or being saved.
    Published<bool> defaultSettingsAreLoading{this, false};
    Published<bool> accountsSettingsAreLoading{this, false};
    /// Loading or saving the default failed.
    Published<bool> defaultSettingsErrorExists{this, false};

    /// Nothing is known about the default, nothing loads and nothing failed.
    bool defaultDeliveryToggleHidden() const;
    /// An electronic default the contract does not let go back to post.
    bool defaultDeliveryToggleDisabled() const;
    /// The rows with a known delivery, one list per account owner in order of first appearance.
    std::vector<std::vector<DocumentDeliveryAccountSettings>> groupedAccountsSettings() const;

    /// The switch: on exactly for an electronic default.
    bool defaultDeliveryIsOn() const;
    /// Flipping the switch sends the new default at once.
    void setDefaultDeliveryIsOn(bool isOn);
    void retryDefaultDeliverySettings();
    /// Each time the screen comes into view: reload the default and the per-account settings,
    /// load accounts and profile once.
    void onAppear();

    /// The client and scheduler the account selections opened from here use.
    const std::shared_ptr<const VeslApiDocumentsProtocol>& documentsClient() const noexcept {
        return documents_;
    }
    const SchedulerPtr& scheduler() const noexcept { return scheduler_; }

    CancellableSet cancellables;

private:
    std::shared_ptr<const VeslApiDocumentsProtocol> documents_;
    SchedulerPtr scheduler_;
};

} // namespace hvk
