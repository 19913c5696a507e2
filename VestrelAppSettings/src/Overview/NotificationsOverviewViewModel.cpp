/*
 * Combines the contract profile, the account list and the system's notification permission into
 * the values a settings overview shows. The constructor fills in absent dependencies and then
 * starts two observers: a profile with the payment flag gives the accounts provider its input, and
 * the account list that comes back decides displayPaymentToggle. Separately, a new non-empty
 * notificationSetting list is copied into the four toggle values. Callbacks that capture the raw
 * this pointer first check a lifetime token, and their subscriptions are cleared on destruction.
 * The permission request needs the model to be owned by a shared_ptr.
 */
#include "VestrelAppSettings/Overview/NotificationsOverviewViewModel.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/OpenSettingsClient.h"
#include "VestrelCore/Extensions/AccountListOperations.h"
#include "VestrelCore/Extensions/PlatformBridges.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "dispatch/MainQueue.h"
#include "notifications/UNUserNotificationCenter.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace {

// The loader captures api and scheduler by value, so it does not depend on the model. With a null
// api, profileApi() is looked up on each load instead of once at construction.
std::shared_ptr<NotificationsOverviewViewModel::ProfileProvider>
overviewProfileProvider(std::shared_ptr<VeslApiProfileProtocol> api, const SchedulerPtr& scheduler) {
    using P = NotificationsOverviewViewModel::ProfileProvider;
    P::Configuration configuration;
    configuration.scheduler = scheduler;
    return std::make_shared<P>(configuration, [api, scheduler](const Void&) {
        const auto& client = api ? api : profileApi();
        // receiveOn stands before map, so the profile parameters are also extracted on the given
        // scheduler.
        return client->getContract().receiveOn(scheduler).map(
            [](const ContractResponse& contract) { return contract.profileParameters; });
    });
}

// There is no default case, which lets a compiler warn when a channel type is added. Until it gets
// a case, such a type would be reported as "Push".
const char* overviewChannelName(ChannelSetting::ChannelType type) {
    switch (type) {
    case ChannelSetting::ChannelType::sms:
        return "SMS";
    case ChannelSetting::ChannelType::email:
        return "E-Mail";
    case ChannelSetting::ChannelType::push:
        break;
    }
    return "Push";
}

} // namespace

NotificationsOverviewViewModel::NotificationsOverviewViewModel()
    : NotificationsOverviewViewModel(Dependencies{}) {}

// Each dependency left empty gets its live counterpart. Both providers start as null because they
// are built in the body, once scheduler_ is set.
NotificationsOverviewViewModel::NotificationsOverviewViewModel(Dependencies dependencies)
    : profileProvider(this, nullptr)
    , accountsProvider(this, nullptr)
    , center_(dependencies.notificationCenter ? std::move(dependencies.notificationCenter)
                                              : UNUserNotificationCenter::current())
    , registerIfAuthorized_(std::move(dependencies.registerForRemoteNotificationsIfAuthorized))
    , openSettings_(std::move(dependencies.openSettings))
    , scheduler_(dependencies.scheduler ? std::move(dependencies.scheduler) : MainQueue::scheduler()) {
    // Filling the empty callables here lets the later calls go without a check.
    if (!registerIfAuthorized_)
        registerIfAuthorized_ = [](UNAuthorizationStatus status) {
            AppCore::shared().registerForRemoteNotificationsIfAuthorized(status);
        };
    if (!openSettings_)
        openSettings_ = [] { OpenSettingsClient::live().run(); };
    // Pass scheduler_ and not dependencies.scheduler, which has been moved from by now.
    profileProvider = overviewProfileProvider(std::move(dependencies.profileApi), scheduler_);
    accountsProvider = dependencies.accountsProvider
                           ? std::move(dependencies.accountsProvider)
                           : std::make_shared<AccountsProvider>(DataURL::Accounts::data());
    // An empty list is ignored, so the toggles keep their last values instead of all dropping to
    // off.
    notificationSetting.setDidSet([this](const std::vector<NotificationSetting>&) {
        if (!notificationSetting.peek().empty())
            applyNotificationSettings();
    });
    // Both observers dereference their provider at once, so they must come after the assignments
    // above.
    observeProfileParameters();
    observeAccounts();
}

NotificationsOverviewViewModel::~NotificationsOverviewViewModel() {
    // Clearing in the destructor body drops the callbacks that hold this while the members they
    // write to still exist.
    subscriptions.clear();
}

// Tells whether the list has an entry of this type, enabled or not. firstEnabled alone cannot, as
// it returns false both for a disabled entry and for a missing one.
std::optional<appsettings::NotificationType>
NotificationsOverviewViewModel::typeIfPresent(appsettings::NotificationType type) const {
    const auto& settings = notificationSetting.value();
    const bool present = std::ranges::any_of(settings, [type](const auto& s) { return s.type == type; });
    return present ? std::optional(type) : std::nullopt;
}

// With duplicates the first entry decides: cancelOrder off followed by cancelOrder on gives false.
bool NotificationsOverviewViewModel::firstEnabled(appsettings::NotificationType type) const {
    const auto& settings = notificationSetting.value();
    const auto found = std::ranges::find_if(settings, [type](const auto& s) { return s.type == type; });
    return found != settings.end() && found->enabled;
}

