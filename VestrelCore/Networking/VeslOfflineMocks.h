#pragma once
// Offline answers: `VeslOfflineMocks` stands in for `VeslApi` in offline mode, and answers every
// call from the JSON file "<call>_response.json" of the declaring module's bundle, decoded like a
// live answer. A missing file is a defect of the build: under a test run it stops the program.
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "dispatch/MainQueue.h"
#include "dispatch/Scheduler.h"
#include "foundation/Bundle.h"
#include "foundation/DataDirectory.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

class VeslOfflineMocks : public virtual VeslApiBaseProtocol {
public:
    /// Takes the configuration from the shared dependency container.
    VeslOfflineMocks();
    explicit VeslOfflineMocks(std::shared_ptr<ServerConfig> serverConfig);

    std::shared_ptr<ServerConfig> serverConfig() const override { return serverConfig_; }
    void setServerConfig(std::shared_ptr<ServerConfig> serverConfig) {
        serverConfig_ = std::move(serverConfig);
    }

    /// One empty value after `delay` on `scheduler` (the main queue unless given).
    static AnyPublisher<Void, Error> delayedVoidResponse(Scheduler::Duration delay,
                                                         SchedulerPtr scheduler = nullptr);

private:
    std::shared_ptr<ServerConfig> serverConfig_;
};

/// Whether the process runs under the test runner (the environment holds "XCTestConfigurationFilePath").
bool isTestRun(const Environment& environment = processEnvironment());

namespace detail {
/// The file URL of "<name>.json" in the bundle: the one in the folder of the app's language
/// ("en.lproj") where there is one, else the bundle's own; none when neither is there.
std::optional<URL> mockFileURL(const Bundle& bundle, std::string_view name);
/// The text of "<name>.json" chosen as `mockFileURL` chooses it; none when neither is there.
std::optional<std::string> mockFileContents(const Bundle& bundle, std::string_view name);
/// A missing answer file: stops the program when `stop` (a test run or the delayed form).
void missingMockFile(std::string_view name, bool stop);
/// The request for an answer file, built like every request.
URLRequest mockFileRequest(const URL& fileURL);
} // namespace detail

/// The decoded content of "<name>.json" in `bundle`. A missing file stops the program under a test
/// run and otherwise fails with `APIError::notFound()`.
template <class T>
AnyPublisher<T, Error> mockPublisher(const Bundle& bundle, std::string_view name,
                                     const Environment& environment = processEnvironment()) {
    auto url = detail::mockFileURL(bundle, name);
    if (!url) {
        detail::missingMockFile(name, isTestRun(environment));
        return Fail<T>(Error(APIError::notFound()));
    }
    return decodedPublisher<T>(detail::mockFileRequest(*url), URLSession::shared());
}

/// The same answer delivered `delay` later on `scheduler` (the main queue unless given). A missing
/// file always stops the program.
template <class T>
AnyPublisher<T, Error> delayedMockPublisher(const Bundle& bundle, std::string_view name,
                                            Scheduler::Duration delay, SchedulerPtr scheduler = nullptr) {
    auto url = detail::mockFileURL(bundle, name);
    if (!url) {
        detail::missingMockFile(name, true);
        return Fail<T>(Error(APIError::notFound()));
    }
    return decodedPublisher<T>(detail::mockFileRequest(*url), URLSession::shared())
        .delay(delay, scheduler ? std::move(scheduler) : MainQueue::scheduler());
}

} // namespace hvk
