/*
 * Runs the calls behind the channels screen and decides when a save is sent and when the screen
 * may close. Loaded channels are handed to the view model, and each save reads the request body
 * back from it. The result of a save arrives in onUpdateFinished, which remembers the saved list
 * and runs a waiting close. On leaving, the current list is compared with the remembered ones, and
 * a list that still has to go out is sent through a subscription kept outside the form.
 */
#include "Channels/NotificationsChannelForm.h"

#include "VestrelAppSettings/Api/VeslApiNotificationSettingsProtocol.h"
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <list>
#include <utility>

namespace hvk {

namespace {

// Zero delay and debounce add no waiting before a call, and zero retries means that a failure is
// reported after the first attempt.
template <class P> typename P::Configuration channelFormConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.delay = Scheduler::Duration::zero();
    configuration.debounce = Scheduler::Duration::zero();
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = scheduler;
    return configuration;
}

/// A client taken on its first use and kept.
template <class T>
std::function<std::shared_ptr<T>()> channelFormKeptClient(std::function<std::shared_ptr<T>()> resolve) {
    if (!resolve)
        resolve = [] { return Container::shared().resolve<T>(); };
    // The client sits in a shared cell because std::function is copied: the copies held by the
    // loaders and the one left in services_ all fill and read the same cell, so they work with one
    // client.
    auto kept = std::make_shared<std::shared_ptr<T>>();
    return [kept, resolve = std::move(resolve)] {
        // Resolving waits until a call needs the client. A null result is not kept as an answer:
        // the next use asks again.
        if (!*kept)
            *kept = resolve();
        return *kept;
    };
}

/// Saves that outlive the form that started them, each dropped once it ends.
std::list<AnyCancellable>& channelFormDetachedSaves() {
    static std::list<AnyCancellable> saves;
    return saves;
}

} // namespace

NotificationsChannelForm::NotificationsChannelForm(NotificationsChannelView::Services services)
    : services_(std::move(services)) {
    // The scheduler must be filled in before the loaders and the view model are made, since they
    // all receive it from here.
    if (!services_.model.scheduler)
        services_.model.scheduler = MainQueue::scheduler();
    services_.settingsApi = channelFormKeptClient(std::move(services_.settingsApi));
    services_.devicesApi = channelFormKeptClient(std::move(services_.devicesApi));
    const auto& scheduler = services_.model.scheduler;
    const auto settings = services_.settingsApi;
    const auto devices = services_.devicesApi;

    // The loaders' functions capture the client getters rather than this, so they do not depend on
    // the form being alive.
    updateNotificationChannelsProvider =
        std::make_shared<UpdateProvider>(channelFormConfiguration<UpdateProvider>(scheduler),
                                         [settings](const NotificationsChannelResponse& body) {
                                             return settings()->updateNotificationChannels(body);
                                         });
    notificationsOverviewProvider = std::make_shared<ChannelsProvider>(
        channelFormConfiguration<ChannelsProvider>(scheduler),
        [settings](const Void&) { return settings()->getNotificationChannels(); });
    deviceRegisterProvider = std::make_shared<DevicesProvider>(
        channelFormConfiguration<DevicesProvider>(scheduler), [devices](const Void&) {
            // Only the push registrations are taken from the devices answer; the rest of it is
            // dropped here.
            return devices()->getRegisteredDevices(std::nullopt).map([](const DevicesResponse& answer) {
                return answer.pushRegisteredDevices;
            });
        });
    // Made before the subscriptions below, as the first of them writes into it.
    viewModel = std::make_shared<NotificationsChannelViewModel>(std::nullopt, services_.model);

    notificationsOverviewProvider->output.publisher()
        .sink([this](const std::optional<NotificationsChannelResponse>& channels) {
            // An empty output is skipped, so a loader without a result does not wipe channels the
            // view model already has.
            if (channels)
                viewModel->channels = channels;
        })
        .store(cancellables_);
    updateNotificationChannelsProvider->output.publisher()
        .sink([this](const std::optional<Void>& done) {
            if (done)
                onUpdateFinished(true);
        })
        .store(cancellables_);
    updateNotificationChannelsProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            if (error)
                onUpdateFinished(false);
        })
        .store(cancellables_);
}

NotificationsChannelForm::~NotificationsChannelForm() {
    // The subscriptions hold a plain this, so they are cut before any member they use is
    // destroyed.
    cancellables_.clear();
}

void NotificationsChannelForm::appear(bool loggedIn) {
    if (loggedIn) {
        viewModel->profileParameters->reload(false);
        notificationsOverviewProvider->reload(false);
    }
    deviceRegisterProvider->reload(false);
}

void NotificationsChannelForm::save(std::vector<ChannelSetting> body) {
    // Remembered before the input is set, because setting it starts the call and onUpdateFinished
    // takes submitted_ as the list that was saved. The copy also has to come before the move on
    // the next line.
    submitted_ = body;
    updateNotificationChannelsProvider->input = NotificationsChannelResponse{std::move(body)};
}

