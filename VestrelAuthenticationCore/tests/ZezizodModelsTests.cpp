/*
 * Decodes literal JSON texts into the IAM answer models and encodes values back, comparing each
 * result with an exact value or string. Most tests go through decoded(), which runs the shared
 * decoder and turns a DecodingError into an empty optional, so accepted and rejected texts are
 * checked the same way. Tables of rows pair a text with the step, date or terms text that the
 * model's accessor must give for it. The tests keep no state between them beyond one constant
 * decoder, so they can run in any order.
 */
#include "VestrelAuthenticationCore/AuthenticationCodes.h"
#include "VestrelAuthenticationCore/ZezizodMessages.h"
#include "VestrelAuthenticationCore/ZezizodResponseModels.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <unordered_set>

namespace hvk {
namespace {

// The IAM client's decoder: exact keys and the flexible ISO 8601 dates.
const JSONDecoder& iamDecoder() {
    // Built on the first call and returned by const reference afterwards, so no test can alter the
    // strategies another one relies on.
    static const JSONDecoder decoder(JSONDecoder::KeyDecodingStrategy::useDefaultKeys,
                                     JSONDecoder::DateDecodingStrategy::flexibleISO8601());
    return decoder;
}

// Gives the model, or an empty optional when the text does not fit it. Only DecodingError is
// caught: any other exception leaves the helper and fails the running test, so a rejection here
// means that the decoder itself refused the text.
template <class T> std::optional<T> decoded(const std::string& text) {
    try {
        return iamDecoder().decode<T>(text);
    } catch (const DecodingError&) {
        return std::nullopt;
    }
}

TEST(AuthenticationCodes, StepCodesRoundTripThroughJSONAndRejectNearMisses) {
    // The count is pinned here and again after the loop, so adding or removing a step means
    // changing both numbers.
    EXPECT_EQ(nextAuthStepCount, 47u);
    // A set drops duplicates: if two steps shared one text, its size would end at 46 and not 47.
    std::set<std::string_view> seen;
    for (const auto& [step, raw] : json::RawValues<NextAuthStep>::cases) {
        seen.insert(raw);
        // A step encodes as a bare JSON string, so PIN_REQUIRED becomes the same letters in double
        // quotes and must decode to the same step.
        const std::string encoded = JSONEncoder().encode(step);
        EXPECT_EQ(encoded, "\"" + std::string(raw) + "\"");
        EXPECT_EQ(JSONDecoder().decode<NextAuthStep>(encoded), step) << raw;
        EXPECT_EQ(nextAuthStep(raw), step);
    }
    EXPECT_EQ(seen.size(), 47u) << "every step has a text of its own";

    EXPECT_EQ(nextAuthStep("PASSWORD_REQUIRED"), NextAuthStep::PASSWORD_REQUIRED);
    // Lookup is case-sensitive and trims nothing, so one blank on either side or an empty text
    // gives no step.
    for (const char* nearMiss : {"password_required", " PASSWORD_REQUIRED", "PASSWORD_REQUIRED ", ""})
        EXPECT_EQ(nextAuthStep(std::string_view(nearMiss)), std::nullopt) << nearMiss;
    // The overload for optional text answers an unknown text and an absent one alike, with no
    // step.
    EXPECT_EQ(nextAuthStep(std::optional<std::string>("NOT_A_STEP")), std::nullopt);
    EXPECT_EQ(nextAuthStep(std::optional<std::string>()), std::nullopt);
    // The hash of a step is the hash of its text, which any change to std::hash<NextAuthStep> has
    // to keep.
    EXPECT_EQ(std::hash<NextAuthStep>{}(NextAuthStep::PIN_REQUIRED),
              std::hash<std::string_view>{}("PIN_REQUIRED"));
}

TEST(AuthenticationCodes, OptionsAndSmallCodesMatchTheirTextsExactly) {
    struct Row {
        std::string_view raw;
        std::optional<std::string_view> back;
    };
    // The wire texts cannot be derived from the enumerator names: technicalIdPin is written
    // TECHIDPIN, without underscores. Renaming an enumerator must therefore leave its text alone.
    EXPECT_EQ(rawValue(AuthenticationOption::technicalIdPin), "TECHIDPIN");
    EXPECT_EQ(rawValue(AuthenticationOption::voluntarySetAppPin), "VOLUNTARY_SET_APP_PIN");
    EXPECT_EQ(rawValue(AuthenticationOption::doNotSetAppPin), "DO_NOT_SET_APP_PIN");
    EXPECT_EQ(rawValue(ApplicationIdOption::brelundLogin), "vesl_4-0");
    EXPECT_EQ(rawValue(ApplicationIdOption::twoAppLogin), "vesl_login");
    EXPECT_EQ(applicationIdOption("mono_login"), ApplicationIdOption::oneAppLogin);
    EXPECT_EQ(applicationIdOption("MONO_LOGIN"), std::nullopt);
    EXPECT_EQ(authenticationOption("username"), std::nullopt);
    EXPECT_EQ(authenticationOption("USERNAME"), AuthenticationOption::username);
    // Each family of codes has its own capitalisation, and a text that differs only in case is
    // refused.
    EXPECT_EQ(secondFactorConfiguration("Zezizod2FA"), SecondFactorConfiguration::zezizod2fa);
    EXPECT_EQ(secondFactorConfiguration("zezizod2fa"), std::nullopt);
    EXPECT_EQ(rawValue(SecondFactorConfiguration::genericSecondFactor), "GenericSecondFactor");
    EXPECT_EQ(multiContractState("switchContract"), MultiContractState::switchContract);
    EXPECT_EQ(multiContractState("SwitchContract"), std::nullopt);
}

TEST(AuthenticationCodes, ContextDataReadsTheServersSpellingAndLeavesEmptyFieldsOut) {
    // The wire key for address2 is "adress2", with a single d. The correctly spelled key counts as
    // unknown here: it is skipped without an error and the field stays empty.
    auto context = iamDecoder().decode<AuthContextData>(
        R"({"technical_id": "T1", "vesl_id": "V1", "address2": "not this key"})");
    EXPECT_EQ(context.technicalId, "T1");
    EXPECT_EQ(context.veslId, "V1");
    EXPECT_EQ(context.address2, std::nullopt);
    // A null vesl_id does not stop the other members from being read.
    EXPECT_EQ(iamDecoder().decode<AuthContextData>(R"({"adress2": "Flat 3", "vesl_id": null})").address2,
              "Flat 3");

    auto empty = iamDecoder().decode<AuthContextData>("{}");
    EXPECT_EQ(empty, AuthContextData{});
    EXPECT_EQ(JSONEncoder().encode(empty), "{}");
    // The initialiser fills technicalId, veslId and address2 in that order, while the output
    // places adress2 before vesl_id. The comparison is on the whole string, so it fixes the order
    // of the keys too.
    EXPECT_EQ(JSONEncoder().encode(AuthContextData{"T", "V", "A"}),
              R"({"technical_id":"T","adress2":"A","vesl_id":"V"})");
}

// An answer whose only member is "errors" decodes as every model.
template <class T> class EveryAnswer : public ::testing::Test {};
using AnswerTypes = ::testing::Types<ZezizodAuthenticationResponse, Zezizod2FAActivationChallengeResponse,
                                     Zezizod2FADevicesResponse, ZezizodDeviceActivationResponse,
                                     ZezizodDeviceDeletionResponse, AppUpdateZezizodResponse,
                                     MaintenanceZezizodResponse, RetrieveTermsResponse>;
// Instantiates the typed test below once for each type in the list, so a new answer model gets
// these checks by being added to AnswerTypes.
TYPED_TEST_SUITE(EveryAnswer, AnswerTypes);

TYPED_TEST(EveryAnswer, ReadsItsErrorListAndFirstCode) {
    // Checked while compiling: a model that does not satisfy the concept breaks the build before
    // any test runs.
    static_assert(PossibleErrorsResponse<TypeParam>);
    auto locked = decoded<TypeParam>(R"({"errors": [{"code": "USER_LOCKED", "status": 423}]})");
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->firstErrorCode(), "USER_LOCKED");
    ASSERT_TRUE(locked->errors);
    EXPECT_EQ(locked->errors->front().status, 423);

