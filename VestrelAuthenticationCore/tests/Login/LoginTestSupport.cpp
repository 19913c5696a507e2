/*
 * Sets up what the login tests share: route answers, the call-centre hook, an app core on virtual
 * time and the services the screens resolve. LoginAppCore comes first, since it makes a child
 * registry the container's root and the later fixtures register with the current root. Those have
 * no clean-up of their own for this; their registrations drop out of reach when LoginAppCore puts
 * the previous root back.
 */
#include "LoginTestSupport.h"

#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/App/LAContextClient.h"
#include "ui/Views.h"

namespace hvk::fixtures {

void registerLoginRoutes() {
    LoginRoutes::ensureRegistered();
    // The caller has to pass a `Binding<bool>` as data; with any other type the `any_cast` throws.
    // The button closes the sheet by setting that binding to false.
    LoginRoutes::answers()["contact-sheet"] = [](const URL&, const std::any& data) {
        auto binding = std::any_cast<Binding<bool>>(data);
        return std::optional<ModularResponse>(
            ModularResponse::makeView([binding] { return Button("Close contact", [binding] { binding.set(false); }); }));
    };
    // Answers by path, so "/otpEntry" is drawn as "route /otpEntry", the text the tests look for.
    LoginRoutes::answers()["authentication"] = [](const URL& url, const std::any&) {
        auto path = url.path();
        return std::optional<ModularResponse>(ModularResponse::makeView([path] { return Text("route " + path); }));
    };
}

void clearLoginRoutes() {
    LoginRoutes::answers().clear();
}

DialledNumbers::DialledNumbers() {
    // The opener shares ownership of the list instead of capturing `this`, so a call through it
    // never writes to a destroyed list.
    CallCenter::setURLOpener([urls = urls](const URL& url) { urls->push_back(url.absoluteString()); });
}

DialledNumbers::~DialledNumbers() {
    // Clears the hook without bringing back an earlier one, so keep to one value at a time.
    CallCenter::setURLOpener(nullptr);
}

// The initialisers depend on the member order: the core is built on the stored scheduler, and the
// old root is noted before its child is made and installed.
LoginAppCore::LoginAppCore(std::shared_ptr<TestScheduler> clock)
    : scheduler(std::move(clock))
    , core(std::make_shared<AppCore>(scheduler))
    , previousRoot(&Container::shared().root())
    , registry(&Container::shared().makeChildRegistry(*previousRoot)) {
    // The end of a session here empties no REST client's cache: there is none.
    core->clearRESTClientURLCache = nullptr;
    Container::shared().setRoot(*registry);
    auto& registry = *this->registry;
    // The client must not keep the core alive, so it holds a weak pointer. The reference it
    // returns stays valid only while `core` is held here; the client must not be used after that.
    std::weak_ptr<AppCore> weakCore = core;
    client = AppCoreClient::over([weakCore]() -> AppCore& { return *weakCore.lock(); });
    // Counts and does nothing else: the session state stays where it is until the test moves it.
    client._validateSession = [this] { ++validations; };
    client._invalidateSession = [this](std::function<void(const std::optional<Error>&)> completion) {
        ++invalidations;
        if (completion)
            completion(std::nullopt);
    };
    // Copied before the member is overwritten, as the wrapper would otherwise end up calling
    // itself.
    auto removeAuth = client._removeAuth;
    client._removeAuth = [this, removeAuth] {
        ++removeAuths;
        removeAuth();
    };
    // Registers a copy, so it has to follow the replacements above; a later change to `client`
    // does not reach the screens.
    registry.register_<AppCoreClient>([c = client] { return c; });
    registry.register_<Scheduler>([s = scheduler] { return std::static_pointer_cast<Scheduler>(s); }, "mainQueue");
    // A device with Face ID that no screen of these tests asks to evaluate.
    registry.register_<LAContextClient>([] { return LAContextClient{[] { return LABiometryType::faceID; }, nullptr, nullptr}; });
}

LoginAppCore::~LoginAppCore() {
    Container::shared().setRoot(*previousRoot);
}

} // namespace hvk::fixtures

#include "VestrelCore/Storage/PersistenceKeys.h"
#include "defaults/PropertyValue.h"

namespace hvk::fixtures {

LoginDefaults::LoginDefaults() {
    Container::shared().root().register_<UserDefaultsClient>([c = client] { return c; });
}

RecordingNavigation::RecordingNavigation() {
    registerHelper();
}

void RecordingNavigation::registerHelper() {
    Container::shared()
        .root()
        .register_<NavigationHelper>([this] {
            // Built anew at each resolution, so a change to `shouldDeactivate` counts for helpers
            // resolved afterwards.
            return NavigationHelper{
                [this] { ++reonboardings; },
                [this](const std::string& pin, NavigationHelper::BiometricsChangeCompletion completion) {
                    reactivationPins.push_back(pin);
                    // Kept uncalled so that the test decides when and how the reactivation ends; a
                    // second request replaces the first one's completion.
                    pendingReactivation = std::move(completion);
                },
                shouldDeactivate, [this] { ++errors; }};
        })
        .scope(Scope::unique);
}

KeptOptionalUpdateDay::KeptOptionalUpdateDay()
    : previous(UserDefaults::standard().string(std::string(PersistenceKeys::optionalAppUpdateCheckShownDate))) {}

KeptOptionalUpdateDay::~KeptOptionalUpdateDay() {
    // With no day stored before, the key is removed rather than written empty, so the defaults end
    // as they began.
    auto key = std::string(PersistenceKeys::optionalAppUpdateCheckShownDate);
    if (previous)
        UserDefaults::standard().set(PropertyValue(*previous), key);
    else
        UserDefaults::standard().removeObject(key);
}

} // namespace hvk::fixtures

#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelCore/App/LAContextClient.h"

namespace hvk::fixtures {

// The factories share `device` and `contracts` with the fixture, so what a test changes there is
// what the screens see. Each call for the local-authentication client makes a new one over the
// same device.
LoginRootScreenServices::LoginRootScreenServices() {
    contracts->others = {Contract{.id = "c-2", .deviceId = "d-2", .username = "2002", .fullName = "Second contract"}};
    auto& registry = Container::shared().root();
    registry.register_<SimulatedDevice>([device = device] { return device; });
    registry.register_<LAContextClient>(
        [device = device] { return std::make_shared<LAContextClient>(LAContextClient::live(device)); });
    registry.register_<HardLockTextsProtocol>([] { return std::make_shared<OneAppHardLockTexts>(); });
    registry.register_<ContractManager>(
        [contracts = contracts] { return std::static_pointer_cast<ContractManager>(contracts); });
}

} // namespace hvk::fixtures
