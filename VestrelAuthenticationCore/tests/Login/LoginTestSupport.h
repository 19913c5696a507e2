#pragma once
// Shared by the login screens' tests: fonts for rendering, a module that answers the routes the
// screens ask for, a recorder of dialled numbers, a virtual main queue in the container and an
// app core of the test's own.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/AppCoreClient.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "foundation/URL.h"

#include <memory>
#include <string>
#include <vector>

namespace hvk::fixtures {

/// The routes of the login screens: "contact-sheet" shows a button that closes the sheet through
/// its binding; "authentication" answers "otpEntry" and "phoneNumberSelection" with a text.
using LoginRoutes = app_test::ScriptedModule<81>;
void registerLoginRoutes();
void clearLoginRoutes();

/// Numbers dialled through the call centre while the value lives.
struct DialledNumbers {
    DialledNumbers();
    ~DialledNumbers();
    std::shared_ptr<std::vector<std::string>> urls = std::make_shared<std::vector<std::string>>();
};

/// A test app core with a virtual main queue, registered (with its client) in the container as
/// the login screens resolve them; removed with the value.
struct LoginAppCore {
    explicit LoginAppCore(std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>());
    ~LoginAppCore();
    LoginAppCore(const LoginAppCore&) = delete;
    LoginAppCore& operator=(const LoginAppCore&) = delete;

    std::shared_ptr<TestScheduler> scheduler;
    std::shared_ptr<AppCore> core;
    /// The registrations live in a registry of their own, the root while the value lives: a later
    /// test resolves nothing of this one (its client would reach a core that is gone).
    Registry* previousRoot;
    Registry* registry;
    /// The client the screens resolve: over `core`, with the session calls counted.
    AppCoreClient client;
    /// How often the login asked for the session; the test moves the state itself.
    int validations = 0;
    int invalidations = 0;
    int removeAuths = 0;
};

} // namespace hvk::fixtures

#include "VestrelAuthenticationCore/Login/LoginView.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "defaults/UserDefaults.h"
#include "foundation/TemporaryDirectory.h"

namespace hvk::fixtures {

/// A defaults domain of its own, registered as the user-defaults client while the value lives.
struct LoginDefaults {
    LoginDefaults();
    ScopedTemporaryDirectory folder{"login-defaults"};
    UserDefaults defaults{std::make_shared<DefaultsStore>(folder.path())};
    UserDefaultsClient client = UserDefaultsClient::live(defaults);
};

/// A navigation helper that records what the login screens asked of it, registered while the
/// scoped registry lives.
struct RecordingNavigation {
    RecordingNavigation();
    /// Registers the helper (again), as a `LoginView` would.
    void registerHelper();
    int reonboardings = 0;
    int errors = 0;
    bool shouldDeactivate = false;
    std::vector<std::string> reactivationPins;
    NavigationHelper::BiometricsChangeCompletion pendingReactivation;
};

/// The standard defaults' optional-update day, put back as it was when the value goes.
struct KeptOptionalUpdateDay {
    KeptOptionalUpdateDay();
    ~KeptOptionalUpdateDay();
    std::optional<std::string> previous;
};

} // namespace hvk::fixtures

#include "Contracts/ContractsTestSupport.h"
#include "localauth/SimulatedDevice.h"

namespace hvk::fixtures {

/// What the screens beside the login root find in the container (a local-authentication client
/// over a simulated device, the hard-lock texts, a contract manager with one other contract),
/// registered in the current root registry, which the test's fakes scope.
struct LoginRootScreenServices {
    LoginRootScreenServices();
    std::shared_ptr<SimulatedDevice> device = std::make_shared<SimulatedDevice>();
    std::shared_ptr<ListedContractManager> contracts = std::make_shared<ListedContractManager>();
};

} // namespace hvk::fixtures