    // An empty list and a missing one stay distinguishable through errors, though firstErrorCode()
    // gives nothing for both.
    auto none = decoded<TypeParam>(R"({"errors": []})");
    ASSERT_TRUE(none);
    ASSERT_TRUE(none->errors);
    EXPECT_TRUE(none->errors->empty());
    EXPECT_EQ(none->firstErrorCode(), std::nullopt);

    auto absent = decoded<TypeParam>("{}");
    ASSERT_TRUE(absent);
    EXPECT_EQ(absent->errors, std::nullopt);
    EXPECT_EQ(absent->firstErrorCode(), std::nullopt);

    // The first element has an id but no code, so the answer has no first code even though
    // USER_LOCKED follows.
    auto second = decoded<TypeParam>(R"({"errors": [{"id": "e1"}, {"code": "USER_LOCKED"}]})");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->firstErrorCode(), std::nullopt) << "later elements are never consulted";
    auto two = decoded<TypeParam>(R"({"errors": [{"code": "A"}, {"code": "B"}]})");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->firstErrorCode(), "A");

    // One wrongly typed member fails the whole answer: a status given as text, a code given as a
    // number, or an object where the list belongs.
    EXPECT_FALSE(decoded<TypeParam>(R"({"errors": [{"code": "USER_LOCKED", "status": "423"}]})"));
    EXPECT_FALSE(decoded<TypeParam>(R"({"errors": [{"code": 1}]})"));
    EXPECT_FALSE(decoded<TypeParam>(R"({"errors": {}})"));
    // Codes are kept as plain text in the error list, so an unknown one still decodes, and an
    // unknown top-level member is ignored.
    EXPECT_TRUE(decoded<TypeParam>(R"({"errors": [{"code": "SOMETHING_NEW"}], "included": [1]})"));
}

