/*
 * Checks the validation of Swiss payment references, creditor references and postal accounts, plus
 * the conversion of accounts between their short and padded forms. Published lists supply valid
 * references, and altering one character at a time shows that the check digits catch it; these
 * tests skip when the lists are absent. Hand-written tables cover what the lists cannot: lengths,
 * stray characters, foreign numerals and broken UTF-8. The reference checks build on each other: a
 * valid QR reference must also be a valid payment reference, which in turn needs the right modulo
 * 10 check digit.
 */
#include "VestrelCore/Extensions/PaymentReferenceChecks.h"

#include "IbanTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace hvk {
namespace {

using fixtures::readIbanTestData;

// The cast matters: std::isdigit is undefined for negative values, which bytes outside ASCII
// become where char is signed.
std::size_t digitCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }));
}

// The published QR reference example, grouped in fives.
constexpr const char* qrReferenceExample = "21 00000 00003 13947 14300 09017";

TEST(Modulo10Reference, AcceptsPublishedReferencesAndRejectsEverySingleDigitChange) {
    HVK_REQUIRE_IBAN_TEST_DATA();
    const auto references = readIbanTestData("ch-esr-valid.txt");
    // Guards against a missing or shortened list, with which the loop below would pass without
    // testing anything.
    ASSERT_GE(references.size(), 10u);
    for (const auto& reference : references) {
        EXPECT_TRUE(isValidModulo10Reference(reference)) << reference;
        for (std::size_t i = 0; i < reference.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(reference[i])))
                continue;
            auto changed = reference;
            // Adding 3 modulo 10 always gives a different digit, for example 9 becomes 2, so no
            // altered text equals the original.
            changed[i] = static_cast<char>('0' + (reference[i] - '0' + 3) % 10);
            EXPECT_FALSE(isValidModulo10Reference(changed)) << changed;
            EXPECT_FALSE(isValidPaymentReference(changed)) << changed;
        }
    }
}

