// A start after the process died in the middle of an activation, over the real SDK wrapper, the
// simulated SDK and service and the real keychain: each stage of the activation that the crash
// interrupted ends either undone (no SDK account, contract, key or current contract; the user is
// told) or, when the back-end completed it, kept.
#include "../../src/Client/ActivationJournal.h"
#include "ClientTestSupport.h"
#include "FuturaeTestSupport.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "VestrelTolvoOneAppAuth/Client/TolvoOneAppKeyTypeConfiguration.h"
#include "VestrelTolvoOneAppAuth/Contracts/TolvoFuturaeContractManager.h"
#include "VestrelTolvoOneAppAuth/Devices/VeslTolvoOneAppMCMDProtocol.h"
#include "VestrelTolvoOneAppAuth/Errors/TolvoOneAppAuthErrorClient.h"
#include "di/Container.h"
#include "reactive/Sources.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::record;

/// The back-end's device list, or its refusal.
struct ListedDevices final : VeslTolvoOneAppMCMDProtocol {
    // Unset makes getActivations fail with a 401 problem. An empty list would be something else: a
    // successful answer that names no device.
    std::optional<std::vector<std::string>> deviceIds;
    mutable int asked = 0;

    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    // The answer is fixed at the call, not at the subscription: the list is copied into the
    // publisher, so a later change of deviceIds shows up in the next call, not in a publisher
    // already handed out.
    AnyPublisher<std::vector<TolvoOneAppDeviceResponse>, Error> getActivations() const override {
        ++asked;
        if (!deviceIds)
            return Fail<std::vector<TolvoOneAppDeviceResponse>>(fixtures::problem("invalidSignature", 401));
        std::vector<TolvoOneAppDeviceResponse> list;
        for (const auto& id : *deviceIds)
            list.push_back({id, "Phone"});
        return Just(list).setFailureType<Error>();
    }
    AnyPublisher<TolvoOneAppDeviceActivationChallenge, Error> createActivation() const override {
        return Fail<TolvoOneAppDeviceActivationChallenge>(fixtures::problem("unused"));
    }
    // The three deletions succeed at once and leave deviceIds as it is, so the list that a test
    // sets is still what the client reads after an undo.
    AnyPublisher<Void, Error> deleteActivation(const Device&) const override {
        return Just(Void{}).setFailureType<Error>();
    }
    AnyPublisher<Void, Error> deleteActivationUnsigned(const Device&) const override {
        return Just(Void{}).setFailureType<Error>();
    }
    AnyPublisher<Void, Error> deleteActivation(const Contract&) const override {
        return Just(Void{}).setFailureType<Error>();
    }
};

// What survives the crash (keychain, SDK and service in env, the contract storage) is shared by
// the clients of a test. What dies with the process is the attempt: env.attempts belongs to the
// first process, restartedAttempts to the next one.
struct CrashRecovery : ::testing::Test {
    // The contract manager has to exist before clientOf runs, because clientOf hands it to the
    // client. The members used here have their initial values already, since the constructor body
    // runs after them.
    CrashRecovery() {
        Container::shared().register_<KeyTypeProtocol>(
            [] { return std::make_shared<TolvoOneAppKeyTypeConfiguration>(); });
        contracts = std::make_shared<TolvoFuturaeContractManager>(crypto(), storage, env.client, nullptr);
        client = clientOf(env.attempts);
    }

    // Each call builds a new CryptoClient, but over the same keychain. That is why keyExists sees
    // keys that the contract manager's copy made, and why clearKeychain in the last test takes
    // them away from every client.
    CryptoClient crypto() { return CryptoClient::live(env.keychain, env.mainQueue); }

