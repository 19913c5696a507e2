// The demonstration back-end over loopback HTTPS: the enrolment, login and migration calls with
// their refusals, the signature check, the armed problems, the device activations, the state kept
// over a restart and the migration login page.
#include "DemoBackend/DemoBackendContracts.h"
#include "DemoBackendSupport.h"

#include "DemoBackend/DemoBackendDevices.h"
#include "DemoBackend/DemoProblems.h"
#include "foundation/Base64.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

// Has to stand before the ZXing header, which chooses the type of text() by it: UTF-8 in a
// std::string, which the test compares with the activation code.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace hvk::testing {
namespace {

using Object = JSONValue::Object;

// Makes string members only, in the order given. An empty value is still sent as "", which the
// tests for blank fields need.
JSONValue object(std::initializer_list<std::pair<const char*, std::string>> fields) {
    Object members;
    for (const auto& [key, value] : fields)
        members.push_back({key, JSONValue::string(value)});
    return JSONValue::object(std::move(members));
}

// Short names in the expectations pass through the back-end's own function, so a test compares
// whole URNs without spelling them out.
std::string urn(const char* name) {
    return problemTypeURN(name);
}

// As the app escapes a query value: letters, digits and -_.!~*'() stay.
std::string queryEncodedForTest(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned so that isalnum() and the shift below never see a negative
    // value.
    for (unsigned char c : text) {
        if (std::isalnum(c) || std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // Two digits for each byte: "+" is 43, or 0x2B, and becomes "%2B". Base64 text
            // contains such characters, and a bare "+" in a form would be read as a space.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// For the 16 digits of a short code; substr() throws when there are fewer than 12.
std::string grouped(const std::string& digits) {
    return digits.substr(0, 4) + " " + digits.substr(4, 4) + " " + digits.substr(8, 4) + " " + digits.substr(12, 4);
}

std::string lowered(std::string text) {
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// 2048 bits keep the tests quick; the app's 3072-bit keys take the same path.
const PrivateKey& deviceKey() {
    // Generated on first use and kept for the whole run, since making an RSA key is slow.
    static const PrivateKey key = PrivateKey::generate(KeyType::rsa, 2048);
    return key;
}
// A second key, for a signer that is not the enrolled device and for attempts that need a key not
// yet registered.
const PrivateKey& otherKey() {
    static const PrivateKey key = PrivateKey::generate(KeyType::rsa, 2048);
    return key;
}

class DemoBackendTest : public DemoBackendFixture {
protected:
    /// A login as the app makes it: attempt, SDK lookup and approval, completion.
    Reply logIn(const Enrolled& enrolled, const PrivateKey& key) {
        auto attempt = post("/fut/authentication/attempts", object({{"deviceId", enrolled.deviceId}}), &key);
        EXPECT_EQ(attempt.status, 200) << attempt.body;
        const auto uri = attempt.field("mobileAuthUri");
        // 14 is the length of "session_token=". The next line cuts at the following "&", or keeps
        // the rest when the token is the last parameter.
        auto token = uri.substr(uri.find("session_token=") + 14);
        token = token.substr(0, token.find('&'));
        EXPECT_NE(uri.find("user_id=" + enrolled.userId), std::string::npos) << uri;
        // The link carries only a token. The SDK exchanges it for the session id, which both the
        // approval and the hash in the completion need.
        auto info = wait<JSONValue>([&](auto cb) { sdk->sessionInfoByToken(enrolled.userId, token, cb); });
        EXPECT_TRUE(info.ok());
        const auto sessionId = *info.value()["session_id"]->stringValue();
        auto approved = done([&](auto cb) { sdk->approveAuthentication(enrolled.userId, sessionId, {}, cb); });
        EXPECT_TRUE(approved.ok());
        // Sends the attempt's id in lower case, as the app does, so the back-end has to find it
        // whatever the case of its letters. The session hash stays in upper case.
        return put("/fut/authentication/attempts/complete",
                   object({{"authenticationAttemptUuid", lowered(attempt.field("authenticationAttemptUuid"))},
                           {"sessionIdHash", upperHash(sessionId)}}),
                   &key);
    }
};

TEST_F(DemoBackendTest, TheShortCodeRoadEnrolsTheDeviceAndItLogsInAndOut) {
    auto enrolled = enrolDevice(deviceKey());
    auto devices = backend->devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].userId, enrolled.userId);
    EXPECT_EQ(devices[0].deviceId, enrolled.deviceId);
    EXPECT_EQ(devices[0].publicKey, publicKeyText(deviceKey()));
    EXPECT_FALSE(backend->currentActivationCode().has_value()) << "a used code is no longer offered";

    auto completed = logIn(enrolled, deviceKey());
    EXPECT_EQ(completed.status, 200) << completed.body;
    // Logout has an empty body, which is signed all the same.
    EXPECT_EQ(send({"POST", "/fut/authentication/logout", "", &deviceKey()}).status, 200);
}

TEST_F(DemoBackendTest, TheEnrolmentAnswersCarryWhatTheAppDecodes) {
    auto code = backend->newActivationCode();
    auto started = startEnrolment(grouped(code.shortCode), deviceKey());
    ASSERT_EQ(started.status, 200) << started.body;
    EXPECT_EQ(started.field("enrollmentAttemptUuid").size(), 36u);
    // 900000 milliseconds are 15 minutes; the expiry tests step the clock by 901 seconds to pass
    // them.
    EXPECT_EQ(*started.json()["expiresInMilliseconds"]->numberText(), "900000");
    auto sms = sendSms(started.field("enrollmentAttemptUuid"), deviceKey());
    ASSERT_EQ(sms.status, 200);
    // Half a minute is what the app is told to wait. It is not enforced: the second request below
    // follows at once and is answered with 200.
    EXPECT_EQ(*sms.json()["confirmationCodeSendNextAttemptInMilliseconds"]->numberText(), "30000");
    EXPECT_FALSE(sms.field("phoneNumberMasked").empty());
    ASSERT_TRUE(backend->lastConfirmationCode());
    EXPECT_EQ(backend->lastConfirmationCode()->size(), 6u);
    // A second request gives a new code for the same attempt; the first one no longer counts.
    const auto first = *backend->lastConfirmationCode();
    EXPECT_EQ(sendSms(started.field("enrollmentAttemptUuid"), deviceKey()).status, 200);
    const auto second = *backend->lastConfirmationCode();
    // Two codes can come out the same by chance, and then the first would rightly be accepted, so
    // the refusal is checked only when they differ.
    if (first != second)
        EXPECT_EQ(submitSms(started.field("enrollmentAttemptUuid"), first, deviceKey()).problemType(),
                  urn("enrollment.attempts.confirmationCode.invalid"));
    EXPECT_EQ(submitSms(started.field("enrollmentAttemptUuid"), second, deviceKey()).status, 200);
}

TEST_F(DemoBackendTest, ActivationCodesAreMatchedByTheHashOfTheSpellingTheAppSends) {
    auto code = backend->newActivationCode();
    std::string dashed = code.shortCode.substr(0, 4) + "-" + code.shortCode.substr(4, 4) + "-" +
                         code.shortCode.substr(8, 4) + "-" + code.shortCode.substr(12, 4);
    // Three spellings of one code are accepted one after the other: starting an attempt does not
    // use the code up, only a completed enrolment does.
    struct Case {
        std::string spelling;
        int status;
        std::string type;
    } cases[] = {
        {grouped(code.shortCode), 200, ""},   // what the code entry sends
        {code.shortCode, 200, ""},            // the digits alone
        {code.activationCode, 200, ""},       // what an activation QR code carries
        {dashed, 404, urn("enrollment.attempts.enrollment.notFound")},
        {lowered(code.activationCode), 404, urn("enrollment.attempts.enrollment.notFound")},
        {grouped(code.shortCode) + " ", 404, urn("enrollment.attempts.enrollment.notFound")},
        {"", 400, urn("enrollment.attempts.activationCodeHash.blank")},
    };
    for (const auto& c : cases) {
        // Each attempt needs a key of its own: a key registered once is not taken again.
        auto key = PrivateKey::generate(KeyType::rsa, 2048);
        // The blank case cannot go through startEnrolment(), since the hash of an empty text is
        // itself 64 digits long and not blank.
        auto reply = c.spelling.empty()
                         ? post("/fut/enrollment/attempts",
                                object({{"activationCodeHash", ""}, {"publicKey", publicKeyText(key)}}), &key)
                         : startEnrolment(c.spelling, key);
        EXPECT_EQ(reply.status, c.status) << "'" << c.spelling << "': " << reply.body;
        EXPECT_EQ(reply.problemType(), c.type) << "'" << c.spelling << "'";
    }
}

TEST_F(DemoBackendTest, ExpiredAndUsedActivationCodesAreRefused) {
    auto expired = backend->newActivationCode();
    // One second more than ten minutes.
    advance(601);
    EXPECT_EQ(startEnrolment(expired.activationCode, deviceKey()).problemType(),
              urn("enrollment.attempts.enrollment.expired"));

    auto enrolled = enrolDevice(deviceKey());
    // Another key is used so that the refusal can only come from the used code and not from a key
    // that is already registered.
    EXPECT_EQ(startEnrolment(grouped(enrolled.code.shortCode), otherKey()).problemType(),
              urn("enrollment.attempts.enrollStatus.invalid"));
}

TEST_F(DemoBackendTest, TheNewKeyIsCheckedBeforeAnAttemptIsMade) {
    auto code = backend->newActivationCode();
    const auto hash = upperHash(code.activationCode);
    const auto key = publicKeyText(deviceKey());
    // Each row spoils the key in one way. The fourth is proper base64 whose bytes are no key, and
    // it is refused like text that is not base64. Splitting the key after 20 characters only adds
    // a space, which has a problem type of its own.
    struct Case {
        std::string publicKey;
        std::string type;
    } cases[] = {
        {"", urn("enrollment.attempts.publicKey.blank")},
        {key.substr(0, 20) + " " + key.substr(20), urn("enrollment.attempts.publicKey.containsWhitespaces")},
        {"not*base64", urn("enrollment.attempts.publicKey.notBase64")},
        {base64Encoded(std::string_view("no key at all")), urn("enrollment.attempts.publicKey.notBase64")},
        // The request is signed with the device key, not with the key it names.
        {publicKeyText(otherKey()), urn("invalidSignature")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(post("/fut/enrollment/attempts", object({{"activationCodeHash", hash}, {"publicKey", c.publicKey}}),
                       &deviceKey())
                      .problemType(),
                  c.type)
            << c.publicKey;
    // The same key and code now succeed, so none of the refused requests registered the key or
    // used up the code.
    ASSERT_EQ(startEnrolment(code.activationCode, deviceKey()).status, 200);
    // A fresh code leaves the known key as the only reason for the refusal.
    auto second = backend->newActivationCode();
    EXPECT_EQ(startEnrolment(second.activationCode, deviceKey()).problemType(),
              urn("enrollment.attempts.publicKey.exists"));
}

TEST_F(DemoBackendTest, WrongExpiredReusedAndMalformedSmsCodesAreRefused) {
    auto code = backend->newActivationCode();
    auto attempt = startEnrolment(code.activationCode, deviceKey()).field("enrollmentAttemptUuid");
    EXPECT_EQ(submitSms(attempt, "123456", deviceKey()).problemType(),
              urn("enrollment.attempts.confirmationCode.invalid"))
        << "no code was sent yet";
    ASSERT_EQ(sendSms(attempt, deviceKey()).status, 200);
    const auto sms = *backend->lastConfirmationCode();
    // Picks a code that differs from the real one in every case, should that happen to be
    // "000000".
    const auto wrong = sms == "000000" ? std::string("111111") : std::string("000000");
    // The back-end does not tidy up what was typed: the right digits with a space in the middle
    // are still a wrong code.
    struct Case {
        std::string typed;
        std::string type;
    } cases[] = {
        {"", urn("enrollment.attempts.confirmationCode.blank")},
        {sms.substr(0, 3) + " " + sms.substr(3), urn("enrollment.attempts.confirmationCode.invalid")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(submitSms(attempt, c.typed, deviceKey()).problemType(), c.type) << "'" << c.typed << "'";
    EXPECT_EQ(submitSms(attempt, wrong, deviceKey()).problemType(), urn("enrollment.attempts.confirmationCode.invalid"))
        << "the third wrong code";
    // The limit is reached at this call. From here on even the right code is answered as invalid,
    // until a new one is sent.
    EXPECT_EQ(submitSms(attempt, wrong, deviceKey()).problemType(),
              urn("enrollment.attempts.confirmationCode.tooManyAttempts"));
    EXPECT_EQ(submitSms(attempt, sms, deviceKey()).problemType(), urn("enrollment.attempts.confirmationCode.invalid"))
        << "after too many wrong codes the code is used up";

    // A new code opens the same attempt again after too many wrong ones.
    ASSERT_EQ(sendSms(attempt, deviceKey()).status, 200);
    // 301 seconds pass the code's five minutes but not the attempt's fifteen. The problem type
    // speaks of the attempt, yet the attempt lives on: the next request for a code succeeds.
    advance(301);
    const auto expired = submitSms(attempt, *backend->lastConfirmationCode(), deviceKey());
    EXPECT_EQ(expired.problemType(), urn("enrollment.attempts.enrollmentAttempt.expired"))
        << "an SMS code lasts five minutes, and an expired one is no wrong one";
    EXPECT_EQ(expired.status, 409);

    ASSERT_EQ(sendSms(attempt, deviceKey()).status, 200);
    const auto last = *backend->lastConfirmationCode();
    ASSERT_EQ(submitSms(attempt, last, deviceKey()).status, 200);
    // Repeating a confirmed code has its own problem type, so the app can tell it from a wrong
    // code.
    EXPECT_EQ(submitSms(attempt, last, deviceKey()).problemType(), urn("enrollment.attempts.confirmationCode.provided"));
}

// The SMS code is a secret of its attempt: the state file never holds it, a restart keeps it
// valid by its hash, and once confirmed or used up the panel no longer offers it.
TEST_F(DemoBackendTest, AnSmsCodeIsKeptOnlyAsItsHashAndGoesOnceUsed) {
    // Reads the file again on each call, so each check sees what the back-end last wrote.
    const auto stateFile = [&] {
        std::ifstream in(backendFolder() / demoBackendStateFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto otherThan = [](const std::string& code) { return code == "000000" ? "111111" : "000000"; };
    // Takes the key as an argument because one test needs three attempts, and a key registered
    // once is refused for another.
    const auto newAttempt = [&](const PrivateKey& key) {
        auto code = backend->newActivationCode();
        auto attempt = startEnrolment(code.activationCode, key).field("enrollmentAttemptUuid");
        EXPECT_EQ(sendSms(attempt, key).status, 200);
        EXPECT_TRUE(backend->lastConfirmationCode()) << "the panel shows a sent code";
        return attempt;
    };

    auto attempt = newAttempt(deviceKey());
    const auto sms = *backend->lastConfirmationCode();
    // Searches for the code in its quotes, so that the same six digits inside a hash or a longer
    // number do not count as a find.
    EXPECT_EQ(stateFile().find("\"" + sms + "\""), std::string::npos) << stateFile();
    EXPECT_EQ(stateFile().find(upperHash(sms)), std::string::npos) << "an unsalted hash of six digits is the code";
    restartBackend();
    EXPECT_FALSE(backend->lastConfirmationCode()) << "the panel's copy is not read back from the file";
    // A wrong code after the restart is still refused and does not use up the right one, which is
    // accepted next.
    EXPECT_EQ(submitSms(attempt, otherThan(sms), deviceKey()).problemType(),
              urn("enrollment.attempts.confirmationCode.invalid"));
    EXPECT_EQ(submitSms(attempt, sms, deviceKey()).status, 200) << "the code sent before the restart";

    auto confirmedKey = PrivateKey::generate(KeyType::rsa, 2048);
    auto confirmed = newAttempt(confirmedKey);
    ASSERT_EQ(submitSms(confirmed, *backend->lastConfirmationCode(), confirmedKey).status, 200);
    EXPECT_FALSE(backend->lastConfirmationCode()) << "a confirmed code";

    auto usedUpKey = PrivateKey::generate(KeyType::rsa, 2048);
    auto usedUp = newAttempt(usedUpKey);
    const auto wrong = otherThan(*backend->lastConfirmationCode());
    std::string answer;
    // Stops as soon as the limit is reported. The bound of five only keeps the loop finite; the
    // exact limit is covered by the test of wrong codes.
    for (int i = 0; i < 5 && answer != urn("enrollment.attempts.confirmationCode.tooManyAttempts"); ++i)
        answer = submitSms(usedUp, wrong, usedUpKey).problemType();
    EXPECT_EQ(answer, urn("enrollment.attempts.confirmationCode.tooManyAttempts"));
    EXPECT_FALSE(backend->lastConfirmationCode()) << "a code used up by wrong ones";
}

TEST_F(DemoBackendTest, TheNumberOfSmsCodesAndTheAttemptsLifetimeAreLimited) {
    auto code = backend->newActivationCode();
    auto attempt = startEnrolment(code.activationCode, deviceKey()).field("enrollmentAttemptUuid");
    // Five codes may be sent for one attempt; the sixth request is refused.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(sendSms(attempt, deviceKey()).status, 200);
    EXPECT_EQ(sendSms(attempt, deviceKey()).problemType(),
              urn("enrollment.attempts.enrollment.confirmationCode.sentCountMax.exceeded"));
    // The attempt has now run out of both codes and time. The answer names the expiry, so that is
    // checked before the number of codes sent.
    advance(901);
    EXPECT_EQ(sendSms(attempt, deviceKey()).problemType(), urn("enrollment.attempts.enrollmentAttempt.expired"));
}

TEST_F(DemoBackendTest, UnknownAttemptIdsAreRefusedOnEveryCallThatNamesOne) {
    // A well-formed id that was never given out, so the refusal is about the unknown attempt and
    // not about its form.
    const std::string unknown = "0b8f5c2e-1111-4c3a-9d7e-5a6b7c8d9e0f";
    EXPECT_EQ(sendSms(unknown, deviceKey()).problemType(), urn("enrollment.attempts.enrollmentAttempt.notFound"));
    EXPECT_EQ(submitSms(unknown, "123456", deviceKey()).problemType(),
              urn("enrollment.attempts.enrollmentAttempt.notFound"));
    EXPECT_EQ(put("/fut/enrollment/attempts/complete",
                  object({{"enrollmentAttemptUuid", unknown}, {"userId", "u"}, {"deviceId", "d"}}), &deviceKey())
                  .problemType(),
              urn("enrollment.attempts.enrollmentAttempt.notFound"));
    // A login does not tell that the attempt is unknown; it gives the same general failure as a
    // wrong hash or a missing approval.
    EXPECT_EQ(put("/fut/authentication/attempts/complete",
                  object({{"authenticationAttemptUuid", unknown}, {"sessionIdHash", upperHash("s")}}), &deviceKey())
                  .problemType(),
              urn("authentication.failed"));
    EXPECT_EQ(put("/fut/migration/attempts/complete",
                  object({{"migrationAttemptUuid", unknown}, {"userId", "u"}, {"deviceId", "d"}}), &deviceKey())
                  .problemType(),
              urn("migration.attempts.migrationAttempt.notFound"));
}

TEST_F(DemoBackendTest, TheCompletionChecksTheSmsStepTheUserAndTheServicesEnrolment) {
    auto code = backend->newActivationCode();
    auto attempt = startEnrolment(code.activationCode, deviceKey()).field("enrollmentAttemptUuid");
    // Gives only the problem type; "" means that the completion was accepted.
    auto complete = [&](const std::string& userId, const std::string& deviceId) {
        return put("/fut/enrollment/attempts/complete",
                   object({{"enrollmentAttemptUuid", attempt}, {"userId", userId}, {"deviceId", deviceId}}),
                   &deviceKey())
            .problemType();
    };
    // User and device are already the right ones here, so the missing SMS step is the only reason
    // left.
    EXPECT_EQ(complete(code.userId, sdk->deviceId()), urn("enrollment.attempts.confirmationCode.notProvided"));
    ASSERT_EQ(sendSms(attempt, deviceKey()).status, 200);
    ASSERT_EQ(submitSms(attempt, *backend->lastConfirmationCode(), deviceKey()).status, 200);
    EXPECT_EQ(complete("", sdk->deviceId()), urn("enrollment.attempts.userId.blank"));
    EXPECT_EQ(complete(code.userId, ""), urn("enrollment.attempts.deviceId.blank"));
    // The user has to be the one the activation code was made for.
    EXPECT_EQ(complete("someone-else", sdk->deviceId()), urn("enrollment.attempts.userId.invalid"));
    EXPECT_EQ(complete(code.userId, sdk->deviceId()), urn("enrollment.attempts.deviceId.invalid"))
        << "the SDK has not enrolled yet";
    // Once the SDK has enrolled, the call that was just refused goes through: the refusals above
    // left the attempt open.
    ASSERT_TRUE(done([&](auto cb) { sdk->enrollAndSetupPin(code.activationCode, testPin, cb); }).ok());
    EXPECT_EQ(complete(code.userId, sdk->deviceId()), "");
}

TEST_F(DemoBackendTest, ASignatureThatIsMissingWrongOrOverOtherTextIsRefused) {
    auto enrolled = enrolDevice(deviceKey());
    // The body is encoded once and kept as text, because the signature is over its exact
    // characters and the rows below sign variations of it.
    const std::string body = JSONEncoder().encode(object({{"deviceId", enrolled.deviceId}}));
    const std::string path = "/fut/authentication/attempts";
    // The rows with a ready-made signature pass no key, so send() does not sign for them. Each
    // differs from the accepted request in one part of the signed text, such as one more space in
    // the body or one more slash in the path.
    struct Case {
        const char* what;
        SentRequest request;
        int status;
    } cases[] = {
        {"unsigned", {"POST", path, body}, 401},
        {"another key", {"POST", path, body, &otherKey()}, 401},
        {"over another body",
         {"POST", path, body, nullptr, "localhost",
          appSignature(deviceKey(), appSignatureBase("POST", "localhost", path, body + " "))},
         401},
        {"over another path",
         {"POST", path, body, nullptr, "localhost",
          appSignature(deviceKey(), appSignatureBase("POST", "localhost", "/fut/authentication/attempts/", body))},
         401},
        {"without the last line feed",
         {"POST", path, body, nullptr, "localhost",
          appSignature(deviceKey(), "POST\nlocalhost\n" + path + "\n" + body)},
         401},
        {"not base64", {"POST", path, body, nullptr, "localhost", std::string("!!")}, 401},
        {"the host in capitals, signed lower-cased", {"POST", path, body, &deviceKey(), "LOCALHOST"}, 200},
        {"well signed", {"POST", path, body, &deviceKey()}, 200},
    };
    for (const auto& c : cases) {
        auto reply = send(c.request);
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body;
        if (c.status == 401)
            EXPECT_EQ(reply.problemType(), urn("invalidSignature")) << c.what;
    }
    // A request without a body is checked as well, on a call that names no device.
    EXPECT_EQ(send({"POST", "/fut/authentication/logout", "", &otherKey()}).problemType(), urn("invalidSignature"));
}

TEST_F(DemoBackendTest, ALoginIsCompletedOnlyForItsApprovedSession) {
    auto enrolled = enrolDevice(deviceKey());
    auto start = [&] {
        return post("/fut/authentication/attempts", object({{"deviceId", enrolled.deviceId}}), &deviceKey());
    };
    auto attempt = start();
    ASSERT_EQ(attempt.status, 200);
    const auto id = lowered(attempt.field("authenticationAttemptUuid"));
    // The newest pending session is the one the attempt above has just opened.
    const auto session = service->pendingSessions().back().sessionId;
    auto complete = [&](const std::string& hash) {
        return put("/fut/authentication/attempts/complete",
                   object({{"authenticationAttemptUuid", id}, {"sessionIdHash", hash}}), &deviceKey())
            .problemType();
    };
    // The hash is right but the session is not approved. This refusal and the two wrong hashes
    // below do not end the attempt, since the right hash completes it afterwards.
    EXPECT_EQ(complete(upperHash(session)), urn("authentication.failed")) << "not approved yet";
    ASSERT_TRUE(done([&](auto cb) { sdk->approveAuthentication(enrolled.userId, session, {}, cb); }).ok());
    // The attempt's id is accepted in lower case, but the digest is compared as it is written.
    EXPECT_EQ(complete(lowered(upperHash(session))), urn("authentication.failed")) << "a lower-case digest";
    EXPECT_EQ(complete(upperHash(session + "x")), urn("authentication.failed"));
    EXPECT_EQ(complete(upperHash(session)), "");
    EXPECT_EQ(complete(upperHash(session)), urn("authentication.failed")) << "an attempt completes once";

    // The signature comes from an enrolled device, but the body names one the back-end does not
    // know.
    EXPECT_EQ(post("/fut/authentication/attempts", object({{"deviceId", "unknown-device"}}), &deviceKey()).problemType(),
              urn("authentication.failed"));
}

TEST_F(DemoBackendTest, AnActivatedDemoSurvivesARestart) {
    auto enrolled = enrolDevice(deviceKey());
    const auto file = backendFolder() / demoBackendStateFileName;
    ASSERT_TRUE(std::filesystem::exists(file));
    // Read and write for the owner and nothing for anyone else, because the file holds the state
    // of the activations. The mask leaves only the permission bits to compare.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // An armed problem belongs to the stored state too, so it has to be there after the restart.
    ASSERT_TRUE(backend->setProblemArmed("serviceMaintenance", true));
    restartBackend();
    ASSERT_EQ(backend->devices().size(), 1u);
    EXPECT_EQ(backend->armedProblems(), std::vector<std::string>{"serviceMaintenance"});
    // This call uses the armed problem up, so the login that follows gets its normal answer.
    EXPECT_EQ(send({"GET", "/fut/mapp/versions/check", ""}).problemType(), urn("serviceMaintenance"));
    // The login works with the key registered before the restart, so the device came back with its
    // key and not just its name.
    EXPECT_EQ(logIn(enrolled, deviceKey()).status, 200);
}

TEST_F(DemoBackendTest, ADamagedStateFileIsNamedInsteadOfBeingReplaced) {
    // Ends the running back-end before the file is replaced, so the damaged text is read by a
    // fresh one.
    backend.reset();
    std::filesystem::create_directories(backendFolder());
    {
        std::ofstream(backendFolder() / demoBackendStateFileName) << "{\"codes\": [";
    }
    DemoBackendOptions options;
    options.dataFolder = backendFolder();
    options.service = service;
    // The constructor already reads the state and throws, with the file's name in the message, so
    // start() is never reached.
    try {
        DemoBackend damaged(options);
        FAIL() << "a damaged file was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(demoBackendStateFileName), std::string::npos) << error.what();
    }
    // The damaged file has to go first, or restartBackend() would throw in the same way.
    std::filesystem::remove(backendFolder() / demoBackendStateFileName);
    restartBackend();
}

TEST_F(DemoBackendTest, EveryProblemSwitchAnswersTheNextMatchingCallOnceWithItsStatusAndType) {
    // One request for each call a problem can belong to. The map is ordered by DemoCall, so the
    // search below picks the first matching call in that order.
    const std::map<DemoCall, std::pair<std::string, std::string>> requests = {
        {DemoCall::createEnrollmentAttempt, {"POST", "/fut/enrollment/attempts"}},
        {DemoCall::sendEnrollmentConfirmationCode, {"POST", "/fut/enrollment/attempts/confirmation-code"}},
        {DemoCall::submitEnrollmentConfirmationCode, {"PUT", "/fut/enrollment/attempts/confirmation-code"}},
        {DemoCall::completeEnrollmentAttempt, {"PUT", "/fut/enrollment/attempts/complete"}},
        {DemoCall::createAuthenticationAttempt, {"POST", "/fut/authentication/attempts"}},
        {DemoCall::completeAuthenticationAttempt, {"PUT", "/fut/authentication/attempts/complete"}},
        {DemoCall::authenticationLogout, {"POST", "/fut/authentication/logout"}},
        {DemoCall::createMigrationAttempt, {"POST", "/fut/migration/attempts"}},
        {DemoCall::completeMigrationAttempt, {"PUT", "/fut/migration/attempts/complete"}},
        {DemoCall::checkAppVersion, {"GET", "/fut/mapp/versions/check"}},
    };
    // Pins the size of the list, so a problem added or removed has to be matched by a change here.
    // The set below catches a name that is used twice.
    ASSERT_EQ(demoProblems().size(), 49u);
    std::set<std::string_view> names;
    for (const auto& problem : demoProblems()) {
        EXPECT_TRUE(names.insert(problem.name).second) << problem.name;
        // The first call the problem belongs to.
        std::optional<std::pair<std::string, std::string>> request;
        for (const auto& [call, methodAndPath] : requests)
            if (!request && problemMatches(problem, call))
                request = methodAndPath;
        ASSERT_TRUE(request) << problem.name;
        // The answer with nothing armed, kept for the comparison at the end. The requests are
        // unsigned and carry "{}", so for the signed calls this is a refusal, and an armed problem
        // has to be answered ahead of it.
        const auto natural = send({request->first, request->second, "{}"});
        // A call it does not belong to is not answered with it.
        if (!problemMatches(problem, DemoCall::checkAppVersion)) {
            // The version check in between must be answered normally and must not use the problem
            // up, or the matching call after it would not get it.
            ASSERT_TRUE(backend->setProblemArmed(std::string(problem.name), true));
            EXPECT_EQ(send({"GET", "/fut/mapp/versions/check", ""}).status, 200) << problem.name;
        } else {
            // This problem does belong to the version check, so trying that call first would use
            // it up.
            ASSERT_TRUE(backend->setProblemArmed(std::string(problem.name), true));
        }
        auto reply = send({request->first, request->second, "{}"});
        EXPECT_EQ(reply.status, problem.status) << problem.name;
        EXPECT_EQ(reply.problemType(), problemTypeURN(problem.name));
        EXPECT_EQ(*reply.json()["status"]->numberText(), std::to_string(problem.status)) << problem.name;
        EXPECT_TRUE(backend->armedProblems().empty()) << problem.name << " stays armed";
        // Then the call answers as it did before.
        auto after = send({request->first, request->second, "{}"});
        // Comparing whole bodies works only because the refusals are the same each time and carry
        // nothing that changes from call to call.
        EXPECT_EQ(after.status, natural.status) << problem.name;
        EXPECT_EQ(after.body, natural.body) << problem.name;
    }
    // An unknown name is reported by the return value and arms nothing.
    EXPECT_FALSE(backend->setProblemArmed("no.such.problem", true));
}

TEST_F(DemoBackendTest, TheVersionCheckAndTheStatusMessagesNeedNoSignature) {
    // No key is passed, so the request carries no signature header at all.
    auto version = send({"GET", "/fut/mapp/versions/check", ""});
    EXPECT_EQ(version.status, 200);
    EXPECT_EQ(version.json()["updateAvailable"]->boolValue(), false);
    EXPECT_EQ(version.json()["updateRecommended"]->boolValue(), false);
    auto status = send({"GET", "/status/v1/messages", ""});
    EXPECT_EQ(status.status, 200);
    // The app gets an empty list rather than an empty body when there are no messages.
    EXPECT_EQ(status.body, "[]");
    EXPECT_EQ(send({"GET", "/fut/no/such/call", ""}).status, 404);
}

TEST_F(DemoBackendTest, ActivationsAreListedCreatedAsAReadableQRCodeAndDeleted) {
    auto enrolled = enrolDevice(deviceKey());
    // Without a signature there is no device, and so no contract whose activations could be
    // listed.
    EXPECT_EQ(send({"GET", "/fut/activations", ""}).problemType(), urn("invalidSignature"));
    auto list = send({"GET", "/fut/activations", "", &deviceKey()});
    ASSERT_EQ(list.status, 200) << list.body;
    const auto listed = list.json();
    const auto* devices = listed.arrayValue();
    // The contract's first device brought further devices along, listed before it.
    ASSERT_TRUE(devices && devices->size() == 3) << list.body;
    EXPECT_EQ(*(*devices)[0]["displayName"]->stringValue(), demoCompanionDeviceNames[0]);
    EXPECT_EQ(*(*devices)[1]["displayName"]->stringValue(), demoCompanionDeviceNames[1]);
    EXPECT_EQ(*(*devices)[2]["id"]->stringValue(), enrolled.deviceId);
    // Asked in German, the further devices have German names; the device's own name stays its own.
    SentRequest german{"GET", "/fut/activations", "", &deviceKey()};
    // A language with a region has to select the German names just as plain "de" would.
    german.language = "de-CH";
    const auto germanList = send(german).json();
    ASSERT_TRUE(germanList.arrayValue() && germanList.arrayValue()->size() == 3);
    EXPECT_EQ(*(*germanList.arrayValue())[0]["displayName"]->stringValue(), "Familien-Tablet");
    EXPECT_EQ(*(*germanList.arrayValue())[1]["displayName"]->stringValue(), "Geschäftshandy");
    EXPECT_EQ(*(*germanList.arrayValue())[2]["displayName"]->stringValue(),
              *(*devices)[2]["displayName"]->stringValue());
    EXPECT_FALSE((*devices)[2]["displayName"]->stringValue()->empty());
    // The id of a further device, kept so that it can be deleted before the device that signs.
    const auto companion = *(*devices)[0]["id"]->stringValue();

    auto challenge = send({"POST", "/fut/activations", "", &deviceKey()});
    ASSERT_EQ(challenge.status, 200) << challenge.body;
    const auto uri = challenge.field("activationQrcodeDataUri");
    const std::string prefix = "data:image/png;base64,";
    ASSERT_EQ(uri.substr(0, prefix.size()), prefix);
    const auto expiry = challenge.json();
    ASSERT_TRUE(expiry["expiresInMilliseconds"] && expiry["expiresInMilliseconds"]->numberText());
    EXPECT_GT(std::stoll(*expiry["expiresInMilliseconds"]->numberText()), 0) << "the code's validity is sent";
    // Only the text after the prefix is base64; the decoder gives no value when it is malformed.
    auto png = base64Decoded(uri.substr(prefix.size()));
    ASSERT_TRUE(png);
    int width = 0, height = 0, channels = 0;
    // The last argument asks for a single grey channel whatever the PNG holds, which is the layout
    // ImageFormat::Lum stands for. "channels" receives the file's own number and is not used
    // further.
    auto* pixels = stbi_load_from_memory(png->data(), static_cast<int>(png->size()), &width, &height, &channels, 1);
    ASSERT_NE(pixels, nullptr);
    // The ImageView only points at the pixels, so they are freed after the reading is done and not
    // before.
    auto read = ZXing::ReadBarcode(ZXing::ImageView(pixels, width, height, ZXing::ImageFormat::Lum));
    stbi_image_free(pixels);
    ASSERT_TRUE(read.isValid());
    // The QR code's text is a code this back-end accepts, for the same user.
    auto key = PrivateKey::generate(KeyType::rsa, 2048);
    const auto text = read.text();
    ASSERT_TRUE(backend->currentActivationCode());
    EXPECT_EQ(text, backend->currentActivationCode()->activationCode);
    // The fresh key stands for a second device, since the first device's key is already registered
    // and would be refused.
    EXPECT_EQ(startEnrolment(text, key).status, 200);

    // This key is registered for no device here, so the signature itself is refused. That differs
    // from a registered key of another contract, which gets 200 without effect.
    EXPECT_EQ(send({"DELETE", "/fut/activations/" + enrolled.deviceId, "", &otherKey()}).problemType(),
              urn("invalidSignature"));
    EXPECT_EQ(send({"DELETE", "/fut/activations/" + companion, "", &deviceKey()}).status, 200);
    EXPECT_EQ(send({"GET", "/fut/activations", "", &deviceKey()}).json().arrayValue()->size(), 2u)
        << "the next list is shorter";
    // A device may delete itself. Its key goes with it, so this is the last request it can sign.
    EXPECT_EQ(send({"DELETE", "/fut/activations/" + enrolled.deviceId, "", &deviceKey()}).status, 200);
    // Looks for the id rather than a count, because other devices of the contract may remain.
    for (const auto& device : backend->devices())
        EXPECT_NE(device.deviceId, enrolled.deviceId);
    EXPECT_EQ(send({"GET", "/fut/activations", "", &deviceKey()}).problemType(), urn("invalidSignature"))
        << "the deleted device signs nothing any more";
    // The account of the deleted activation ends with it, so the device's synchronisation drops it.
    const auto accounts = service->accounts();
    // Deleting the activation reaches into the simulated service as well, where the user's account
    // must be gone.
    EXPECT_TRUE(std::none_of(accounts.begin(), accounts.end(),
                             [&](const SDKAccount& a) { return a.userId == enrolled.userId; }));
}

TEST_F(DemoBackendTest, AContractAccountIsDroppedOnlyWhenNoOtherDeviceHoldsIt) {
    enrolWithPin("c1");
    const std::string deviceId = service->accounts().front().deviceId.value_or("");
    ASSERT_FALSE(deviceId.empty());
    // User and device have to match the same account; either one alone drops nothing.
    EXPECT_FALSE(dropDemoContractAccount(*service, "c1", "another-device")) << "not this device's account";
    EXPECT_FALSE(dropDemoContractAccount(*service, "c2", deviceId)) << "no such user";
    EXPECT_EQ(service->accounts().size(), 1u);

    // The same user is enrolled a second time under another device id, which gives the service two
    // accounts for "c1".
    auto second = service->createEnrolment("c1", "User c1");
    ASSERT_TRUE(service->redeemEnrolment(second.activationCode, false, "second-device").ok());
    // The pair now names an existing account, and it is kept only because "second-device" still
    // holds one for the same user.
    EXPECT_FALSE(dropDemoContractAccount(*service, "c1", deviceId)) << "the second device still uses it";
    EXPECT_EQ(service->accounts().size(), 2u);
}

TEST_F(DemoBackendTest, AMigrationAttemptIsCompletedForTheAccountTheServiceMoved) {
    // The service and the SDK both have to know the earlier app's account: the service to move it,
    // the SDK to unlock it with "246810".
    auto earlier = service->createEarlierAppAccount("m1", "Earlier user");
    sdk->seedEarlierApp({earlier}, std::string("246810"));
    auto attempt = post("/fut/migration/attempts", object({{"userId", "m1"}, {"publicKey", publicKeyText(deviceKey())}}),
                        &deviceKey());
    ASSERT_EQ(attempt.status, 200) << attempt.body;
    const auto id = lowered(attempt.field("migrationAttemptUuid"));
    auto complete = [&](const std::string& userId, const std::string& deviceId, const PrivateKey& key) {
        return put("/fut/migration/attempts/complete",
                   object({{"migrationAttemptUuid", id}, {"userId", userId}, {"deviceId", deviceId}}), &key)
            .problemType();
    };
    // The attempt exists, but the service has not moved the account yet. The same call succeeds
    // once migrateAccounts() has run.
    EXPECT_EQ(complete("m1", sdk->deviceId(), deviceKey()), urn("migration.attempts.deviceId.migratedFromNotFound"));
    auto migrated = wait<std::vector<SDKAccount>>([&](auto cb) { sdk->migrateAccounts("246810", cb); });
    ASSERT_TRUE(migrated.ok());
    // The completion must be signed with the key the attempt was started with, and that is checked
    // before the ids: the user and device here are right.
    EXPECT_EQ(complete("m1", sdk->deviceId(), otherKey()), urn("invalidSignature"));
    EXPECT_EQ(complete("m1", "", deviceKey()), urn("migration.attempts.deviceId.blank"));
    EXPECT_EQ(complete("m2", sdk->deviceId(), deviceKey()), urn("migration.attempts.userId.invalid"));
    EXPECT_EQ(complete("m1", sdk->deviceId(), deviceKey()), "");
    ASSERT_EQ(backend->devices().size(), 1u);
    // The migrated device is registered for the moved user, just as an enrolled one would be.
    EXPECT_EQ(backend->devices()[0].userId, "m1");

    // A single space counts as blank. The refusal does not register the key either, as the later
    // attempt for "m3" uses it again.
    EXPECT_EQ(post("/fut/migration/attempts", object({{"userId", " "}, {"publicKey", publicKeyText(otherKey())}}),
                   &otherKey())
                  .problemType(),
              urn("migration.attempts.userId.blank"));
    EXPECT_EQ(post("/fut/migration/attempts", object({{"userId", "m1"}, {"publicKey", publicKeyText(deviceKey())}}),
                   &deviceKey())
                  .problemType(),
              urn("migration.attempts.publicKey.exists"));
    auto late = post("/fut/migration/attempts", object({{"userId", "m3"}, {"publicKey", publicKeyText(otherKey())}}),
                     &otherKey());
    // 901 seconds, one more than the 15 minutes that an enrolment attempt lasts too.
    advance(901);
    EXPECT_EQ(put("/fut/migration/attempts/complete",
                  object({{"migrationAttemptUuid", late.field("migrationAttemptUuid")}, {"userId", "m3"},
                          {"deviceId", sdk->deviceId()}}),
                  &otherKey())
                  .problemType(),
              urn("migration.attempts.migrationAttempt.expired"));
}

TEST_F(DemoBackendTest, TheMigrationPageSendsACodeEncryptedForTheAppsKeyToItsScheme) {
    // The size the app itself uses. Only the test holds the private half, so only it can read the
    // code in the redirect.
    auto appKey = PrivateKey::generate(KeyType::rsa, 3072);
    const auto fmctxt = queryEncodedForTest(publicKeyText(appKey));
    auto page = send({"GET", "/migration/login?LANGUAGE=de&fmctxt=" + fmctxt, ""});
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("Anmelden"), std::string::npos);
    // The page contains the key in plain base64, so the back-end has undone the escaping of the
    // query.
    EXPECT_NE(page.body.find(publicKeyText(appKey)), std::string::npos) << "the key goes on in the form";
    // Without a key there is nothing to encrypt a code for, so the page is not shown.
    EXPECT_EQ(send({"GET", "/migration/login?LANGUAGE=en", ""}).status, 400);

    // Without the password, or with a wrong one, the page comes again and no code is made.
    for (const std::string password : {"", "&password=4711-dem", "&password=4711-demo%20"}) {
        // The passwords tried are none at all, one with its last character missing and one with a
        // space after it: the comparison is exact and nothing is trimmed.
        auto refused = send({"POST", "/migration/login", "fmctxt=" + fmctxt + "&action=login" + password});
        EXPECT_EQ(refused.status, 401) << password;
        EXPECT_NE(refused.body.find("The password is wrong."), std::string::npos) << password;
        EXPECT_FALSE(backend->currentActivationCode()) << password;
    }
    auto login = send({"POST", "/migration/login", "fmctxt=" + fmctxt + "&action=login&password=4711-demo"});
    // 303 makes the browser follow with a GET, so the form is not posted again to the app's
    // scheme.
    ASSERT_EQ(login.status, 303) << login.body;
    const auto location = login.headers["Location"];
    const std::string start = "hvkdemo://migration?activation_code_enc=";
    ASSERT_EQ(location.substr(0, start.size()), start) << location;
    // The code is in base64url, whose characters can stand in a query without escaping.
    auto encrypted = base64urlDecoded(location.substr(start.size()));
    ASSERT_TRUE(encrypted) << location;
    auto clear = appKey.decrypt(EncryptionAlgorithm::rsaEncryptionOAEPSHA256, *encrypted);
    const std::string code(clear.begin(), clear.end());
    ASSERT_TRUE(backend->currentActivationCode());
    EXPECT_EQ(code, backend->currentActivationCode()->activationCode);
    EXPECT_EQ(startEnrolment(code, deviceKey()).status, 200) << "the code is one this back-end accepts";

    // No password is sent: choosing another method is turned down through the app's scheme, before
    // the password matters.
    auto other = send({"POST", "/migration/login", "fmctxt=" + fmctxt + "&action=other"});
    EXPECT_EQ(other.headers["Location"], "hvkdemo://migration?error=unsupported_authentication_method");
    // Opening the page without a key gives a 400, but posting the form without one sends the error
    // back to the app, which can then leave the browser.
    auto noKey = send({"POST", "/migration/login", "action=login"});
    EXPECT_EQ(noKey.headers["Location"], "hvkdemo://migration?error=invalid_request");
}

TEST_F(DemoBackendTest, OnlyTheSignatureOfADeviceOfTheSameContractDeletesAnActivation) {
    auto mine = enrolDevice(deviceKey());
    {
        // Another user's device beside it, as a restart finds it in the file.
        auto state = loadDemoBackendState(backendFolder());
        // Adds a device with a contract of its own, under a key the tests can sign with. The
        // restart is what makes the back-end take it up from the file.
        state.devices.push_back({"demo-other", "other-device", publicKeyText(otherKey()), "Other device", 0});
        saveDemoBackendState(backendFolder(), state);
        restartBackend();
    }
    const auto listed = [&] { return send({"GET", "/fut/activations", "", &deviceKey()}).json(); };
    const auto first = listed();
    // Three entries: this device and the two it brought along. The other user's device is
    // registered but does not show in this list.
    ASSERT_TRUE(first.arrayValue() && first.arrayValue()->size() == 3);
    const auto companion = *(*first.arrayValue())[0]["id"]->stringValue();
    const auto count = [&] { return listed().arrayValue()->size(); };

    // A logged-in session alone removes no second factor.
    const auto cookie = sessionCookieOfALogin(mine, deviceKey());
    // The cookie comes from a completed login, so the only thing missing from this request is the
    // signature.
    SentRequest unsignedDeletion{"DELETE", "/fut/activations/" + companion, ""};
    unsignedDeletion.cookie = cookie;
    EXPECT_EQ(send(unsignedDeletion).problemType(), urn("invalidSignature"));
    EXPECT_EQ(count(), 3u);

    // The signature is valid, so the answer is 200 although nothing was removed. The status alone
    // proves nothing here, which is why each deletion is followed by a count.
    EXPECT_EQ(send({"DELETE", "/fut/activations/" + companion, "", &otherKey()}).status, 200);
    EXPECT_EQ(count(), 3u) << "another contract's device removes nothing of this one";
    EXPECT_EQ(send({"DELETE", "/fut/activations/other-device", "", &deviceKey()}).status, 200);
    // The panel's list leaves out the devices that were brought along, so the two are this device
    // and the other user's.
    EXPECT_EQ(backend->devices().size(), 2u) << "nor this one of another contract";

    EXPECT_EQ(send({"DELETE", "/fut/activations/" + companion, "", &deviceKey()}).status, 200);
    EXPECT_EQ(count(), 2u);
    EXPECT_EQ(send({"DELETE", "/fut/activations/" + mine.deviceId, "", &deviceKey()}).status, 200);
    for (const auto& device : backend->devices())
        EXPECT_NE(device.deviceId, mine.deviceId);
}

TEST_F(DemoBackendTest, AnotherHostNameIsRefused) {
    auto enrolled = enrolDevice(deviceKey());
    const std::string body = JSONEncoder().encode(object({{"deviceId", enrolled.deviceId}}));
    // The signature is made over the very host that is sent, so it is the name that is refused and
    // not the signature. The second name begins with "localhost", which shows that the whole name
    // has to match.
    for (const char* host : {"attacker.example", "localhost.attacker.example", "127.0.0.2"})
        EXPECT_EQ(send({"POST", "/fut/authentication/attempts", body, &deviceKey(), host}).status, 421) << host;
    // The loopback address is accepted as a name of its own beside "localhost".
    EXPECT_EQ(send({"POST", "/fut/authentication/attempts", body, &deviceKey(), "127.0.0.1"}).status, 200);
}

TEST_F(DemoBackendTest, EndedCodesAndAttemptsAreDroppedAndTheFileStaysSmall) {
    auto enrolled = enrolDevice(deviceKey());
    const auto stateFile = backendFolder() / demoBackendStateFileName;
    // Counts the entries of one list in the file itself, because the back-end's own lists need not
    // show everything it stores. A missing list counts as 0.
    const auto stored = [&](const char* kind) {
        std::ifstream in(stateFile);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto state = JSONDecoder().decode<JSONValue>(text);
        const auto* list = state[kind];
        return list && list->arrayValue() ? list->arrayValue()->size() : 0u;
    };
    // Many open login attempts: only the newest are kept.
    for (int i = 0; i < 130; ++i)
        ASSERT_EQ(post("/fut/authentication/attempts", object({{"deviceId", enrolled.deviceId}}), &deviceKey()).status,
                  200);
    // Of the 130 attempts the oldest 30 are gone, although none has expired yet.
    EXPECT_EQ(stored("authentications"), 100u);
    // The size with 100 attempts stored, against which the size after the clean-up is measured.
    const auto sizeWhenFull = std::filesystem::file_size(stateFile);

    // Ended ones are still refused as ended for a day, then dropped with their codes.
    advance(901);
    // A request is made before the file is read, so that the back-end has had a call at the new
    // time and could drop what has ended.
    EXPECT_EQ(send({"GET", "/fut/activations", "", &deviceKey()}).status, 200);
    EXPECT_EQ(stored("authentications"), 100u);
    // Another 86400 seconds. With the 901 before, the attempts ended more than a day ago.
    advance(24 * 3600);
    EXPECT_EQ(send({"GET", "/fut/activations", "", &deviceKey()}).status, 200);
    EXPECT_EQ(stored("authentications"), 0u);
    EXPECT_EQ(stored("codes"), 0u);
    EXPECT_EQ(stored("enrollments"), 0u);
    EXPECT_EQ(stored("devices"), 3u)
        << "devices are never dropped (the device and the further two it brought)";
    // The file has to shrink to less than a tenth: the lists are really emptied and not merely
    // marked as ended.
    EXPECT_LT(std::filesystem::file_size(stateFile), sizeWhenFull / 10);
    EXPECT_FALSE(backend->currentActivationCode());
}

} // namespace
} // namespace hvk::testing
