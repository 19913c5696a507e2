/*
 * Follows UUID values from text to bytes and back, so that printing, parsing, equality, ordering
 * and hashing are checked against one another. Random values take the round trip, one fixed text
 * pins the byte order, and a list of near misses pins what the parser refuses.
 */
#include "foundation/UUID.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <unordered_set>

namespace hvk {
namespace {

bool isUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

TEST(UUID, RandomIsVersion4InUpperCaseForm) {
    // Counts distinct values through the type's own hash and equality; one repeat among the 200
    // would leave the size short.
    std::unordered_set<UUID> seen;
    for (int i = 0; i < 200; ++i) {
        const UUID uuid = UUID::random();
        const std::string text = uuid.uuidString();
        ASSERT_EQ(text.size(), 36u) << text;
        for (std::size_t k = 0; k < text.size(); ++k) {
            if (k == 8 || k == 13 || k == 18 || k == 23) {
                EXPECT_EQ(text[k], '-') << text;
            } else {
                EXPECT_TRUE(isUpperHex(text[k])) << text;
            }
        }
        // Index 14 opens the third group and holds the version. Index 19 opens the fourth, whose
        // top two bits are 10 in this variant, which leaves 8, 9, A or B.
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos) << text;
        EXPECT_EQ(UUID::parse(text), uuid) << text;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(UUID, ParsesEitherCaseIntoTheSameValue) {
    const auto upper = UUID::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    const auto lower = UUID::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    // Fatal on failure, because the lines below dereference both.
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(*upper, *lower);
    EXPECT_EQ(std::hash<UUID>{}(*upper), std::hash<UUID>{}(*lower));
    EXPECT_EQ(lower->uuidString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(lower->bytes()[0], 0xE6);
    EXPECT_EQ(lower->bytes()[15], 0x5F);
    EXPECT_EQ(UUID().uuidString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_LT(UUID(), *upper);
}

TEST(UUID, RefusesOtherForms) {
    const std::string cases[] = {
        "",
        "E621E1F8C36C495A93FC0C247A3E6E5F",
        "{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}",
        "E621E1F8-C36C-495A-93FC-0C247A3E6E5",
        "E621E1F8-C36C-495A-93FC-0C247A3E6E5F0",
        "E621E1F8-C36C-495A-93FC0-C247A3E6E5F",
        "E621E1F8-C36C-495A-93FC-0C247A3E6E5G",
        "E621E1F8 C36C 495A 93FC 0C247A3E6E5F",
        " E621E1F8-C36C-495A-93FC-0C247A3E6E5",
        "E621E1F8-C36C-495A-93F+-0C247A3E6E5F",
    };
    for (const auto& text : cases)
        EXPECT_FALSE(UUID::parse(text).has_value()) << '"' << text << '"';
}

} // namespace
} // namespace hvk
