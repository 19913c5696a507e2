#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelStartup/StartupChecks.h"
#include "VestrelStartup/StartupScreens.h"
#include "di/Container.h"
#include "localauth/LAContext.h"

namespace hvk {

StartupCheckResults DeviceProtectionCheck::run(std::function<void()> onRestart, std::function<void()>) const {
    auto device = Container::shared().resolve<SimulatedDevice>();
    std::optional<LAError> error;
    const bool canEvaluate =
        LAContext(device).canEvaluatePolicy(LAPolicy::deviceOwnerAuthenticationWithBiometrics, &error);
    // Biometrics that are set up but locked out after failed attempts still protect the device.
    if (canEvaluate || (error && error->code == LAErrorCode::biometryLockout))
        return passingStartupCheckAnswer();
    auto screen = AnyView(InsecureView(std::make_shared<InsecureViewModel>(device)));
    return blockingStartupCheckAnswer(onSceneWillEnterForeground(screen, std::move(onRestart)));
}

} // namespace hvk
