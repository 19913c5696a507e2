#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Storage/PersistenceKeys.h"
#include "VestrelCore/UI/BlockingPreconditionBaseView.h"
#include "VestrelStartup/StartupScreens.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "ui/Views.h"

namespace hvk {

namespace {
const std::string optInDoneKey(PersistenceKeys::notificationStartupCheckDone);
}

PushNotificationViewModel::PushNotificationViewModel(std::function<void()> restart, UNAuthorizationStatus status,
                                                     UserDefaults defaults, SchedulerPtr mainScheduler)
    : onRestart(std::move(restart))
    , settingsClient(Container::shared().resolve<OpenSettingsClient>())
    , notificationsClient(Container::shared().resolve<UserNotificationsClient>())
    , authorizationStatus(this, status)
    , primaryButtonText(this, status == UNAuthorizationStatus::notDetermined
                                  ? L10n::startup_push_notifications_enable_button()
                                  : L10n::generic_adjust_settings())
    , defaults_(std::move(defaults))
    , mainScheduler_(mainScheduler ? std::move(mainScheduler) : MainQueue::scheduler()) {}

bool PushNotificationViewModel::startupCheckDone() const {
    return defaults_.boolean(optInDoneKey);
}

void PushNotificationViewModel::setStartupCheckDone(bool done) {
    defaults_.set(PropertyValue(done), optInDoneKey);
}

void PushNotificationViewModel::primaryButtonAction() {
    if (authorizationStatus.value() != UNAuthorizationStatus::notDetermined) {
        if (settingsClient && settingsClient->run)
            settingsClient->run();
        return;
    }
    if (!notificationsClient || !notificationsClient->requestAuthorization)
        return;
    auto restart = onRestart;
    notificationsClient
        ->requestAuthorization(UNAuthorizationOptions::alert | UNAuthorizationOptions::sound |
                               UNAuthorizationOptions::badge)
        .receiveOn(mainScheduler_)
        .sink([](const Completion<Error>&) {},
              [restart](const bool&) {
                  if (restart)
                      restart();
              })
        .store(subscriptions);
}

void PushNotificationViewModel::laterButtonAction() {
    setStartupCheckDone(true);
    if (onRestart)
        onRestart();
}

AnyView PushNotificationView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    std::weak_ptr<PushNotificationViewModel> weak = viewModel;
    return AnyView(BlockingPreconditionBaseView{
                       .image = Image::asset(std::string(Asset::Illustrations::Auth::Notifications::size120x120)),
                       .title = L10n::startup_push_notifications_prompt_title(),
                       .text = L10n::startup_push_notifications_prompt_body_1(),
                       .extraContent = nullptr,
                       .additionalText = L10n::startup_push_notifications_prompt_body_2(),
                       .primaryButton = ButtonConfiguration{model.primaryButtonText.value(),
                                                            [weak] {
                                                                if (auto m = weak.lock())
                                                                    m->primaryButtonAction();
                                                            }},
                       .secondaryButton = ButtonConfiguration{L10n::generic_later(),
                                                              [weak] {
                                                                  if (auto m = weak.lock())
                                                                      m->laterButtonAction();
                                                              }},
                       .headerBottomPadding = 16,
                   })
        .accessibilityIdentifier("push_notification_opt_in");
}

} // namespace hvk