void NotificationsChannelForm::onUpdateFinished(bool succeeded) {
    if (!succeeded) {
        // The error banner tells it; the form stays open with what the user set.
        pendingDismiss_ = nullptr;
        return;
    }
    // Only a success moves saved_ forward. After a failure it keeps the older list, so disappear
    // still finds a difference and sends the current one.
    saved_ = submitted_;
    // The callback is taken out before it runs: closing the screen can lead back into disappear,
    // and no later save may close it a second time.
    if (auto dismiss = std::exchange(pendingDismiss_, nullptr))
        dismiss();
}

void NotificationsChannelForm::changePush(bool enabled) {
    if (!viewModel->isPushChannelAvailable())
        return; // without the channel list a push entry would send a state nobody read
    if (enabled == viewModel->pushNotificationEnabled.value())
        return; // a switch redrawn in its own state is no change: no second save, no second alert
    // The view model takes the new state first, since the request body is built from it on the
    // next line.
    viewModel->setPushNotificationEnabled(enabled);
    save(viewModel->channelsRequestBody());
}

void NotificationsChannelForm::cancelAlert(Channel channel) {
    auto& model = *viewModel;
    switch (channel) {
    case Channel::push:
        model.pushAlertPresented = false;
        // The alert is closed before this check, so it goes away even when there is no push
        // channel to change.
        if (!model.isPushChannelAvailable())
            return;
        model.pushNotificationEnabled = false;
        // Switching push on was saved at once; switching it back off is saved the same way.
        save(model.channelsRequestBody());
        return;
    case Channel::sms:
        model.smsAlertPresented = false;
        // Unlike push, this change is not sent now; it goes out with Done or when the form
        // disappears.
        if (model.isSmsChannelAvailable())
            model.smsNotificationEnabled = false;
        return;
    case Channel::email:
        model.emailAlertPresented = false;
        if (model.isEmailChannelAvailable())
            model.emailNotificationEnabled = false;
        return;
    }
}

void NotificationsChannelForm::confirmAlert(Channel channel) {
    switch (channel) {
    case Channel::push:
        viewModel->pushAlertPresented = false;
        viewModel->objectWillChange().send(); // nothing published changes, yet the alert goes
        return;
    case Channel::sms:
        viewModel->smsAlertPresented = false;
        // The focus is published, so this change redraws the screen and the closed alert needs no
        // notice of its own, as it does for push.
        focus = NotificationsChannelTextFieldTag::phoneNumberField;
        return;
    case Channel::email:
        viewModel->emailAlertPresented = false;
        focus = NotificationsChannelTextFieldTag::emailField;
        return;
    }
}

void NotificationsChannelForm::done(std::function<void()> dismiss) {
    const auto invalid = viewModel->invalidFields();
    if (!invalid.empty()) {
        showsFieldErrors = true;
        // Several fields can be invalid at once; the first in the view model's order gets the
        // keyboard. Nothing is sent and no close is left waiting.
        focus = invalid.front();
        return;
    }
    showsFieldErrors = false;
    // Stored before the save starts, so that even a result arriving at once finds it.
    pendingDismiss_ = std::move(dismiss);
    save(viewModel->channelsRequestBody());
}

void NotificationsChannelForm::disappear() {
    // The screen is already going, so a save still under way must not try to close it when it
    // ends.
    pendingDismiss_ = nullptr;
    auto body = viewModel->channelsRequestBody();
    // Loading alone is not enough, as the running save may carry an older list. If A is under way
    // and the form now shows B, B is sent; if B itself is under way, nothing more is.
    const bool underWay = updateNotificationChannelsProvider->isLoading.value() && submitted_ == body;
    if (saved_ == body || underWay)
        return;
    saveDetached(std::move(body));
}

void NotificationsChannelForm::saveDetached(std::vector<ChannelSetting> body) {
    // The form's own loader ends with the form; this save must not. A finished save is dropped
    // on the next turn of the queue, never from inside its own callback.
    auto& saves = channelFormDetachedSaves();
    // The completion needs the subscription's place in the list, which is known only after the
    // subscription exists. The shared slot is filled in afterwards; it stays empty if the save
    // ended before that.
    auto slot = std::make_shared<std::optional<std::list<AnyCancellable>::iterator>>();
    auto finished = std::make_shared<bool>(false);
    const auto scheduler = services_.model.scheduler;
    auto subscription =
        services_.settingsApi()
            ->updateNotificationChannels(NotificationsChannelResponse{std::move(body)})
            .sink(
                [slot, finished, scheduler](const Completion<Error>&) {
                    *finished = true;
                    // Other saves may come and go before the erase runs: a std::list iterator
                    // stays valid until its own element is erased.
                    if (*slot)
                        scheduler->schedule([at = **slot] { channelFormDetachedSaves().erase(at); });
                },
                [](const Void&) {});
    // A save that completed while subscribing is not stored, as no callback would come to remove
    // it; its subscription ends with this function.
    if (!*finished)
        *slot = saves.insert(saves.end(), std::move(subscription));
}

} // namespace hvk
