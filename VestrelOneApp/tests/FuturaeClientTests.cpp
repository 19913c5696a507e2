/*
 * Drives the strong-authentication client through the fixture's SDK queue, main queue, service,
 * biometric prompt and clock, and checks what its publishers and callbacks deliver. A typical test
 * starts an operation, wraps the publisher in record, runs the queues with settle or advance, and
 * only then reads values, finished or failure. Reading before the queues run is done on purpose,
 * to show which answers come at once and which are queued. Many tests begin with enrol, which
 * leaves one account, a PIN and an unlocked SDK. The helpers at the top tell errors passed through
 * unchanged from errors mapped to an app-level case.
 */
#include "FuturaeTestSupport.h"

#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelCore/Configuration/FatalError.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelOneApp/Models/OneAppAuthError.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::record;
using fixtures::sdkPin;
using Code = StrongAuthErrorCode;

// Gives a code only for an SDK error that arrives unmapped. No error and a mapped error both give
// nullopt, so comparing the result with a code also proves that nothing rewrapped the error.
std::optional<int> sdkCode(const std::optional<Error>& error) {
    if (!error)
        return std::nullopt;
    if (const auto* sdk = error->as<StrongAuthError>())
        return sdk->rawCode();
    return std::nullopt;
}

// Wrapped is the type held by the error and Case one alternative inside it. Call sites put the
// whole call in a second pair of parentheses, because the preprocessor would otherwise take the
// comma between the template arguments as a separator of macro arguments.
template <class Case, class Wrapped> bool isCase(const std::optional<Error>& error) {
    if (!error)
        return false;
    const auto* wrapped = error->as<Wrapped>();
    // The template keyword is needed because the type of wrapped depends on a template parameter;
    // without it the < would be parsed as less-than.
    return wrapped && wrapped->template is<Case>();
}

// Gives nullopt for success, for another error type and for another case such as hardLock. A hard
// lock that comes one try too early therefore fails the comparison with an expected attempt count.
std::optional<AppPinEntryRetryError> wrongPinAttempts(const std::optional<Error>& error) {
    if (!error)
        return std::nullopt;
    const auto* auth = error->as<AuthenticationError>();
    if (!auth || !auth->is<AuthenticationError::wrongPin>())
        return std::nullopt;
    return auth->as<AuthenticationError::wrongPin>()->attempts;
}

// The environment is a base class, and gtest builds a new fixture object for each test, so
// accounts, PIN and lock state are not carried from one test to the next.
class FuturaeClientTest : public ::testing::Test, public fixtures::FuturaeEnvironment {
protected:
    // A failed ASSERT returns from this helper only, not from the calling test. The test is marked
    // as failed but still runs its remaining lines, so later failures may just follow from this
    // one.
    void unlockWithPin() {
        auto unlocked = record(client->unlockSDK(sdkPin));
        settle();
        ASSERT_TRUE(unlocked->finished)
            << (unlocked->failure ? unlocked->failure->description() : "no answer");
    }
};

TEST_F(FuturaeClientTest, LaunchesWithTheKeyOfTheSettingAndTheLockPolicy) {
    EXPECT_EQ(client->client()->configuration().sdkKey, "key-from-the-setting");
    EXPECT_EQ(client->client()->configuration().baseUrl, "https://strongauth.vestrel.invalid:443");
    const auto& lock = client->client()->configuration().lockConfiguration;
    EXPECT_EQ(lock.type, SDKLockType::sdkPinWithBiometricsOptional);
    EXPECT_TRUE(lock.invalidatedByBiometricsChange);

    // Enrolling also unlocks, and the 60 seconds count from there: 59.5 is still unlocked, and
    // 59.5 + 0.5 = 60 is already locked, so the limit itself falls outside the unlocked time.
    enrol();
    EXPECT_FALSE(client->isLocked());
    advance(59.5);
    EXPECT_FALSE(client->isLocked()) << "an unlock lasts 60 seconds";
    advance(0.5);
    EXPECT_TRUE(client->isLocked());
}

