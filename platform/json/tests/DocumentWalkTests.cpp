// The decoder walks a validated index of the document: skipped members of every shape must leave
// it exactly at the next member, and strings, keys and numbers must come out as written.
#include "TestModels.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace hvk::fixtures {

// Walks its object twice over up to "kind", and reads "money" after two failed attempts, going
// back each time.
struct Replayed {
    bool canGoBack = false;
    std::vector<std::string> keys;     // as met, the second pass included
    std::vector<std::string> tagNames; // of "tags", read after "kind"
    Money money;
};

// Requires a key that the documents lack, so it fails only once the whole object is read.
struct NeedsMissing {
    std::string missing;
    static constexpr auto codingKeys = json::keys(json::key("missing", &NeedsMissing::missing));
};

} // namespace hvk::fixtures

template <> struct hvk::json::Coding<hvk::fixtures::Replayed> {
    static hvk::fixtures::Replayed decode(Reader& reader) {
        hvk::fixtures::Replayed result;
        reader.beginObject();
        Reader::Mark start;
        result.canGoBack = reader.mark(start);
        std::string_view key;
        for (std::size_t member = 0; reader.nextKey(key); ++member) {
            result.keys.emplace_back(key);
            if (key == "money" && result.canGoBack) {
                Reader::Mark at;
                reader.mark(at);
                for (int attempt = 0; attempt < 2; ++attempt) {
                    try {
                        if (attempt == 0)
                            (void)decodeValue<hvk::fixtures::NeedsMissing>(reader);
                        else
                            (void)decodeValue<std::vector<int>>(reader);
                        ADD_FAILURE() << "decoded";
                    } catch (const DecodingError&) {
                        reader.rewind(at);
                    }
                }
                result.money = decodeValue<hvk::fixtures::Money>(reader);
            } else if (key == "money") {
                result.money = decodeValue<hvk::fixtures::Money>(reader);
            } else if (key == "tags") {
                result.tagNames.clear();
                for (const auto& tag : decodeValue<std::vector<hvk::fixtures::Tag>>(reader))
                    result.tagNames.push_back(tag.name);
            } else if (key == "kind" && result.canGoBack && result.keys.size() == member + 1) {
                reader.rewind(start);
                for (std::size_t early = 0; early <= member; ++early) {
                    reader.nextKey(key);
                    result.keys.emplace_back(key);
                }
            }
        }
        return result;
    }
};

namespace hvk::fixtures {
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

TEST(DocumentWalk, aReaderThatWentBackReadsTheSameMembersAgain) {
    const std::string text =
        R"({"skip": {"a": [1, "}"], "b": null}, "money": {"value": 1.50, "currency": "EUR",
        "extra": [{"x": 1}]}, "tags": [{"name": "t1"}], "kind": "K", "tags": [{"name": "a"}, {"name": "b"}],
        "last": [[], {}]})";
    const std::vector<std::string> firstPass = {"skip", "money", "tags", "kind"};
    // The validated index and a tree both go back; the tree read from the same text.
    const JSONValue tree = JSONDecoder().decode<JSONValue>(text);
    for (const bool fromTree : {false, true}) {
        SCOPED_TRACE(fromTree ? "tree" : "index");
        const auto replayed =
            fromTree ? JSONDecoder().decode<Replayed>(tree) : JSONDecoder().decode<Replayed>(text);
        ASSERT_TRUE(replayed.canGoBack);
        std::vector<std::string> expected = firstPass;
        expected.insert(expected.end(), firstPass.begin(), firstPass.end());
        expected.insert(expected.end(), {"tags", "last"});
        EXPECT_EQ(replayed.keys, expected);
        EXPECT_EQ(replayed.money.value.description(), "1.50");
        EXPECT_EQ(replayed.money.currency, Currency::eur);
        EXPECT_EQ(replayed.tagNames, (std::vector<std::string>{"a", "b"}));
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
} // namespace hvk::fixtures
