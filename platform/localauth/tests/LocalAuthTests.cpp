/*
 * Checks the authentication context against a simulated device whose prompts are answered by a
 * script or by a small presenter of the test. Most tests follow one path: set the device's state,
 * attach a presenter, build a context on the device, evaluate a policy and look at the reply and
 * at the recorded requests. The later tests leave the context aside and check the device's tokens,
 * its state file and that file's permissions. Where no reply queue is given, the checks rely on
 * the reply having run by the time the presenter has answered.
 */
#include "localauth/LAContext.h"
#include "localauth/ScriptedPromptPresenter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace hvk {
namespace {

// Uses lstat, so a symbolic link would report its own mode and not its target's. A failed call
// gives mode_t(-1), which matches no expected mode, so a missing file fails the comparison.
mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

/// A queue the test drains by hand, to see that replies go through it.
struct ManualQueue {
    std::deque<std::function<void()>> tasks;
    // The returned function holds a pointer to this object, so the queue must stay in place and
    // outlive every use of that function.
    LAContext::ReplyQueue queue() {
        return [this](std::function<void()> task) { tasks.push_back(std::move(task)); };
    }
    void drain() {
        while (!tasks.empty()) {
            // The task leaves the deque before it runs, so it may push further tasks; the loop
            // goes on until those have run too.
            auto task = std::move(tasks.front());
            tasks.pop_front();
            task();
        }
    }
};

// One row of the policy table: the state to set up and the error expected from each of the two
// policies, where none means that the policy can be evaluated.
struct DeviceState {
    const char* name;
    LABiometryType type;
    bool enrolled;
    bool lockedOut;
    bool passcode;
    std::optional<LAErrorCode> biometrics; // none: can evaluate
    std::optional<LAErrorCode> owner;
};

// The owner policy can fall back on the passcode, so missing hardware, missing enrolment and
// lockout block only the biometric policy. A missing passcode blocks both, even with Face ID
// enrolled, and is reported as passcodeNotSet.
TEST(LAContext, CanEvaluatePolicyPerDeviceState) {
    using enum LAErrorCode;
    const DeviceState cases[] = {
        {"face ID ready", LABiometryType::faceID, true, false, true, std::nullopt, std::nullopt},
        {"touch ID ready", LABiometryType::touchID, true, false, true, std::nullopt, std::nullopt},
        {"no hardware", LABiometryType::none, false, false, true, biometryNotAvailable, std::nullopt},
        {"not enrolled", LABiometryType::faceID, false, false, true, biometryNotEnrolled, std::nullopt},
        {"locked out", LABiometryType::touchID, true, true, true, biometryLockout, std::nullopt},
        {"no passcode", LABiometryType::faceID, true, false, false, passcodeNotSet, passcodeNotSet},
    };
    for (const auto& c : cases) {
        auto device = std::make_shared<SimulatedDevice>();
        device->setBiometryType(c.type);
        device->setBiometricsEnrolled(c.enrolled);
        device->setBiometryLockedOut(c.lockedOut);
        device->setPasscodeSet(c.passcode);
        LAContext context(device);
        // Starts with an error that no row expects, so a successful call must clear it: in the
        // "face ID ready" row the check fails if the old value is left in place.
        std::optional<LAError> error = LAError{LAErrorCode::appCancel};
        EXPECT_EQ(context.canEvaluatePolicy(LAPolicy::deviceOwnerAuthenticationWithBiometrics, &error),
                  !c.biometrics)
            << c.name;
        EXPECT_EQ(error ? std::optional(error->code) : std::nullopt, c.biometrics) << c.name;
        // The variable still holds the first call's error here. In the "locked out" row it must go
        // from biometryLockout back to none.
        EXPECT_EQ(context.canEvaluatePolicy(LAPolicy::deviceOwnerAuthentication, &error), !c.owner) << c.name;
        EXPECT_EQ(error ? std::optional(error->code) : std::nullopt, c.owner) << c.name;
        // The type is reported in the refused rows too, for instance touchID while locked out.
        EXPECT_EQ(context.biometryType(), c.type) << c.name;
    }
}

// The numbers are those of Apple's LocalAuthentication framework, so a change to the enum's values
// shows up here.
TEST(LAContext, RawErrorCodesMatchThePlatform) {
    EXPECT_EQ(LAError{LAErrorCode::biometryLockout}.rawValue(), -8);
    EXPECT_EQ(LAError{LAErrorCode::biometryNotEnrolled}.rawValue(), -7);
    EXPECT_EQ(LAError{LAErrorCode::biometryNotAvailable}.rawValue(), -6);
    EXPECT_EQ(LAError{LAErrorCode::passcodeNotSet}.rawValue(), -5);
    EXPECT_EQ(LAError{LAErrorCode::userCancel}.rawValue(), -2);
}

// One answer of the presenter with the reply it must lead to; an error is expected exactly when
// success is false.
struct PromptCase {
    BiometricPromptResult answer;
    bool success;
    std::optional<LAErrorCode> error;
};

TEST(LAContext, EvaluateRepliesThroughTheQueueWithThePresentersAnswer) {
    const PromptCase cases[] = {
        {BiometricPromptResult::approved, true, std::nullopt},
        {BiometricPromptResult::failed, false, LAErrorCode::authenticationFailed},
        {BiometricPromptResult::cancelled, false, LAErrorCode::userCancel},
        {BiometricPromptResult::fallback, false, LAErrorCode::userFallback},
        {BiometricPromptResult::systemCancelled, false, LAErrorCode::systemCancel},
    };
    for (const auto& c : cases) {
        auto device = std::make_shared<SimulatedDevice>();
        auto presenter = std::make_shared<ScriptedPromptPresenter>(c.answer);
        device->setPromptPresenter(presenter);
        ManualQueue queue;
        LAContext context(device, queue.queue());
        // The outer optional tells "no reply yet" from a reply that carries no error.
        std::optional<std::pair<bool, std::optional<LAError>>> reply;
        context.evaluatePolicy(LAPolicy::deviceOwnerAuthenticationWithBiometrics, "Log in",
                               [&](bool ok, std::optional<LAError> error) {
                                   reply = {ok, error};
                               });
        // The scripted presenter has already answered inside evaluatePolicy, so the result is
        // known; only its delivery waits in the queue.
        EXPECT_FALSE(reply) << "the reply must wait for the queue";
        queue.drain();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->first, c.success);
        EXPECT_EQ(reply->second ? std::optional(reply->second->code) : std::nullopt, c.error);
        // Only a successful prompt leaves an evaluation behind, so code that asks for it later
        // cannot take a refused prompt for a passed one.
        EXPECT_EQ(context.evaluation().has_value(), c.success);
        ASSERT_EQ(presenter->requests().size(), 1u);
        EXPECT_EQ(presenter->requests()[0].localizedReason, "Log in");
        // The device was not configured, so this is the Face ID that a fresh device starts with.
        EXPECT_EQ(presenter->requests()[0].biometryType, LABiometryType::faceID);
    }
}

