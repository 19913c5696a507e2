/*
 * Holds the non-template parts of the offline client: its configuration, the delayed empty answer
 * and the lookup of answer files. A mock publisher asks for a file URL, then either builds a
 * request from it or reports the file missing.
 */
#include "VestrelCore/Networking/VeslOfflineMocks.h"

#include "VestrelCore/Configuration/FatalError.h"
#include "VestrelCore/Networking/LocaleCodes.h"
#include "di/Container.h"

namespace hvk {

VeslOfflineMocks::VeslOfflineMocks()
    : VeslOfflineMocks(Container::shared().resolve<ServerConfig>()) {}

VeslOfflineMocks::VeslOfflineMocks(std::shared_ptr<ServerConfig> serverConfig)
    : serverConfig_(std::move(serverConfig)) {}

AnyPublisher<Void, Error> VeslOfflineMocks::delayedVoidResponse(Scheduler::Duration delay,
                                                                SchedulerPtr scheduler) {
    return Just(Void{}).setFailureType<Error>().delay(delay, scheduler ? std::move(scheduler)
                                                                       : MainQueue::scheduler());
}

bool isTestRun(const Environment& environment) {
    // Presence alone counts; the variable's value is not looked at.
    return environment("XCTestConfigurationFilePath").has_value();
}

namespace detail {

// For the code "de" and the name "devices_response", "de.lproj" is searched first and the bundle's
// own files second.
std::optional<URL> mockFileURL(const Bundle& bundle, std::string_view name) {
    // The bank answers in the language the app asks for: a file of that language where there is one.
    if (auto own = bundle.url(name, "json", currentLanguageCode() + ".lproj"))
        return own;
    return bundle.url(name, "json");
}

// Must keep the search order of `mockFileURL`, or the text and the URL could come from different
// files.
std::optional<std::string> mockFileContents(const Bundle& bundle, std::string_view name) {
    if (auto own = bundle.contents(name, "json", currentLanguageCode() + ".lproj"))
        return own;
    return bundle.contents(name, "json");
}

// Returns when `stop` is false, so the caller must still deliver the failure itself, as
// `mockPublisher` does.
void missingMockFile(std::string_view name, bool stop) {
    if (stop)
        fatalError("The offline answer file " + std::string(name) + ".json is missing");
}

URLRequest mockFileRequest(const URL& fileURL) {
    return makeRequest(fileURL, URLRequestMethod::get, "");
}

} // namespace detail
} // namespace hvk
