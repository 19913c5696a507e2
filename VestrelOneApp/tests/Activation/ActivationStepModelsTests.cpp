// The answer to an SMS code request as it decodes, and the value semantics of the step models.
#include "VestrelOneApp/Activation/ActivationStepModels.h"
#include "json/DecodingError.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace hvk::activation_step_models_tests {
namespace {

// The timer is required, while a number that is absent or null decodes to nullopt. Unknown keys
// are ignored, even the snake-case spelling of the timer: if it were read as the timer, its text
// value "x" would make the decoding throw.
TEST(RequestSMSConfirmationCodeModelTest, DecodesTheTimerAndTheOptionalNumber) {
    struct Case {
        const char* json;
        std::int64_t timer;
        std::optional<std::string> number;
    };
    // In the last case 4294967296000 is 1000 times 2 to the power of 32, so its low 32 bits are
    // zero and a 32-bit read would give 0.
    const std::vector<Case> cases{
        {R"({"resendTimerInMilliseconds": 30000})", 30000, std::nullopt},
        {R"({"resendTimerInMilliseconds": 0, "phoneNumberMasked": "+41 79 *** ** 12"})", 0, "+41 79 *** ** 12"},
        {R"({"phoneNumberMasked": null, "resendTimerInMilliseconds": 5})", 5, std::nullopt},
        {R"({"resendTimerInMilliseconds": 1, "other": [1, 2], "resend_timer_in_milliseconds": "x"})", 1, std::nullopt},
        // Beyond 32 bits: the timer is a 64-bit number.
        {R"({"resendTimerInMilliseconds": 4294967296000})", 4294967296000, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto model = decodeRequestSMSConfirmationCodeModel(c.json);
        EXPECT_EQ(model.resendTimerInMilliseconds, c.timer);
        EXPECT_EQ(model.phoneNumberMasked, c.number);
    }
}

// Nothing is converted: the text "30000" and the fraction 1.5 are refused as timers. The optional
// number may be null but not of another type, so 41 throws. A root that is no object and a text
// without its closing brace end in the same DecodingError, so callers have one type to catch.
TEST(RequestSMSConfirmationCodeModelTest, RefusesAMissingOrMistypedField) {
    for (const char* json : {R"({"phoneNumberMasked": "+41 79 *** ** 12"})", R"({})",
                             R"({"resendTimerInMilliseconds": "30000"})", R"({"resendTimerInMilliseconds": 1.5})",
                             R"({"resendTimerInMilliseconds": null})",
                             R"({"resendTimerInMilliseconds": 1, "phoneNumberMasked": 41})", R"([])", R"(30000)",
                             R"({"resendTimerInMilliseconds": 1)"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(decodeRequestSMSConfirmationCodeModel(json), DecodingError);
    }
}

// The first two options differ in the last field alone, which makes them unequal while their
// identity stays the same. Changing the id from "1" to "2" is what changes the identity.
TEST(PhoneNumberOptionTest, EqualityComparesAllFieldsIdentityOnlyTheId) {
    const PhoneNumberOption a{"1", "+41 79 000 00 01", true};
    const PhoneNumberOption b{"1", "+41 79 000 00 01", false};
    EXPECT_NE(a, b);
    EXPECT_EQ(a, (PhoneNumberOption{"1", "+41 79 000 00 01", true}));
    EXPECT_EQ(detail::identityString(a), detail::identityString(b)) << "one identity in a list";
    EXPECT_NE(detail::identityString(a), detail::identityString(PhoneNumberOption{"2", "+41 79 000 00 01", true}));
}

TEST(AdditionalAuthenticationStepTest, StepsHashByCase) {
    std::unordered_set<AdditionalAuthenticationStep> steps{
        AdditionalAuthenticationStep::otpRequired, AdditionalAuthenticationStep::phoneNumberChoiceRequired,
        AdditionalAuthenticationStep::termsOfServiceRetrivalRequired, AdditionalAuthenticationStep::noAdditionalStep,
        AdditionalAuthenticationStep::otpRequired};
    // Five values go in, with otpRequired given twice, so four remain.
    EXPECT_EQ(steps.size(), 4u);
    // Models with the same step still differ when one carries a text and the other has none.
    EXPECT_NE((AdditionalAuthenticationStepModel{AdditionalAuthenticationStep::otpRequired, "x"}),
              (AdditionalAuthenticationStepModel{AdditionalAuthenticationStep::otpRequired, std::nullopt}));
}

} // namespace
} // namespace hvk::activation_step_models_tests
