// A route as a link from outside or a screen names it, "//<host><path>?<query>" with any data,
// asked of every module the one-app program registers (offline, over the app's own services).
// Reading a route never fails whatever its path, query and data: a module answers or passes; a
// route to a host no module serves is answered by none. The first byte picks the host, the second
// the data (none, text, a URL or a flag), the rest is the path and query.
#include "AppDelegate.h"
#include "AppServices.h"
#include "DemoBackend/DemoBackend.h"
#include "FuzzRequire.h"
#include "VestrelCore/App/AppCore.h"
#include "defaults/UserDefaults.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "foundation/DataDirectory.h"
#include "foundation/URL.h"
#include "net/URLSession.h"
#include "variants/AuthVariant.h"

#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace {

using namespace hvk;

// The hosts the app's routes name, and one no module serves.
constexpr std::array<std::string_view, 45> hosts{"accounts",
                                                 "analytics",
                                                 "app-settings",
                                                 "authentication",
                                                 "cards",
                                                 "cardLimit",
                                                 "contact",
                                                 "contact-menu",
                                                 "contact-sheet",
                                                 "contovista",
                                                 "contovista-configuration",
                                                 "contract-error",
                                                 "contract-management",
                                                 "contracts",
                                                 "device-management",
                                                 "digital-onboarding",
                                                 "documents",
                                                 "e-documents",
                                                 "ebill",
                                                 "edit-shortcuts",
                                                 "finance-manager",
                                                 "futurae-enroll-biometrics",
                                                 "home",
                                                 "in-app-rating",
                                                 "insights",
                                                 "leftToSpend",
                                                 "list-editor",
                                                 "mdm",
                                                 "multi-banking",
                                                 "notifications",
                                                 "payments",
                                                 "profile",
                                                 "qrwizard",
                                                 "recentSearch",
                                                 "scanner-plus",
                                                 "search",
                                                 "securemails",
                                                 "settings",
                                                 "startup",
                                                 "systemsettings",
                                                 "trading",
                                                 "transactions",
                                                 "twint",
                                                 "web",
                                                 "nobody-serves-this"};

void require(bool condition, const char* what, std::string_view route) {
    hvk::fuzzing::require(condition, "module_routes", what, route);
}

// Ends the process when the thread that ran the inputs calls exit(): the destructors of that
// thread's thread_local objects run before any static object is torn down and before any atexit
// handler, whatever was made first. The run ends with the app's threads still at work (the
// rating's queue, the network, the demo back-end), and the static objects that they use, many
// of them first made during an input, after an exit handler registered at the first input,
// must not go under them. Every finding has aborted before; the runner's own failures return
// before the first input.
struct EndOfRun {
    const char* folder;
    std::shared_ptr<DemoBackend> backend;
    ~EndOfRun() {
        backend->stop();
        URLSession::stopAll();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::fflush(nullptr);
        std::_Exit(0);
    }
};

void setUp() {
    static const bool done = [] {
        static char folder[] = "/tmp/hvk-fuzz-routes-XXXXXX";
        if (!mkdtemp(folder))
            std::abort();
        setAppDataDirectory(folder);
        UserDefaults::standard().set(PropertyValue(true), "offline_mode");
        installAppServices();
        static auto delegate = std::make_shared<AppDelegate>(oneAppVariant());
        thread_local const EndOfRun endOfRun{folder, Container::shared().resolve<DemoBackend>()};
        return true;
    }();
    (void)done;
}

std::any dataOf(std::uint8_t kind, std::string_view text) {
    switch (kind % 4) {
    case 1:
        return std::string(text);
    case 2:
        if (auto url = URL::parse(text))
            return *url;
        return {};
    case 3:
        return !text.empty();
    default:
        return {};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    setUp();
    const auto host = hosts[data[0] % hosts.size()];
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    std::string route = "//" + std::string(host);
    if (!rest.empty() && rest.front() != '/' && rest.front() != '?')
        route += '/';
    route += rest;
    const auto url = URL::parse(route);
    if (!url)
        return 0;
    const auto answer = AppCore::shared().response(*url, dataOf(data[1], rest));
    if (url->host() == "nobody-serves-this")
        require(!answer, "a host no module serves was answered", route);
    // The inputs' thread is the main thread: as in the app, what a route handed to the main queue
    // runs there. Never pumped, the queue kept every handler (the rating releases its finished
    // call there), some 150 bytes an input without end.
    MainQueue::shared().runUntilIdle();
    return 0;
}