// Each of these four getters must use the same type as its is...Enabled partner. Otherwise
// applyNotificationSettings would test for one entry and copy the state of another.
std::optional<appsettings::NotificationType> NotificationsOverviewViewModel::paymentFailedType() const {
    return typeIfPresent(appsettings::NotificationType::cancelOrder);
}
std::optional<appsettings::NotificationType> NotificationsOverviewViewModel::approvePaymentType() const {
    return typeIfPresent(appsettings::NotificationType::paymentVisa);
}
std::optional<appsettings::NotificationType> NotificationsOverviewViewModel::newEDocumentType() const {
    return typeIfPresent(appsettings::NotificationType::eDocument);
}
std::optional<appsettings::NotificationType> NotificationsOverviewViewModel::incomingMailType() const {
    return typeIfPresent(appsettings::NotificationType::secureEmail);
}
bool NotificationsOverviewViewModel::isPaymentFailedEnabled() const {
    return firstEnabled(appsettings::NotificationType::cancelOrder);
}
bool NotificationsOverviewViewModel::isApprovePaymentEnabled() const {
    return firstEnabled(appsettings::NotificationType::paymentVisa);
}
bool NotificationsOverviewViewModel::isNewEDocumentEnabled() const {
    return firstEnabled(appsettings::NotificationType::eDocument);
}
bool NotificationsOverviewViewModel::isIncomingMailEnabled() const {
    return firstEnabled(appsettings::NotificationType::secureEmail);
}

void NotificationsOverviewViewModel::observeProfileParameters() {
    const auto alive = lifetime();
    profileProvider.value()
        ->output.publisher()
        .sink([this, alive](const std::optional<ContractResponse::ProfileParameters>& parameters) {
            if (!alive.lock() || !parameters)
                return;
            // Without the flag the toggle is hidden and no accounts are asked for.
            if (!parameters->actNotiPaymVisaEnabled) {
                displayPaymentToggle = false;
                return;
            }
            // The toggle is not set here: the answer to this input arrives in observeAccounts,
            // which decides.
            accountsProvider.value()->input = std::optional<bool>(false);
        })
        .store(subscriptions);
}

void NotificationsOverviewViewModel::observeAccounts() {
    const auto alive = lifetime();
    accountsProvider.value()
        ->output.publisher()
        .sink([this, alive](const std::optional<AccountList>& accounts) {
            if (!alive.lock() || !accounts)
                return;
            displayPaymentToggle = containsPaymentApprovalAccount(*accounts);
        })
        .store(subscriptions);
}

// A type missing from the list leaves its toggle untouched. A list holding just an enabled
// eDocument entry sets notificationNewEDocumentAvailable to true and changes none of the other
// three.
void NotificationsOverviewViewModel::applyNotificationSettings() {
    if (paymentFailedType())
        notificationPaymentFailed = isPaymentFailedEnabled();
    if (approvePaymentType())
        notificationApprovePayment = isApprovePaymentEnabled();
    if (newEDocumentType())
        notificationNewEDocumentAvailable = isNewEDocumentEnabled();
    if (incomingMailType())
        notificationIncomingMail = isIncomingMailEnabled();
}

void NotificationsOverviewViewModel::updateAuthorizationStatus() {
    const std::weak_ptr<NotificationsOverviewViewModel> weak = weak_from_this();
    const auto alive = lifetime();
    // The registration happens also when the screen has gone meanwhile.
    authorizationStatusPublisher(center_, scheduler_)
        .sink(
            [weak, alive, registerIfAuthorized = registerIfAuthorized_](const UNAuthorizationStatus& status) {
                // The strong reference lasts for the whole callback, so the model cannot disappear
                // between the two writes, even if registering releases its last other owner.
                auto self = weak.lock();
                if (self && alive.lock())
                    self->notificationStatus = std::optional(status);
                // This is a copy of the callable held by the closure, so registering does not
                // touch the model.
                registerIfAuthorized(status);
                // The token is checked again because foreign code has just run. Every status but
                // authorized counts as not authorized, including notDetermined.
                if (self && alive.lock())
                    self->notificationsNotAuthorized = status != UNAuthorizationStatus::authorized;
            })
        .store(subscriptions);
}

// The system asks the user just once, so after a decision, even a positive one, only its settings
// can change it. An unknown status is treated like notDetermined and leads to the request.
// shared_from_this throws if no shared_ptr owns the model.
void NotificationsOverviewViewModel::enableNotifications() {
    const auto status = notificationStatus.peek();
    if (status && *status != UNAuthorizationStatus::notDetermined) {
        openSettings_();
        return;
    }
    // The open question keeps the model until the user answers it.
    auto keep = std::make_shared<std::shared_ptr<NotificationsOverviewViewModel>>(shared_from_this());
    // Until the answer comes there is a deliberate ownership cycle: the model owns the
    // subscription, whose closure holds the model through keep.
    requestAuthorizationPublisher(center_, scheduler_)
        .sink([keep, scheduler = scheduler_](const bool& granted) {
            // Emptying the holder breaks that cycle. A second delivery would find null and return.
            auto self = std::exchange(*keep, nullptr);
            if (!self)
                return;
            self->notificationsNotAuthorized = !granted;
            // Reading the status again replaces the undetermined one, so the next call of
            // enableNotifications opens the settings.
            self->updateAuthorizationStatus();
            // The model is let go on a later turn, never inside a subscription that it owns.
            scheduler->schedule([self] {});
        })
        .store(subscriptions);
}

// Keeps the order of the response and does not merge duplicates. SMS on, e-mail off and push on
// give "SMS", "Push"; with no channel enabled the result is empty.
std::vector<std::string>
NotificationsOverviewViewModel::activeChannelNames(const NotificationsChannelResponse& response) {
    std::vector<std::string> names;
    for (const auto& channel : response.channelSettings)
        if (channel.enabled)
            names.emplace_back(overviewChannelName(channel.type));
    return names;
}

} // namespace hvk
