#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/BlockingPreconditionBaseView.h"
#include "VestrelStartup/StartupScreens.h"
#include "app/LifecycleNotifications.h"
#include "di/Container.h"
#include "localauth/LAContext.h"
#include "reactive/NotificationPublisher.h"
#include "ui/Views.h"

namespace hvk {

std::string biometryName(const std::shared_ptr<SimulatedDevice>& device) {
    switch (LAContext(device).biometryType()) {
    case LABiometryType::touchID:
        return L10n::generic_touch_id();
    case LABiometryType::faceID:
        return L10n::generic_face_id();
    default:
        return {};
    }
}

InsecureViewModel::InsecureViewModel()
    : InsecureViewModel(Container::shared().resolve<SimulatedDevice>()) {}

InsecureViewModel::InsecureViewModel(std::shared_ptr<SimulatedDevice> device)
    : device_(std::move(device)) {}

void InsecureViewModel::checkBiometrics() {
    if (!LAContext(device_).canEvaluatePolicy(LAPolicy::deviceOwnerAuthenticationWithBiometrics))
        showAlert = true;
}

InsecureView::InsecureView(std::shared_ptr<InsecureViewModel> model)
    : openSettings(Container::shared().resolve<OpenSettingsClient>())
    , viewModel(std::move(model)) {}

AnyView InsecureView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    auto settings = openSettings;
    auto screen = AnyView(BlockingPreconditionBaseView{
        .image = Image::asset(std::string(Asset::Illustrations::Auth::Security::size120x120)),
        .title = L10n::startup_device_enable_biometrics_prompt_title_ios(),
        .text = L10n::startup_device_enable_biometrics_prompt_description_ios(biometryName(model.device()),
                                                                               biometryName(model.device())),
        .extraContent = nullptr,
        .additionalText = std::nullopt,
        .primaryButton = ButtonConfiguration{L10n::generic_go_to_settings(),
                                             [settings] {
                                                 if (settings && settings->run)
                                                     settings->run();
                                             }},
        .secondaryButton = std::nullopt,
        .headerBottomPadding = 16,
    });
    std::weak_ptr<InsecureViewModel> weak = viewModel;
    Binding<bool> showAlert([weak] { auto m = weak.lock(); return m && m->showAlert.value(); },
                            [weak](bool shown) {
                                if (auto m = weak.lock())
                                    m->showAlert = shown;
                            });
    return screen
        .onReceive(notificationPublisher(NotificationCenter::default_(), applicationDidBecomeActiveNotification),
                   std::function<void(const Notification&)>([weak](const Notification&) {
                       if (auto m = weak.lock())
                           m->checkBiometrics();
                   }))
        .alert(L10n::startup_device_enable_biometrics_popup_title_ios(), showAlert,
               {AlertButton{L10n::generic_ok(), ButtonRole::none, nullptr}},
               L10n::startup_device_enable_biometrics_popup_message_ios(biometryName(model.device())))
        .accessibilityIdentifier("insecure_device_screen");
}

} // namespace hvk
