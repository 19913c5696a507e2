// The one-app back-end's bodies: requests encode every field under its own name, answers decode
// only when every field is there with its type (snake-case keys accepted, extra keys dropped).
#include "VestrelTolvoOneAppAuth/Api/TolvoOneAppAuthModels.h"
#include "VestrelTolvoOneAppAuth/Devices/VeslTolvoOneAppMCMDProtocol.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace hvk {
namespace {

/// The keys of the encoded object and the JSON text of each value.
std::map<std::string, std::string> encodedFields(const std::string& json) {
    // Reads the text into a generic value and not back into the model, so the keys and types are
    // seen as they were written.
    auto value = JSONDecoder().decode<JSONValue>(json);
    std::map<std::string, std::string> fields;
    const auto* object = value.objectValue();
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded here and the empty map returned below.
    EXPECT_TRUE(object) << json;
    if (!object)
        return fields;
    for (const auto& member : *object) {
        // The map would silently keep one of two equal keys, so a duplicate has to be noticed
        // before the assignment.
        EXPECT_FALSE(fields.count(member.key)) << "written twice: " << member.key;
        // Text keeps quotes around it and anything else becomes a fixed marker. A code written as
        // the number 4711 would thus give the marker and not match "004711" in quotes.
        fields[member.key] =
            member.value.stringValue() ? "\"" + *member.value.stringValue() + "\"" : "<not a string>";
    }
    return fields;
}

// The whole map is compared, so a missing field, a misspelled one and an additional one all fail
// the row.
TEST(WireRequestsTest, EncodeEveryFieldAsAStringUnderItsOwnName) {
    using Fields = std::map<std::string, std::string>;
    const auto& encoder = JSONEncoder::shared();
    struct Case {
        const char* type;
        // Holds finished text, encoded while the table is built. An exception from the encoder
        // would therefore end the whole test and not just one row.
        std::string json;
        Fields fields;
    };
    // The values are short and differ within a request, so two swapped fields would show: with
    // "a1", "u1" and "d1", a user id written as the device id gives a different map.
    const Case cases[] = {
        {"EnrollmentAttemptCreateRequest", encoder.encode(EnrollmentAttemptCreateRequest{"9F86D0", "MIIB"}),
         Fields{{"activationCodeHash", "\"9F86D0\""}, {"publicKey", "\"MIIB\""}}},
        {"EnrollmentAttemptSendConfirmationCodeRequest",
         encoder.encode(EnrollmentAttemptSendConfirmationCodeRequest{"a1"}),
         Fields{{"enrollmentAttemptUuid", "\"a1\""}}},
        {"EnrollmentAttemptSubmitConfirmationCodeRequest: the typed code stays text with its zeros",
         encoder.encode(EnrollmentAttemptSubmitConfirmationCodeRequest{"a1", "004711"}),
         Fields{{"enrollmentAttemptUuid", "\"a1\""}, {"confirmationCode", "\"004711\""}}},
        {"EnrollmentAttemptCompleteRequest",
         encoder.encode(EnrollmentAttemptCompleteRequest{"a1", "u1", "d1"}),
         Fields{{"enrollmentAttemptUuid", "\"a1\""}, {"userId", "\"u1\""}, {"deviceId", "\"d1\""}}},
        {"AuthenticationAttemptCreateRequest", encoder.encode(AuthenticationAttemptCreateRequest{"d1"}),
         Fields{{"deviceId", "\"d1\""}}},
        {"AuthenticationAttemptCompleteRequest",
         encoder.encode(AuthenticationAttemptCompleteRequest{"t1", "AB12"}),
         Fields{{"authenticationAttemptUuid", "\"t1\""}, {"sessionIdHash", "\"AB12\""}}},
        {"MigrationAttemptCreateRequest", encoder.encode(MigrationAttemptCreateRequest{"u1", "MIIB"}),
         Fields{{"userId", "\"u1\""}, {"publicKey", "\"MIIB\""}}},
        {"MigrationAttemptCompleteRequest: empty texts are still written",
         encoder.encode(MigrationAttemptCompleteRequest{"m1", "", "d1"}),
         Fields{{"migrationAttemptUuid", "\"m1\""}, {"userId", "\"\""}, {"deviceId", "\"d1\""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encodedFields(c.json), c.fields) << c.type << ": " << c.json;
}

/// Whether `json` decodes as `T` with the answer decoder, and the model when it does.
template <class T> std::optional<T> decoded(const std::string& json) {
    // Only a DecodingError counts as a refusal. Another exception passes through and fails the
    // test, so malformed answers must be reported with that type.
    try {
        return JSONDecoder::shared().decode<T>(json);
    } catch (const DecodingError&) {
        return std::nullopt;
    }
}

// Accepted and refused answers share one table. Most refused rows change a single thing in an
// otherwise complete answer, which ties the refusal to that change.
TEST(WireAnswersTest, DecodeCompleteAnswersAndRefuseBadOnes) {
    struct Case {
        const char* what;
        // Returns a plain bool so that rows for different models fit into one table. It runs in
        // the loop at the end, not while the table is built.
        std::function<bool()> decodes;
        bool expected;
    };
    // Accepted rows compare with a full model, refused rows only ask whether a model came back. A
    // comparison would also be false for a model with wrong values and so could not prove a
    // refusal.
    const Case cases[] = {
        {"an enrolment attempt",
         [] {
             // An empty optional is unequal to any model, so this one comparison covers both the
             // decoding and the values of the fields.
             return decoded<EnrollmentAttemptCreateResponse>(
                        R"({"enrollmentAttemptUuid":"a1","expiresInMilliseconds":300000})") ==
                    EnrollmentAttemptCreateResponse{"a1", 300000};
         },
         true},
        {"without its expiry",
         [] {
             // A missing number is not filled in with zero, which a caller could take for an
             // attempt that has already expired.
             return decoded<EnrollmentAttemptCreateResponse>(R"({"enrollmentAttemptUuid":"a1"})").has_value();
         },
         false},
        {"with the expiry as text",
         [] {
             // Digits in quotes are not converted, even though they would form a valid number.
             return decoded<EnrollmentAttemptCreateResponse>(
                        R"({"enrollmentAttemptUuid":"a1","expiresInMilliseconds":"300000"})")
                 .has_value();
         },
         false},
        {"with a fractional expiry",
         [] {
             // 1.5 must be refused and not cut down to 1.
             return decoded<EnrollmentAttemptCreateResponse>(
                        R"({"enrollmentAttemptUuid":"a1","expiresInMilliseconds":1.5})")
                 .has_value();
         },
         false},
        {"with an expiry beyond 64 bits",
         [] {
             // This is 2 to the power of 63, one more than a signed 64-bit integer can hold. It
             // must be refused and not wrap to a negative number.
             return decoded<EnrollmentAttemptCreateResponse>(
                        R"({"enrollmentAttemptUuid":"a1","expiresInMilliseconds":9223372036854775808})")
                 .has_value();
         },
         false},
        {"with the largest 64-bit expiry",
         [] {
             // The limit itself has to come through exactly. A detour over a double would round it
             // up to the value refused in the row before.
             return decoded<EnrollmentAttemptCreateResponse>(
                        R"({"enrollmentAttemptUuid":"a1","expiresInMilliseconds":9223372036854775807})") ==
                    EnrollmentAttemptCreateResponse{"a1", INT64_MAX};
         },
         true},
        {"with a null id",
         [] {
             // A null is handled like a missing field and does not become an empty id.
             return decoded<EnrollmentAttemptCreateResponse>(
                        R"({"enrollmentAttemptUuid":null,"expiresInMilliseconds":1})")
                 .has_value();
         },
         false},
        {"a confirmation-code answer with extra keys",
         [] {
             // The additional key holds an array, so dropping unknown keys must also work for
             // nested values.
             return decoded<EnrollmentAttemptSendConfirmationCodeResponse>(
                        R"({"confirmationCodeSendNextAttemptInMilliseconds":30000,"phoneNumberMasked":"+41 ** *** 12 34","x":[1]})") ==
                    EnrollmentAttemptSendConfirmationCodeResponse{30000, "+41 ** *** 12 34"};
         },
         true},
        {"a certificate",
         [] {
             return decoded<EnrollmentAttemptCompleteResponse>(R"({"certificate":"MIIC"})") ==
                    EnrollmentAttemptCompleteResponse{"MIIC"};
         },
         true},
        {"a certificate as a number",
         [] { return decoded<EnrollmentAttemptCompleteResponse>(R"({"certificate":1})").has_value(); },
         false},
        {"an authentication attempt in snake case",
         [] {
             // Only the keys are converted from snake case. session_token and user_id stand inside
             // the URI's text and have to stay as they are.
             return decoded<AuthenticationAttemptCreateResponse>(
                        R"({"authentication_attempt_uuid":"t1","mobile_auth_uri":"app://auth?session_token=s&user_id=u"})") ==
                    AuthenticationAttemptCreateResponse{"t1", "app://auth?session_token=s&user_id=u"};
         },
         true},
        {"an authentication attempt without its URI",
         [] {
             return decoded<AuthenticationAttemptCreateResponse>(R"({"authenticationAttemptUuid":"t1"})")
                 .has_value();
         },
         false},
        {"a migration attempt",
         [] {
             return decoded<MigrationAttemptCreateResponse>(R"({"migrationAttemptUuid":"m1"})") ==
                    MigrationAttemptCreateResponse{"m1"};
         },
         true},
        {"a version check",
         [] {
             // The two flags differ, so a mix-up between the fields would be noticed.
             return decoded<CheckAppVersionResponse>(
                        R"({"updateAvailable":true,"updateRecommended":false})") ==
                    CheckAppVersionResponse{true, false};
         },
         true},
        {"a version check with one Boolean only",
         [] { return decoded<CheckAppVersionResponse>(R"({"updateAvailable":true})").has_value(); }, false},
        {"a version check with a Boolean as text",
         [] {
             // Text is not read as a Boolean, just as digits in quotes are not read as a number.
             return decoded<CheckAppVersionResponse>(
                        R"({"updateAvailable":"true","updateRecommended":false})")
                 .has_value();
         },
         false},
        {"a version check with a Boolean as a number",
         [] {
             // Neither 1 nor 0 stands for a Boolean, so a decoder that treats numbers and Booleans
             // alike would fail this row.
             return decoded<CheckAppVersionResponse>(R"({"updateAvailable":1,"updateRecommended":0})")
                 .has_value();
         },
         false},
        {"an array where an object belongs",
         [] {
             // The single element would decode on its own, but a list around it is not unwrapped.
             return decoded<MigrationAttemptCreateResponse>(R"([{"migrationAttemptUuid":"m1"}])").has_value();
         },
         false},
        {"text that is no JSON",
         [] {
             // The closing brace is missing. The syntax error has to arrive as a DecodingError as
             // well, because the helper above catches nothing else.
             return decoded<MigrationAttemptCreateResponse>(R"({"migrationAttemptUuid":"m1")").has_value();
         },
         false},
        {"a device list",
         [] {
             // Vectors compare element by element, so the order of the devices in the answer has
             // to be kept.
             return decoded<std::vector<TolvoOneAppDeviceResponse>>(
                        R"([{"id":"d1","displayName":"Phone"},{"id":"d2","displayName":"Tablet"}])") ==
                    std::vector<TolvoOneAppDeviceResponse>{{"d1", "Phone"}, {"d2", "Tablet"}};
         },
         true},
        {"a device without name",
         [] { return decoded<std::vector<TolvoOneAppDeviceResponse>>(R"([{"id":"d1"}])").has_value(); },
         false},
        {"an activation challenge",
         [] {
             // The image stays the text it was sent as; decoding the model does not unpack the
             // data URI.
             return decoded<TolvoOneAppDeviceActivationChallenge>(
                        R"({"activationQrcodeDataUri":"data:image/png;base64,iVBO","expiresInMilliseconds":60000})") ==
                    TolvoOneAppDeviceActivationChallenge{"data:image/png;base64,iVBO", 60000};
         },
         true},
        {"an activation challenge without expiry",
         [] {
             // The text "x" is no data URI, but that plays no part here: the missing expiry alone
             // is enough for the refusal.
             return decoded<TolvoOneAppDeviceActivationChallenge>(R"({"activationQrcodeDataUri":"x"})")
                 .has_value();
         },
         false},
    };
    // The label is printed on a mismatch, and it is the only hint at the row, since the compared
    // values are just two Booleans.
    for (const auto& c : cases)
        EXPECT_EQ(c.decodes(), c.expected) << c.what;
}

} // namespace
} // namespace hvk