TEST_F(FuturaeClientTest, ALaunchThatGivesNoClientStopsTheProgram) {
    fixtures::FixedOneAppConfig wrongKey("oneapp-test-sdk", "not-the-key");
    // The trap must exist before launch is called: while it is in scope a fatal error arrives as a
    // FatalErrorStop exception, which the catch below can inspect, instead of ending the test
    // program.
    ScopedFatalErrorTrap trap;
    try {
        FuturaeClient::launch(wrongKey, sdkEnvironment());
        FAIL() << "launched with a key the service does not know";
    } catch (const FatalErrorStop& stop) {
        EXPECT_EQ(stop.report().message, "The strong-authentication SDK failed its initialisation");
    }
}

TEST_F(FuturaeClientTest, PublishersStartWhenCalledAndKeepTheirOutcomeForLateSubscribers) {
    auto enrolment = service->createEnrolment("u1", "Anna");
    auto publisher = client->enrollQRCode(sdkPin, enrolment.activationCode);
    // Only the SDK queue runs here, not settle, which shows that enrolment needs neither a
    // subscriber nor the main queue to finish.
    sdkQueue->advance();
    ASSERT_EQ(client->getAccounts().size(), 1u) << "the enrolment ran without any subscriber";

    // No queue runs between this subscription and the checks, so the stored value and completion
    // must be replayed during the subscription itself.
    auto late = record(publisher);
    EXPECT_TRUE(late->finished) << "the late subscriber gets the kept outcome at once";
    EXPECT_EQ(late->values.size(), 1u);

    // The value comes on the SDK's queue, not on the caller's thread and not via the main queue.
    auto lookup =
        record(client->getSessionInfoSessionId("u1", session(StrongAuthSessionKind::login).sessionId));
    EXPECT_TRUE(lookup->pending());
    sdkQueue->advance();
    EXPECT_EQ(lookup->values.size(), 1u);
    EXPECT_TRUE(lookup->finished);
    auto second = record(client->getSessionInfoSessionId("u1", "no-such-session"));
    sdkQueue->advance();
    // The arguments equal those of the call before, whose answer is already there, but the queue
    // is not run again. An answer shared between calls with equal arguments would show up here as
    // a failure instead of pending.
    auto secondLate = record(client->getSessionInfoSessionId("u1", "no-such-session"));
    EXPECT_EQ(sdkCode(second->failure), int(Code::sessionNotFound));
    EXPECT_TRUE(secondLate->pending()) << "each call is its own SDK call";
}

// Runs the four enrolment calls with an enrolment that has just expired. The two calls that take
// the long activation code turn this into expiredEnrollment, while the two that take the short
// code hand on the SDK error as it is.
TEST_F(FuturaeClientTest, EnrolmentErrorsAreMappedPerOperation) {
    struct Case {
        const char* name;
        // Kept as a function, not as a ready publisher, because the operations start when called.
        // A publisher built together with the table would have run before its enrolment existed or
        // had expired.
        std::function<AnyPublisher<Void, Error>(const StrongAuthEnrolment&)> start;
        // True for the calls that take a PIN. The other calls are made with an account present and
        // the SDK unlocked, which the loop sets up for them.
        bool setsPin;
        bool mapsToExpiredEnrollment;
    };
    // The PIN-setting ones first, while no PIN is set.
    const Case cases[] = {
        {"enrollQRCode", [&](const auto& e) { return client->enrollQRCode(sdkPin, e.activationCode); }, true,
         true},
        {"enrollActivationCode",
         [&](const auto& e) { return client->enrollActivationCode(sdkPin, e.shortCode); }, true, false},
        {"enroll", [&](const auto& e) { return client->enroll(e.activationCode); }, false, true},
        {"enrollWithShortCode", [&](const auto& e) { return client->enrollWithShortCode(e.shortCode); },
         false, false},
    };
    for (const auto& c : cases) {
        // The first two cases fail to enrol and so leave no account behind. At the third case this
        // adds u0 and with it the PIN; the fourth case finds u0 and skips the step.
        if (!c.setsPin && client->getAccounts().empty())
            enrol("u0");
        // The enrolment lives for 10 seconds and the clock then moves by exactly 10, so the test
        // also fixes that an enrolment is expired at its limit, not just after it. The case name
        // keeps the user ids apart, as in late-enroll.
        auto enrolment = service->createEnrolment(std::string("late-") + c.name, "Late", 10);
        advance(10);
        // Moving the clock also uses up the 60-second unlock. If that ran out, the lock and not
        // the expired enrolment could decide the result.
        if (!c.setsPin && client->isLocked())
            unlockWithPin();
        auto received = record(c.start(enrolment));
        settle();
        ASSERT_TRUE(received->failure) << c.name;
        if (c.mapsToExpiredEnrollment) {
            EXPECT_TRUE((isCase<OneAppAuthError::expiredEnrollment, OneAppAuthError>(received->failure)))
                << c.name << ": " << received->failure->description();
        } else {
            EXPECT_EQ(sdkCode(received->failure), 500) << c.name << ": the SDK's own error";
        }
    }
}

