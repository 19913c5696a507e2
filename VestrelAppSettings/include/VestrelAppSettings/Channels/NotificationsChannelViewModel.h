#pragma once
// `NotificationsChannelViewModel`: the state of the notification-channel form: the push, SMS and
// e-mail switches, the phone number and e-mail address, which channels the contract offers, the
// confirmation alerts, and the channel list that the next PUT "notification-channels" carries.
//
// The list to send is built fresh from the form for every request, so nothing sent before is
// sent again by itself. A channel with a valid address goes out with its address and switch; a
// switched-off channel whose field is empty or invalid still goes out switched off (without
// address), so turning it off is never lost; a switched-on channel with an invalid field cannot
// be saved (`invalidFields`, which the form shows and which blocks Done).
#include "VestrelAppSettings/Models/NotificationsChannelResponse.h"
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "dispatch/Scheduler.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct VeslApiProfileProtocol;

enum class NotificationsChannelTextFieldTag { emailField, phoneNumberField };

class NotificationsChannelViewModel : public ObservableObject {
public:
    using ProfileProvider = Provider<Void, ContractResponse::ProfileParameters>;

    /// Where the profile call goes (the container's client, resolved on the first load and
    /// kept) and the loaders' queue (the main queue).
    struct Services {
        std::function<std::shared_ptr<VeslApiProfileProtocol>()> profileApi;
        SchedulerPtr scheduler;
    };

    static constexpr std::size_t phoneNumberMaxLength = 20;
    static constexpr std::size_t emailMaxLength = 50;

    /// Applies `channels` when given; does not start the profile load.
    explicit NotificationsChannelViewModel(
        std::optional<NotificationsChannelResponse> channels = std::nullopt, Services services = {});

    std::shared_ptr<ProfileProvider> profileParameters;
    /// Every assignment applies the list (`applyChannels`).
    Published<std::optional<NotificationsChannelResponse>> channels{this, std::nullopt};
    Published<bool> pushNotificationEnabled{this, false};
    Published<bool> smsNotificationEnabled{this, false};
    Published<bool> emailNotificationEnabled{this, false};
    Published<std::string> phoneNumber{this, std::string()};
    Published<std::string> email{this, std::string()};

    /// Written together with a switch, so the refresh that switch causes shows the alert.
    bool smsAlertPresented = false;
    bool emailAlertPresented = false;
    bool pushAlertPresented = false;

    /// Copies the first setting of each type into the switches and fields; none changes nothing.
    void applyChannels(const std::optional<NotificationsChannelResponse>& list);

    /// Ignored while the channel is not available; asks for the alert when the channel is
    /// switched on while both others are off.
    void setPushNotificationEnabled(bool enabled);
    void setSmsNotificationEnabled(bool enabled);
    void setEmailNotificationEnabled(bool enabled);

    bool pushChannelPermitted() const;
    bool smsChannelPermitted() const;
    bool emailChannelPermitted() const;
    bool isPushChannelAvailable() const;
    bool isSmsChannelAvailable() const;
    bool isEmailChannelAvailable() const;

    bool isPhoneNumberValid() const;
    bool isEmailValid() const;

    /// The list to send now: the push entry (while push is available), then SMS, then e-mail.
    std::vector<ChannelSetting> channelsRequestBody() const;

    /// The fields that keep the form from being saved: a switched-on channel whose address is
    /// not valid, in the order phone number, e-mail.
    std::vector<NotificationsChannelTextFieldTag> invalidFields() const;

private:
    const ChannelSetting* firstSetting(ChannelSetting::ChannelType type) const;
    const ContractResponse::ProfileParameters* loadedProfile() const;
};

} // namespace hvk
