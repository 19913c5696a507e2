/*
 * Checks how an optional message attached to an answer is decoded and written back. Absence is
 * harmless at either level, whereas a message that is present but malformed makes the surrounding
 * object fail. Encoded texts are compared literally, so key order and left-out keys are part of
 * what is tested.
 */
#include "VestrelCore/Models/AdditionalInfo.h"

#include "ModelsTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace hvk {
namespace {

using fixtures::decoded;
using fixtures::encoded;

// Absent and null are equivalent, and unknown keys are ignored. All three inputs encode to an
// empty object, so null is never written back.
TEST(AdditionalInfo, AbsentOrNullMessageGivesNoMessage) {
    for (const char* json : {"{}", R"({"message": null})", R"({"other": 1})"}) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(decoded<AdditionalInfo>(json).message.has_value());
        EXPECT_EQ(encoded(decoded<AdditionalInfo>(json)), "{}");
    }
}

TEST(AdditionalInfo, MessageKeepsTextsAsSentAndWritesOnlyPresentKeys) {
    struct Case {
        const char* json;
        const char* type;
        std::optional<std::string> additionalMessage;
        std::optional<std::string> id;
        const char* reencoded;
    };
    // `type` is free text, so unknown and even empty values are kept. The null `id` in the second
    // row disappears on encoding.
    const Case cases[] = {
        {R"({"message": {"type": "WARNING", "additionalMessage": "Market closed", "id": "M1"}})", "WARNING",
         "Market closed", "M1",
         R"({"message":{"type":"WARNING","additionalMessage":"Market closed","id":"M1"}})"},
        {R"({"message": {"type": "anything at all", "id": null}})", "anything at all", std::nullopt,
         std::nullopt, R"({"message":{"type":"anything at all"}})"},
        {R"({"message": {"type": "", "additionalMessage": "x"}})", "", "x", std::nullopt,
         R"({"message":{"type":"","additionalMessage":"x"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto info = decoded<AdditionalInfo>(c.json);
        // Must hold before the message is dereferenced below.
        ASSERT_TRUE(info.message.has_value());
        EXPECT_EQ(info.message->type, c.type);
        EXPECT_EQ(info.message->additionalMessage, c.additionalMessage);
        EXPECT_EQ(info.message->id, c.id);
        EXPECT_EQ(encoded(info), c.reencoded);
    }
    // Made in code: the initializer order is type, text, identifier.
    EXPECT_EQ(encoded(AdditionalInfoMessage{"INFO", "note", std::nullopt}),
              R"({"type":"INFO","additionalMessage":"note"})");
}

// Only `type` is required, but an optional key with a wrong type, such as a numeric `id`, fails
// too.
TEST(AdditionalInfo, ABrokenMessageFailsTheWhole) {
    const char* failing[] = {
        R"({"message": {"additionalMessage": "no type"}})",
        R"({"message": {"type": null}})",
        R"({"message": {"type": 3}})",
        R"({"message": {"type": "X", "id": 7}})",
        R"({"message": "text"})",
        R"({"message": []})",
    };
    for (const char* json : failing)
        EXPECT_THROW(decoded<AdditionalInfo>(json), DecodingError) << json;
    // One bad element fails the whole list, even though the first element is valid.
    EXPECT_THROW(decoded<std::vector<AdditionalInfo>>(R"([{}, {"message": {}}])"), DecodingError);
}

} // namespace
} // namespace hvk
