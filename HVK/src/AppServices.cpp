#include "AppServices.h"

#include "DemoBackend/DemoBackend.h"
#include "StrongAuthServices.h"
#include "TolvoOneAppAuth/VeslApiTolvoOneAppAuth.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/LAContextClient.h"
#include "VestrelCore/App/TechnicalStorageClient.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelCore/Networking/CoreApiClients.h"
#include "VestrelCore/Networking/LiveOnlyApiClient.h"
#include "VestrelCore/Networking/UserNotificationsClient.h"
#include "VestrelCore/Scanner/CodeScanner.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "VestrelOneApp/Models/OneAppAuthConfig.h"
#include "VestrelStartup/StartupCheck.h"
#include "VestrelStartup/StartupChecks.h"
#include "di/Container.h"
#include "foundation/Bundle.h"
#include "foundation/DataDirectory.h"
#include "keychain/Keychain.h"
#include "localauth/SimulatedDevice.h"
#include "net/PublicKeyPinning.h"
#include "net/URLSession.h"
#include "security/Random.h"
#include "strongauth/StrongAuthService.h"

#include <cstdlib>
#include <memory>

namespace hvk {

namespace {

/// The core client, offline or live, answers as each of the core protocols.
template <class Client> void servesCoreProtocols(Client& registration) {
    registration.template implements<VeslApiBaseProtocol>()
        .template implements<VeslSessionValidationProtocol>()
        .template implements<VeslApiDevicesProtocol>()
        .template implements<VeslApiProfileProtocol>()
        .template implements<VeslApiTransactionSigningProtocol>();
}

/// The one-app configuration of the file, with the demonstration back-end's addresses.
class DemoOneAppAuthConfig final : public OneAppAuthConfigProtocol {
public:
    explicit DemoOneAppAuthConfig(const DemoBackend& backend)
        : authBaseUrl_(*URL::parse(backend.baseURL()))
        , migrationUrl_(URL::parse(backend.migrationLoginURL())) {}
    URL authBaseUrl() const override { return authBaseUrl_; }
    std::string futuraeSdkId() const override { return file_.futuraeSdkId(); }
    std::string futuraeSdkKey() const override { return file_.futuraeSdkKey(); }
    std::optional<URL> mobileOnlyMigrationAuthenticationEndpointBaseUrl() const override { return migrationUrl_; }

private:
    OneAppAuthConfig file_;
    URL authBaseUrl_;
    std::optional<URL> migrationUrl_;
};

} // namespace

namespace {

std::string demoMigrationPassword() {
    // A setting, never a password of the build: unset, each start makes one and the panel shows it.
    if (const char* set = std::getenv("HVK_DEMO_MIGRATION_PASSWORD"); set && *set)
        return set;
    std::string digits;
    while (digits.size() < 8)
        for (const auto byte : secureRandomBytes(8))
            if (byte < 250 && digits.size() < 8) // 250 = 25 * 10: every digit as likely
                digits += static_cast<char>('0' + byte % 10);
    return digits;
}

} // namespace

PinnedDomain demoBackendPin(const DemoCertificate& certificate) {
    return {"localhost", "demonstration back-end", false,
            {{certificate.certificatePEM, publicKeyPin(certificate.certificateDER).value_or("")}}};
}

std::shared_ptr<DemoBackend> startDemoBackend(std::shared_ptr<StrongAuthService> service,
                                              const std::filesystem::path& dataFolder) {
    DemoBackendOptions options;
    options.dataFolder = dataFolder;
    options.service = std::move(service);
    options.callbackScheme = DefaultConfig::shared().deeplinkScheme();
    options.migrationPassword = demoMigrationPassword();
    // The live-only calls read the contract the offline demo answers with.
    if (auto contract = Bundle::main().path("contract_response", "json"))
        options.contractAnswerFile = *contract;
    auto backend = std::make_shared<DemoBackend>(std::move(options));
    backend->start();
    // In-app signatures of the offline app show, and settle, the change this back-end asked to sign.
    setPendingChangeSigning([weak = std::weak_ptr<DemoBackend>(backend)](const std::string& userId) {
        auto running = weak.lock();
        return running ? running->startPendingChangeSigning(userId) : std::nullopt;
    });
    // Trusted and pinned as the bank's back-end is, for this start's certificate only.
    const auto certificate = backend->certificate();
    URLSessionConfiguration::addDefaultTrustAnchor(certificate->certificatePEM);
    auto pinning = DefaultConfig::shared().pinning();
    pinning.push_back(demoBackendPin(*certificate));
    DefaultConfig::shared().setPinning(std::move(pinning));
    return backend;
}

void registerOfflineServices(Container& container) {
    Registry& offline = container.makeChildRegistry(container.main());
    container.setRoot(offline);
    // One object, kept for the process, answers as every core protocol.
    auto client = offline.register_<VeslOfflineMocksCoreClient>([](Container& c) {
        return std::make_shared<VeslOfflineMocksCoreClient>(c.resolve<ServerConfig>());
    });
    servesCoreProtocols(client.scope(Scope::cached));
    // The one-app calls go to the demonstration back-end, which is started by its first resolution.
    offline
        .register_<DemoBackend>([](Container& c) {
            return startDemoBackend(c.resolve<StrongAuthService>(), appDataDirectory());
        })
        .scope(Scope::application);
    // The protocols without offline answers call the demonstration back-end in their place.
    offline
        .register_<ServerConfig>(
            [](Container& c) -> std::shared_ptr<ServerConfig> {
                const auto backend = c.resolve<DemoBackend>();
                return std::make_shared<RedirectedServerConfig>(c.resolve<ServerConfig>(),
                                                                *URL::parse(backend->eBankingBaseURL()),
                                                                DemoBackend::eBankingVersion());
            },
            liveOnlyServerConfigName)
        .scope(Scope::application);
    offline
        .register_<OneAppAuthConfigProtocol>(
            [](Container& c) { return std::make_shared<DemoOneAppAuthConfig>(*c.resolve<DemoBackend>()); })
        .scope(Scope::application);
}

void registerAppServices(Container& container) {
    container.register_<DefaultConfig>([] { return std::make_shared<DefaultConfig>(); })
        .scope(Scope::application)
        .implements<ServerConfig>();
    if (AppCore::isOfflineMode()) {
        registerOfflineServices(container);
    } else {
        // A copy of the shared client for each resolution; copies share its session.
        auto client = container.register_<VeslApiCoreClient>(
            [] { return std::make_shared<VeslApiCoreClient>(VeslApi::shared()); });
        servesCoreProtocols(client.scope(Scope::graph));
    }
    // The one-app back-end has no offline answers: offline, its address is the demonstration back-end's.
    container.register_<VeslTolvoOneAppAuthProtocol>(
        [] { return std::make_shared<VeslApiTolvoOneAppAuth>(VeslApi::shared()); });
    container.register_<SecureLocalStoreProtocol>([] { return std::make_shared<SecureLocalStore>(); })
        .scope(Scope::application);
    container
        .register_<TechnicalStorageClient>([](Container& c) {
            return std::make_shared<TechnicalStorageClient>(TechnicalStorageClient::live(
                c.resolve<SecureLocalStoreProtocol>(), c.resolve<SimulatedDevice>()));
        })
        .scope(Scope::application);
    container
        .register_<LAContextClient>([](Container& c) {
            return std::make_shared<LAContextClient>(LAContextClient::live(c.resolve<SimulatedDevice>()));
        })
        .scope(Scope::application);
    container.register_<DefaultFontProvider>([] { return std::make_shared<DefaultFontProvider>(); })
        .scope(Scope::application)
        .implements<FontProvider>();
    // The currencies are read when a scanner is made, never while the services are registered.
    container
        .register_<CodeScanner>([] {
            return std::make_shared<CodeScanner>(CurrenciesStore::shared().currencies().value_or(
                std::vector<std::string>{"CHF", "EUR", "CHW"}));
        })
        .scope(Scope::graph)
        .implements<CodeScannerProtocol>();
    // A new list of checks for every start-up run.
    container.register_<StartupChecker>([] {
        return std::make_shared<StartupChecker>(StartupChecker{[] {
            return StartupCheckBuilder::build(
                DeviceProtectionCheck{},
                PushNotificationCheck(*Container::shared().resolve<UserNotificationsClient>()), AppUpdateCheck{},
                MaintenanceCheck{}, TermsConditionCheck{});
        }});
    });
    // The phone's biometry and passcode: its state lives in the app's data folder.
    container
        .register_<SimulatedDevice>(
            [] { return std::make_shared<SimulatedDevice>(appDataDirectory() / "device.json"); })
        .scope(Scope::application);
    container
        .register_<Keychain>([](Container& c) {
            return std::make_shared<Keychain>(appDataDirectory(), c.resolve<SimulatedDevice>());
        })
        .scope(Scope::application);
    // The demo's strong-authentication service, shared by the app's SDK and the device panel.
    registerStrongAuthServices(container, appDataDirectory());
}

void installAppServices() {
    Container::shared().setRegistrationHook([](Container& container) { registerAppServices(container); });
}

} // namespace hvk
