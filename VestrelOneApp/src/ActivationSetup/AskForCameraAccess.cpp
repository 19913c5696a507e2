/*
 * Leads the user through the camera permission to the activation QR scanner. The first screen
 * clears activation data when it appears and asks for access on a tap, and the answer opens either
 * the scanner or the denied screen. The denied screen works on the same view model, received
 * through the environment, and opens the scanner as soon as a recheck finds access authorized.
 */
#include "VestrelOneApp/ActivationSetup/AskForCameraAccess.h"

#include "ActivationSetupCommon.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Scanner/CaptureSystem.h"
#include "VestrelOneApp/Errors/OneAppBaseView.h"
#include "VestrelOneApp/QRScan/QRCodeScanView.h"
#include "ui/Views.h"

#include <functional>

namespace hvk {

// The clients are fetched with resolve and have no fallback here, unlike the scheduler, so they
// have to be registered before the model is made.
AskForCameraAccessViewModel::AskForCameraAccessViewModel()
    : mainQueue(activation_setup::mainQueue())
    , avCaptureDevice(*Container::shared().resolve<AVCaptureDeviceClient>())
    , openSettingsClient(*Container::shared().resolve<OpenSettingsClient>())
    , authClient(Container::shared().resolve<AuthenticationProtocol>()) {}

// The completion callback is empty: the screen does not wait for the clearing to finish.
void AskForCameraAccessViewModel::clearActivationData() {
    authClient->clearUserActivationData([] {});
}

void AskForCameraAccessViewModel::askForCameraPermission() {
    // Kept in a single slot, so a second request replaces the subscription of the first. The
    // answer is moved to mainQueue before it touches the flags, because these drive the views.
    askForCameraPermissionSubscription =
        avCaptureDevice.requestAccess(AVMediaType::video)
            .receiveOn(mainQueue)
            .sink([weak = weak_from_this()](bool granted) {
                auto self = weak.lock();
                if (!self)
                    return;
                if (granted)
                    self->showQrCodeScanView = true;
                else
                    self->cameraAccessDenied = true;
            });
}

// Reads the current status without asking the user. Just authorized counts, so a status of denied,
// restricted or not determined gives false. For example, the flag is false while access is denied,
// and the first check after the user allows it in Settings sets it to true and opens the scanner.
void AskForCameraAccessViewModel::checkCameraAccess() {
    cameraAccessGranted = avCaptureDevice.authorizationStatus() == AVAuthorizationStatus::authorized;
}

void AskForCameraAccessViewModel::openSettings() { openSettingsClient.run(); }

namespace {

/// The activation scanner, handed the presenting screen's navigation model unchanged.
std::function<AnyView()> activationScanner(ViewContext& cx) {
    // The navigation model is looked up now, while the context is at hand, because the returned
    // closure runs later, when a link opens. It may be null, in which case the scanner is returned
    // without it.
    return [navigation = cx.environmentValues().object<NavigationModel>()] {
        AnyView scanner = QRCodeScanView(QRCodeScanViewModel::make(QRCodeScanViewModel::ScanningType::activation));
        return navigation ? scanner.environmentObject(navigation) : scanner;
    };
}

} // namespace

AnyView AskForCameraAccessView::body(ViewContext& cx) const {
    using Model = AskForCameraAccessViewModel;
    auto model = cx.stateObject([] { return std::make_shared<Model>(); });
    AnyView content = OneAppBaseView{
        .image = "Illustrations/Auth/CameraAccess/120x120",
        .title = L10n::authentication_activation_qr_code_title(),
        .description = L10n::authentication_activation_qr_code_description(),
        .isDescriptionHtml = false,
        .primaryButton = {L10n::generic_continue(), [model] { model->askForCameraPermission(); }},
        .secondaryButton = std::nullopt,
        .imageHeightAndWeight = 120,
        .imageForegroundColor = std::nullopt,
    };
    content = content.onAppear([model] { model->clearActivationData(); }).accessibilityIdentifier("ask_for_camera_access_view");
    content = hiddenNavigationLink(content, activation_setup::published(model, &Model::showQrCodeScanView),
                                   activationScanner(cx));
    // Passing the model on is required: the denied screen reads it from its environment and does
    // not create one of its own.
    return hiddenNavigationLink(content, activation_setup::published(model, &Model::cameraAccessDenied),
                                [model] { return AnyView(DeniedCameraAccessView{}).environmentObject(model); });
}

AnyView DeniedCameraAccessView::body(ViewContext& cx) const {
    using Model = AskForCameraAccessViewModel;
    cx.environmentObject<Model>(); // observed; stops the program without the presenting screen's model
    // The same model again, this time as a shared pointer that the closures and the binding below
    // can hold.
    auto model = cx.environmentValues().object<Model>();
    AnyView content = OneAppBaseView{
        .image = "Illustrations/Auth/CameraDenied/120x120",
        .title = L10n::authentication_activation_missing_camera_access_title(),
        .description = L10n::authentication_activation_missing_camera_access_description(),
        .isDescriptionHtml = false,
        .primaryButton = {L10n::generic_adjust_settings(), [model] { model->openSettings(); }},
        .secondaryButton = std::nullopt,
        .imageHeightAndWeight = 120,
        .imageForegroundColor = std::nullopt,
    };
    content = content.onAppear([model] { model->checkCameraAccess(); });
    // Returning from Settings brings the app to the foreground without the screen appearing anew,
    // so onAppear alone would miss a changed permission.
    content = onSceneWillEnterForeground(content, [model] { model->checkCameraAccess(); });
    content = activation_setup::quitActivation(cx, content.navigationBarBackButtonHidden(true))
                  .accessibilityIdentifier("denied_camera_access_view");
    return hiddenNavigationLink(content, activation_setup::published(model, &Model::cameraAccessGranted),
                                activationScanner(cx));
}

} // namespace hvk
