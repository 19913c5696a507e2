// Enrolment by activation code: the attempt, the SMS code, the SDK enrolment without PIN and the
// completion, with what each failure keeps or rolls back.
#include "ClientTestSupport.h"
#include "FuturaeTestSupport.h"
#include "foundation/Base64.h"
#include "security/Digest.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::ClientFixture;
using fixtures::problem;

// Sixteen letters in four groups, 19 characters with the three spaces. The spaces matter: the
// back-end gets the hash of all 19, the SDK gets the 16 letters.
constexpr const char* groupedCode = "ABCD EFGH IJKL MNOP";

// Hashes the bytes as they are, with no trimming or change of case, and writes the digest in
// upper-case hex. The expected value is thus computed apart from the client.
std::string sha256Upper(const std::string& text) {
    return SHA256::hash(dataFromString(text)).hex(HexCase::upper);
}

// Follows one submission into the three places it touches: the attempt in memory, the key store
// and the request. The key id must not be derived from the code, which is why a second activation
// with the same code is compared at the end.
TEST(TolvoOneAppAuthClientEnrolment, ActivationCodeStartsAnAttemptWithAKeyThatTheCodeDoesNotName) {
    ClientFixture f;
    auto submitted = f.run(f.client->submitActivationCode(groupedCode, ActivationCodeType::shortCode));
    ASSERT_TRUE(submitted->finished);

    ASSERT_TRUE(f.attempts.activationKeyId);
    const auto keyId = *f.attempts.activationKeyId;
    EXPECT_NE(keyId, groupedCode);
    EXPECT_EQ(f.keys.keys, std::set<std::string>{keyId});
    EXPECT_EQ(f.attempts.activationCode, groupedCode);
    EXPECT_EQ(f.attempts.codeType, ActivationCodeType::shortCode);
    // The id comes from the back-end's answer and is read back in lower case, the form in which
    // later requests send it.
    EXPECT_EQ(f.attempts.attemptUuidString(), "6f9619ff-8b86-d011-b42d-00c04fc964ff");

    ASSERT_EQ(f.backEnd->enrollmentRequests.size(), 1u);
    const auto& request = f.backEnd->enrollmentRequests[0];
    // Hashed as entered, spaces included.
    EXPECT_EQ(request.activationCodeHash, sha256Upper(groupedCode));
    // A SHA-256 digest has 32 bytes, which makes 64 hex digits.
    EXPECT_EQ(request.activationCodeHash.size(), 64u);
    // The fake key store answers with a public key that contains the key id, so this ties the key
    // in the request to the one kept in the attempt.
    EXPECT_EQ(request.publicKey, base64Encoded("spki:" + keyId));

    // A separate fixture with the same code: equal ids would mean that the id follows from the
    // code.
    ClientFixture second;
    second.startActivation(groupedCode);
    EXPECT_NE(*second.attempts.activationKeyId, keyId) << "every activation gets a key of its own";
}

// The key is made first, then the request goes out, then its answer is read. A failure at the
// first step sends nothing and can be tried again; a failure at the last is technical and has to
// remove the key that was already made.
TEST(TolvoOneAppAuthClientEnrolment, ActivationCodeFailuresBeforeTheAttempt) {
    ClientFixture noKey;
    noKey.keys.failKeys = true;
    auto failed = noKey.run(noKey.client->submitActivationCode(groupedCode, ActivationCodeType::qrCode));
    ASSERT_TRUE(failed->failure);
    EXPECT_TRUE(failed->failure->is<OneAppAuthError::temporaryWithResume>());
    EXPECT_TRUE(noKey.backEnd->sent.empty());
    EXPECT_FALSE(noKey.attempts.activationCode);
    EXPECT_FALSE(noKey.attempts.activationKeyId);

    ClientFixture badAnswer;
    // The request itself succeeds here; it is the id in the answer that can't be parsed, so the
    // failure comes after the key was created.
    badAnswer.backEnd->enrollmentAttempt.enrollmentAttemptUuid = "not-a-uuid";
    auto refused =
        badAnswer.run(badAnswer.client->submitActivationCode(groupedCode, ActivationCodeType::qrCode));
    ASSERT_TRUE(refused->failure);
    EXPECT_TRUE(refused->failure->is<OneAppAuthError::technical>());
    EXPECT_TRUE(badAnswer.keys.keys.empty()) << "the activation's key pair is rolled back";
    // The code is kept only with a usable attempt, so no later step can go on with half of one.
    EXPECT_FALSE(badAnswer.attempts.activationCode);
}