// For "121" the carry after the body is 9, so the check digit is (10 - 9) % 10 = 1. Blanks,
// letters and dashes are passed over, which is why "RF 1a2b1" is judged by the same three digits.
TEST(Modulo10Reference, FollowsTheCarryTable) {
    // Two-digit bodies worked out by hand: carry after "1" is table[1] = 9, after "12" table[(9+2)%10] = 9.
    const std::pair<const char*, bool> cases[] = {
        {"121", true},      {"120", false},     {"0000", true}, {"0001", false},
        {"9990", false},    {"12", false},      {"1", false},   {"", false},
        {"  1 2 1 ", true}, {"RF 1a2b1", true}, {"12-1", true}, {"1\u00E42\u00E41", true},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(isValidModulo10Reference(text), valid) << text;
}

TEST(Modulo10Reference, IgnoresBlanksAndLettersButNotOtherNumerals) {
    const std::string plain = "210000000003139471430009017";
    EXPECT_TRUE(isValidModulo10Reference(qrReferenceExample));
    EXPECT_TRUE(isValidModulo10Reference(plain));
    EXPECT_TRUE(isValidModulo10Reference("21-00000-00003-13947-14300-09017"));
    // Skipping these characters like letters would leave the 27 correct digits wherever one is
    // merely appended, and the text would pass. They have to make it invalid instead.
    const std::string notValid[] = {
        plain + "\u0661",                 // Arabic-Indic one
        "\uFF12" + plain.substr(1),       // full-width two
        plain + "\u00BD",                 // vulgar fraction one half
        plain + "\u2167",                 // Roman numeral eight
        plain + "\u4E94",                 // CJK five
        plain + "\xFF",                   // not UTF-8
        plain.substr(0, 10) + "\xE2\x82", // cut sequence
    };
    for (const auto& text : notValid)
        EXPECT_FALSE(isValidModulo10Reference(text)) << text;
}

TEST(PaymentReference, AcceptsQrReferencesAndTheShorterIsrReferences) {
    HVK_REQUIRE_IBAN_TEST_DATA();
    // Counted separately to make sure that the list really holds both kinds, 27 digits and other
    // lengths; otherwise one rule could go untested.
    std::size_t qrCount = 0, shorterCount = 0;
    for (const auto& reference : readIbanTestData("ch-esr-valid.txt")) {
        (digitCount(reference) == 27 ? qrCount : shorterCount)++;
        EXPECT_TRUE(isValidPaymentReference(reference)) << reference;
    }
    EXPECT_GT(qrCount, 0u);
    EXPECT_GT(shorterCount, 0u);
}

TEST(PaymentReference, NeedsFewerThanTwentyEightCharactersAndANumberFirst) {
    const std::string plain = "210000000003139471430009017";
    const std::string shortIsr = "1878583";
    // Establishes that the digits are right, so that the padded variant refused below can only
    // fail on its length.
    ASSERT_TRUE(isValidModulo10Reference(shortIsr));
    // Three rules combine: the check digit, fewer than 28 characters without blanks, and digits in
    // the first two places. "1878583" with 20 letters has 27 characters and passes, with 21 it has
    // 28 and fails. Dashes count too, so the dashed QR reference has 32 characters and is refused,
    // while "18-78583" is short enough. "12A1" passes but "1A21" does not, although both hold the
    // digits 121.
    const std::pair<std::string, bool> cases[] = {
        {qrReferenceExample, true},
        {plain, true},
        {" " + plain + " ", true},                             // blanks do not count
        {"0" + plain, false},                                  // 28 characters, digits still right
        {plain.substr(1), false},                              // 26 digits, the check digit no longer right
        {plain.substr(0, 10) + "A" + plain.substr(10), false}, // the letter makes 28 characters
        {"121", true},
        {"18 78583", true},
        {"18-78583", true},
        {"18 78a583", true}, // letters are skipped by the check digit
        {shortIsr + std::string(20, 'X'), true},
        {shortIsr + std::string(21, 'X'), false}, // letters count towards the length
        {"21-00000-00003-13947-14300-09017", false},
        {"21\u00A000000 00003 13947 14300 09017", false}, // a no-break space is a character
        {"A" + plain.substr(1), false},
        {"A121", false},   // letter first, digits right
        {"rf 121", false}, // letters first
        {"1A21", false},   // letter second
        {"12A1", true},
        {"000000000000000000000000120", false}, // wrong check digit
        {"000000000000000000000000121", true},  // zeros keep the carry at 0
        {"12", false},
        {"", false},
        {plain + "\u0661", false}, // Arabic-Indic digit
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(isValidPaymentReference(text), valid) << text;
}

TEST(QrReference, TakesTwentySevenDigitsWithTheirCheckDigitOnly) {
    const std::string plain = "210000000003139471430009017";
    // Stricter than the payment reference: after blanks are removed, exactly 27 digits must
    // remain, and any other character is refused instead of skipped.
    const std::pair<std::string, bool> cases[] = {
        {plain, true},
        {qrReferenceExample, true},
        {" " + plain + " ", true},
        {"000000000000000000000000121", true},
        {"000000000000000000000000120", false},                // wrong check digit
        {"1878583", false},                                    // an ISR reference, too short
        {plain.substr(0, 10) + "A" + plain.substr(10), false}, // a letter the ISR rule skips
        {"RF" + plain.substr(2), false},
        {"21-00000-00003-13947-14300-09017", false},
        {"0" + plain, false}, // 28 digits
        {plain.substr(0, 26), false},
        {plain + "\u0661", false},
        {"21\u00A000000 00003 13947 14300 09017", false},
        {"", false},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(isValidQrReference(text), valid) << text;
        // The implication runs one way only: "1878583" is a valid payment reference but no QR
        // reference.
        if (valid)
            EXPECT_TRUE(isValidPaymentReference(text))
                << "a QR reference is also a payment reference: " << text;
    }
}

TEST(CreditorReference, AcceptsPublishedReferencesInEveryWriting) {
    HVK_REQUIRE_IBAN_TEST_DATA();
    const auto references = readIbanTestData("iso11649-valid.txt");
    ASSERT_GE(references.size(), 50u);
    // Taken by value, because the reference is turned to small letters in place further down.
    for (auto reference : references) {
        EXPECT_TRUE(isValidCreditorReference(reference)) << reference;
        std::string grouped;
        for (std::size_t i = 0; i < reference.size(); ++i) {
            // Puts a blank before the characters at index 4, 8 and so on, which gives groups of
            // four with none at the start.
            if (i > 0 && i % 4 == 0)
                grouped.push_back(' ');
            grouped.push_back(reference[i]);
        }
        EXPECT_TRUE(isValidCreditorReference(grouped)) << grouped;
        std::transform(reference.begin(), reference.end(), reference.begin(),
                       [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
        EXPECT_TRUE(isValidCreditorReference(reference)) << reference;
    }
    EXPECT_TRUE(isValidCreditorReference("RF18 5390 0754 7034"));
}

TEST(CreditorReference, RejectsEverySingleCharacterChangeOfPublishedReferences) {
    HVK_REQUIRE_IBAN_TEST_DATA();
    for (const auto& reference : readIbanTestData("iso11649-valid.txt")) {
        // Starts after the two prefix letters, so the checksum and not the prefix test has to
        // catch the change.
        for (std::size_t i = 2; i < reference.size(); ++i) {
            auto changed = reference;
            const char c = reference[i];
            // A digit stays a digit and a capital stays a capital, with 9 wrapping to 0 and Z to
            // A, so the form remains right. The letter or digit value shifts by 1, 9 or 25, never
            // by a multiple of 97, so the modulo 97 check must notice.
            changed[i] = std::isdigit(static_cast<unsigned char>(c))
                             ? static_cast<char>('0' + (c - '0' + 1) % 10)
                             : static_cast<char>(c == 'Z' ? 'A' : c + 1);
            EXPECT_FALSE(isValidCreditorReference(changed)) << changed;
        }
    }
}

TEST(CreditorReference, TreatsEmptyAsNoReferenceAndRejectsMalformedOnes) {
    // An empty text means that no reference was given and is accepted; a single blank, in the
    // table below, is not.
    EXPECT_TRUE(isValidCreditorReference(""));
    EXPECT_TRUE(isValidCreditorReference("RF40 1234 5678 9012 3456 7890 1")); // 25 characters
    EXPECT_TRUE(isValidCreditorReference("RF25A"));
    // Each row breaks one rule, named beside it for the failure text. The row with 26 characters
    // has right check digits, so only the limit of 25 can refuse it.
    const std::pair<std::string, const char*> cases[] = {
        {" ", "blank only"},
        {"RF", "prefix only"},
        {"RF18", "no reference part"},
        {"RF00 5390 0754 7034", "wrong check digits"},
        {"RF1A 5390 0754 7034", "letter among the check digits"},
        {"XX18 5390 0754 7034", "other prefix"},
        {"18RF 5390 0754 7034", "prefix moved"},
        {"RF18-5390-0754-7034", "dashes"},
        {"RF18 5390 0754 7034\u00E4", "umlaut"},
        {"RF19 1234 5678 9012 3456 7890 12", "26 characters, check digits right"},
        {std::string(200, 'R'), "long text"},
    };
    for (const auto& [text, why] : cases)
        EXPECT_FALSE(isValidCreditorReference(text)) << why << ": " << text;
}

TEST(PostalAccount, NormalizesTheMiddlePartToSixDigits) {
    // The text must split into exactly three parts at its dashes, and the middle one is padded
    // with zeros to six: "01-162-8" becomes "01" + "000162" + "8". A longer middle part stays
    // uncut. Nothing is checked for digits here, and padding counts characters, not bytes: five
    // umlauts get one zero.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"01-162-8", "010001628"},
        {"80-2-2", "800000022"},
        {"12-34567-8", "120345678"},
        {"12-345678-9", "123456789"},
        {"12-3456789-0", "1234567890"},
        {"--", "000000"},
        {"ab-cd-ef", "ab0000cdef"},
        {"12-\u00E4\u00E4\u00E4\u00E4\u00E4-3", "120\u00E4\u00E4\u00E4\u00E4\u00E43"},
        {"123456789", std::nullopt},
        {"12-345678", std::nullopt},
        {"1-2-3-4", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(normalizedPostalAccount(text), expected) << text;
}

TEST(PostalAccount, ChecksTheDigitOfTheNormalizedAccount) {
    // The digit is checked on the padded form, so "01-162-8" and "01-000162-8" agree: the carry
    // after 01000162 is 2, and (10 - 2) % 10 = 8. The dashes are required, so "010001628" is
    // refused despite its right digits.
    const std::pair<const char*, bool> cases[] = {
        {"01-162-8", true},   {"80-2-2", true},   {"01-000162-8", true}, {"01-162-7", false},
        {"010001628", false}, {"01-1628", false}, {"1-2", false},        {"--", false},
        {"-0-", true},        {"", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(isValidPostalAccount(text), valid) << text;
}

TEST(PostalAccount, FormatsNineDigitsWithDashes) {
    // The first two characters and the last one are kept, and what lies between is read as a
    // number, which drops its leading zeros: "010001628" gives 01, 162 and 8. A middle part that
    // is empty, no number or too large becomes 0. Text that already has a dash, or fewer than
    // three characters, comes back unchanged. No check digit is tested, so a formatted account is
    // not necessarily a valid one.
    const std::pair<std::string, std::string> cases[] = {
        {"010001628", "01-162-8"},
        {"800000022", "80-2-2"},
        {"120000000", "12-0-0"},
        {"01-162-8", "01-162-8"},
        {"x-y", "x-y"},
        {"12ab3", "12-0-3"},
        {"12+453", "12-45-3"},
        {"12" + std::string(30, '9') + "3", "12-0-3"},
        {"123", "12-0-3"},
        {"12", "12"},
        {"1", "1"},
        {"", ""},
        {"\u00E4\u00E4000123\u00E4", "\u00E4\u00E4-123-\u00E4"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(formattedPostalAccount(text), expected) << text;
}

} // namespace
} // namespace hvk
