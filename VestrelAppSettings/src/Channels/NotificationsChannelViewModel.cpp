/*
 * Holds the editable state of the notification channel settings: a switch each for push, sms and
 * email, plus the phone number and the email address. A channel list assigned to `channels` is
 * copied into those fields by its didSet handler, while a separately loaded contract profile
 * decides whether sms and email may be changed. The setters update the switches and raise an alert
 * when a channel is switched on as the sole one. For saving, `invalidFields` names the addresses
 * that still block and `channelsRequestBody` turns the fields into the settings to send.
 */
#include "VestrelAppSettings/Channels/NotificationsChannelViewModel.h"

#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <mutex>
#include <utility>

namespace hvk {

namespace {

// Gaps are filled from the shared container and the main queue; a service that was supplied stays
// as it is. The profile entry becomes a function rather than a client, so nothing is resolved from
// the container at this point.
NotificationsChannelViewModel::Services channelServices(NotificationsChannelViewModel::Services services) {
    if (!services.profileApi)
        services.profileApi = [] { return Container::shared().resolve<VeslApiProfileProtocol>(); };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

} // namespace

NotificationsChannelViewModel::NotificationsChannelViewModel(std::optional<NotificationsChannelResponse> list,
                                                             Services services) {
    services = channelServices(std::move(services));
    ProfileProvider::Configuration configuration;
    configuration.delay = Scheduler::Duration::zero();
    configuration.debounce = Scheduler::Duration::zero();
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = services.scheduler;
    // The profile client is taken on the first load and kept.
    auto api = std::make_shared<std::shared_ptr<VeslApiProfileProtocol>>();
    // Copies of this loader share the outer pointer and so the one cached client. Capturing the
    // inner pointer by value would give each copy an empty slot of its own.
    profileParameters =
        std::make_shared<ProfileProvider>(configuration, [api, resolve = services.profileApi](const Void&) {
            if (!*api)
                *api = resolve();
            return (*api)->getContract().map(
                [](const ContractResponse& contract) { return contract.profileParameters; });
        });
    // The handler must be in place before the assignment below, or the initial list would be
    // stored without filling the switches and addresses.
    channels.setDidSet(
        [this](const std::optional<NotificationsChannelResponse>&) { applyChannels(channels.value()); });
    channels = std::move(list);
}

// Null means that there is no list or no entry of this type; of two entries with the same type the
// first wins, as in `applyChannels`. The callers here only compare the result with null.
const ChannelSetting* NotificationsChannelViewModel::firstSetting(ChannelSetting::ChannelType type) const {
    const auto& list = channels.value();
    if (!list)
        return nullptr;
    for (const auto& setting : list->channelSettings)
        if (setting.type == type)
            return &setting;
    return nullptr;
}

// Null until a profile has been loaded, which makes the permission checks below answer false. Sms
// and email therefore cannot be switched before that, even if the list already contains them.
const ContractResponse::ProfileParameters* NotificationsChannelViewModel::loadedProfile() const {
    const auto& output = profileParameters->output.value();
    return output ? &*output : nullptr;
}

// An absent list leaves the fields alone; a present one overwrites them, including unsaved edits.
// A type missing from the list is switched off. With push on, sms off with value "123" and no
// email entry, the result is push true, sms false with phone number "123", and email false with an
// empty address.
void NotificationsChannelViewModel::applyChannels(const std::optional<NotificationsChannelResponse>& list) {
    if (!list)
        return;
    const auto first = [&](ChannelSetting::ChannelType type) -> const ChannelSetting* {
        for (const auto& setting : list->channelSettings)
            if (setting.type == type)
                return &setting;
        return nullptr;
    };
    const auto* push = first(ChannelSetting::ChannelType::push);
    const auto* sms = first(ChannelSetting::ChannelType::sms);
    const auto* mail = first(ChannelSetting::ChannelType::email);
    pushNotificationEnabled = push ? push->enabled : false;
    smsNotificationEnabled = sms ? sms->enabled : false;
    phoneNumber = sms && sms->value ? *sms->value : std::string();
    emailNotificationEnabled = mail ? mail->enabled : false;
    email = mail && mail->value ? *mail->value : std::string();
}

// Enabling push while email and sms are both off raises the alert; with sms already on it does
// not. Switching off sets the alert to false as well, so an earlier one is withdrawn.
void NotificationsChannelViewModel::setPushNotificationEnabled(bool enabled) {
    if (!isPushChannelAvailable())
        return;
    pushAlertPresented = enabled && !emailNotificationEnabled.value() && !smsNotificationEnabled.value();
    pushNotificationEnabled = enabled;
}

void NotificationsChannelViewModel::setSmsNotificationEnabled(bool enabled) {
    if (!isSmsChannelAvailable())
        return;
    smsAlertPresented = enabled && !emailNotificationEnabled.value() && !pushNotificationEnabled.value();
    smsNotificationEnabled = enabled;
}

void NotificationsChannelViewModel::setEmailNotificationEnabled(bool enabled) {
    if (!isEmailChannelAvailable())
        return;
    emailAlertPresented = enabled && !smsNotificationEnabled.value() && !pushNotificationEnabled.value();
    emailNotificationEnabled = enabled;
}

bool NotificationsChannelViewModel::pushChannelPermitted() const {
    const auto* profile = loadedProfile();
    return profile && profile->unotMobile;
}

bool NotificationsChannelViewModel::smsChannelPermitted() const {
    const auto* profile = loadedProfile();
    return profile && profile->unotSms;
}

bool NotificationsChannelViewModel::emailChannelPermitted() const {
    const auto* profile = loadedProfile();
    return profile && profile->unotEmail;
}

// Push needs just an entry in the list, whereas sms and email below also need the profile's
// permission.
bool NotificationsChannelViewModel::isPushChannelAvailable() const {
    return firstSetting(ChannelSetting::ChannelType::push) != nullptr;
}

bool NotificationsChannelViewModel::isSmsChannelAvailable() const {
    return firstSetting(ChannelSetting::ChannelType::sms) != nullptr && smsChannelPermitted();
}

bool NotificationsChannelViewModel::isEmailChannelAvailable() const {
    return firstSetting(ChannelSetting::ChannelType::email) != nullptr && emailChannelPermitted();
}

bool NotificationsChannelViewModel::isPhoneNumberValid() const {
    return isValidPhoneNumber(phoneNumber.value());
}

bool NotificationsChannelViewModel::isEmailValid() const {
    return isValidEmail(email.value());
}

// Built from the edited fields, not from the loaded values. With push on, an invalid phone number,
// sms off and a valid email switched on, a list holding the three types yields push true, sms
// false without a value, and email true with its address. Without a list, push is left out but
// valid addresses are still added.
std::vector<ChannelSetting> NotificationsChannelViewModel::channelsRequestBody() const {
    using Type = ChannelSetting::ChannelType;
    std::vector<ChannelSetting> body;
    if (isPushChannelAvailable())
        body.push_back({Type::push, std::nullopt, pushNotificationEnabled.value()});
    // A valid address goes out with its switch. Without one, a switched-off channel the
    // back-end knows still goes out switched off, so that switching off is never lost; a
    // switched-on one cannot be sent (it blocks Done, see `invalidFields`).
    if (isPhoneNumberValid())
        body.push_back({Type::sms, phoneNumber.value(), smsNotificationEnabled.value()});
    else if (!smsNotificationEnabled.value() && firstSetting(Type::sms))
        body.push_back({Type::sms, std::nullopt, false});
    if (isEmailValid())
        body.push_back({Type::email, email.value(), emailNotificationEnabled.value()});
    else if (!emailNotificationEnabled.value() && firstSetting(Type::email))
        body.push_back({Type::email, std::nullopt, false});
    return body;
}

// An invalid address counts only while its channel is both permitted and switched on, so a bad
// phone number with sms off reports nothing. Both tags can be returned, the phone number first.
std::vector<NotificationsChannelTextFieldTag> NotificationsChannelViewModel::invalidFields() const {
    std::vector<NotificationsChannelTextFieldTag> fields;
    if (smsChannelPermitted() && smsNotificationEnabled.value() && !isPhoneNumberValid())
        fields.push_back(NotificationsChannelTextFieldTag::phoneNumberField);
    if (emailChannelPermitted() && emailNotificationEnabled.value() && !isEmailValid())
        fields.push_back(NotificationsChannelTextFieldTag::emailField);
    return fields;
}

} // namespace hvk
