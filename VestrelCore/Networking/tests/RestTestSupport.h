#pragma once
// A REST client against a loopback HTTPS back-end with a certificate made for the test run, and
// a way to wait for a publisher while the main queue delivers.
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/Networking/DefaultSessionDelegate.h"
#include "VestrelCore/Networking/SessionDelegate.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelCore/Networking/tests/LoopbackServerConfig.h"
#include "dispatch/MainQueue.h"
#include "net_testing/TestServer.h"
#include "reactive/Reactive.h"
#include "json/CodingKeys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::resttest {

using TestServerConfig = LoopbackServerConfig;

/// The answer model of the test back-ends: {"text": ...}.
struct Greeting {
    std::string text;
    static constexpr auto codingKeys = json::keys(json::key("text", &Greeting::text));
};

template <class T> struct Outcome {
    std::vector<T> values;
    std::optional<Error> error;
    bool finished = false;
    bool done() const { return finished || error.has_value(); }
};

/// How long a wait for the loopback server and the main queue may take: a bound only against a
/// hang, never a guess of how fast a busy machine answers.
inline constexpr std::chrono::milliseconds hangGuard = std::chrono::seconds(120);

/// Subscribes and records into `outcome` what the publisher delivers, while the subscription is kept.
template <class T>
AnyCancellable record(const AnyPublisher<T, Error>& publisher, const std::shared_ptr<Outcome<T>>& outcome) {
    return publisher.sink(
        [outcome](const Completion<Error>& completion) {
            if (completion.isFailure())
                outcome->error = completion.error();
            else
                outcome->finished = true;
        },
        [outcome](const T& value) { outcome->values.push_back(value); });
}

/// Subscribes and pumps the main queue until the publisher ends (or the hang guard passes).
template <class T>
Outcome<T> await(const AnyPublisher<T, Error>& publisher, std::chrono::milliseconds limit = hangGuard) {
    auto outcome = std::make_shared<Outcome<T>>();
    auto cancellable = record(publisher, outcome);
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!outcome->done() && std::chrono::steady_clock::now() < deadline)
        MainQueue::shared().runFor(std::chrono::milliseconds(5));
    EXPECT_TRUE(outcome->done()) << "the publisher did not end in time";
    return *outcome;
}

/// Pumps the main queue until `condition` holds or the limit (by default the hang guard) passes.
template <class Condition>
bool pumpUntil(Condition condition, std::chrono::milliseconds limit = hangGuard) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        MainQueue::shared().runFor(std::chrono::milliseconds(5));
    return condition();
}

inline const TestCertificates& certificates() {
    static auto made = [] {
        TestCertificateOptions options;
        options.withCA = true;
        options.leafKey = TestKeyType::rsa2048;
        return TestCertificates::generate(options);
    }();
    return made;
}

struct Backend {
    std::vector<PinnedDomain> pinning;
    std::vector<std::string> blockedRedirects;
    TestServer server{TestServer::Scheme::https, certificates()};
    std::shared_ptr<TestServerConfig> config;

    Backend() {
        server.start();
        config = std::make_shared<TestServerConfig>(server.baseURL());
    }

    /// A client whose session trusts the test CA, checks the pins of `pinning` and refuses
    /// `blockedRedirects`.
    VeslApi api(std::optional<std::string> userAgent = "Bank/5.2.0 (x86_64; Linux 6.1)") {
        auto configuration = URLSessionConfiguration::defaultConfiguration();
        configuration.trustAnchorCertificatesPEM = {certificates().rootCertificatePEM};
        configuration.usesSystemTrustStore = false;
        configuration.network = std::make_shared<SimulatedNetwork>();
        auto trust =
            std::make_shared<DefaultSessionDelegate>(ServerTrustVerificator([this] { return pinning; }));
        auto delegate =
            std::make_shared<VeslApi::SessionDelegate>(trust, [this] { return blockedRedirects; });
        return VeslApi::make({config, configuration, delegate, nullptr, std::move(userAgent)});
    }
};

} // namespace hvk::resttest
