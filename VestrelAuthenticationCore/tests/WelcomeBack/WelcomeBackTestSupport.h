#pragma once
// What the welcome-back, lock and activation-step screens find in the container in their tests:
// the fakes of the variant's interfaces, a main queue on virtual time, a simulated device whose
// prompt answers from a script, a secure store over a temporary keychain, the hard-lock texts and
// a navigation helper that counts its calls.
#include "Interfaces/AuthenticationFakes.h"
#include "VestrelAuthenticationCore/Login/LoginView.h"
#include "dispatch/TestScheduler.h"
#include "foundation/TemporaryDirectory.h"
#include "localauth/ScriptedPromptPresenter.h"
#include "localauth/SimulatedDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace hvk {
class HardLockTextsProtocol;
class SecureLocalStoreProtocol;
class TestHost;
} // namespace hvk

namespace hvk::fixtures {

struct NavigationCalls {
    int reonboarding = 0;
    int error = 0;
    /// The PINs that reached the reactivation after a biometrics change.
    std::vector<std::string> biometricsChangePins;
};

class WelcomeBackEnvironment {
public:
    explicit WelcomeBackEnvironment(LABiometryType biometry = LABiometryType::faceID);
    ~WelcomeBackEnvironment();

    /// Runs what is due now on the view models' main queue and the host's.
    void settle(TestHost& host);
    void settle();

    AuthenticationFakes fakes;
    std::shared_ptr<TestScheduler> mainQueue = std::make_shared<TestScheduler>();
    ScopedTemporaryDirectory folder{"welcome-back"};
    std::shared_ptr<SimulatedDevice> device = std::make_shared<SimulatedDevice>();
    std::shared_ptr<ScriptedPromptPresenter> prompt = std::make_shared<ScriptedPromptPresenter>();
    std::shared_ptr<SecureLocalStoreProtocol> secureStore;
    std::shared_ptr<HardLockTextsProtocol> hardLockTexts;
    std::shared_ptr<NavigationCalls> navigation = std::make_shared<NavigationCalls>();
    bool deactivateAfterBiometricsChange = false;

    /// The helper that the container hands out now (a new one each time, as a login root does).
    NavigationHelper navigationHelper() const;
};

} // namespace hvk::fixtures
