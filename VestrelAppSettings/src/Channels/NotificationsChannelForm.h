#pragma once
// What the channels form keeps besides its view model: its three loaders and the rules of
// saving. Every save sends the list the form shows now (never an older one again); a save that
// equals the last one saved, or the one under way, is not sent a second time. Done first checks
// the fields, then saves, and closes the form only after the save succeeded.
#include "VestrelAppSettings/Channels/NotificationsChannelView.h"
#include "VestrelAppSettings/Channels/NotificationsChannelViewModel.h"
#include "VestrelAppSettings/Models/NotificationsChannelResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Networking/VeslApiDevicesProtocol.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace hvk {

class NotificationsChannelForm : public ObservableObject {
public:
    using UpdateProvider = Provider<NotificationsChannelResponse, Void>;
    using ChannelsProvider = Provider<Void, NotificationsChannelResponse>;
    using DevicesProvider = Provider<Void, std::vector<DevicesResponse::PushRegisteredDevice>>;
    enum class Channel { push, sms, email };

    explicit NotificationsChannelForm(NotificationsChannelView::Services services);
    ~NotificationsChannelForm() override;

    std::shared_ptr<UpdateProvider> updateNotificationChannelsProvider;
    std::shared_ptr<ChannelsProvider> notificationsOverviewProvider;
    std::shared_ptr<DevicesProvider> deviceRegisterProvider;
    std::shared_ptr<NotificationsChannelViewModel> viewModel;

    /// Set by a Done that the fields blocked; cleared by the next successful Done check.
    Published<bool> showsFieldErrors{this, false};
    /// The field that should have the keyboard; the screen follows it and writes it back.
    Published<std::optional<NotificationsChannelTextFieldTag>> focus{this, std::nullopt};

    /// The screen appeared: profile and channels load while logged in, the devices always.
    void appear(bool loggedIn);
    /// The push switch was turned: the view model takes it, and the form is saved at once.
    void changePush(bool enabled);
    /// The alert of `channel` was cancelled: the channel goes back off; for push that change
    /// is saved too, as switching it on was.
    void cancelAlert(Channel channel);
    /// The alert of `channel` was confirmed: SMS and e-mail move the focus to their field.
    void confirmAlert(Channel channel);
    /// Checks the fields, then saves; `dismiss` runs once that save succeeded.
    void done(std::function<void()> dismiss);
    /// The form goes away: what was not saved yet is saved, independent of the screen.
    void disappear();

private:
    void save(std::vector<ChannelSetting> body);
    void saveDetached(std::vector<ChannelSetting> body);
    void onUpdateFinished(bool succeeded);

    NotificationsChannelView::Services services_;
    std::shared_ptr<VeslApiNotificationSettingsProtocol> settingsApi_;
    std::optional<std::vector<ChannelSetting>> submitted_;
    std::optional<std::vector<ChannelSetting>> saved_;
    std::function<void()> pendingDismiss_;
    CancellableSet cancellables_;
};

} // namespace hvk