TEST(LAContext, RefusedPolicyNeverPrompts) {
    auto device = std::make_shared<SimulatedDevice>();
    auto presenter = std::make_shared<ScriptedPromptPresenter>();
    device->setPromptPresenter(presenter);
    device->setBiometryLockedOut(true);
    LAContext context(device);
    std::optional<LAError> error;
    // Starts as true, so only a reply can make the check below pass. Both locals are captured by
    // reference and must outlive the reply.
    bool success = true;
    context.evaluatePolicy(LAPolicy::deviceOwnerAuthenticationWithBiometrics, "x",
                           [&](bool ok, std::optional<LAError> e) { success = ok, error = e; });
    EXPECT_FALSE(success);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, LAErrorCode::biometryLockout);
    // The lockout is found before the presenter is asked. Its default answer does not matter here,
    // since no request may reach it.
    EXPECT_TRUE(presenter->requests().empty());
}

// Three attempts meet two queued answers: the first is cancelled, the second approved and gives no
// error, and the third takes the default, which is failed.
TEST(LAContext, ScriptedAnswersComeInOrderThenTheDefault) {
    auto device = std::make_shared<SimulatedDevice>();
    auto presenter = std::make_shared<ScriptedPromptPresenter>(BiometricPromptResult::failed);
    presenter->answerNext(BiometricPromptResult::cancelled);
    presenter->answerNext(BiometricPromptResult::approved);
    device->setPromptPresenter(presenter);
    std::vector<std::optional<LAErrorCode>> outcomes;
    for (int i = 0; i < 3; ++i) {
        // Each attempt gets a new context on the same device. The script belongs to the presenter,
        // so its order runs on across contexts.
        LAContext context(device);
        context.evaluatePolicy(LAPolicy::deviceOwnerAuthentication, "attempt " + std::to_string(i),
                               [&](bool, std::optional<LAError> e) {
                                   outcomes.push_back(e ? std::optional(e->code) : std::nullopt);
                               });
    }
    const std::vector<std::optional<LAErrorCode>> expected = {LAErrorCode::userCancel, std::nullopt,
                                                              LAErrorCode::authenticationFailed};
    EXPECT_EQ(outcomes, expected);
    ASSERT_EQ(presenter->requests().size(), 3u);
    EXPECT_EQ(presenter->requests()[2].localizedReason, "attempt 2");
}

