// The `hvk` program: the device that runs the app.
#include "DeviceLanguage.h"
#include "NotificationPermissionFile.h"
#include "Options.h"
#include "ShutdownSignals.h"
#include "WebRoot.h"

#include "AppDelegate.h"
#include "AppServices.h"
#include "CameraBridge.h"
#include "DemoBackendBridge.h"
#include "DemoIdentityProvider.h"
#include "DeviceBridge.h"
#include "DeviceCaptureSystem.h"
#include "PickerBridge.h"
#include "StoreReviewBridge.h"
#include "StrongAuthBridge.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/SystemURLOpener.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/L10n/TextTables.h"
#include "VestrelEBill/Api/VeslApiEBill.h"
#include "VestrelQRWizard/QRWizardModule.h"
#include "WebAuthBridge.h"
#include "app/Application.h"
#include "camera/SimulatedCamera.h"
#include "defaults/UserDefaults.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "foundation/Bundle.h"
#include "foundation/FileLock.h"
#include "foundation/Locale.h"
#include "foundation/TemporaryDirectory.h"
#include "hyphenation/Hyphenation.h"
#include "localauth/SimulatedDevice.h"
#include "net/URLSession.h"
#include "notifications/NotificationApplication.h"
#include "notifications/UNUserNotificationCenter.h"
#include "shell/BrowserHost.h"
#include "shell/ShellServer.h"
#include "ui/Accessibility.h"
#include "variants/AuthVariant.h"
#include "webview/WebViewProxy.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#ifdef HVK_GALLERY
#include "DemoApp.h"
#include "GalleryModule.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using namespace hvk;

namespace {

std::filesystem::path absolutePath(const std::filesystem::path& path) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal();
}

/// A name as one line of the standard error: its control characters written as escapes.
std::string oneLine(const std::string& text) {
    std::string line;
    for (unsigned char c : text) {
        if (c == '\n')
            line += "\\n";
        else if (c < ' ' || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            line += escaped;
        } else
            line += static_cast<char>(c);
    }
    return line;
}

/// The device's own sheets on the page speak the language the app's texts answer in.
void tellPageTheLanguage(BrowserHost& host) {
    host.setPanelState("language", JSONEncoder().encode(JSONValue::object({
                                       {"t", JSONValue::string("language")},
                                       {"value", JSONValue::string(Locale::current().languageCode())},
                                   })));
}

// The status of a start refused because another hvk runs on the same data folder.
constexpr int dataFolderInUse = 3;