TEST(ZezizodResponseModels, ErrorCodesMatchInFull) {
    // Pins the size of the table; a new error code has to change this number.
    EXPECT_EQ(json::RawValues<AuthenticationResponseErrorCode>::cases.size(), 31u);
    EXPECT_EQ(authenticationResponseErrorCode("USER_LOCKED"), AuthenticationResponseErrorCode::userLocked);
    EXPECT_EQ(authenticationResponseErrorCode("UPDATE_REQUIRED"), AuthenticationResponseErrorCode::updateRequired);
    // DEVICE_TOKEN_VERIFICATION_FAILED is shaped like a code but is not in the table, so it must
    // not match.
    for (const char* raw : {"user_locked", "USER_LOCKED ", "DEVICE_TOKEN_VERIFICATION_FAILED", ""})
        EXPECT_EQ(authenticationResponseErrorCode(raw), std::nullopt) << raw;
    // This also rules out shared texts: a lookup returns one code per text, so the second of two
    // codes with the same text would fail.
    for (const auto& [code, raw] : json::RawValues<AuthenticationResponseErrorCode>::cases)
        EXPECT_EQ(authenticationResponseErrorCode(raw), code);
}

// nextAuthStep() looks in meta first and falls back to the attributes of data. The separate
// nextStep attribute is decoded but has no part in the result.
TEST(ZezizodResponseModels, NextStepPrefersMetaAndNeverReadsNextStep) {
    struct Row {
        const char* json;
        std::optional<NextAuthStep> expected;
    };
    // In the first row both places hold a step and meta wins with PASSWORD_REQUIRED. In the second
    // meta exists without a step, so MTAN_OTP_REQUIRED comes from data. A null step counts as
    // absent.
    const Row rows[] = {
        {R"({"meta": {"type": "t", "nextAuthStep": "PASSWORD_REQUIRED"},
             "data": {"type": "d", "attributes": {"nextAuthStep": "MTAN_OTP_REQUIRED"}}})",
         NextAuthStep::PASSWORD_REQUIRED},
        {R"({"meta": {"type": "t"}, "data": {"type": "d", "attributes": {"nextAuthStep": "MTAN_OTP_REQUIRED"}}})",
         NextAuthStep::MTAN_OTP_REQUIRED},
        {R"({"data": {"type": "d", "attributes": {"nextStep": "PIN_REQUIRED"}}})", std::nullopt},
        {R"({"data": {"type": "d"}})", std::nullopt},
        {R"({"meta": {"type": "t", "nextAuthStep": null}})", std::nullopt},
    };
    for (const auto& row : rows) {
        auto answer = decoded<ZezizodAuthenticationResponse>(row.json);
        // ASSERT leaves the test at the first row that does not decode, which keeps the next line
        // from dereferencing an empty optional; a wrong step only records a failure and the loop
        // goes on.
        ASSERT_TRUE(answer) << row.json;
        EXPECT_EQ(answer->nextAuthStep(), row.expected) << row.json;
    }
    static_assert(NextStepProvider<ZezizodAuthenticationResponse>);
    static_assert(NextStepProvider<AppUpdateZezizodResponse>);
}