    /// A client as a process makes it: its attempt in memory, everything else on disk.
    std::shared_ptr<TolvoOneAppAuthClient> clientOf(OneAppAuthAttemptManager& attempts) {
        // The support function fills in the common dependencies; the two assignments after it
        // replace the attempt and the device list. The attempt goes in by address, so the manager
        // must outlive the client.
        auto dependencies = fixtures::sdkClientDependencies(env, backEnd, storage, contracts);
        dependencies.attempts = &attempts;
        dependencies.devices = devices;
        return TolvoOneAppAuthClient::make(std::move(dependencies));
    }

    template <class O, class F>
    std::shared_ptr<fixtures::Received<O, F>> run(const AnyPublisher<O, F>& publisher) {
        // Recording subscribes, and settling then lets the queued work of SDK and queues run, so a
        // caller can check the result directly afterwards. Without the settle most checks would
        // look at a publisher that is still pending.
        auto received = record(publisher);
        env.settle();
        return received;
    }

    /// The process ends here; the next one starts with an empty attempt and a locked SDK.
    std::shared_ptr<TolvoOneAppAuthClient> restart() {
        // Time has to move before the new client is made, so that it meets a locked SDK. The old
        // client object stays in place; only its attempt is left behind.
        env.advance(120);
        return clientOf(restartedAttempts);
    }

    // Asks for the public key and takes a throw as absence, because the lookup of a missing key
    // may throw. An empty answer counts as absent too.
    bool keyExists(const std::string& keyId) {
        try {
            return !crypto().getSubjectPublicKeyInfoWithId(keyId).empty();
        } catch (...) {
            return false;
        }
    }

    fixtures::FuturaeEnvironment env;
    std::shared_ptr<fixtures::FakeOneAppBackEnd> backEnd = std::make_shared<fixtures::FakeOneAppBackEnd>();
    std::shared_ptr<fixtures::MemoryContracts> storage = std::make_shared<fixtures::MemoryContracts>();
    std::shared_ptr<ListedDevices> devices = std::make_shared<ListedDevices>();
    std::shared_ptr<ContractManager> contracts;
    std::shared_ptr<TolvoOneAppAuthClient> client;
    // Filled by the recovery of the new client, which reports an undo through
    // interruptedActivationUndone.
    OneAppAuthAttemptManager restartedAttempts;
};

// The stages build on each other: pinSet includes the submitted code, and completionSent includes
// both. The test body relies on it when it runs the PIN step for everything but codeSubmitted.
enum class InterruptedStage { codeSubmitted, pinSet, completionSent };

struct InterruptedCase {
    const char* name;
    InterruptedStage stage;
    /// The back-end's device list at the start: none is a refusal; the enrolled device is "mine".
    std::optional<std::vector<std::string>> listed;
    // The expected isActivated after the restart, and the reverse of the flag that tells the user
    // about an undo.
    bool kept;
};