int run(const std::vector<std::string>& arguments, std::optional<ExclusiveFileLock>& dataFolderLock) {
    auto parsed = parseOptions(arguments);
    if (const auto* error = std::get_if<OptionsError>(&parsed)) {
        std::fprintf(stderr, "hvk: %s (see --help)\n", error->message.c_str());
        return 2;
    }
    Options options = std::get<Options>(std::move(parsed));
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }

    if (!options.dataDir)
        options.dataDir = defaultDataDirectory();
    if (!options.dataDir) {
        std::fputs("hvk: cannot find a folder for the app's data: neither XDG_DATA_HOME nor HOME is set "
                   "(use --data-dir)\n",
                   stderr);
        return 1;
    }
    options.dataDir = absolutePath(*options.dataDir);
    if (auto error = prepareDataDir(*options.dataDir)) {
        std::fprintf(stderr, "hvk: %s\n", error->c_str());
        return 1;
    }
    // Two runs on one folder would each hold the keychain, the defaults and the demo's state open.
    const auto lockFile = *options.dataDir / "hvk.lock";
    auto locked = ExclusiveFileLock::tryLock(lockFile);
    if (const auto* refusal = std::get_if<FileLockRefusal>(&locked)) {
        if (!refusal->held)
            std::fprintf(stderr, "hvk: cannot lock the data folder (%s): %s\n", lockFile.c_str(),
                         refusal->problem.c_str());
        else if (refusal->holder)
            std::fprintf(stderr, "hvk: the data folder '%s' is in use by another hvk (process %d)\n",
                         options.dataDir->c_str(), static_cast<int>(*refusal->holder));
        else
            std::fprintf(stderr, "hvk: the data folder '%s' is in use by another hvk\n",
                         options.dataDir->c_str());
        return refusal->held ? dataFolderInUse : 1;
    }
    dataFolderLock.emplace(std::get<ExclusiveFileLock>(std::move(locked)));
    // What runs that were killed left there and in the runtime folder, which runs on other data
    // folders share: each live run holds its own folder locked.
    removeLeftTemporaryDirectories(*options.dataDir);
    setAppDataDirectory(*options.dataDir);
    removeLeftTemporaryDirectories(temporaryRoot());
    auto webRoot = findWebRoot();
    if (!webRoot) {
        std::fputs("hvk: cannot find the device page (web/ with index.html); set HVK_WEB_ROOT\n", stderr);
        return 1;
    }
    // Without its vendored scripts the page would stay at "Connecting..." for ever.
    if (auto problem = webRootProblem(*webRoot)) {
        std::fprintf(stderr, "hvk: %s\n", problem->c_str());
        return 1;
    }

    // Every text table is read now, so a broken one stops the app at start with its file and line;
    // the tables in use are taken from that one reading.
    const auto mainTexts = TextTables::mainTextsBundle();
    const TextTables::ParsedTables parsedTexts = TextTables::checkAllOrStop(coreResourcesBundle(), mainTexts);
    DeviceLanguage language(options.language, options.region, [](const std::vector<std::string>& languages) {
        const auto folder = TextTables::localizationFolder(coreResourcesBundle(), languages);
        const std::string name = folder ? folder->substr(0, folder->find('.')) : "en";
        return name == "Base" ? std::string("en") : Locale(name).languageCode();
    });
    TextTables::setShared(std::make_shared<const TextTables>(
        TextTables::loadOrStop(coreResourcesBundle(), mainTexts, Locale::preferredLanguages(), parsedTexts)));

    // Before any thread exists, so that only the waiting thread ever receives them.
    ShutdownSignals::blockInThisThread();
    MainQueue& mainQueue = MainQueue::shared();
    ShutdownSignals signals([&mainQueue](int) { mainQueue.stop(); });
    // A hyphenation dictionary takes seconds to read: read the language's one while the app starts.
    prepareHyphenation(Locale::current());

    // The app carries a settings bundle, so its "offline_mode" switch decides (at the first
    // resolution of a service); the command line sets it for this start.
    UserDefaults::standard().set(PropertyValue(options.isOffline()), "offline_mode");
    if (options.baseUrl)
        DefaultConfig::setBaseUrlOverride(URL::parse(*options.baseUrl));
    installAppServices();
    // A spinner without a label of its own is read as the app's word for loading.
    setUnlabelledProgressName([] { return L10n::generic_loading_voice(); });
    // Before any screen makes a scanner or a torch switch.
    CaptureSystem::setCurrent(makeDeviceCaptureSystem(SimulatedCamera::shared()));
    // Every configuration file is read now, so a broken one stops the app at start naming the
    // file and the key, and the app state is made once.
    DefaultConfig::shared().readAll();
    // Offline, the one-app calls go to the demonstration back-end: started before any session is made.
    auto demoBackend = options.isOffline() ? Container::shared().resolve<DemoBackend>() : nullptr;
    // The offline e-bill sign-on leads to the demonstration back-end's portal unless another is set.
    if (demoBackend) {
        const std::string setting(VeslOfflineMocksEBill::portalSetting);
        if (const char* set = std::getenv(setting.c_str()); !set || !*set)
            setenv(setting.c_str(), demoBackend->eBillPortalBaseURL().c_str(), 1);
    }

    // The delegate's first resolution registers the services; it then registers the modules, and
    // the scene opens the main and the privacy window. A URL given on the command line is the one
    // the system opened the app with.
    // The QR wizard reads shared files only from the app's own inbox; a file named on the command
    // line is put there first, as the system does with a file another app shares.
    const auto inbox = *options.dataDir / "Inbox";
    QRWizardModule::setInboxFolder(inbox);
    if (options.openURL)
        if (auto opened = openedFileCopiedToInbox(*options.openURL, inbox)) {
            // A file the app cannot take is said here: in the app it would be an error without a cause.
            if (!opened->url)
                std::fprintf(stderr, "hvk: --open %s: %s; starting without it\n",
                             oneLine(*options.openURL).c_str(), opened->problem.c_str());
            options.openURL = opened->url;
        }
    SceneConnectionOptions connection;
    if (options.openURL) {
        if (auto url = URL::parse(*options.openURL))
            connection.urlContexts.push_back({*url});
        else
            std::fprintf(stderr, "hvk: --open %s is no URL; starting without it\n", options.openURL->c_str());
    }
    // The permission the user gave at an earlier start, before the start-up checks ask for it.
    const auto permissionFile = *options.dataDir / "notification-permission";
    if (auto permission = readNotificationPermission(permissionFile))
        UNUserNotificationCenter::current()->setAuthorizationStatus(*permission);
    Application& application = Application::shared();
    application.launch([] { return std::make_shared<AppDelegate>(); }, std::move(connection));
#ifdef HVK_GALLERY
    // After the app's own modules: asked first, for its own host only. The opened URL is presented
    // on the main queue, so it finds the gallery registered.
    AppCore::shared().register_<GalleryModule>();