// Five wrong PINs in a row lead to the hard lock: the first four report a shrinking number of
// attempts, the fifth reports hardLock and no count.
TEST_F(FuturaeClientTest, WrongPinsCountDownToTheHardLock) {
    enrol();
    // There is no settle before the check, so locking is finished as soon as the call returns.
    // Other tests therefore call lockSDK and drop its publisher.
    ASSERT_TRUE(record(client->lockSDK())->finished);
    EXPECT_TRUE(client->isLocked());

    // The second wrong PIN leaves three attempts, so the first leaves four, shown as more than
    // three. The elements are optionals to compare directly with the helper, whose nullopt matches
    // none of them.
    const std::optional<AppPinEntryRetryError> expected[] = {
        AppPinEntryRetryError::moreThanThreeAttemptsLeft, AppPinEntryRetryError::threeAttemptsLeft,
        AppPinEntryRetryError::twoAttemptsLeft, AppPinEntryRetryError::oneAttemptLeft};
    for (const auto& attempts : expected) {
        auto received = record(client->unlockSDK("000000"));
        settle();
        EXPECT_EQ(wrongPinAttempts(received->failure), attempts);
    }
    auto last = record(client->unlockSDK("000000"));
    settle();
    EXPECT_TRUE((isCase<AuthenticationError::hardLock, AuthenticationError>(last->failure)));

    auto right = record(client->unlockSDK(sdkPin));
    // Biometrics were not activated in this test, and still the answer is hardLock and not
    // biometricsNotActive: the hard lock takes precedence over the missing set-up.
    auto biometric = record(client->unlockSDKwithBiometrics());
    settle();
    EXPECT_TRUE((isCase<AuthenticationError::hardLock, AuthenticationError>(right->failure)))
        << "the right PIN no longer opens a hard-locked SDK";
    EXPECT_TRUE((isCase<AuthenticationError::hardLock, AuthenticationError>(biometric->failure)));
    EXPECT_TRUE(client->isLocked());
}

// Nothing is enrolled, so there is neither a PIN nor active biometrics. Unlocking maps wrong PINs
// and the hard lock to AuthenticationError; these two codes must come through untouched.
TEST_F(FuturaeClientTest, OtherUnlockErrorsArriveAsTheSdkGaveThem) {
    auto noPin = record(client->unlockSDK(sdkPin));
    auto noBiometrics = record(client->unlockSDKwithBiometrics());
    settle();
    EXPECT_EQ(sdkCode(noPin->failure), int(Code::pinNotSet));
    EXPECT_EQ(sdkCode(noBiometrics->failure), int(Code::biometricsNotActive));
}