TEST(ZezizodResponseModels, RequiredMembersAndStepCodesFailTheWholeAnswer) {
    // meta and data may be missing, but once present each needs its type. A step text that matches
    // no known step is an error and not an absent step, and that holds for nextStep as well,
    // although nextAuthStep() never uses it.
    const char* failing[] = {
        R"({"meta": {"nextAuthStep": "PASSWORD_REQUIRED"}})",
        R"({"meta": {"type": null}})",
        R"({"data": {"id": "1"}})",
        R"({"meta": {"type": "t", "nextAuthStep": "password_required"}})",
        R"({"meta": {"type": "t", "nextAuthStep": " PASSWORD_REQUIRED"}})",
        R"({"data": {"type": "d", "attributes": {"nextStep": "NO_SUCH_STEP"}}})",
        R"({"data": {"type": "d", "attributes": {"contextData": {"vesl_id": 7}}}})",
        R"({"meta": {"type": "t", "resendPossible": "yes"}})",
        R"([])",
    };
    for (const char* text : failing)
        EXPECT_FALSE(decoded<ZezizodAuthenticationResponse>(text)) << text;

    // Unlike type, the id of data is optional in this answer.
    auto withoutId = decoded<ZezizodAuthenticationResponse>(
        R"({"data": {"type": "d", "attributes": {"authUri": "x://y", "contextData": {"adress2": "A"},
            "disclaimerText": "T", "phoneNumber": "+41", "appDeviceActivationUrl": "u"}}})");
    ASSERT_TRUE(withoutId);
    EXPECT_EQ(withoutId->data->id, std::nullopt);
    EXPECT_EQ(withoutId->data->attributes->authUri, "x://y");
    EXPECT_EQ(withoutId->data->attributes->contextData->address2, "A");
}

TEST(ZezizodResponseModels, EncodingLeavesAbsentMembersOut) {
    // The members are given in the order meta, data, errors, and empty braces leave an optional
    // without a value.
    ZezizodAuthenticationResponse answer{ZezizodAuthenticationResponseMeta{NextAuthStep::PIN_REQUIRED, "type", {}},
                                         {}, {}};
    // Absent members are dropped and not written as null, so neither data, errors nor
    // resendPossible appears.
    EXPECT_EQ(JSONEncoder().encode(answer), R"({"meta":{"nextAuthStep":"PIN_REQUIRED","type":"type"}})");
    ZezizodAuthenticationResponse full{
        ZezizodAuthenticationResponseMeta{{}, "m", true},
        ZezizodAuthenticationResponseData{"1", "d", ZezizodAuthResponseDataAttributes{.nextStep = NextAuthStep::OTP_REQUIRED}},
        std::vector{ZezizodAuthenticationFlowErrorResponse{{}, 400, "X"}}};
    const auto text = JSONEncoder().encode(full);
    // The two raw literals are joined into one string by the compiler; the split serves only the
    // line length.
    EXPECT_EQ(text, R"({"meta":{"type":"m","resendPossible":true},"data":{"id":"1","type":"d","attributes":)"
                    R"({"nextStep":"OTP_REQUIRED"}},"errors":[{"status":400,"code":"X"}]})");
    // Decoding the output must give an equal value, so members left out while encoding come back
    // as absent.
    EXPECT_EQ(iamDecoder().decode<ZezizodAuthenticationResponse>(text), full);
}

