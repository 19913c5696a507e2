// The decoder walks a validated index of the document: skipped members of every shape must leave
// it exactly at the next member, and strings, keys and numbers must come out as written.
#include "TestModels.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace hvk::testing {
namespace {

TEST(DocumentWalk, skippedMembersOfEveryShapeLeaveTheNextMemberIntact) {
    // Each is put before, between and after the known members.
    const char* skipped[] = {
        R"("plain")",
        R"("esc\"aped \\ \u00e9 \n")",
        R"(-12.5e3)",
        R"(true)",
        R"(null)",
        R"({})",
        R"([])",
        R"({"a": ["x\"]", {"b": "}{", "c": [1, 2.5, null, false]}], "d": "\u0041"})",
        R"([[[]], {"k": "v"}, "s", 1, [{"x": "\"{["}]])",
    };
    for (const char* value : skipped) {
        const std::string u = std::string(R"("unknown": )") + value;
        const std::string text = "{" + u + R"(, "id": "i\"d\u00e9", )" + u + R"(, "amount": {)" + u +
                                 R"(, "value": 10.250, )" + u +
                                 R"(, "currency": "EUR"}, "tags": [{"name": "a"}, {)" + u +
                                 R"(, "name": "b\\c"}], )" + u + "}";
        const auto booking = JSONDecoder::shared().decode<Booking>(text);
        EXPECT_EQ(booking.id, "i\"d\xC3\xA9") << text;
        EXPECT_EQ(booking.amount.value.description(), "10.250") << text;
        EXPECT_EQ(booking.amount.currency, Currency::eur) << text;
        EXPECT_EQ(booking.tags, (std::vector<Tag>{{"a"}, {"b\\c"}})) << text;
        // The document read as a tree writes out as the same members.
        const auto tree = JSONDecoder::shared().decode<JSONValue>(text);
        EXPECT_EQ(JSONDecoder::shared().decode<JSONValue>(JSONEncoder::shared().encode(tree)), tree) << text;
    }
}

TEST(DocumentWalk, arraysOfEverySizeAndNesting) {
    const std::pair<const char*, std::vector<std::vector<std::string>>> cases[] = {
        {"[]", {}},
        {"[[]]", {{}}},
        {R"([["a"], [], ["b", "c"]])", {{"a"}, {}, {"b", "c"}}},
        {R"([[], [], [""]])", {{}, {}, {""}}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(JSONDecoder::shared().decode<std::vector<std::vector<std::string>>>(text), expected)
            << text;

    std::string many = "[";
    for (int i = 0; i < 1000; ++i)
        many += (i ? "," : "") + std::to_string(i);
    many += "]";
    const auto numbers = JSONDecoder::shared().decode<std::vector<int>>(many);
    ASSERT_EQ(numbers.size(), 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(numbers[static_cast<std::size_t>(i)], i);
}

TEST(DocumentWalk, keysAreConvertedRightWhateverTheirNumber) {
    // More distinct keys than any remembered set of converted keys, read twice over.
    std::string text = "{";
    std::map<std::string, int> expected;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 300; ++i) {
            text += (text.size() > 1 ? "," : "") + ("\"key_" + std::to_string(i) + "_x\":") +
                    std::to_string(i + round);
            expected["key" + std::to_string(i) + "X"] = i + round;
        }
    text += R"(, "": 1, "_": 2, "__a__b__": 3, "plain": 4, "k\u005fy": 5})";
    expected[""] = 1;
    expected["_"] = 2;
    expected["__aB__"] = 3;
    expected["plain"] = 4;
    expected["kY"] = 5;
    EXPECT_EQ((JSONDecoder::shared().decode<std::map<std::string, int>>(text)), expected);

    // Without conversion the same keys stay as written.
    const auto unconverted =
        JSONDecoder().decode<std::map<std::string, int>>(R"({"key_1": 1, "key1": 2, "k\u005fy": 3})");
    EXPECT_EQ(unconverted, (std::map<std::string, int>{{"key_1", 1}, {"key1", 2}, {"k_y", 3}}));
}

TEST(DocumentWalk, errorsInsideLongDocumentsNameTheirPlace) {
    std::string text = R"({"items": [)";
    for (int i = 0; i < 50; ++i)
        text += R"({"value": 1.5, "currency": "CHF", "skip": [{"x": "y"}]},)";
    text += R"({"currency": "CHF", "skip": {"value": "inner"}, "value": "12"}]})";
    try {
        (void)JSONDecoder::shared().decode<Outer>(text);
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::typeMismatch);
        EXPECT_EQ(error.path(), "Outer.items[50].value");
    }
}

} // namespace
} // namespace hvk::testing
