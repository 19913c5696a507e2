#pragma once
// A launched SDK over a service, a simulated device with a scripted biometric prompt and a keychain in
// a temporary folder; time is a test scheduler's, which also runs the SDK's callbacks.
#include "dispatch/TestScheduler.h"
#include "foundation/TemporaryDirectory.h"
#include "localauth/ScriptedPromptPresenter.h"
#include "strongauth/StrongAuthSdk.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace hvk::testing {

inline constexpr const char* testPin = "135790";

class SdkFixture : public ::testing::Test {
protected:
    SdkFixture() {
        device->setPromptPresenter(prompt);
        keychain = std::make_shared<Keychain>(folder.path() / "keychain", device);
        service = std::make_shared<StrongAuthService>(clock, folder.path() / "service");
        sdk = StrongAuthSdk::launch(configuration(), environment());
    }

    SDKConfiguration configuration() const {
        return {"hvk-test-sdk", "test-only-sdk-key", "https://strongauth.invalid:443", {}};
    }
    StrongAuthSdkEnvironment environment() const {
        // Few PBKDF2 rounds keep the many PIN checks quick; one test checks the standard count.
        return {service, device, keychain, folder.path() / "sdk", clock, scheduler, 1000};
    }
    std::shared_ptr<StrongAuthSdk> relaunch() {
        return sdk = StrongAuthSdk::launch(configuration(), environment());
    }

    void advance(double seconds) {
        scheduler->advance(
            std::chrono::duration_cast<Scheduler::Duration>(std::chrono::duration<double>(seconds)));
    }

    /// Starts a call and runs the callback queue; the answer must come through the queue, not at once.
    template <class T> StrongAuthResult<T> wait(const std::function<void(StrongAuthCompletion<T>)>& start) {
        std::optional<StrongAuthResult<T>> result;
        start([&](StrongAuthResult<T> answer) { result.emplace(std::move(answer)); });
        EXPECT_FALSE(result.has_value()) << "answered on the calling thread";
        scheduler->advance();
        if (!result)
            throw std::runtime_error("no answer");
        return std::move(*result);
    }
    StrongAuthResult<StrongAuthNothing> done(const std::function<void(StrongAuthDone)>& start) {
        return wait<StrongAuthNothing>(start);
    }
    static std::optional<StrongAuthErrorCode> codeOf(const auto& result) {
        if (result.ok())
            return std::nullopt;
        return result.error().code();
    }

    /// Enrols `userId` with a new code and the test PIN; the SDK is unlocked afterwards.
    void enrolWithPin(const std::string& userId = "u1", const std::string& pin = testPin) {
        auto enrolment = service->createEnrolment(userId, "User " + userId);
        auto result = done([&](auto cb) { sdk->enrollAndSetupPin(enrolment.activationCode, pin, cb); });
        ASSERT_TRUE(result.ok()) << result.error().description();
    }
    StrongAuthResult<StrongAuthNothing> unlock(const std::string& pin = testPin) {
        return done([&](auto cb) { sdk->unlock(pin, cb); });
    }

    ScopedTemporaryDirectory folder{"strongauth"};
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    StrongAuthClockPtr clock =
        StrongAuthClock::fromScheduler(scheduler, Date::fromTimeIntervalSince1970(1'800'000'000));
    std::shared_ptr<SimulatedDevice> device = std::make_shared<SimulatedDevice>();
    std::shared_ptr<ScriptedPromptPresenter> prompt = std::make_shared<ScriptedPromptPresenter>();
    std::shared_ptr<Keychain> keychain;
    std::shared_ptr<StrongAuthService> service;
    std::shared_ptr<StrongAuthSdk> sdk;
};

} // namespace hvk::testing