TEST(ZezizodResponseModels, SecondFactorAndDeviceAnswersRequireEveryResourceMember) {
    // An empty device list is a valid answer and differs from a missing data member.
    auto devices = decoded<Zezizod2FADevicesResponse>(R"({"data": []})");
    ASSERT_TRUE(devices);
    EXPECT_TRUE(devices->data->empty());
    auto two = decoded<Zezizod2FADevicesResponse>(
        R"({"data": [{"id": "1", "type": "device", "attributes": {"displayName": "Phone"}},
                     {"id": "2", "type": "device", "attributes": {"displayName": "Tablet"}}], "meta": {"x": 1}})");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->data->at(1).attributes.displayName, "Tablet");

    // The list is all or nothing: the first device is complete, but the second has no displayName
    // and so the whole answer is refused.
    EXPECT_FALSE(decoded<Zezizod2FADevicesResponse>(
        R"({"data": [{"id": "1", "type": "device", "attributes": {"displayName": "Phone"}},
                     {"id": "2", "type": "device", "attributes": {}}]})"));
    // Each device needs its id and its attributes, and data must be an array here, while the
    // challenge below carries a single object.
    EXPECT_FALSE(decoded<Zezizod2FADevicesResponse>(R"({"data": [{"type": "device", "attributes": {"displayName": "P"}}]})"));
    EXPECT_FALSE(decoded<Zezizod2FADevicesResponse>(R"({"data": [{"id": "1", "type": "device"}]})"));
    EXPECT_FALSE(decoded<Zezizod2FADevicesResponse>(R"({"data": {"id": "1", "type": "d", "attributes": {"displayName": "P"}}})"));

    auto challenge = decoded<Zezizod2FAActivationChallengeResponse>(
        R"({"data": {"id": "c", "type": "challenge", "attributes": {"activationQrCode": "QR-TEXT"}}})");
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->data->attributes.activationQrCode, "QR-TEXT");
    // Null does not satisfy a required member.
    EXPECT_FALSE(decoded<Zezizod2FAActivationChallengeResponse>(
        R"({"data": {"id": "c", "type": "challenge", "attributes": {"activationQrCode": null}}})"));

    // Device answers take their step from the nextStep attribute through nextStep(), the very key
    // that the login answer's nextAuthStep() passes over.
    auto activation = decoded<ZezizodDeviceActivationResponse>(
        R"({"data": {"id": "a", "type": "t", "attributes": {"nextStep": "ZEZIZOD_2FA_DEVICE_ACTIVATION_REQUIRED"}}})");
    ASSERT_TRUE(activation);
    EXPECT_EQ(activation->nextStep(), NextAuthStep::ZEZIZOD_2FA_DEVICE_ACTIVATION_REQUIRED);
    // nextStep() gives nothing both when the attributes are empty and when data is missing, so
    // callers need not check for data first.
    auto deletion = decoded<ZezizodDeviceDeletionResponse>(R"({"data": {"id": "a", "type": "t", "attributes": {}}})");
    ASSERT_TRUE(deletion);
    EXPECT_EQ(deletion->nextStep(), std::nullopt);
    EXPECT_EQ(decoded<ZezizodDeviceDeletionResponse>("{}")->nextStep(), std::nullopt);
    EXPECT_FALSE(decoded<ZezizodDeviceDeletionResponse>(
        R"({"data": {"id": "a", "type": "t", "attributes": {"nextStep": "UNKNOWN"}}})"));
}

