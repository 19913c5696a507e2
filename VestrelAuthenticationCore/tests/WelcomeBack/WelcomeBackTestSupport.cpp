/*
 * Builds the world in which the screens under test run: the constructor links a simulated device,
 * a keychain in a temporary folder and a virtual main queue, and registers them in the container
 * of the fakes. Screens and view models resolve these entries, so an environment has to exist
 * before they are made and stay alive while they resolve. Results then wait on the queues until a
 * test calls settle, and navigation callbacks end up in the shared counters that the tests read.
 */
#include "WelcomeBackTestSupport.h"

#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelCore/App/LAContextClient.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "keychain/Keychain.h"
#include "ui/TestHost.h"

namespace hvk::fixtures {

WelcomeBackEnvironment::WelcomeBackEnvironment(LABiometryType biometry) {
    app_test::ensureFontProvider();
    // Set before the hard-lock texts and the screens exist, because they read the biometry type
    // from the device.
    device->setBiometryType(biometry);
    device->setPromptPresenter(prompt);
    secureStore = std::make_shared<SecureLocalStore>(std::make_shared<Keychain>(folder.path(), device),
                                                     LAContextClient::live(device));
    hardLockTexts = std::make_shared<OneAppHardLockTexts>();

    auto& registry = fakes.registry;
    // The factory holds its own shared pointer to the test's scheduler, so whatever resolves a
    // Scheduler runs on the virtual time that settle advances.
    registry.register_<Scheduler>([scheduler = mainQueue] { return std::static_pointer_cast<Scheduler>(scheduler); });
    // The PIN entry and the login run that these screens push take it by name.
    registry.register_<Scheduler>([scheduler = mainQueue] { return std::static_pointer_cast<Scheduler>(scheduler); },
                                  "mainQueue");
    registry.register_<SimulatedDevice>([device = device] { return device; });
    registry.register_<LAContextClient>(
        [device = device] { return std::make_shared<LAContextClient>(LAContextClient::live(device)); });
    registry.register_<SecureLocalStoreProtocol>([store = secureStore] { return store; });
    registry.register_<HardLockTextsProtocol>([texts = hardLockTexts] { return texts; });
    // The helper is built at each resolution from the environment's current state. A test that
    // changes deactivateAfterBiometricsChange must do so before the screen resolves its helper.
    registry.register_<NavigationHelper>([this] { return std::make_shared<NavigationHelper>(navigationHelper()); });
}

WelcomeBackEnvironment::~WelcomeBackEnvironment() {
    device->setPromptPresenter(nullptr);
}

NavigationHelper WelcomeBackEnvironment::navigationHelper() const {
    // The callbacks share ownership of the counters instead of pointing to the environment, while
    // the deactivation flag is copied as it is now.
    auto calls = navigation;
    return NavigationHelper{
        .onReonboarding = [calls] { ++calls->reonboarding; },
        .onBiometricsChange = [calls](const std::string& pin, NavigationHelper::BiometricsChangeCompletion completion) {
            calls->biometricsChangePins.push_back(pin);
            // Completes synchronously with true and no second value, so the run goes on without
            // waiting for a queue.
            completion(true, std::nullopt);
        },
        .shouldDeacticateAfterBiometricsChange = deactivateAfterBiometricsChange,
        .onError = [calls] { ++calls->error; },
    };
}

void WelcomeBackEnvironment::settle() {
    mainQueue->advance();
}

void WelcomeBackEnvironment::settle(TestHost& host) {
    // What is due now, on both queues; later timers wait for the test to move the clock.
    for (int round = 0; round < 8; ++round) {
        // Work on one queue can cause work on the other: a result on the main queue changes a
        // screen, and that screen may schedule again. Several rounds let such chains finish, and
        // the fixed number ends the loop even if new work keeps coming.
        mainQueue->advance();
        host.runUntilIdle();
    }
}

} // namespace hvk::fixtures
