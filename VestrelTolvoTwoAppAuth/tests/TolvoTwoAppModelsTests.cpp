/*
 * Pins down the JSON of the activation, login and reactivation messages. Requests are compared as
 * encoded text, so key order and explicit nulls count as part of the format, while answers are
 * decoded from literals that must either succeed or throw DecodingError. The remaining checks
 * cover the texts of session states, which match by exact case, and the sorting of refusal codes
 * into known and unknown.
 */
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppModels.h"

#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

template <class T> T decodeTolvo(std::string_view json) {
    return JSONDecoder().decode<T>(json);
}

TEST(TolvoTwoAppModels, ActivationRequestWritesEveryKeyInOrderAndAnAbsentPasswordAsNull) {
    // DeviceInfo is filled by position, so reordering its fields shows up here as values under the
    // wrong keys. The second key has no password and must still write the password key, with null.
    TolvoActivationRequest request{DeviceInfo{"id", "app", "1.0", "Linux", "6", "Apple", "pc", "1"},
                                   {{"PINKEY", "123456"}, {"CLIENTKEY", std::nullopt}}};
    EXPECT_EQ(JSONEncoder().encode(request),
              R"({"device":{"deviceId":"id","appName":"app","appVersion":"1.0","os":"Linux","osVersion":"6",)"
              R"("deviceBrand":"Apple","deviceType":"pc","securityLevel":"1"},)"
              R"("publicKeyData":[{"publicKey":"PINKEY","password":"123456"},)"
              R"({"publicKey":"CLIENTKEY","password":null}]})");
}

TEST(TolvoTwoAppModels, LoginAndReactivationRequests) {
    TolvoLoginRequest biometric{DeviceInfo{}, ""};
    // A biometric login sends an empty password, which has to appear as an empty string and not be
    // dropped or written as null.
    EXPECT_NE(JSONEncoder().encode(biometric).find(R"("password":"")"), std::string::npos);
    TolvoReactivationRequest reactivation{DeviceInfo{}, "246810"};
    const auto text = JSONEncoder().encode(reactivation);
    // The request is built without scopes, yet the encoded text must carry the reactivation scope
    // directly after the password.
    EXPECT_NE(text.find(R"("password":"246810","scopes":["MOBILE_DEVICE_REACTIVATION"])"), std::string::npos)
        << text;
}

// Top-level fields may be missing or null, and unknown keys are ignored. What is present must be
// well formed: a certificate entry needs its certificate, an exception needs a numeric code and a
// status but no message, and the answer itself must be an object.
TEST(TolvoTwoAppModels, AnswersDecodeByTheRulesOfTheirFields) {
    struct Case {
        const char* json;
        bool decodes;
    };
    const Case activation[] = {
        {R"({})", true},
        {R"({"certificateData":[],"exception":null,"sessionState":null})", true},
        {R"({"certificateData":[{"publicKeySha256":"AB","certificate":"MII"}],"sessionState":"ACTIVATION_SUCCESS"})",
         true},
        {R"({"certificateData":[{"publicKeySha256":"AB"}]})", false},
        {R"({"sessionState":"activation_success"})", false},
        {R"({"exception":{"code":101,"status":400}})", true},
        {R"({"exception":{"code":101,"message":"x"}})", false},
        {R"({"exception":{"code":"101","status":400}})", false},
        {R"({"certificateData":{}})", false},
        {R"([])", false},
        {R"({"unknown":1})", true},
    };
    for (const auto& c : activation) {
        bool decoded = true;
        // Only DecodingError counts as a refusal; an exception of another type would escape and
        // fail the test.
        try {
            (void)decodeTolvo<TolvoActivationResponse>(c.json);
        } catch (const DecodingError&) {
            decoded = false;
        }
        EXPECT_EQ(decoded, c.decodes) << c.json;
    }

    auto refused = decodeTolvo<TolvoActivationResponse>(R"({"exception":{"code":101,"status":400}})");
    ASSERT_TRUE(refused.exception());
    EXPECT_EQ(refused.exception()->code, 101);
    EXPECT_EQ(refused.exception()->status, 400);
    EXPECT_FALSE(refused.exception()->message);
    EXPECT_EQ(decodeTolvo<TolvoActivationResponse>(R"({"certificateData":[]})").certificateData,
              std::vector<CertificateData>{});
}

// A lower-case UUID is accepted and comes back in upper case. A missing one leaves the field
// empty, but a number, other text or a UUID without hyphens makes the whole answer fail.
TEST(TolvoTwoAppModels, LoginAnswerTakesOnlyATextualUUIDAsSession) {
    auto answer = decodeTolvo<TolvoLoginResponse>(
        R"({"sessionUuid":"e621e1f8-c36c-495a-93fc-0c247a3e6e5f","sessionState":"AUTHENTICATION_SUCCESS"})");
    ASSERT_TRUE(answer.sessionUuid);
    EXPECT_EQ(answer.sessionUuid->uuidString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(answer.sessionState(), SessionState::authenticationSuccess);
    EXPECT_FALSE(decodeTolvo<TolvoLoginResponse>("{}").sessionUuid);
    for (const char* bad : {R"({"sessionUuid":"session-1"})", R"({"sessionUuid":42})",
                            R"({"sessionUuid":"e621e1f8c36c495a93fc0c247a3e6e5f"})",
                            R"({"sessionState":"Authentication_Success"})"})
        EXPECT_THROW(decodeTolvo<TolvoLoginResponse>(bad), DecodingError) << bad;
}

TEST(TolvoTwoAppModels, ReactivationAnswerAndSessionStateTexts) {
    auto answer =
        decodeTolvo<TolvoReactivationResponse>(R"({"token":"t","sessionState":"ACTIVATION_FAILURE"})");
    EXPECT_EQ(answer.token, "t");
    EXPECT_EQ(answer.sessionState(), SessionState::activationFailure);
    EXPECT_EQ(sessionState("AUTHENTICATION_FAILURE"), SessionState::authenticationFailure);
    // Called directly, the lookup answers an unknown text with an empty result, whereas the same
    // kind of text inside an answer throws.
    EXPECT_FALSE(sessionState("authentication_failure"));
    EXPECT_EQ(rawValue(SessionState::activationSuccess), "ACTIVATION_SUCCESS");
}

TEST(TolvoTwoAppModels, EightRefusalCodesAreKnown) {
    for (std::int64_t code : {100, 101, 102, 105, 201, 202, 203, 204})
        EXPECT_NE(TolvoException::classify(code), TolvoException::Code::unknown) << code;
    // 103 lies between known codes and 200 just before one, so a simple range check would not
    // pass.
    for (std::int64_t code : {103, 200, 0, -1, 999})
        EXPECT_EQ(TolvoException::classify(code), TolvoException::Code::unknown) << code;
    // The loops only tell known from unknown; this also catches a code mapped to the wrong known
    // value.
    EXPECT_EQ(TolvoException::classify(203), TolvoException::Code::c203);
}

} // namespace
} // namespace hvk
