#pragma once
// A keychain, a simulated device with a scripted prompt and a user-defaults store in a temporary folder.
#include "VestrelCore/App/LAContextClient.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "defaults/UserDefaults.h"
#include "foundation/TemporaryDirectory.h"
#include "keychain/Keychain.h"
#include "localauth/ScriptedPromptPresenter.h"
#include "localauth/SimulatedDevice.h"

#include <future>
#include <memory>

namespace hvk::fixtures {

struct StorageFixture {
    StorageFixture()
        : folder("storage") {
        device->setPasscodeSet(true);
        device->setBiometricsEnrolled(true);
        device->setPromptPresenter(prompt);
        keychain = std::make_shared<Keychain>(folder.path(), device);
        defaultsStore = std::make_shared<DefaultsStore>(folder.path());
    }

    SecureLocalStore makeStore() const { return SecureLocalStore(keychain, LAContextClient::live(device)); }

    /// A context on which biometrics were evaluated with the prompt's next answer.
    LAContext evaluatedContext() const {
        LAContext context(device);
        std::promise<bool> done;
        context.evaluatePolicy(LAPolicy::deviceOwnerAuthenticationWithBiometrics, "Test",
                               [&](bool success, std::optional<LAError>) { done.set_value(success); });
        done.get_future().get();
        return context;
    }

    ScopedTemporaryDirectory folder;
    std::shared_ptr<SimulatedDevice> device = std::make_shared<SimulatedDevice>();
    std::shared_ptr<ScriptedPromptPresenter> prompt = std::make_shared<ScriptedPromptPresenter>();
    std::shared_ptr<Keychain> keychain;
    std::shared_ptr<DefaultsStore> defaultsStore;
};

} // namespace hvk::fixtures