TEST_F(FuturaeClientTest, ActiveUnlockMethodsAndBiometricUnlock) {
    EXPECT_EQ(client->checkActiveUnlockMethods(), FuturaeUnlockType::none);
    enrol();
    EXPECT_EQ(client->checkActiveUnlockMethods(), FuturaeUnlockType::appPin);
    activateBiometrics();
    // The PIN is still set at this point, but biometrics take precedence in the answer.
    // Deactivating them at the end of the test brings appPin back without a new PIN being set.
    EXPECT_EQ(client->checkActiveUnlockMethods(), FuturaeUnlockType::biometrics);
    client->lockSDK();

    // The answer has to be scripted before the unlock starts, since the prompt is asked while
    // settle runs the queues.
    prompt->answerNext(BiometricPromptResult::cancelled);
    auto cancelled = record(client->unlockSDKwithBiometrics());
    settle();
    EXPECT_EQ(sdkCode(cancelled->failure), int(Code::biometricsCancelled));
    EXPECT_TRUE(client->isLocked());

    prompt->answerNext(BiometricPromptResult::approved);
    auto approved = record(client->unlockSDKwithBiometrics());
    settle();
    EXPECT_TRUE(approved->finished);
    EXPECT_FALSE(client->isLocked());
    // The cancelled prompt counts as well, so index 1 is the approved one. The size is asserted
    // first because the next check indexes into the list.
    ASSERT_EQ(prompt->requests().size(), 2u);
    EXPECT_EQ(prompt->requests()[1].localizedReason,
              L10n::authentication_forgot_app_pin_login_generic_button_text());

    device->changeEnrolledBiometrics();
    EXPECT_TRUE(client->haveBiometricsChanged());
    auto deactivated = record(client->deactivateBiometrics());
    settle();
    EXPECT_TRUE(deactivated->finished);
    EXPECT_EQ(client->checkActiveUnlockMethods(), FuturaeUnlockType::appPin);
}