#endif

    if (options.isOffline())
        std::printf("HVK runs in offline mode; data folder: %s\n", options.dataDir->c_str());
    else
        std::printf("HVK runs in live mode with the back-end %s; data folder: %s\n", options.baseUrl->c_str(),
                    options.dataDir->c_str());
    if (demoBackend)
        std::printf("The demonstration back-end answers at %s\n", demoBackend->baseURL().c_str());
    // The two-app login's demonstration needs an identity provider when none is configured.
    std::unique_ptr<DemoIdentityProvider> identityProvider;
    const bool tolvoTwoApp = programVariant().name == "tolvo-two-app";
    if (options.isOffline() && (programVariant().name == "zezizod-two-app" || tolvoTwoApp) &&
        !std::getenv("HVK_OIDC_ISSUER")) {
        // The Tolvo two-app login needs signed access tokens that carry the push confirmation.
        identityProvider = tolvoTwoApp ? DemoIdentityProvider::start(HVK_TOLVO_OAUTH_DEMO_SCRIPT)
                                       : DemoIdentityProvider::start();
        if (identityProvider) {
            setenv("HVK_OIDC_ISSUER", identityProvider->issuer().c_str(), 1);
            std::printf("The demonstration identity provider answers at %s\n",
                        identityProvider->issuer().c_str());
        }
    }

    BrowserHostOptions hostOptions;
    hostOptions.webRoot = *webRoot;
    if (auto images = Bundle::main().path("Images", "", ""))
        hostOptions.assetsRoot = *images;
    hostOptions.port = options.port;
    // Web pages are frames of the web views' own loopback server.
    hostOptions.frameOrigins = {WebViewProxy::shared().origin()};
    // The login sheet shows the configured identity provider's pages.
    for (auto& origin : webAuthFrameOrigins())
        hostOptions.frameOrigins.push_back(std::move(origin));
    BrowserHost host(application.windowsView(), MainQueue::scheduler(), hostOptions);
#ifdef HVK_GALLERY
    // Before the device is connected, which takes over every event the app itself handles.
    GalleryModule::model()->listen(host);
#endif
    connectDevice(host, application, *NotificationApplication::shared(), *UNUserNotificationCenter::current(),
                  *Container::shared().resolve<SimulatedDevice>(), inbox, permissionFile);
    connectCamera(host, SimulatedCamera::shared());
    connectPickers(host, SimulatedCamera::shared());
    connectWebAuthentication(host);
    connectStoreReview(host, displayName().value_or("HVK"));
    // The panel plays the strong-authentication service that the app's SDK talks to.
    auto strongAuth = StrongAuthBridge::connect(host, Container::shared().resolve<StrongAuthService>(),
                                                MainQueue::scheduler());
    auto demoBackendPanel =
        demoBackend ? DemoBackendBridge::connect(host, demoBackend, MainQueue::scheduler()) : nullptr;
    // Dialling, the settings page and the store link all leave the app through the device.
    // Only the apps installed on the device open (the panel's list of other apps).
    SystemURLOpener::set([&application](const URL& url) { application.open(url); },
                         [](const URL& url) { return InstalledApps::shared().canOpen(url); });
    tellPageTheLanguage(host);
    host.onHello([&language, &mainTexts, &parsedTexts, &host](const std::vector<std::string>& languages) {
        if (language.pageConnected(languages)) {
            TextTables::setShared(std::make_shared<const TextTables>(TextTables::loadOrStop(
                coreResourcesBundle(), mainTexts, Locale::preferredLanguages(), parsedTexts)));
            tellPageTheLanguage(host);
        }
        // The page may have decided the region alone, which names another locale.
        prepareHyphenation(Locale::current());
    });
    host.start();
    // Once the host listens: the login sheets return to its own callback page.
    offerWebAuthCallback(host);
    std::printf("HVK is running: open %s in a browser\n", host.address().c_str());
    std::fflush(stdout);

    mainQueue.run();
    // No module's work in the background may still run when the exit tears down what it reads.
    AppCore::endModulesWork();
    host.stop();
    if (demoBackend)
        demoBackend->stop();
    // No transfer may still run when the exit handlers tear TLS down.
    URLSession::stopAll();
#ifdef HVK_GALLERY
    GalleryModule::model()->device = nullptr;
#endif
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int status = 1;
    // Held until the temporary folder is gone, so that no later start takes it for a killed run's.
    std::optional<ExclusiveFileLock> dataFolderLock;
    try {
        status = run(std::vector<std::string>(argv + 1, argv + argc), dataFolderLock);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "hvk: fatal error: %s\n", error.what());
    }
    // Also on the ways out that end `run` early.
    AppCore::endModulesWork();
    URLSession::stopAll();
    // Once no transfer writes there any more.
    removeTemporaryDirectory();
    return status;
}
