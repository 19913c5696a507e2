// Login through an authentication attempt that the SDK approves, the first login after an
// activation, and logout.
#include "ClientTestSupport.h"
#include "FuturaeTestSupport.h"
#include "VestrelOneApp/Unlock/FuturaeUnlocking.h"
#include "VestrelTolvoOneAppAuth/Errors/TolvoOneAppAuthErrorClient.h"
#include "reactive/Sources.h"
#include "security/Digest.h"

#include <gtest/gtest.h>

#include <thread>

namespace hvk {
namespace {

using fixtures::ClientFixture;
using fixtures::problem;

/// Counts its unlocks and answers with `failure` or success.
class CountingUnlock final : public FuturaeUnlocking {
public:
    // The callback runs on a successful unlock, which lets a test switch its fake SDK to unlocked
    // just as a real unlock would.
    explicit CountingUnlock(std::function<void()> onUnlock)
        : onUnlock_(std::move(onUnlock)) {}
    // Stays in force for all later unlocks until a test changes it.
    std::optional<Error> failure;
    int unlocks = 0;
    AnyView unlockView(AnyView content) const override { return content; }
    // Completes before it returns, so no queue has to be run for the answer.
    void unlockAsync(UnlockCompletion completion) override { completion(unlockNow()); }
    // The unlock happens at the call and not at the subscription, so the counter counts calls of
    // this method, whether or not the publisher is used.
    AnyPublisher<Void, Error> unlock() override {
        if (auto error = unlockNow())
            return Fail<Void>(*error);
        return Just(Void{}).setFailureType<Error>();
    }

private:
    // Counts first, so a refused unlock is counted as well, and leaves the callback out when it
    // fails: the SDK then stays locked.
    std::optional<Error> unlockNow() {
        ++unlocks;
        if (!failure)
            onUnlock_();
        return failure;
    }
    std::function<void()> onUnlock_;
};

// The whole login in order: attempt at the back-end, session lookup in the SDK, approval,
// completion with the hash of the session id, and the lock at the end.
TEST(TolvoOneAppAuthClientLogin, ApprovesTheSessionAndCompletesWithItsHash) {
    ClientFixture f;
    f.activateContract("u1", "d1");
    f.futurae->locked = false;
    // Building the publisher must have no effect, or a login that is made but not subscribed to
    // would leave an open attempt at the back-end.
    auto login = f.client->authenticate();
    EXPECT_TRUE(f.backEnd->sent.empty()) << "nothing goes out before a subscriber attaches";

    auto received = f.run(login);
    ASSERT_TRUE(received->finished) << (received->failure ? received->failure->description() : "pending");
    ASSERT_EQ(received->values.size(), 1u);

    ASSERT_EQ(f.backEnd->authenticationRequests.size(), 1u);
    EXPECT_EQ(f.backEnd->authenticationRequests[0].deviceId, "d1");
    EXPECT_EQ(f.futurae->count("getSessionInfoSessionToken"), 1);
    // User id and session token, both taken from the address in the back-end's answer, not from
    // the request.
    EXPECT_EQ(f.futurae->calls[0].second, "u1|token-1");
    ASSERT_EQ(f.backEnd->authenticationCompletions.size(), 1u);
    const auto& completion = f.backEnd->authenticationCompletions[0];
    // Sent back in lower case, whatever case the back-end used.
    EXPECT_EQ(completion.authenticationAttemptUuid, "a1b2c3d4-0000-4000-8000-00000000000a");
    // The session id itself does not go back, but its SHA-256 in upper-case hex. The fake SDK
    // derives the id from the token, so token-1 leads to session-of-token-1.
    EXPECT_EQ(completion.sessionIdHash,
              SHA256::hash(dataFromString("session-of-token-1")).hex(HexCase::upper));
    // The lock must be the last SDK call, as the approval before it needs the open session.
    EXPECT_EQ(f.futurae->calls.back().first, "lockSDK");
    EXPECT_TRUE(f.futurae->locked);
    EXPECT_TRUE(f.attempts.attemptUuid) << "a successful login keeps its attempt id";
}

// The SDK answers the session lookup on its own queue: the approval and the rest of the login run
// on the main queue, where the screens subscribe and cancel, never beside them on the SDK's thread.
TEST(TolvoOneAppAuthClientLogin, TheSdksAnswerIsTakenOnTheMainQueue) {
    ClientFixture f;
    f.activateContract("u1", "d1");
    f.futurae->locked = false;
    // Keeps the lookup open, so that the test can choose the thread on which the answer arrives.
    f.futurae->holdSessionInfo = true;
    auto received = f.run(f.client->authenticate());
    ASSERT_EQ(f.futurae->count("getSessionInfoSessionToken"), 1);

    // The answer comes from another thread, as with the real SDK. Joining it before the next check
    // means that the list of approval threads is not read while that thread could still write to
    // it.
    std::thread sdkQueue([&] { f.futurae->answerHeldSession(); });
    sdkQueue.join();
    EXPECT_TRUE(f.futurae->approvalThreads.empty()) << "the approval waits for the main queue";
    // Runs the queued work on the test's own thread, which therefore stands for the main thread in
    // the comparison below.
    f.mainQueue->advance();

    ASSERT_EQ(f.futurae->approvalThreads.size(), 1u);
    EXPECT_EQ(f.futurae->approvalThreads[0], std::this_thread::get_id()) << "approved on the SDK's thread";
    ASSERT_TRUE(received->finished) << (received->failure ? received->failure->description() : "pending");
    EXPECT_EQ(f.backEnd->authenticationCompletions.size(), 1u);
}

// Each row spoils one part of the answer: no user, a token without a value, no token at all, no
// address, and an attempt id that is no UUID. The client checks all of it before its first SDK
// call.
TEST(TolvoOneAppAuthClientLogin, UnusableAttemptAnswersFailBeforeTheSdkIsAsked) {
    const std::pair<const char*, const char*> cases[] = {
        {"A1B2C3D4-0000-4000-8000-00000000000A", "https://auth.test.invalid/m?session_token=t"},
        {"A1B2C3D4-0000-4000-8000-00000000000A", "https://auth.test.invalid/m?session_token&user_id=u1"},
        {"A1B2C3D4-0000-4000-8000-00000000000A", "https://auth.test.invalid/m?user_id=u1"},
        {"A1B2C3D4-0000-4000-8000-00000000000A", "not a url"},
        {"attempt-1", "https://auth.test.invalid/m?session_token=t&user_id=u1"},
    };
    for (const auto& [uuid, uri] : cases) {
        ClientFixture f;
        f.activateContract();
        // An id from an earlier attempt is put in place first. Without it the last check would
        // pass even if the failure cleared nothing.
        f.attempts.setAttemptUuid(*UUID::parse("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
        f.backEnd->authenticationAttempt = {uuid, uri};
        auto received = f.run(f.client->authenticate());
        ASSERT_TRUE(received->failure) << uri;
        EXPECT_TRUE(received->failure->is<AuthenticationError::technical>()) << uri;
        EXPECT_TRUE(f.futurae->calls.empty()) << uri;
        EXPECT_FALSE(f.attempts.attemptUuid) << uri;
    }
}

// Login knows fewer errors than enrolment. Maintenance, an old app version or a wrong confirmation
// code all become technical here; the failed precondition alone keeps its meaning, a locked user.
TEST(TolvoOneAppAuthClientLogin, BackEndProblemsKeepOnlyLockoutsAndTheRestAreTechnical) {
    struct Case {
        const char* problemType;
        AuthenticationError expected;
    };
    const Case cases[] = {
        {"authentication.userPreConditionFailed", AuthenticationError::userLocked{}},
        {"serviceMaintenance", AuthenticationError::technical{}},
        {"applicationVersion.tooOld", AuthenticationError::technical{}},
        {"authentication.failed", AuthenticationError::technical{}},
        {"enrollment.attempts.confirmationCode.invalid", AuthenticationError::technical{}},
    };
    for (const auto& c : cases) {
        ClientFixture f;
        f.activateContract();
        f.backEnd->failures.emplace("createAuthenticationAttempt", problem(c.problemType));
        auto received = f.run(f.client->authenticate());
        ASSERT_TRUE(received->failure) << c.problemType;
        EXPECT_EQ(*received->failure, c.expected)
            << c.problemType << ": " << received->failure->description();
        EXPECT_FALSE(f.attempts.attemptUuid);
    }
}

// Three errors keep their kind: terms, locked user and invalid phone number. The other six become
// technical, the hard lock among them, which matters for the first login after an activation
// further down.
TEST(TolvoOneAppAuthClientLogin, NarrowingKeepsTermsAndLockoutsAndMakesTheRestTechnical) {
    struct Case {
        OneAppAuthError error;
        AuthenticationError expected;
    };
    const Case cases[] = {
        {OneAppAuthError::termsNotAccepted{"https://terms"}, AuthenticationError::termsNotAccepted{}},
        {OneAppAuthError::userLocked{}, AuthenticationError::userLocked{}},
        {OneAppAuthError::invalidPhoneNumber{}, AuthenticationError::invalidPhoneNumber{}},
        {OneAppAuthError::hardLock{}, AuthenticationError::technical{}},
        {OneAppAuthError::maintenance{}, AuthenticationError::technical{}},
        {OneAppAuthError::mandatoryAppUpdate{}, AuthenticationError::technical{}},
        {OneAppAuthError::permanent{}, AuthenticationError::technical{}},
        {OneAppAuthError::migrationWrongPin{}, AuthenticationError::technical{}},
        {OneAppAuthError::temporaryWithResume{}, AuthenticationError::technical{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TolvoOneAppAuthClient::narrowToAuthenticationError(c.error), c.expected)
            << c.error.description();
    // The row in the table expects an error without a text although its input has one, so it can't
    // show that the text survives. This checks that the terms themselves are carried over.
    const auto terms =
        TolvoOneAppAuthClient::narrowToAuthenticationError(OneAppAuthError::termsNotAccepted{"t"});
    EXPECT_EQ(terms.as<AuthenticationError::termsNotAccepted>()->terms, "t");
}

// One failure comes from the SDK and one from the back-end, before and after the approval. Both
// must clear the attempt id, so that the next login starts afresh.
TEST(TolvoOneAppAuthClientLogin, FailuresOfTheSdkOrTheCompletionResetTheAttempt) {
    for (const std::string failing : {"approveAuthentication", "completeAuthenticationAttempt"}) {
        ClientFixture f;
        f.activateContract();
        if (failing == "approveAuthentication")
            f.futurae->failures.emplace(failing, Error(std::runtime_error("session gone")));
        else
            f.backEnd->failures.emplace(failing, problem("authentication.failed"));
        auto received = f.run(f.client->authenticate());
        ASSERT_TRUE(received->failure) << failing;
        EXPECT_TRUE(received->failure->is<AuthenticationError::technical>()) << failing;
        EXPECT_FALSE(f.attempts.attemptUuid) << failing;
        // The lock belongs to a completed login. After a failure the SDK is left as it was.
        EXPECT_EQ(f.futurae->count("lockSDK"), 0) << failing;
    }
}

// When the lock fails the back-end has already completed the login, so the error is dropped and
// the value is still delivered. Logout treats the same failure differently.
TEST(TolvoOneAppAuthClientLogin, AFailingLockAfterTheCompletionStillLogsIn) {
    ClientFixture f;
    f.activateContract();
    f.futurae->failures.emplace("lockSDK", Error(std::runtime_error("lock failed")));
    auto received = f.run(f.client->authenticate());
    EXPECT_TRUE(received->finished);
    EXPECT_EQ(received->values.size(), 1u);
}

// The device id of the request comes from the current contract, so without one the login ends
// before anything is sent.
TEST(TolvoOneAppAuthClientLogin, WithoutCurrentContractNothingIsSent) {
    ClientFixture f;
    auto received = f.run(f.client->authenticate());
    ASSERT_TRUE(received->failure);
    EXPECT_TRUE(received->failure->is<AuthenticationError::technical>());
    EXPECT_TRUE(f.backEnd->sent.empty());
}

// Goes through four starts in a row on one client: locked, already unlocked, unlock refused, and
// the SDK's own hard lock. The two counters carry over from one to the next, so their expected
// values are sums.
TEST(TolvoOneAppAuthClientLogin, FirstLoginAfterActivationUnlocksALockedSdkFirst) {
    ClientFixture f;
    f.activateContract();
    auto unlock = std::make_shared<CountingUnlock>([futurae = f.futurae] { futurae->locked = false; });
    // The fixture's client has no counting unlock, so one is built by hand from the same fakes.
    // The values go by position and must follow the order of the struct's members.
    auto dependencies = TolvoOneAppAuthClient::Dependencies{
        f.keys.client(), f.backEnd,   f.futurae, nullptr, std::make_shared<TolvoOneAppAuthErrorClient>(),
        f.storage,       f.contracts, unlock,    nullptr, f.mainQueue,
        &f.attempts, nullptr};
    auto client = TolvoOneAppAuthClient::make(dependencies);

    // The unlock's callback opens the fake SDK, and the login then runs in the same call: one
    // unlock, one attempt.
    f.futurae->locked = true;
    auto locked = f.run(client->authenticateOnActivation());
    EXPECT_TRUE(locked->finished);
    EXPECT_EQ(unlock->unlocks, 1);
    EXPECT_EQ(f.backEnd->count("createAuthenticationAttempt"), 1);

    // Set by hand, because the successful login before has locked the SDK again.
    f.futurae->locked = false;
    auto unlocked = f.run(client->authenticateOnActivation());
    EXPECT_TRUE(unlocked->finished);
    EXPECT_EQ(unlock->unlocks, 1) << "an unlocked SDK is not unlocked again";

    f.futurae->locked = true;
    unlock->failure = Error(AuthenticationError(AuthenticationError::hardLock{}));
    auto refused = f.run(client->authenticateOnActivation());
    ASSERT_TRUE(refused->failure);
    EXPECT_TRUE(refused->failure->is<AuthenticationError::hardLock>());
    // Still the two attempts of the successful starts: a refused unlock must stop the login before
    // the back-end hears of it.
    EXPECT_EQ(f.backEnd->count("createAuthenticationAttempt"), 2) << "no attempt without an unlocked SDK";

    // The SDK's own hard lock, found before the login starts, is no login failure to narrow.
    unlock->failure = Error(OneAppAuthError(OneAppAuthError::hardLock{}));
    auto hardLocked = f.run(client->authenticateOnActivation());
    ASSERT_TRUE(hardLocked->failure);
    // The hard lock arrives as a OneAppAuthError and leaves as the AuthenticationError of the same
    // name. Sent through narrowToAuthenticationError it would become technical, and the user would
    // not learn that the SDK is locked for good.
    EXPECT_TRUE(hardLocked->failure->is<AuthenticationError::hardLock>())
        << hardLocked->failure->description();
    EXPECT_EQ(f.backEnd->count("createAuthenticationAttempt"), 2);
}

// Logout has two halves, the session at the back-end and the lock of the SDK. It starts unlocked,
// so the final check shows a real change.
TEST(TolvoOneAppAuthClientLogout, EndsTheBackEndSessionAndTheSdkSession) {
    ClientFixture f;
    f.futurae->locked = false;
    auto received = f.run(f.client->logout());
    EXPECT_TRUE(received->finished);
    EXPECT_EQ(f.backEnd->count("authenticationLogout"), 1);
    EXPECT_TRUE(f.futurae->locked);
}

// The device must end up locked even when the back-end refuses, so the lock can't depend on the
// first half succeeding. The caller still gets the error.
TEST(TolvoOneAppAuthClientLogout, ABackEndFailureIsTechnicalAndStillLocksTheSdk) {
    ClientFixture f;
    f.futurae->locked = false;
    f.backEnd->failures.emplace("authenticationLogout", problem("unexpectedProblem", 500));
    auto received = f.run(f.client->logout());
    ASSERT_TRUE(received->failure);
    // Logout fails with the general error type, so the test first checks that it holds an
    // AuthenticationError and then looks at the kind inside. The login tests get that type
    // directly.
    ASSERT_TRUE(received->failure->is<AuthenticationError>());
    EXPECT_TRUE(received->failure->as<AuthenticationError>()->is<AuthenticationError::technical>());
    EXPECT_TRUE(f.futurae->locked);
}

// Unlike after a login, the lock is part of what logout promises, so its failure is reported even
// though the back-end session has ended.
TEST(TolvoOneAppAuthClientLogout, AFailingLockIsTechnical) {
    ClientFixture f;
    f.futurae->failures.emplace("lockSDK", Error(std::runtime_error("lock failed")));
    auto received = f.run(f.client->logout());
    ASSERT_TRUE(received->failure);
    ASSERT_TRUE(received->failure->is<AuthenticationError>());
    EXPECT_TRUE(received->failure->as<AuthenticationError>()->is<AuthenticationError::technical>());
}

} // namespace
} // namespace hvk