// Asking again for a code must name the same attempt, not open a new one, while the waiting time
// is taken fresh from each answer: 30000 the first time, 60000 the second.
TEST(TolvoOneAppAuthClientEnrolment, ConfirmationCodeRequestsReuseTheAttempt) {
    ClientFixture f;
    f.startActivation();
    auto first = f.run(f.client->requestSMSConfirmationCode());
    f.backEnd->confirmationCode.confirmationCodeSendNextAttemptInMilliseconds = 60000;
    auto second = f.run(f.client->requestSMSConfirmationCode());

    ASSERT_EQ(f.backEnd->codeRequests.size(), 2u);
    EXPECT_EQ(f.backEnd->codeRequests[0].enrollmentAttemptUuid, "6f9619ff-8b86-d011-b42d-00c04fc964ff");
    EXPECT_EQ(f.backEnd->codeRequests[1].enrollmentAttemptUuid,
              f.backEnd->codeRequests[0].enrollmentAttemptUuid);
    ASSERT_EQ(first->values.size(), 1u);
    EXPECT_EQ(first->values[0], (RequestSMSConfirmationCodeModel{30000, "+41 ** *** 56 78"}));
    ASSERT_EQ(second->values.size(), 1u);
    EXPECT_EQ(second->values[0].resendTimerInMilliseconds, 60000);

    // The wait is a 64-bit number on both sides: one beyond 32 bits reaches the screen whole.
    f.backEnd->confirmationCode.confirmationCodeSendNextAttemptInMilliseconds = 4'294'997'296;
    auto third = f.run(f.client->requestSMSConfirmationCode());
    ASSERT_EQ(third->values.size(), 1u);
    // The number is 2 to the power of 32 plus 30000. Cut to 32 bits it would come out as 30000, a
    // believable wait, so a narrowing on the way would go unnoticed without this exact comparison.
    EXPECT_EQ(third->values[0].resendTimerInMilliseconds, 4'294'997'296);
}

// Both steps need the attempt's id for their request. Without one they end in a technical error
// before anything reaches the back-end.
TEST(TolvoOneAppAuthClientEnrolment, ConfirmationCodeStepsWithoutAttemptFailWithoutRequest) {
    ClientFixture f;
    auto requested = f.run(f.client->requestSMSConfirmationCode());
    auto submitted = f.run(f.client->submitSMSConfirmationCode("123456"));
    ASSERT_TRUE(requested->failure);
    EXPECT_TRUE(requested->failure->is<OneAppAuthError::technical>());
    ASSERT_TRUE(submitted->failure);
    EXPECT_TRUE(submitted->failure->is<OneAppAuthError::technical>());
    EXPECT_TRUE(f.backEnd->sent.empty());
}

// The problem type decides both the error shown and the fate of the attempt. A wrong code, an
// expired attempt and too many tries keep attempt and key so that the user can go on; an expired
// enrolment can't be resumed, so both go.
TEST(TolvoOneAppAuthClientEnrolment, WrongOrLateConfirmationCodesKeepOrRollBackTheAttempt) {
    struct Case {
        const char* problemType;
        OneAppAuthError expected;
        bool kept;
    };
    const Case cases[] = {
        {"enrollment.attempts.confirmationCode.invalid", OneAppAuthError::invalidConfirmationCode{}, true},
        {"enrollment.attempts.enrollmentAttempt.expired", OneAppAuthError::temporaryWithResume{}, true},
        {"enrollment.attempts.confirmationCode.tooManyAttempts", OneAppAuthError::temporaryWithResume{},
         true},
        {"enrollment.attempts.enrollment.expired", OneAppAuthError::expiredEnrollment{}, false},
    };
    for (const auto& c : cases) {
        // A fixture for each row, since the last one rolls back and a configured failure would
        // stay for the next.
        ClientFixture f;
        f.startActivation();
        f.backEnd->failures.emplace("submitEnrollmentConfirmationCode", problem(c.problemType));
        auto submitted = f.run(f.client->submitSMSConfirmationCode("123 456"));
        ASSERT_TRUE(submitted->failure) << c.problemType;
        EXPECT_EQ(*submitted->failure, c.expected) << c.problemType;
        // The confirmation code goes out as typed, with its space; the client does not tidy it up.
        EXPECT_EQ(f.backEnd->codeSubmissions.at(0).confirmationCode, "123 456");
        EXPECT_EQ(f.attempts.attemptUuid.has_value(), c.kept) << c.problemType;
        // Key and attempt share their fate: one key while the attempt is kept, none after the
        // rollback. A key without an attempt would be left in the store for good.
        EXPECT_EQ(f.keys.keys.size(), c.kept ? 1u : 0u) << c.problemType;
    }
}

// The full path of a short code: SDK enrolment, contract record, completion at the back-end, and
// then the attempt is cleared while the key stays.
TEST(TolvoOneAppAuthClientEnrolment, ShortCodeReachesTheSdkWithoutSpacesAndCompletesTheEnrolment) {
    ClientFixture f;
    f.startActivation(groupedCode, ActivationCodeType::shortCode);
    // Read before the enrolment, because a successful completion clears the id from the attempt.
    const auto keyId = *f.attempts.activationKeyId;

    auto enrolled = f.run(f.client->enrollAccountWithCode(groupedCode));
    ASSERT_TRUE(enrolled->finished) << (enrolled->failure ? enrolled->failure->description() : "pending");

    ASSERT_EQ(f.futurae->count("enrollWithShortCode"), 1);
    // The 19 characters became 16 for the SDK, while the hash sent earlier was taken with the
    // spaces.
    EXPECT_EQ(f.futurae->calls[0].second, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(f.storage->current, "u-new");
    // The record names the activation's random key, never the code.
    EXPECT_EQ(f.storage->keychainIds.at("u-new"), keyId);
    ASSERT_EQ(f.backEnd->enrollmentCompletions.size(), 1u);
    EXPECT_EQ(f.backEnd->enrollmentCompletions[0].enrollmentAttemptUuid,
              "6f9619ff-8b86-d011-b42d-00c04fc964ff");
    // User and device come from the account that the SDK reports after the enrolment, so the
    // completion can't be sent before that account exists.
    EXPECT_EQ(f.backEnd->enrollmentCompletions[0].userId, "u-new");
    EXPECT_EQ(f.backEnd->enrollmentCompletions[0].deviceId, "device-new");
    EXPECT_FALSE(f.attempts.activationCode);
    EXPECT_FALSE(f.attempts.activationKeyId);
    // The attempt forgets the key id, but the key itself must stay: from now on the contract
    // record points to it.
    EXPECT_TRUE(f.keys.keys.contains(keyId));

    // With the attempt cleared, the client behaves as if none had ever started, and the code
    // request ends in the same technical error.
    auto later = f.run(f.client->requestSMSConfirmationCode());
    ASSERT_TRUE(later->failure);
    EXPECT_TRUE(later->failure->is<OneAppAuthError::technical>());
}

// The removal of spaces is bound to the short code type. In a QR payload a space is content, and
// dropping it would change what the SDK reads.
TEST(TolvoOneAppAuthClientEnrolment, QRCodeReachesTheSdkUnchanged) {
    ClientFixture f;
    f.startActivation("qr:payload with space", ActivationCodeType::qrCode);
    auto enrolled = f.run(f.client->enrollAccountWithCode("qr:payload with space"));
    ASSERT_TRUE(enrolled->finished);
    ASSERT_EQ(f.futurae->count("enroll"), 1);
    EXPECT_EQ(f.futurae->calls[0].second, "qr:payload with space");
}

TEST(TolvoOneAppAuthClientEnrolment, SdkEnrolmentWithoutAnAccountRollsBack) {
    ClientFixture f;
    // The SDK call still succeeds but leaves no account to be found. The client then has no user
    // or device for the completion, so it must stop there and roll the key back.
    f.futurae->enrolled.clear();
    f.startActivation();
    auto enrolled = f.run(f.client->enrollAccountWithCode(groupedCode));
    ASSERT_TRUE(enrolled->failure);
    EXPECT_TRUE(enrolled->failure->is<OneAppAuthError::technical>());
    EXPECT_TRUE(f.keys.keys.empty());
    EXPECT_TRUE(f.backEnd->enrollmentCompletions.empty());
}

// The same call on a fixture with no attempt and no contract fails as technical; the pending
// migration users alone turn it into a success that sends nothing.
TEST(TolvoOneAppAuthClientEnrolment, EnrolAccountDuringAMigrationSucceedsWithoutRequest) {
    ClientFixture f;
    f.attempts.setMigrationUserIds({"a"});
    auto enrolled = f.run(f.client->enrollAccount());
    EXPECT_TRUE(enrolled->finished);
    EXPECT_TRUE(f.backEnd->sent.empty());
}

// An expired attempt can be resumed, so the SDK account and the current contract stay in place.
// The retry then needs the completion alone and not a second enrolment with the code.
TEST(TolvoOneAppAuthClientEnrolment, FailedCompletionThatKeepsTheAttemptLeavesTheSdkAccountForTheRetry) {
    ClientFixture f;
    f.startActivation();
    f.backEnd->failures.emplace("completeEnrollmentAttempt",
                                problem("enrollment.attempts.enrollmentAttempt.expired"));
    auto enrolled = f.run(f.client->enrollAccountWithCode(groupedCode));
    ASSERT_TRUE(enrolled->failure);
    EXPECT_TRUE(enrolled->failure->is<OneAppAuthError::temporaryWithResume>());
    EXPECT_EQ(f.futurae->count("deleteAccount"), 0);
    EXPECT_EQ(f.storage->current, "u-new");
    EXPECT_TRUE(f.attempts.attemptUuid);

    // A configured failure answers each call until it is cleared, so the retry would fail as well
    // without this.
    f.backEnd->failures.clear();
    auto retried = f.run(f.client->enrollAccount());
    EXPECT_TRUE(retried->finished);
    // The refused request was recorded too: one refused and one accepted make two.
    EXPECT_EQ(f.backEnd->enrollmentCompletions.size(), 2u);
}

// The order is the point: the error must reach the caller after the SDK has finished the deletion.
// Reported earlier, the user could start a new activation while the old account is still being
// removed.
TEST(TolvoOneAppAuthClientEnrolment, FailedCompletionThatRollsBackReportsOnlyOnceTheSdkAccountIsGone) {
    ClientFixture f;
    f.startActivation();
    const auto keyId = *f.attempts.activationKeyId;
    // Set before the enrolment, because the rollback starts within that call.
    f.futurae->holdDeletions = true;
    f.backEnd->failures.emplace("completeEnrollmentAttempt",
                                problem("enrollment.attempts.enrollment.expired"));

    auto enrolled = f.run(f.client->enrollAccountWithCode(groupedCode));
    ASSERT_EQ(f.futurae->count("deleteAccount"), 1);
    EXPECT_EQ(f.futurae->calls.back().second, "u-new");
    // Drains the main queue first, so that a result still pending is really waiting for the
    // deletion and not just for its delivery.
    f.mainQueue->advance();
    EXPECT_TRUE(enrolled->pending()) << "reported before the SDK account was deleted";

    f.futurae->finishDeletions();
    f.mainQueue->advance();
    ASSERT_TRUE(enrolled->failure);
    EXPECT_TRUE(enrolled->failure->is<OneAppAuthError::expiredEnrollment>());
    // The deleted account was the last one, which is what triggers the reset of the SDK. The next
    // test shows the counterpart with an account remaining.
    EXPECT_EQ(f.futurae->count("resetAndRelaunchSDK"), 1) << "no account was left";
    EXPECT_FALSE(f.storage->current);
    EXPECT_FALSE(f.storage->keychainIds.contains("u-new"));
    EXPECT_FALSE(f.keys.keys.contains(keyId));
    EXPECT_FALSE(f.attempts.attemptUuid);
}

// The rollback must be limited to the new activation. The contract named old keeps its record and
// its key, and the SDK is not reset, because that would take the remaining account with it.
TEST(TolvoOneAppAuthClientEnrolment, FailedCompletionKeepsTheSdkWhenOtherAccountsRemain) {
    ClientFixture f;
    f.activateContract("old", "d0");
    f.startActivation();
    f.backEnd->failures.emplace("completeEnrollmentAttempt", problem("unexpectedProblem", 500));
    auto enrolled = f.run(f.client->enrollAccountWithCode(groupedCode));
    f.mainQueue->advance();
    ASSERT_TRUE(enrolled->failure);
    EXPECT_TRUE(enrolled->failure->is<OneAppAuthError::permanent>());
    EXPECT_EQ(f.futurae->count("resetAndRelaunchSDK"), 0);
    EXPECT_EQ(f.storage->keychainIds.at("old"), "key-old");
    EXPECT_TRUE(f.keys.keys.contains("key-old"));
}

// The completion needs two things, the current contract and the attempt, and each half leaves one
// out. Either gap ends in a technical error, and the second also drops the attempt that can't be
// completed.
TEST(TolvoOneAppAuthClientEnrolment, CompletionWithoutCurrentContractOrAttemptFailsWithoutRequest) {
    ClientFixture noAttempt;
    noAttempt.activateContract();
    auto withoutAttempt = noAttempt.run(noAttempt.client->enrollAccount());
    ASSERT_TRUE(withoutAttempt->failure);
    EXPECT_TRUE(withoutAttempt->failure->is<OneAppAuthError::technical>());

    ClientFixture noContract;
    noContract.startActivation();
    auto withoutContract = noContract.run(noContract.client->enrollAccount());
    ASSERT_TRUE(withoutContract->failure);
    EXPECT_TRUE(withoutContract->failure->is<OneAppAuthError::technical>());
    EXPECT_FALSE(noContract.attempts.attemptUuid);
    // Counts the completion alone, since starting the activation has already sent a request.
    EXPECT_EQ(noContract.backEnd->count("completeEnrollmentAttempt"), 0);
}

} // namespace
} // namespace hvk
