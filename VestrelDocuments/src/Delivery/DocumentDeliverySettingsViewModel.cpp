/*
 * Holds the state behind the delivery settings screen and joins five loaders into it. The
 * constructor builds the loaders, then subscribes to their outputs, errors and loading flags, and
 * these subscriptions write the published values that the getters and the view read. A change of
 * the default travels the other way: the setter fills the update loader's input, and the selection
 * moves when that loader reports back without an error. onAppear() starts the loading, so until
 * then the model has just its initial values.
 */
#include "VestrelDocuments/Delivery/DocumentDeliverySettingsViewModel.h"

#include "DocumentDeliveryClient.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelDocuments/Api/VeslApiDocumentsProtocol.h"
#include "di/Container.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace hvk {

namespace {

using SettingsModel = DocumentDeliverySettingsViewModel;

// A null scheduler leaves the one that a default-built configuration brings along.
template <class P> typename P::Configuration deliveryConfigurationOn(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    if (scheduler)
        configuration.scheduler = scheduler;
    return configuration;
}

// The client is resolved on the first call and kept for the life of the process, so it must be
// registered in the container before that. A later registration has no effect here.
std::shared_ptr<const VeslApiProfileProtocol> deliveryProfileClient() {
    static const std::shared_ptr<const VeslApiProfileProtocol> client =
        Container::shared().resolve<VeslApiProfileProtocol>();
    return client;
}

} // namespace

// The load functions capture copies of the services they need instead of this, so they don't
// depend on the model's lifetime. Without an accounts service the accounts loader is built over
// the shared accounts data URL. The subscriptions in the body do capture this, which the
// destructor takes into account.
DocumentDeliverySettingsViewModel::DocumentDeliverySettingsViewModel(Services services)
    : defaultDeliverySettingsProvider(std::make_shared<DefaultDeliverySettingsProvider>(
          deliveryConfigurationOn<DefaultDeliverySettingsProvider>(services.scheduler),
          [documents = services.documents](const Void&) {
              return delivery_client::documentsClient(documents)->getDefaultDeliverySetting();
          }))
    , updateDefaultDeliverySettingsProvider(std::make_shared<UpdateDefaultDeliverySettingsProvider>(
          deliveryConfigurationOn<UpdateDefaultDeliverySettingsProvider>(services.scheduler),
          [documents = services.documents](const DefaultDeliverySetting& setting) {
              return delivery_client::documentsClient(documents)->updateDefaultDeliverySetting(setting);
          }))
    , accountsDocumentDeliverySettingsProvider(std::make_shared<AccountsDocumentDeliverySettingsProvider>(
          deliveryConfigurationOn<AccountsDocumentDeliverySettingsProvider>(services.scheduler),
          [documents = services.documents](const Void&) {
              return delivery_client::documentsClient(documents)->getDeliverySettings();
          }))
    , accountsProvider(services.accounts ? std::make_shared<AccountsProvider>(
                                               deliveryConfigurationOn<AccountsProvider>(services.scheduler),
                                               [load = services.accounts](const Void&) { return load(); })
                                         : std::make_shared<AccountsProvider>(DataURL::Accounts::data()))
    , profileParametersProvider(std::make_shared<ProfileParametersProvider>(
          deliveryConfigurationOn<ProfileParametersProvider>(services.scheduler),
          [load = services.profile](const Void&) -> AnyPublisher<contract::ProfileParameters, Error> {
              // A supplied profile service takes precedence. Otherwise the contract is fetched and
              // reduced to its profile parameters, so that both paths deliver the same type.
              if (load)
                  return load();
              return deliveryProfileClient()->getContract().map(
                  [](const ContractResponse& contract) { return contract.profileParameters; });
          }))
    , documents_(services.documents)
    , scheduler_(services.scheduler) {
    // The two default loaders report into one flag: the latest report of either wins.
    defaultDeliverySettingsProvider->hasError.publisher()
        .merge(updateDefaultDeliverySettingsProvider->hasError.publisher())
        .sink([this](bool exists) { defaultSettingsErrorExists = exists; })
        .store(cancellables);

    // An empty output is passed on as an empty selection. With no loading and no load error at the
    // same time, that is what hides the toggle.
    defaultDeliverySettingsProvider->output.publisher()
        .map([](const std::optional<DefaultDeliverySetting>& setting) {
            return setting ? std::optional<DocumentDeliveryOption>(setting->defaultOption) : std::nullopt;
        })
        .sink([this](const std::optional<DocumentDeliveryOption>& option) { selectedDefaultDelivery = option; })
        .store(cancellables);

    // Options and fees come from the same parameters and change together. An empty output is
    // skipped, so values already known stay in place.
    profileParametersProvider->output.publisher()
        .sink([this](const std::optional<contract::ProfileParameters>& parameters) {
            if (!parameters)
                return;
            availableDeliveryOptions = AvailableDeliveryOptions::fromProfileValue(parameters->webarchiveMode);
            feesOnCertainChannels = feesOnDeliveryChannel(parameters->edocChargewarn);
        })
        .store(cancellables);

    // The rows need both the settings and the accounts, and either may arrive first. While one of
    // them is empty nothing is written, and the rows from an earlier pair remain.
    accountsDocumentDeliverySettingsProvider->output.publisher()
        .combineLatest(accountsProvider->output.publisher())
        .sink([this](const std::tuple<std::optional<DocumentDeliverySettingsResponseBody>,
                                      std::optional<Accounts>>& latest) {
            const auto& [settings, accounts] = latest;
            if (settings && accounts)
                documentDeliveryAccountsSettings = documentDeliveryAccountSettings(settings->deliverySettings, *accounts);
        })
        .store(cancellables);

    // The selection takes over the sent setting when no error is reported. With an error it stays:
    // if post is selected and the change to eDoc fails, post remains. Before the first change
    // there is no input, so a report without an error does nothing.
    updateDefaultDeliverySettingsProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            const auto& sent = updateDefaultDeliverySettingsProvider->input.value();
            if (!error && sent)
                selectedDefaultDelivery = sent->defaultOption;
        })
        .store(cancellables);

    // Both loaders write the same flag, so it holds the latest report and is not a combination of
    // the two states.
    defaultDeliverySettingsProvider->isLoading.publisher()
        .merge(updateDefaultDeliverySettingsProvider->isLoading.publisher())
        .sink([this](bool loading) { defaultSettingsAreLoading = loading; })
        .store(cancellables);

    accountsDocumentDeliverySettingsProvider->isLoading.publisher()
        .sink([this](bool loading) { accountsSettingsAreLoading = loading; })
        .store(cancellables);
}