// Follows a payment session from lookup by token to approval, then a login session from lookup by
// id to rejection. Each outcome is also read from the service, as a finished publisher alone does
// not show that the answer got there.
TEST_F(FuturaeClientTest, SessionsAreLookedUpApprovedAndRejected) {
    enrol();
    const StrongAuthExtraInfo rows{{"Amount", "CHF 120.00"}, {"Recipient", "Muster AG"}};
    auto payment = session(StrongAuthSessionKind::payment, "u1", rows);
    auto byToken = record(client->getSessionInfoSessionToken("u1", payment.sessionToken));
    settle();
    ASSERT_EQ(byToken->values.size(), 1u) << (byToken->failure ? byToken->failure->description() : "");
    const auto info = byToken->values[0];
    EXPECT_EQ(info.sessionId, payment.sessionId);
    EXPECT_EQ(info.userId, "u1");
    EXPECT_EQ(info.type, FuturaeSessionInfo::SessionType::payment);
    // The timeout is an absolute time, not a number of seconds left: 1,800,000,000 + 300 =
    // 1,800,000,300. Whole numbers of this size are exact in a double, so plain equality holds.
    EXPECT_EQ(info.timeout, 1'800'000'000.0 + 300);
    ASSERT_TRUE(info.extraInfo);
    ASSERT_EQ(info.extraInfo->size(), 2u);
    // The label and value pairs arrive as one map per row, in the order they were given, so index
    // 1 is the Recipient row and "value" holds its second half.
    EXPECT_EQ(info.extraInfo->at(1).at("value"), "Muster AG");

    auto approved = record(client->approveAuthentication(info));
    settle();
    // Approval emits the id of the approved session as its single value.
    ASSERT_EQ(approved->values, std::vector<std::string>{payment.sessionId})
        << (approved->failure ? approved->failure->description() : "");
    EXPECT_EQ(service->sessionOutcome(payment.sessionId), StrongAuthOutcome::approved);

    auto login = session(StrongAuthSessionKind::login);
    auto byId = record(client->getSessionInfoSessionId("u1", login.sessionId));
    settle();
    ASSERT_EQ(byId->values.size(), 1u);
    EXPECT_EQ(byId->values[0].type, FuturaeSessionInfo::SessionType::login);
    // A session without rows gives no list at all rather than an empty one, so callers must test
    // the optional before using it.
    EXPECT_FALSE(byId->values[0].extraInfo);
    auto rejected = record(client->rejectAuthentication(byId->values[0], false));
    settle();
    EXPECT_TRUE(rejected->finished);
    EXPECT_EQ(service->sessionOutcome(login.sessionId), StrongAuthOutcome::rejected);
}

TEST_F(FuturaeClientTest, ALockedSdkRefusesSessionsWithItsOwnError) {
    enrol();
    auto s = session(StrongAuthSessionKind::login);
    client->lockSDK();
    auto lookup = record(client->getSessionInfoSessionToken("u1", s.sessionToken));
    // Built by hand because the lookup, the usual source of this object, is itself refused while
    // the SDK is locked. Approve and reject can so be tested apart from it.
    FuturaeSessionInfo info{s.sessionId, "u1", FuturaeSessionInfo::SessionType::login, s.timeout,
                            std::nullopt};
    auto approve = record(client->approveAuthentication(info));
    auto reject = record(client->rejectAuthentication(info, false));
    settle();
    EXPECT_EQ(sdkCode(lookup->failure), int(Code::sdkLocked));
    EXPECT_EQ(sdkCode(approve->failure), int(Code::sdkLocked));
    EXPECT_EQ(sdkCode(reject->failure), int(Code::sdkLocked));
    // The refusal must happen before anything reaches the service: the session stays open and can
    // still be answered after an unlock.
    EXPECT_EQ(service->sessionOutcome(s.sessionId), StrongAuthOutcome::pending);
}

TEST_F(FuturaeClientTest, AccountSyncReportsTheAccountsTheServiceDropped) {
    // No accounts: reset and relaunch, nothing to report.
    const auto firstDevice = client->client()->deviceId();
    auto empty = record(client->syncAccounts());
    EXPECT_TRUE(empty->finished) << "answered without asking the service";
    // The expected value is one emission holding an empty list, which is not the same as no
    // emission.
    EXPECT_EQ(empty->values, std::vector<std::vector<SDKAccount>>{{}});
    EXPECT_NE(client->client()->deviceId(), firstDevice) << "the SDK was reset and launched again";

    enrol("u1");
    auto second = service->createEnrolment("u2", "User u2");
    // The second account is added without a PIN argument, since enrol has already set the PIN for
    // the whole SDK.
    auto enrolled = record(client->enroll(second.activationCode));
    settle();
    ASSERT_TRUE(enrolled->finished);
    ASSERT_EQ(client->getAccounts().size(), 2u);
    const auto device = client->client()->deviceId();

    // Dropping the account on the service does not tell the client; it learns of it in the next
    // sync, which reports the account and removes it locally.
    service->removeAccount("u1");
    auto one = record(client->syncAccounts());
    settle();
    ASSERT_EQ(one->values.size(), 1u);
    ASSERT_EQ(one->values[0].size(), 1u);
    EXPECT_EQ(one->values[0][0].userId, "u1");
    EXPECT_EQ(client->client()->deviceId(), device) << "an account is left: no reset";

    service->removeAccount("u2");
    // The sync before has already taken u1 out, so this report names u2 alone and not every
    // account dropped so far.
    auto last = record(client->syncAccounts());
    settle();
    ASSERT_EQ(last->values.size(), 1u);
    ASSERT_EQ(last->values[0].size(), 1u);
    EXPECT_EQ(last->values[0][0].userId, "u2");
    EXPECT_NE(client->client()->deviceId(), device) << "none left: reset and relaunched";
    EXPECT_TRUE(client->getAccounts().empty());
}

TEST_F(FuturaeClientTest, PushPayloadsReachTheListenerOnTheSdkQueue) {
    enrol();
    auto s = session(StrongAuthSessionKind::payment);
    client->lockSDK(); // reading the payload needs no unlock
    client->handleNotifications(service->pushPayload(s.sessionId));
    EXPECT_TRUE(listener->requests.empty());
    sdkQueue->advance();
    ASSERT_EQ(listener->requests.size(), 1u);
    ASSERT_TRUE(listener->requests[0]["session_id"]);
    EXPECT_EQ(*listener->requests[0]["session_id"]->stringValue(), s.sessionId);

    // The session lives 5 seconds and the payload is made while it is still open. Moving the clock
    // by 5 lets it expire between the push being sent and being handled.
    auto late = service->createSession(StrongAuthSessionKind::login, "u1", std::nullopt, 5);
    const auto latePayload = service->pushPayload(late.sessionId);
    advance(5);
    client->handleNotifications(latePayload);
    client->handleNotifications(JSONValue::object({{"nonsense", JSONValue::boolean(true)}}));
    settle();
    EXPECT_EQ(listener->expired, 1) << "40000 shows as expired; other push errors change nothing";
    EXPECT_EQ(listener->requests.size(), 1u);

    // The SDK has been locked since the start of the test, so an unenrol push removes the account
    // without an unlock, whereas deleteAccount is refused in that state. The listener hears
    // nothing of it.
    client->handleNotifications(service->unenrollPushPayload("u1", client->client()->deviceId()));
    settle();
    EXPECT_TRUE(client->getAccounts().empty());
    EXPECT_EQ(listener->requests.size(), 1u);
    EXPECT_EQ(listener->expired, 1);
}

TEST_F(FuturaeClientTest, MigrationIsOfferedOnlyForPinProtectedAccounts) {
    const auto earlier1 = service->createEarlierAppAccount("m1", "Migrated 1");
    const auto earlier2 = service->createEarlierAppAccount("m2", "Migrated 2");
    // A marker value: if the refused offer below wrote its result, even an empty list, this entry
    // would be gone.
    attempts.setMigrationUserIds({"before"});

    client->client()->seedEarlierApp({earlier1, earlier2}, std::nullopt);
    auto unprotected = record(client->isAccountMigrationAvailable());
    settle();
    EXPECT_EQ(unprotected->values, std::vector<bool>{false});
    EXPECT_EQ(attempts.migrationUserIds, std::vector<std::string>{"before"});

    // Same accounts, now with a PIN, so the PIN alone makes the difference between false and true.
    client->client()->seedEarlierApp({earlier1, earlier2}, sdkPin);
    auto available = record(client->isAccountMigrationAvailable());
    sdkQueue->advance();
    EXPECT_TRUE(available->pending()) << "the ids are stored on the main queue before true is told";
    mainQueue->advance();
    EXPECT_EQ(available->values, std::vector<bool>{true});
    EXPECT_EQ(attempts.migrationUserIds, (std::vector<std::string>{"m1", "m2"}));

    auto wrong = record(client->executeAccountMigration("000000"));
    settle();
    ASSERT_TRUE(wrong->failure);
    // A wrong PIN in a migration is reported as a OneAppAuthError case of its own, not as the
    // AuthenticationError that unlocking uses, though both carry the attempts left.
    const auto* error = wrong->failure->as<OneAppAuthError>();
    ASSERT_TRUE(error && error->is<OneAppAuthError::migrationWrongPin>());
    EXPECT_EQ(error->as<OneAppAuthError::migrationWrongPin>()->attempts,
              AppPinEntryRetryError::moreThanThreeAttemptsLeft);

    auto migrated = record(client->executeAccountMigration(sdkPin));
    settle();
    ASSERT_EQ(migrated->values.size(), 1u) << (migrated->failure ? migrated->failure->description() : "");
    const auto device = client->client()->deviceId();
    EXPECT_EQ(migrated->values[0], (std::vector<FuturaeAccount>{{device, "m1"}, {device, "m2"}}));

    // The first run has used up the earlier accounts, so a repeat with the right PIN ends in the
    // permanent error and not in an empty success.
    auto nothingLeft = record(client->executeAccountMigration(sdkPin));
    settle();
    EXPECT_TRUE((isCase<OneAppAuthError::permanent, OneAppAuthError>(nothingLeft->failure)));
}

TEST_F(FuturaeClientTest, AHardLockedMigrationIsAHardLock) {
    client->client()->seedEarlierApp({service->createEarlierAppAccount("m1", "M")}, sdkPin);
    std::optional<Error> last;
    // Four wrong PINs are counted down and the fifth locks, as with unlocking. Only the last
    // failure is kept, and it must be the hardLock of OneAppAuthError, not the one of
    // AuthenticationError.
    for (int attempt = 0; attempt < 5; ++attempt) {
        auto wrong = record(client->executeAccountMigration("000000"));
        settle();
        last = wrong->failure;
    }
    EXPECT_TRUE((isCase<OneAppAuthError::hardLock, OneAppAuthError>(last)));
}

TEST_F(FuturaeClientTest, DeleteAccountAlwaysAnswers) {
    enrol("u1");
    std::vector<std::optional<Error>> answers;
    // There is no settle before the check, so the callback runs inside the call. An empty optional
    // means success, also when there was nothing to delete.
    client->deleteAccount("someone-else", [&](std::optional<Error> error) { answers.push_back(error); });
    ASSERT_EQ(answers.size(), 1u) << "an account the SDK does not hold is answered at once";
    EXPECT_FALSE(answers[0]);
    EXPECT_EQ(client->getAccounts().size(), 1u);

    client->lockSDK();
    // A refused deletion must reach the callback with the SDK error, and the account stays, so the
    // same deletion can succeed after the unlock below.
    client->deleteAccount("u1", [&](std::optional<Error> error) { answers.push_back(error); });
    settle();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(sdkCode(answers[1]), int(Code::sdkLocked));

    unlockWithPin();
    client->deleteAccount("u1", [&](std::optional<Error> error) { answers.push_back(error); });
    settle();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_FALSE(answers[2]);
    EXPECT_TRUE(client->getAccounts().empty());
    EXPECT_TRUE(service->accounts().empty());
}

TEST_F(FuturaeClientTest, OfflineCodesAndQRCodeTypes) {
    enrol();
    activateBiometrics();
    const StrongAuthExtraInfo rows{{"Amount", "EUR 5.00"}, {"Reference", "R-1"}};
    auto offline = service->createOfflineCode("u1", rows);
    auto online = session(StrongAuthSessionKind::login);
    EXPECT_EQ(client->qrCodeType(offline.qrCode), SDKQRCodeType::offline);
    EXPECT_EQ(client->qrCodeType(service->onlineQRCode(online.sessionId)), SDKQRCodeType::online);
    EXPECT_EQ(client->qrCodeType("hello"), SDKQRCodeType::invalid);
    EXPECT_EQ(client->extraInfo(offline.qrCode), rows);
    EXPECT_TRUE(client->extraInfo("hello").empty());

    // The three computations are started together and run by one settle. PIN and biometrics must
    // yield the same code for the same QR code, so the service need not know which way was used.
    auto byPin = record(client->computeVerificationCodePin(offline.qrCode, sdkPin));
    auto byBiometrics = record(client->computeVerificationCodeBio(offline.qrCode));
    auto wrongPin = record(client->computeVerificationCodePin(offline.qrCode, "000000"));
    settle();
    ASSERT_EQ(byPin->values.size(), 1u);
    ASSERT_EQ(byBiometrics->values, byPin->values);
    EXPECT_EQ(sdkCode(wrongPin->failure), int(Code::wrongPinManyAttemptsLeft))
        << "the code computation maps nothing";
    EXPECT_EQ(service->verifyOfflineCode(offline.id, byPin->values[0]), StrongAuthOutcome::approved);
}

TEST_F(FuturaeClientTest, PushTokensReachTheService) {
    // The bytes reach the service as lower-case hex without separators, 0xAB 0xCD becoming "abcd".
    // They are filed under the device id, so no account is needed first.
    client->registerDeviceToken(Data{0xAB, 0xCD});
    settle();
    EXPECT_EQ(service->pushToken(client->client()->deviceId()), "abcd");
}

} // namespace
} // namespace hvk