TEST(ZezizodMessages, AppUpdateAnswerStepAndRequiredMembers) {
    struct Row {
        const char* json;
        std::optional<NextAuthStep> expected;
    };
    // The order is the same as for the login answer: CONTINUE_REQUIRED from meta beats the step in
    // data. The timestamp is kept as text and not parsed, which is why "not a date at all"
    // decodes.
    const Row rows[] = {
        {R"({"meta": {"type": "t", "timestamp": "now", "nextAuthStep": "CONTINUE_REQUIRED"},
             "data": {"id": "1", "type": "v", "attributes": {"optionalUpdate": true, "nextAuthStep": "PASSWORD_REQUIRED"}}})",
         NextAuthStep::CONTINUE_REQUIRED},
        {R"({"meta": {"type": "t", "timestamp": "not a date at all"},
             "data": {"id": "1", "type": "v", "attributes": {"optionalUpdate": false, "nextAuthStep": "PASSWORD_REQUIRED"}}})",
         NextAuthStep::PASSWORD_REQUIRED},
        {R"({"errors": [{"code": "UPDATE_REQUIRED"}]})", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const auto& row : rows) {
        auto answer = decoded<AppUpdateZezizodResponse>(row.json);
        ASSERT_TRUE(answer) << row.json;
        EXPECT_EQ(answer->nextAuthStep(), row.expected) << row.json;
    }
    // In turn: no optionalUpdate, no nextAuthStep, no id, no timestamp, a numeric timestamp, and
    // an array in place of the single data object. Here the step inside the attributes is
    // required, unlike in the login answer.
    const char* failing[] = {
        R"({"data": {"id": "1", "type": "v", "attributes": {"nextAuthStep": "PASSWORD_REQUIRED"}}})",
        R"({"data": {"id": "1", "type": "v", "attributes": {"optionalUpdate": true}}})",
        R"({"data": {"type": "v", "attributes": {"optionalUpdate": true, "nextAuthStep": "PIN_REQUIRED"}}})",
        R"({"meta": {"type": "t"}})",
        R"({"meta": {"type": "t", "timestamp": 17}})",
        R"({"data": [{"id": "1", "type": "v", "attributes": {"optionalUpdate": true, "nextAuthStep": "PIN_REQUIRED"}}]})",
    };
    for (const char* text : failing)
        EXPECT_FALSE(decoded<AppUpdateZezizodResponse>(text)) << text;

    EXPECT_EQ(JSONEncoder().encode(AppUpdateBody{"linux", "1.0.0"}), R"({"os":"linux","appVersion":"1.0.0"})");
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ((AppUpdateZezizodResponseDataAttributes{true, NextAuthStep::PIN_REQUIRED}),
              (AppUpdateZezizodResponseDataAttributes{true, NextAuthStep::PIN_REQUIRED}));
    EXPECT_NE((AppUpdateZezizodResponseDataAttributes{true, NextAuthStep::PIN_REQUIRED}),
              (AppUpdateZezizodResponseDataAttributes{false, NextAuthStep::PIN_REQUIRED}));
}

// Builds an answer with exactly one maintenance message around the given start date. extra is
// inserted right after validTo, so it must begin with a comma. Both arguments go in unescaped, so
// a quote or backslash in validFrom would change the JSON.
std::string maintenanceMessage(const std::string& validFrom, const std::string& extra = "") {
    return R"({"data": [{"id": "m", "type": "maintenance-message.current", "attributes": {"systemAvailable": false,
        "text": "Down", "validFrom": ")" +
           validFrom + R"(", "validTo": "2030-01-01T00:00:00Z")" + extra + "}}]}";
}

