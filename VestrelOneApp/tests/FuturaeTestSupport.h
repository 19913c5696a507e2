#pragma once
// A live `FuturaeClient` over a real simulated SDK and service in a temporary folder: the SDK's
// callbacks and clock run on one test scheduler, the app's main queue is another, and the device
// answers biometric prompts from a script. A publisher recorder keeps what a subscription saw.
#include "VestrelOneApp/Futurae/FuturaeClient.h"
#include "dispatch/TestScheduler.h"
#include "foundation/TemporaryDirectory.h"
#include "localauth/ScriptedPromptPresenter.h"
#include "strongauth/StrongAuthSdk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::fixtures {

inline constexpr const char* sdkPin = "246813";

/// What a subscription received.
template <class O, class F> struct Received {
    std::vector<O> values;
    std::optional<F> failure;
    bool finished = false;
    AnyCancellable subscription;

    bool pending() const { return values.empty() && !failure && !finished; }
};

template <class O, class F> std::shared_ptr<Received<O, F>> record(const AnyPublisher<O, F>& publisher) {
    auto received = std::make_shared<Received<O, F>>();
    std::weak_ptr<Received<O, F>> weak = received;
    received->subscription = publisher.sink(
        [weak](const Completion<F>& completion) {
            if (auto r = weak.lock()) {
                if (completion.isFailure())
                    r->failure.emplace(completion.error());
                else
                    r->finished = true;
            }
        },
        [weak](const O& value) {
            if (auto r = weak.lock())
                r->values.push_back(value);
        });
    return received;
}

/// The one-app configuration with an SDK id and the key as the setting gives it.
class FixedOneAppConfig final : public OneAppAuthConfigProtocol {
public:
    FixedOneAppConfig(std::string id, std::string key)
        : id_(std::move(id))
        , key_(std::move(key)) {}
    URL authBaseUrl() const override;
    std::string futuraeSdkId() const override { return id_; }
    std::string futuraeSdkKey() const override { return key_; }
    std::optional<URL> mobileOnlyMigrationAuthenticationEndpointBaseUrl() const override {
        return std::nullopt;
    }

private:
    std::string id_, key_;
};

/// Records what the SDK's push delegate forwards, and on which queue it ran.
class RecordingPushListener final : public FuturaePushListening {
public:
    void handleAuthenticationRequest(const JSONValue& request) override { requests.push_back(request); }
    void notificationExpired() override { ++expired; }
    std::vector<JSONValue> requests;
    int expired = 0;
};

class FuturaeEnvironment {
public:
    FuturaeEnvironment();
    ~FuturaeEnvironment();

    StrongAuthSdkEnvironment sdkEnvironment() const;
    std::shared_ptr<StrongAuthSdk> launch() const;

    /// Runs the SDK's queue and the main queue until both have nothing due now.
    void settle();
    void advance(double seconds);

    /// Enrols `userId` with the SDK PIN through the wrapper; the SDK is unlocked afterwards.
    void enrol(const std::string& userId = "u1");
    /// Activates biometric unlock through the wrapper (the SDK must be unlocked).
    void activateBiometrics();
    /// A service session for `userId` as the wrapper looks it up.
    StrongAuthSession session(StrongAuthSessionKind kind, const std::string& userId = "u1",
                              std::optional<StrongAuthExtraInfo> rows = std::nullopt);

    ScopedTemporaryDirectory folder{"oneapp-futurae"};
    std::shared_ptr<TestScheduler> sdkQueue = std::make_shared<TestScheduler>();
    std::shared_ptr<TestScheduler> mainQueue = std::make_shared<TestScheduler>();
    StrongAuthClockPtr clock;
    std::shared_ptr<SimulatedDevice> device = std::make_shared<SimulatedDevice>();
    std::shared_ptr<ScriptedPromptPresenter> prompt = std::make_shared<ScriptedPromptPresenter>();
    std::shared_ptr<Keychain> keychain;
    std::shared_ptr<StrongAuthService> service;
    FixedOneAppConfig config{"oneapp-test-sdk", "key-from-the-setting"};
    OneAppAuthAttemptManager attempts;
    std::shared_ptr<RecordingPushListener> listener = std::make_shared<RecordingPushListener>();
    std::shared_ptr<FuturaeClient> client;
};

} // namespace hvk::fixtures
