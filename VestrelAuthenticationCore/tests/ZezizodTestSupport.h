#pragma once
// A loopback HTTPS IAM back-end with a certificate made for the run, the client configured for it,
// and a way to wait for a publisher while the main queue delivers.
#include "VestrelAuthenticationCore/ZezizodAPI.h"
#include "dispatch/MainQueue.h"
#include "net/NWPathMonitor.h"
#include "net_testing/TestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::fixtures {

template <class T> struct IamOutcome {
    std::vector<T> values;
    std::optional<ZezizodAPIError> error;
    bool finished = false;
    bool done() const { return finished || error.has_value(); }
};

/// Subscribes and pumps the main queue until the publisher ends (or the limit passes).
template <class T, class F>
IamOutcome<T> awaitOutcome(const AnyPublisher<T, F>& publisher, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto outcome = std::make_shared<IamOutcome<T>>();
    auto cancellable = publisher.sink(
        [outcome](const Completion<F>& completion) {
            if constexpr (std::is_same_v<F, ZezizodAPIError>) {
                if (completion.isFailure()) {
                    outcome->error = completion.error();
                    return;
                }
            }
            outcome->finished = true;
        },
        [outcome](const T& value) { outcome->values.push_back(value); });
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!outcome->done() && std::chrono::steady_clock::now() < deadline)
        MainQueue::shared().runFor(std::chrono::milliseconds(5));
    EXPECT_TRUE(outcome->done()) << "the publisher did not end in time";
    return *outcome;
}

/// The back-end, the base URL and login path pointed at it, and the shared cookies emptied
/// before and after.
class IamBackend {
public:
    static constexpr const char* loginPath = "/iam/login";

    IamBackend();
    ~IamBackend();

    /// A client over a session that trusts the test CA and leaves cookies to the client.
    ZezizodAPI client() const;
    /// The path the server sees for an endpoint path.
    static std::string serverPath(const std::string& endpointPath) { return std::string(loginPath) + endpointPath; }

    TestServer server;
    std::shared_ptr<SimulatedNetwork> network = std::make_shared<SimulatedNetwork>();

private:
    URL previousBaseUrl_;
};

} // namespace hvk::fixtures