TEST(LAContext, PasscodeOnlyEvaluationDoesNotCountAsBiometric) {
    auto device = std::make_shared<SimulatedDevice>();
    // With nothing enrolled, the owner policy is left with the passcode alone.
    device->setBiometricsEnrolled(false);
    auto presenter = std::make_shared<ScriptedPromptPresenter>();
    device->setPromptPresenter(presenter);
    LAContext context(device);
    bool ok = false;
    context.evaluatePolicy(LAPolicy::deviceOwnerAuthentication, "x", [&](bool s, auto) { ok = s; });
    ASSERT_TRUE(ok);
    ASSERT_TRUE(context.evaluation());
    // An evaluation exists, but it must say that no biometry took part, so that code which needs
    // biometry can tell the two apart.
    EXPECT_FALSE(context.evaluation()->usedBiometry);
    EXPECT_EQ(presenter->requests()[0].biometryType, LABiometryType::none) << "the passcode sheet";
}

TEST(LAContext, NoPresenterMeansNotInteractive) {
    // The policy itself could be evaluated, since a fresh device has a passcode; what is lacking
    // is a presenter to show the prompt.
    LAContext context(std::make_shared<SimulatedDevice>());
    std::optional<LAError> error;
    context.evaluatePolicy(LAPolicy::deviceOwnerAuthentication, "x",
                           [&](bool, std::optional<LAError> e) { error = e; });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, LAErrorCode::notInteractive);
}

TEST(LAContext, InvalidatedContextLosesItsEvaluation) {
    auto device = std::make_shared<SimulatedDevice>();
    device->setPromptPresenter(std::make_shared<ScriptedPromptPresenter>());
    LAContext context(device);
    // Taken before the evaluation, so finding the result through the copy shows shared state and
    // not a copied value.
    LAContext copy = context;
    bool ok = false;
    context.evaluatePolicy(LAPolicy::deviceOwnerAuthenticationWithBiometrics, "x",
                           [&](bool s, auto) { ok = s; });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(copy.evaluation()) << "copies share the context";
    // Invalidated through the copy and checked through the original: the effect has to reach every
    // copy.
    copy.invalidate();
    EXPECT_FALSE(context.evaluation());
    std::optional<LAError> error;
    // The presenter would still approve, so the error can only come from the invalidated context.
    // Invalidation is not undone by a new evaluation.
    context.evaluatePolicy(LAPolicy::deviceOwnerAuthentication, "x", [&](bool, auto e) { error = e; });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, LAErrorCode::invalidContext);
}

TEST(LAContext, ReplyMayComeFromAnotherThread) {
    // Answers from a thread of its own, unlike the scripted presenter, which answers within the
    // call.
    struct ThreadPresenter : BiometricPromptPresenter {
        void present(const BiometricPromptRequest&,
                     std::function<void(BiometricPromptResult)> answer) override {
            // The answer is captured by copy, because present returns while the thread may still
            // be running and its parameter is gone by then.
            worker = std::thread([answer] { answer(BiometricPromptResult::approved); });
        }
        std::thread worker;
    };
    auto device = std::make_shared<SimulatedDevice>();
    auto presenter = std::make_shared<ThreadPresenter>();
    device->setPromptPresenter(presenter);
    LAContext context(device);
    std::atomic<bool> ok = false;
    std::thread::id replyThread;
    context.evaluatePolicy(LAPolicy::deviceOwnerAuthenticationWithBiometrics, "x", [&](bool s, auto) {
        replyThread = std::this_thread::get_id();
        ok = s;
    });
    // Must come before the checks: it makes the worker's writes visible here, which is why
    // replyThread needs no atomic. It also has to happen before the presenter is destroyed, since
    // destroying a joinable std::thread ends the program.
    presenter->worker.join();
    EXPECT_TRUE(ok);
    // Without a reply queue the reply runs on the thread that gave the answer, so callers cannot
    // count on their own thread.
    EXPECT_NE(replyThread, std::this_thread::get_id());
}