// Runs the real steps up to the stage, drops the attempt and starts again. Of the five rows one is
// kept: the completion was sent and the back-end lists this device. A list without it, or a
// refusal, ends in an undo just like a crash before the completion.
TEST_F(CrashRecovery, AStartSettlesAnInterruptedActivation) {
    const std::vector<InterruptedCase> cases{
        {"killed after the activation code", InterruptedStage::codeSubmitted, std::nullopt, false},
        {"killed after the repeated app PIN", InterruptedStage::pinSet, std::nullopt, false},
        {"killed with the completion sent, back-end holds the device", InterruptedStage::completionSent,
         std::vector<std::string>{"other", "mine"}, true},
        {"killed with the completion sent, back-end lacks it", InterruptedStage::completionSent,
         std::vector<std::string>{"other"}, false},
        {"killed with the completion sent, back-end refuses", InterruptedStage::completionSent, std::nullopt,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a device of its own.
        env.client->resetAndRelaunchSDK();
        // The rows share one fixture, so the third row's kept contract for user-5 would otherwise
        // still be current when the fourth begins, and its check for an empty storage would fail
        // for the wrong reason.
        storage->keychainIds.clear();
        storage->current.reset();
        env.attempts.reset();
        restartedAttempts = OneAppAuthAttemptManager();
        backEnd->failures.clear();

        const auto enrolment = env.service->createEnrolment("user-5", "Holder Five");
        ASSERT_TRUE(run(client->submitActivationCode(enrolment.activationCode, ActivationCodeType::qrCode))
                        ->finished);
        // Copied now, because the checks after the restart need the id when the attempt that held
        // it is no longer used.
        const auto keyId = *env.attempts.activationKeyId;
        if (c.stage != InterruptedStage::codeSubmitted) {
            auto pinSet = run(client->activateAppPin(std::nullopt, fixtures::sdkPin));
            ASSERT_EQ(pinSet->values, std::vector<bool>{true});
        }
        if (c.stage == InterruptedStage::completionSent) {
            // The completion's answer never arrives; an answer that keeps the attempt stands in.
            backEnd->failures.emplace("completeEnrollmentAttempt",
                                      fixtures::problem("enrollment.attempts.enrollmentAttempt.expired"));
            // The step has to fail here: a success would close the activation and leave nothing
            // for the next start to settle.
            ASSERT_TRUE(run(client->skipActivatingBiometrics())->failure);
        }
        std::string deviceId;
        // After the activation code alone the SDK has no account yet, so the id stays empty. The
        // rows for that stage have no list, so the empty id is not put into one.
        if (!env.client->getAccounts().empty())
            deviceId = env.client->getAccounts().front().deviceId.value_or("");
        devices->deviceIds = c.listed;
        // The device id exists only after the enrolment, so the table holds a placeholder. The
        // list other, mine becomes other plus the id of the SDK's account; the list with just
        // other stays as it is and lacks the device.
        if (devices->deviceIds)
            for (auto& id : *devices->deviceIds)
                if (id == "mine")
                    id = deviceId;

        // As a start asks: the contracts first, then whether the app is activated.
        auto restarted = restart();
        // Nothing here calls the recovery by name: syncContracts has to settle the interrupted
        // activation itself, before isActivated is asked.
        ASSERT_TRUE(run(restarted->syncContracts())->finished);
        EXPECT_EQ(restarted->isActivated(), c.kept);
        EXPECT_EQ(restartedAttempts.interruptedActivationUndone, !c.kept) << "the user is told";
        if (c.kept) {
            EXPECT_EQ(storage->current, "user-5");
            EXPECT_TRUE(keyExists(keyId));
            EXPECT_EQ(env.client->getAccounts().size(), 1u);
        } else {
            // An undo has to reach four places: the current contract, the record of its key, the
            // key in the keychain and the SDK account. One left behind would be a half activation.
            EXPECT_FALSE(storage->current);
            EXPECT_TRUE(storage->keychainIds.empty());
            EXPECT_FALSE(keyExists(keyId));
            EXPECT_TRUE(env.client->getAccounts().empty()) << "the SDK holds no account of it";
        }
        // Settled once: a later start finds nothing to do.
        auto again = run(clientOf(restartedAttempts)->recoverInterruptedActivation());
        // False means that there was nothing to undo. It holds for the kept rows too, so keeping
        // an activation must also close its record.
        EXPECT_EQ(again->values, std::vector<bool>{false});
    }
}

// The record of an unfinished activation looks the same here as after a crash; the difference is
// the attempt still held in memory. Recovery must answer false and leave the SDK account, or it
// would destroy an activation that the user is in the middle of.
TEST_F(CrashRecovery, AnActivationOfThisProcessIsLeftToRun) {
    const auto enrolment = env.service->createEnrolment("user-6", "Holder Six");
    ASSERT_TRUE(
        run(client->submitActivationCode(enrolment.activationCode, ActivationCodeType::qrCode))->finished);
    ASSERT_EQ(run(client->activateAppPin(std::nullopt, fixtures::sdkPin))->values, std::vector<bool>{true});

    auto recovered = run(client->recoverInterruptedActivation());
    EXPECT_EQ(recovered->values, std::vector<bool>{false});
    EXPECT_EQ(env.client->getAccounts().size(), 1u);
    // And it still completes.
    ASSERT_TRUE(run(client->skipActivatingBiometrics())->finished);
    // After the completion even a new process finds nothing, so the record was closed by the
    // success and not merely hidden by the attempt in memory.
    EXPECT_EQ(run(restart()->recoverInterruptedActivation())->values, std::vector<bool>{false});
    EXPECT_EQ(storage->current, "user-6");
}

// With user-1 activated and user-2 interrupted, the undo goes from two SDK accounts to one and
// sets the current contract back from user-2 to user-1. The app stays activated throughout.
TEST_F(CrashRecovery, AnUndoKeepsTheContractThatWasThereBefore) {
    const auto first = env.service->createEnrolment("user-1", "Holder One");
    ASSERT_TRUE(
        run(client->submitActivationCode(first.activationCode, ActivationCodeType::qrCode))->finished);
    ASSERT_EQ(run(client->activateAppPin(std::nullopt, fixtures::sdkPin))->values, std::vector<bool>{true});
    ASSERT_TRUE(run(client->skipActivatingBiometrics())->finished);

    // A second contract, added while the SDK is unlocked, killed after its PIN step.
    ASSERT_TRUE(run(env.client->unlockSDK(fixtures::sdkPin))->finished);
    const auto second = env.service->createEnrolment("user-2", "Holder Two");
    ASSERT_TRUE(
        run(client->submitActivationCode(second.activationCode, ActivationCodeType::qrCode))->finished);
    // Enrols directly at the SDK wrapper, past the client, so the current contract is not set by
    // this step and the next line does it by hand.
    ASSERT_TRUE(run(env.client->enroll(second.activationCode))->finished);
    storage->current = "user-2";
    ASSERT_EQ(env.client->getAccounts().size(), 2u);

    // Uses clientOf and not restart, so no time passes before the recovery. The device list is
    // unset and would refuse.
    auto restarted = clientOf(restartedAttempts);
    ASSERT_EQ(run(restarted->recoverInterruptedActivation())->values, std::vector<bool>{true});
    EXPECT_EQ(storage->current, "user-1");
    ASSERT_EQ(env.client->getAccounts().size(), 1u);
    EXPECT_EQ(env.client->getAccounts().front().userId, "user-1");
    EXPECT_TRUE(restarted->isActivated());
}

TEST_F(CrashRecovery, AReactivationKilledAfterTheKeysWentIsFinishedByTheNextStart) {
    const auto enrolment = env.service->createEnrolment("user-3", "Holder Three");
    ASSERT_TRUE(
        run(client->submitActivationCode(enrolment.activationCode, ActivationCodeType::qrCode))->finished);
    ASSERT_EQ(run(client->activateAppPin(std::nullopt, fixtures::sdkPin))->values, std::vector<bool>{true});
    ASSERT_TRUE(run(client->skipActivatingBiometrics())->finished);
    // What the removal had done when the kill came: marked itself and cleared the keys.
    SecureLocalStore store(env.keychain, LAContextClient::live(env.device));
    // The mark comes before the clearing, and it has to outlive clearKeychain: it is what the next
    // start goes by. In the reverse order a kill between the two would leave the keys gone and no
    // trace of why.
    journal::markReset(&store);
    crypto().clearKeychain();
    // Shows that isActivated looks at the contract and not at the key, so it can't notice this
    // state. Without the mark the user would be left with a contract that can't sign.
    ASSERT_TRUE(clientOf(restartedAttempts)->isActivated()) << "a contract without its key";

    auto restarted = restart();
    ASSERT_TRUE(run(restarted->syncContracts())->finished);
    EXPECT_FALSE(restarted->isActivated());
    EXPECT_TRUE(env.client->getAccounts().empty());
    EXPECT_FALSE(storage->current);
    // The mark must go once the removal is finished, or the next start would take it for pending
    // again.
    EXPECT_FALSE(journal::resetPending(&store));
}

} // namespace
} // namespace hvk