// The subscriptions use this and the loaders, so they are cancelled before any member is
// destroyed.
DocumentDeliverySettingsViewModel::~DocumentDeliverySettingsViewModel() { cancellables.clear(); }

// The toggle is hidden only when there is nothing to show: no selection, no loading and no load
// error. After a failed load it stays visible, because the row also offers the retry.
bool DocumentDeliverySettingsViewModel::defaultDeliveryToggleHidden() const {
    return !selectedDefaultDelivery.value() && !defaultSettingsAreLoading.value() &&
           !defaultDeliverySettingsProvider->hasError.value();
}

// Blocks the way back from digital to post where the profile forbids it. With post selected the
// result is false, so switching to eDoc stays possible even when the return is not allowed.
bool DocumentDeliverySettingsViewModel::defaultDeliveryToggleDisabled() const {
    const auto& available = availableDeliveryOptions.value();
    if (selectedDefaultDelivery.value() != DocumentDeliveryOption::eDoc || !available)
        return false;
    // The pointer is null when the options are of another case, and the toggle is then not
    // disabled here.
    const auto* either = available->eitherDigitalOrPostCase();
    return either && !either->allowSwitchBackToPost;
}

// Groups the rows by owner name, keeping owners in the order they first appear and rows in their
// given order. Rows of owners A, B, A become the groups {A, A} and {B}. Rows without selected
// options are left out, and an owner with no other rows gets no group.
std::vector<std::vector<DocumentDeliveryAccountSettings>> DocumentDeliverySettingsViewModel::groupedAccountsSettings() const {
    std::vector<std::vector<DocumentDeliveryAccountSettings>> groups;
    std::vector<std::string> owners;
    for (const auto& row : documentDeliveryAccountsSettings.value()) {
        if (!row.selectedDeliveryOptions)
            continue;
        // owners and groups grow together, so an owner's position in the one is the index of its
        // group in the other.
        auto owner = std::ranges::find(owners, row.accountOwnerName);
        if (owner == owners.end()) {
            owners.push_back(row.accountOwnerName);
            groups.push_back({row});
        } else {
            groups[static_cast<std::size_t>(owner - owners.begin())].push_back(row);
        }
    }
    return groups;
}

// An unknown selection reads as off, since an empty optional never equals eDoc.
bool DocumentDeliverySettingsViewModel::defaultDeliveryIsOn() const {
    return selectedDefaultDelivery.value() == DocumentDeliveryOption::eDoc;
}

// Leaves the selection untouched and remembers the wanted setting, so that
// retryDefaultDeliverySettings() can send it again after a failure.
void DocumentDeliverySettingsViewModel::setDefaultDeliveryIsOn(bool isOn) {
    const DefaultDeliverySetting setting{isOn ? DocumentDeliveryOption::eDoc : DocumentDeliveryOption::post};
    defaultDeliverySettingToBeSelected = setting;
    updateDefaultDeliverySettingsProvider->input = setting;
}

// A failed load comes first: it is reloaded and the remembered change is not sent in the same
// call. If just the update failed, the last wanted setting is put into its input again.
void DocumentDeliverySettingsViewModel::retryDefaultDeliverySettings() {
    if (defaultDeliverySettingsProvider->hasError.value()) {
        defaultDeliverySettingsProvider->reload(false);
        return;
    }
    if (updateDefaultDeliverySettingsProvider->hasError.value() && defaultDeliverySettingToBeSelected.value())
        updateDefaultDeliverySettingsProvider->input = defaultDeliverySettingToBeSelected.value();
}

// Both settings are requested again on each appearance, while accounts and profile parameters are
// asked for only if needed.
void DocumentDeliverySettingsViewModel::onAppear() {
    defaultDeliverySettingsProvider->reload(false);
    accountsDocumentDeliverySettingsProvider->reload(false);
    accountsProvider->loadIfNeeded();
    profileParametersProvider->loadIfNeeded();
}

} // namespace hvk
