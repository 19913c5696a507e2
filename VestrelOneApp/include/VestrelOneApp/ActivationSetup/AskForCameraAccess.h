#pragma once
// Camera access before the activation QR scan: the request screen, and the screen shown after a
// refusal, which links to the system settings and moves on once access was granted there.
#include "VestrelAuthenticationCore/Interfaces/AVCaptureDeviceClient.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelCore/App/OpenSettingsClient.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

class AskForCameraAccessViewModel : public ObservableObject,
                                    public std::enable_shared_from_this<AskForCameraAccessViewModel> {
public:
    /// Resolves the "mainQueue" scheduler, `AVCaptureDeviceClient`, `OpenSettingsClient` and
    /// `AuthenticationProtocol` from the container.
    AskForCameraAccessViewModel();

    SchedulerPtr mainQueue;
    AVCaptureDeviceClient avCaptureDevice;
    OpenSettingsClient openSettingsClient;
    std::shared_ptr<AuthenticationProtocol> authClient;
    AnyCancellable askForCameraPermissionSubscription;
    Published<bool> showQrCodeScanView{this, false};
    Published<bool> cameraAccessDenied{this, false};
    Published<bool> cameraAccessGranted{this, false};

    void clearActivationData();
    void askForCameraPermission();
    void checkCameraAccess();
    void openSettings();
};

struct AskForCameraAccessView {
    AnyView body(ViewContext& cx) const;
};

/// Takes the request screen's view model from the environment.
struct DeniedCameraAccessView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