TEST(SimulatedDevice, DomainStateChangesWithEnrolment) {
    auto device = std::make_shared<SimulatedDevice>();
    LAContext context(device);
    ASSERT_TRUE(context.canEvaluatePolicy(LAPolicy::deviceOwnerAuthenticationWithBiometrics));
    // Read after a successful check of the biometric policy, and it must equal the token the
    // device itself reports.
    Data first = *context.evaluatedPolicyDomainState();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(device->biometryDomainState(), first);

    device->changeEnrolledBiometrics();
    Data second = device->biometryDomainState();
    EXPECT_NE(second, first);
    // Locked and unlocked again, so both directions of the setter are covered.
    device->setBiometryLockedOut(true);
    device->setBiometryLockedOut(false);
    EXPECT_EQ(device->biometryDomainState(), second) << "lockout is not an enrolment change";
    device->setBiometricsEnrolled(false);
    EXPECT_TRUE(device->biometryDomainState().empty());
    device->setBiometricsEnrolled(true);
    // Enrolling again gives a third token that matches neither earlier one, so data tied to an old
    // enrolment does not become valid again.
    EXPECT_NE(device->biometryDomainState(), second);
    EXPECT_NE(device->biometryDomainState(), first);
}

TEST(SimulatedDevice, PasscodeEpochEndsWithThePasscode) {
    SimulatedDevice device;
    auto first = device.passcodeEpoch();
    ASSERT_TRUE(first);
    device.setPasscodeSet(true);
    EXPECT_EQ(device.passcodeEpoch(), first) << "setting an already set passcode keeps the epoch";
    device.setPasscodeSet(false);
    EXPECT_FALSE(device.passcodeEpoch());
    // A new passcode starts a new epoch. The epoch is 16 random bytes, so an equal one by chance
    // is not a practical concern.
    device.setPasscodeSet(true);
    ASSERT_TRUE(device.passcodeEpoch());
    EXPECT_NE(device.passcodeEpoch(), first);
}

TEST(SimulatedDevice, StateSurvivesRestartWhenGivenAFile) {
    char pattern[] = "/tmp/hvk-localauth-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::filesystem::path folder = pattern;
    Data domainState;
    {
        // The inner scope ends the first device before the second is built, so the second can know
        // the state only from the file.
        SimulatedDevice device(folder / "device");
        device.setBiometryType(LABiometryType::touchID);
        device.setBiometryLockedOut(true);
        // Read after setBiometryType, which draws a new token; one read earlier would not match
        // the file.
        domainState = device.biometryDomainState();
    }
    SimulatedDevice reopened(folder / "device");
    EXPECT_EQ(reopened.biometryType(), LABiometryType::touchID);
    EXPECT_TRUE(reopened.biometryLockedOut());
    EXPECT_EQ(reopened.biometryDomainState(), domainState);
    EXPECT_TRUE(reopened.passcodeSet());
    std::filesystem::remove_all(folder);
}

TEST(SimulatedDevice, StateFileIsTheOwnersAloneWhateverTheUmask) {
    struct Change {
        const char* name;
        std::function<void(SimulatedDevice&)> make;
    };
    // Every change must differ from the fresh state, because setters for the type, enrolment and
    // passcode return without writing when nothing changes. A fresh device has Face ID, so the
    // first row picks Touch ID.
    const Change changes[] = {
        {"biometry type", [](SimulatedDevice& d) { d.setBiometryType(LABiometryType::touchID); }},
        {"enrolment", [](SimulatedDevice& d) { d.setBiometricsEnrolled(false); }},
        {"lockout", [](SimulatedDevice& d) { d.setBiometryLockedOut(true); }},
        {"passcode", [](SimulatedDevice& d) { d.setPasscodeSet(false); }},
    };
    char pattern[] = "/tmp/hvk-localauth-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    // With this mask an ordinarily created file would get 0644, so a mode of 0600 has to come from
    // the code that writes the file. The mask belongs to the whole process, hence the restore at
    // the end.
    const mode_t previousMask = ::umask(022);
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        const auto file = folder / (std::string(change.name) + ".json");
        SimulatedDevice device(file);
        change.make(device);
        EXPECT_EQ(modeOf(file), 0600u);
    }
    // Four changes must leave exactly four files. The count has to come before earlier.json is
    // added to the same folder.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
        std::ssize(changes))
        << "no temporary file stays behind";

    const auto earlier = folder / "earlier.json";
    // The unnamed stream closes at the end of this statement, so the line is on disk before the
    // device reads it. Its mode is 0666 without the bits of 022, which is 0644.
    std::ofstream(earlier) << "lockedOut 1\n";
    EXPECT_EQ(modeOf(earlier), 0644u);
    SimulatedDevice reopened(earlier);
    EXPECT_EQ(modeOf(earlier), 0600u) << "a file of an earlier version is narrowed when read";
    EXPECT_TRUE(reopened.biometryLockedOut());
    ::umask(previousMask);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace hvk