TEST(ZezizodMessages, MaintenanceDatesTakeThreeFormsAndNothingElse) {
    struct Row {
        std::string validFrom;
        std::optional<double> secondsSince1970;
    };
    // Midnight UTC on 2024-03-05 is 1709596800, and 10:15:30 adds 36930 seconds, giving
    // 1709633730. The row at 11:15:30+01:00 names the same instant, and a date without a time
    // means midnight UTC.
    const Row rows[] = {
        {"2024-03-05T10:15:30.250Z", 1709633730.25},
        {"2024-03-05T10:15:30Z", 1709633730},
        {"2024-03-05T11:15:30+01:00", 1709633730},
        {"2024-03-05", 1709596800},
        {"05-03-2024", std::nullopt},
        {"2024-03-05 10:15:30", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& row : rows) {
        auto answer = decoded<MaintenanceZezizodResponse>(maintenanceMessage(row.validFrom));
        // A row without seconds expects a refusal: one unreadable date fails the whole answer, and
        // there is nothing further to compare.
        if (!row.secondsSince1970) {
            EXPECT_FALSE(answer) << row.validFrom;
            continue;
        }
        ASSERT_TRUE(answer) << row.validFrom;
        const auto& message = answer->data->front().attributes;
        // Half a millisecond of tolerance absorbs floating-point error yet would still expose a
        // lost fraction in the .250 row.
        EXPECT_NEAR(message.validFrom.timeIntervalSince1970(), *row.secondsSince1970, 0.0005) << row.validFrom;
        EXPECT_FALSE(message.systemAvailable);
        EXPECT_EQ(message.location, std::nullopt);
    }
    // Calls the decoder directly because decoded() would swallow the error, whose kind and text
    // are what is checked here.
    try {
        (void)iamDecoder().decode<MaintenanceZezizodResponse>(maintenanceMessage("05-03-2024"));
        // Reached only if decoding did not throw.
        ADD_FAILURE() << "a day-month-year date decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
        EXPECT_NE(error.debugDescription().find("Invalid date: 05-03-2024"), std::string::npos);
    }

    auto located = decoded<MaintenanceZezizodResponse>(
        maintenanceMessage("2024-03-05", R"(, "location": "mobile_maintenance", "language": "de")"));
    ASSERT_TRUE(located);
    EXPECT_EQ(located->data->front().attributes.language, "de");
    // The messages are optional as a whole, so an answer with nothing but meta decodes.
    auto noData = decoded<MaintenanceZezizodResponse>(R"({"meta": {"type": "m", "timestamp": "x"}})");
    ASSERT_TRUE(noData);
    EXPECT_EQ(noData->data, std::nullopt);
    // The one required member missing here is validTo; location and language may be left out, as
    // the rows above show.
    EXPECT_FALSE(decoded<MaintenanceZezizodResponse>(R"({"data": [{"id": "m", "type": "t", "attributes": {
        "systemAvailable": true, "text": "x", "validFrom": "2024-03-05"}}]})"));
}

TEST(ZezizodMessages, TermsTextComesFromTheFirstElementOnly) {
    struct Row {
        const char* json;
        std::optional<std::string> expected;
    };
    // Only the first element decides. In the third row it has no attributes, so the "Later" text
    // behind it is not used; an element without attributes is still valid and does not fail the
    // answer.
    const Row rows[] = {
        {R"({"data": [{"type": "t", "attributes": {"disclaimerText": "Terms"}}, {"type": "t"}]})", "Terms"},
        {R"({"data": []})", std::nullopt},
        {R"({"data": [{"type": "t"}, {"type": "t", "attributes": {"disclaimerText": "Later"}}]})", std::nullopt},
        {R"({"data": [{"type": "t", "attributes": {}}]})", std::nullopt},
        {R"({"meta": {"type": "m"}})", std::nullopt},
    };
    for (const auto& row : rows) {
        auto answer = decoded<RetrieveTermsResponse>(row.json);
        ASSERT_TRUE(answer) << row.json;
        EXPECT_EQ(answer->termsText(), row.expected) << row.json;
    }
}

} // namespace
} // namespace hvk
