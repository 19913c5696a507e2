/*
 * Checks the IBAN helpers: the table of lengths by country, normalizing, the full validity test,
 * the QR-IBAN and Swiss tests that go by form, and the sorting into Swiss, foreign and invalid
 * account numbers. Inputs come from published lists read through readIbanTestData, from literals,
 * and from ibanFor, which computes fitting check digits without using the code under test.
 * Validity needs a listed country, that country's exact length and a correct mod-97 result, and
 * many cases break just one of these so that a failure points to it.
 */
#include "VestrelCore/Extensions/IbanChecks.h"

#include "IbanTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

namespace hvk {
namespace {

using fixtures::readIbanTestData;

// Check digits by the textbook route: letters to two-digit numbers, the whole as a long decimal
// text, reduced nine digits at a time.
std::string checkDigitsFor(const std::string& country, const std::string& bban) {
    // The mod-97 rule works on the account part followed by the country code and the check digits,
    // with "00" standing in for digits not yet known.
    std::string digits;
    // Letters count from A = 10 to Z = 35, so "CH" becomes "1217". The formula holds only for
    // capitals, so callers must pass upper-case text.
    for (const char c : bban + country + "00")
        digits +=
            std::isdigit(static_cast<unsigned char>(c)) ? std::string(1, c) : std::to_string(c - 'A' + 10);
    long long remainder = 0;
    // The remainder is at most 96, so two digits in front of a chunk of nine make at most eleven,
    // which fits a long long. The last chunk may be shorter.
    for (std::size_t i = 0; i < digits.size(); i += 9) {
        const auto chunk = digits.substr(i, 9);
        remainder = std::stoll(std::to_string(remainder) + chunk) % 97;
    }
    // The result lies between 2 and 98, so it always fits two characters, with a leading zero when
    // needed. For CH and 00762011623852957 the remainder is 5, which gives 93.
    const long long check = 98 - remainder;
    return std::string{static_cast<char>('0' + check / 10), static_cast<char>('0' + check % 10)};
}

// Checks neither the country nor the length, so a test can build a text whose check digits fit
// while something else about it is wrong.
std::string ibanFor(const std::string& country, const std::string& bban) {
    return std::string(country).append(checkDigitsFor(country, bban)).append(bban);
}

std::string withoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// Works byte by byte. The cast to unsigned char is needed because tolower is undefined for
// negative values, which a plain char can hold.
std::string lowerCased(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Splits the published list between two tests: those written with blanks only, and those with
// dashes or dots.
bool hasOnlyIbanCharacters(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == ' '; });
}

TEST(IbanLengthByCountry, HoldsExactlyTheListedCountriesAndLengths) {
    // The same table written by length, as the country list is usually published.
    const std::map<int, std::string> byLength{
        {15, "NO"},
        {16, "BE BI"},
        {18, "DK FO FI GL NL"},
        {19, "MK SI"},
        {20, "AT BA EE KZ XK LT LU"},
        {21, "HR LV LI CH"},
        {22, "BH BG CR GE DE VA IE ME RS GB"},
        {23, "GI IQ IL TL AE"},
        {24, "AD CZ MD PK RO SA SK ES SE TN VG"},
        {25, "PT ST AO CV GW MZ"},
        {26, "IS TR DZ IR"},
        {27, "FR GR IT MR MC SM CM CF TD KM CG DJ GQ GA MG"},
        {28, "AL AZ BY CY DO SV GT HU LB PL BJ BF HN CI ML MA NE SN TG"},
        {29, "BR EG PS QA UA"},
        {30, "JO KW MU"},
        {31, "MT SC"},
        {32, "LC NI"},
    };
    std::map<std::string, int> expected;
    for (const auto& [length, codes] : byLength) {
        std::istringstream in(codes);
        for (std::string code; in >> code;)
            expected[code] = length;
    }
    // Guards the list above. A code entered under two lengths would fill only one map entry and
    // bring the count below 103.
    ASSERT_EQ(expected.size(), 103u);

    const auto& table = ibanLengthByCountry();
    EXPECT_EQ(table.size(), 103u);
    std::set<std::string_view> seen;
    for (const auto& [code, length] : table.entries()) {
        // insert reports false for a code already in the set, which catches a duplicate that the
        // size check alone could miss.
        EXPECT_TRUE(seen.insert(code).second) << code << " listed twice";
        // For a code missing from the list, operator[] creates an entry with length 0, so an extra
        // table row shows up as a mismatch.
        EXPECT_EQ(expected[std::string(code)], length) << code;
    }
    // The other direction: each listed code must also be found through the lookup itself.
    for (const auto& [code, length] : expected)
        EXPECT_EQ(table.length(code), length) << code;
    // Pins the order of the entries by its two ends.
    EXPECT_EQ(table.entries().front().countryCode, "AL");
    EXPECT_EQ(table.entries().back().countryCode, "TG");
}

TEST(IbanLengthByCountry, KnowsNoOtherCode) {
    // The lookup takes exactly two capital letters as listed, so "ch" is unknown here. Code that
    // accepts lower-case IBANs has to upper-case the text before it asks for the length.
    for (const std::string_view code : {"QQ", "US", "ch", "Ch", "C", "CHE", "", "1H", "\xC3\x84H"})
        EXPECT_FALSE(ibanLengthByCountry().length(code).has_value()) << code;
    // Each call must return the same table object, not a new one.
    EXPECT_EQ(&ibanLengthByCountry(), &ibanLengthByCountry());
}

TEST(IbanCheck, AcceptsPublishedIbansInEveryWriting) {
    HVK_REQUIRE_IBAN_TEST_DATA();
    const auto ibans = readIbanTestData("valid.txt");
    // Without a minimum count, a list that was empty or cut short would let the loop pass with
    // little or nothing checked.
    ASSERT_GT(ibans.size(), 100u);
    std::size_t checked = 0;
    for (const auto& iban : ibans) {
        if (!hasOnlyIbanCharacters(iban))
            continue; // written with dashes or dots: see the next test
        ++checked;
        EXPECT_TRUE(isValidIban(iban)) << iban;
        EXPECT_TRUE(isValidIban(withoutBlanks(iban))) << iban;
        EXPECT_TRUE(isValidIban(lowerCased(iban))) << iban;
        EXPECT_FALSE(containsNonIbanCharacters(iban)) << iban;
        // The lookup knows capitals only, so this relies on the list being written with upper-case
        // country codes.
        const auto length = ibanLengthByCountry().length(withoutBlanks(iban).substr(0, 2));
        ASSERT_TRUE(length.has_value()) << iban;
        EXPECT_EQ(withoutBlanks(iban).size(), static_cast<std::size_t>(*length)) << iban;
    }
    // Counts the entries that got past the filter, so that a filter dropping too many cannot go
    // unnoticed.
    EXPECT_GT(checked, 180u);
}

TEST(IbanCheck, RejectsPublishedIbansWrittenWithDashesOrDots) {
    HVK_REQUIRE_IBAN_TEST_DATA();
    std::size_t checked = 0;
    for (const auto& iban : readIbanTestData("valid.txt")) {
        if (hasOnlyIbanCharacters(iban))
            continue;
        ++checked;
        EXPECT_TRUE(containsNonIbanCharacters(iban)) << iban;
        EXPECT_FALSE(isValidIban(iban)) << iban;
    }
    EXPECT_GT(checked, 0u);
}

TEST(IbanCheck, RejectsEverySingleDigitChangeOfPublishedIbans) {
    HVK_REQUIRE_IBAN_TEST_DATA();
    for (const auto& iban : readIbanTestData("valid.txt")) {
        if (!hasOnlyIbanCharacters(iban))
            continue;
        for (std::size_t i = 0; i < iban.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(iban[i])))
                continue;
            auto changed = iban;
            // Moves each digit up by one, with 9 going to 0, so the new digit always differs from
            // the old one. The number then changes by 1 or 9 times a power of ten, which 97 never
            // divides, so the check must fail at every position.
            changed[i] = static_cast<char>('0' + (iban[i] - '0' + 1) % 10);
            EXPECT_FALSE(isValidIban(changed)) << changed;
        }
    }
}

struct InvalidListCase {
    const char* file;
    // The least number of entries the file must hold, so that the test cannot pass on an almost
    // empty list.
    std::size_t minimumCount;
};

class PublishedInvalidIbans : public ::testing::TestWithParam<InvalidListCase> {};

TEST_P(PublishedInvalidIbans, AreRejected) {
    HVK_REQUIRE_IBAN_TEST_DATA();
    const auto ibans = readIbanTestData(GetParam().file);
    ASSERT_GE(ibans.size(), GetParam().minimumCount);
    for (const auto& iban : ibans) {
        EXPECT_FALSE(isValidIban(iban)) << iban;
        // Lower case is accepted in valid IBANs, so the lists are run in that writing as well.
        EXPECT_FALSE(isValidIban(lowerCased(iban))) << iban;
        // isQrIban ignores wrong check digits, so this holds only while the lists contain no text
        // of QR-IBAN form. An entry such as "CH00 3000 0123 4567 8901 2" would make it fail.
        EXPECT_FALSE(isQrIban(iban)) << iban;
    }
}

INSTANTIATE_TEST_SUITE_P(IbanCheck, PublishedInvalidIbans,
                         ::testing::Values(InvalidListCase{"bad-checksum.txt", 10},
                                           InvalidListCase{"wrong-length.txt", 4}));

// These lists break national layouts (letters where a bank code has digits, a wrong national
// check digit). The check covers the country's length and the mod-97 digits only, so it decides
// them by those alone: an unknown country fails, the rest pass.
TEST(IbanCheck, DecidesNationallyMalformedIbansByLengthAndCheckDigitsOnly) {
    HVK_REQUIRE_IBAN_TEST_DATA();
    for (const char* file : {"wrong-character-class.txt", "country-rule-invalid.txt"}) {
        const auto ibans = readIbanTestData(file);
        ASSERT_FALSE(ibans.empty()) << file;
        for (const auto& iban : ibans) {
            // Normalized first, because the table lookup needs capitals and the length must be
            // counted without blanks.
            const auto normalized = normalizedIban(iban);
            const auto length = ibanLengthByCountry().length(normalized.substr(0, 2));
            // An unknown country ends the expression before the optional is dereferenced.
            const bool knownCountryAndLength =
                length && static_cast<std::size_t>(*length) == normalized.size();
            EXPECT_EQ(isValidIban(iban), knownCountryAndLength) << iban;
        }
    }
    EXPECT_FALSE(isValidIban("QQ93 1234 5678"));
    // 24 characters, the length listed for ES, and fitting mod-97 digits are enough to pass.
    EXPECT_TRUE(isValidIban("ES21 2100 0418 4502 0005 1331"));
}

TEST(IbanCheck, RejectsMalformedInput) {
    const std::string swiss = "CH93 0076 2011 6238 5295 7";
    // The case with the embedded NUL passes its length, 27, which covers the 26 visible characters
    // and the NUL. A string built from the literal alone would stop before the NUL and be valid.
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {" ", "blank only"},
        {"CH", "country only"},
        {"CH93-0076-2011-6238-5295-7", "dashes between groups"},
        {"CH93\u00A00076\u00A02011\u00A06238\u00A05295\u00A07", "no-break spaces"},
        {"CH93\t0076 2011 6238 5295 7", "tab"},
        {swiss + "\u00E4", "trailing umlaut"},
        {"CH93 0076 2011 6238 5295 \u0667", "Arabic-Indic digit seven"},
        {"CH93 0076 2011 6238 5295 \uFF17", "full-width digit seven"},
        {"CH93 0076 2011 6238 5295 7\xC3", "cut UTF-8 sequence"},
        {"CH93 0076 2011 6238 5295 \xC0\xB7", "overlong encoding of '7'"},
        {std::string("CH93 0076 2011 6238 5295 7\0", 27), "embedded NUL"},
        {"CH93 0076 2011 6238 5295 70", "one character more"},
        {"CH93 0076 2011 6238 5295", "one character fewer"},
        {"XX93 0076 2011 6238 5295 7", "unknown country"},
        {std::string(1000, '9'), "long digits"},
        {"CH93 0076 2011 6238 5295 7" + std::string(5000, ' ') + "1", "long blank run, extra digit"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(isValidIban(c.text)) << c.why;
        EXPECT_FALSE(isQrIban(c.text)) << c.why;
        EXPECT_FALSE(isSwissIban(c.text)) << c.why;
        EXPECT_FALSE(isForeignIban(c.text)) << c.why;
        // A text that is neither a Swiss nor a foreign IBAN gets the fallback "CH", even when it
        // begins with "XX".
        EXPECT_EQ(ibanCountryCode(c.text), "CH") << c.why;
    }
    // Blanks go before the length is counted, so 5000 of them change nothing. The last case above
    // fails because of its extra digit, which makes 22 characters.
    EXPECT_TRUE(isValidIban(swiss + std::string(5000, ' ')));
}

TEST(IbanCheck, RejectsCorrectCheckDigitsAtAWrongLength) {
    for (const auto& [country, bban] : std::map<std::string, std::string>{
             {"CH", "00762011623852957"}, {"DE", "370400440532013000"}, {"NO", "86011117947"}}) {
        // Shows that the unchanged account part is valid, so the two rejections below can only
        // come from the length.
        ASSERT_TRUE(isValidIban(ibanFor(country, bban))) << country;
        // The check digits are computed anew for the longer text. For CH this gives 22 characters
        // instead of 21, with a mod-97 result that is still correct.
        EXPECT_FALSE(isValidIban(ibanFor(country, bban + "0"))) << country;
        EXPECT_FALSE(isValidIban(ibanFor(country, bban.substr(1)))) << country;
    }
    // US has no entry in the length table, so fitting check digits do not help.
    EXPECT_FALSE(isValidIban(ibanFor("US", "00762011623852957")));
}

TEST(IbanCheck, UpperCasesLettersBeyondAscii) {
    // "ß" upper-cases to "SS": a mod-97-correct IBAN whose account holds "SS" passes when typed with "ß".
    const auto withSs = ibanFor("GB", "SSST12345698765432");
    ASSERT_TRUE(isValidIban(withSs));
    // As typed the text has 21 characters, and 22 once "ß" has become "SS", which is the length
    // for GB. The length must therefore be counted after upper-casing.
    EXPECT_TRUE(isValidIban(withSs.substr(0, 4) + "\u00DFst12345698765432"));
    EXPECT_EQ(normalizedIban("stra\u00DFe 1"), "STRASSE1");
    // The "fi" ligature upper-cases to "FI" and the dotless i to "I", both plain letters, so
    // neither counts as foreign. "Ä" stays outside ASCII and does.
    EXPECT_FALSE(containsNonIbanCharacters("\uFB01 \u0131"));
    EXPECT_TRUE(containsNonIbanCharacters("\u00E4"));
}

TEST(NormalizedIban, UpperCasesAndRemovesOnlyPlainBlanks) {
    // Tabs, no-break spaces, dashes and dots stay in the text. That is what lets the later checks
    // refuse them instead of passing them silently.
    const std::pair<std::string, std::string> cases[] = {
        {"ch93 0076 2011 6238 5295 7", "CH9300762011623852957"},
        {"  de89 ", "DE89"},
        {"CH93\u00A00076", "CH93\u00A00076"},
        {"CH93\t0076", "CH93\t0076"},
        {"", ""},
        {"a-b.c", "A-B.C"},
        // Letters beyond ASCII are upper-cased too, as the account field shows them.
        {"d\u00e9 12 \u00e4\u00f6\u00fc", "D\u00c912\u00c4\u00d6\u00dc"},
        {"\u0131\u00df", "ISS"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(normalizedIban(text), expected) << text;
}

TEST(QrIbanCheck, AcceptsPublishedQrIbansOnly) {
    // The institution identifier is the five characters after the check digits: 31999 in the first
    // IBAN and 30808 in the last.
    for (const char* iban : {"CH44 3199 9123 0008 8901 2", "CH4431999123000889012",
                             "ch44 3199 9123 0008 8901 2", "CH21 3080 8001 2345 6782 7"}) {
        EXPECT_TRUE(isQrIban(iban)) << iban;
        EXPECT_TRUE(isSwissIban(iban)) << iban;
    }
    // Ordinary Swiss and Liechtenstein IBANs: valid, but no QR institution.
    for (const char* iban :
         {"CH93 0076 2011 6238 5295 7", "CH58 0079 1123 0008 8901 2", "LI21 0881 0000 2324 013A A"}) {
        EXPECT_TRUE(isValidIban(iban)) << iban;
        EXPECT_FALSE(isQrIban(iban)) << iban;
    }
}

TEST(QrIbanCheck, TakesInstitutionIdentifiersFrom30000To31999) {
    // The cases sit on both sides of each limit: 29999 and 32000 fail, 30000 and 31999 pass. DE
    // with 30000 shows that the number means nothing outside CH and LI.
    const struct {
        std::string country, institution;
        bool qr;
    } cases[] = {
        {"CH", "30000", true},  {"CH", "31999", true},  {"CH", "30808", true}, {"CH", "29999", false},
        {"CH", "32000", false}, {"CH", "00762", false}, {"LI", "30000", true}, {"LI", "31999", true},
        {"LI", "32000", false}, {"DE", "30000", false},
    };
    for (const auto& c : cases) {
        // The length must fit the country for the IBAN to be valid: 5 + 13 characters after the
        // check digits for DE, 5 + 12 for CH and LI.
        const std::string rest = c.country == "DE" ? "1234567890123" : "123456789012";
        const auto iban = ibanFor(c.country, c.institution + rest);
        ASSERT_TRUE(isValidIban(iban)) << iban;
        EXPECT_EQ(isQrIban(iban), c.qr) << iban;
        EXPECT_EQ(isQrIban(lowerCased(iban)), c.qr) << iban;
    }
}

TEST(QrIbanCheck, TestsTheFormNotTheCheckDigits) {
    const auto iban = ibanFor("CH", "30000123456789012");
    ASSERT_TRUE(isValidIban(iban));
    for (const char digit : std::string("0123456789")) {
        auto changed = iban;
        // Index 3 is the second check digit. Values from 0 to 9 in that place leave ten different
        // remainders, so just the original one is valid, while the form stays that of a QR-IBAN
        // for all ten.
        changed[3] = digit;
        EXPECT_TRUE(isQrIban(changed)) << changed;
        EXPECT_TRUE(isSwissIban(changed)) << changed;
        EXPECT_EQ(isValidIban(changed), changed == iban) << changed;
    }
    // None of these is a valid IBAN; the QR-IBAN and Swiss IBAN tests go by form alone.
    const struct {
        std::string text;
        bool qr;
        const char* why;
    } cases[] = {
        {"CH00 3000 0123 4567 8901 2", true, "check digits 00"},
        {"CH0030000123456789012", true, "no blanks"},
        {"li00 3199 9000 0000 0000 0", true, "lower-case LI, identifier 31999"},
        {"CHAB 3000 0123 4567 8901 2", true, "letters for check digits"},
        {"C H00 30000 1234 5678 9012", true, "blanks anywhere"},
        {"CH00 3000 0123 4567 8901", false, "20 characters"},
        {"CH00 3000 0123 4567 8901 23", false, "22 characters"},
        {"CH00 2999 9123 4567 8901 2", false, "identifier 29999"},
        {"CH00 3200 0123 4567 8901 2", false, "identifier 32000"},
        {"CH00 300A 0123 4567 8901 2", false, "letter in the identifier"},
        {"DE00 3000 0123 4567 8901 2", false, "other country"},
        {"CH003000012345678901-", false, "dash among 21 characters"},
        {"CH00\u00A030000123456789012", false, "no-break space"},
        {"CH", false, "country only"},
        {"", false, "empty"},
    };
    for (const auto& c : cases) {
        // Confirms that the check digits or the form are wrong in each case, so a true result
        // below cannot come from the full validity test.
        EXPECT_FALSE(isValidIban(c.text)) << c.why;
        EXPECT_EQ(isQrIban(c.text), c.qr) << c.why;
        EXPECT_EQ(isSwissIban(c.text), c.qr) << c.why;
    }
}

TEST(IbanClassification, SeparatesSwissFromForeignIbans) {
    // The prefix test reads the text from its first character, so a leading blank defeats it,
    // whereas the other tests remove blanks first. It upper-cases what it reads: "l" with a
    // dotless i counts as LI. A Swiss IBAN needs to be valid or to have the QR-IBAN form, which is
    // why CH00 3199 9... counts as Swiss and CH93 ... 8 does not.
    const struct {
        const char* text;
        bool swissPrefix, swiss, foreign;
        const char* countryCode;
    } cases[] = {
        {"CH93 0076 2011 6238 5295 7", true, true, false, "CH"},
        {"ch93 0076 2011 6238 5295 7", true, true, false, "ch"},
        {"LI21 0881 0000 2324 013A A", true, true, false, "LI"},
        {"CH44 3199 9123 0008 8901 2", true, true, false, "CH"},
        {"CH00 3199 9123 0008 8901 2", true, true, false, "CH"}, // QR-IBAN form, wrong check digits
        {"DE89 3704 0044 0532 0130 00", false, false, true, "DE"},
        {"de89 3704 0044 0532 0130 00", false, false, true, "de"},
        {" CH93 0076 2011 6238 5295 7", false, true, false, "CH"},
        {"  gb29 NWBK 6016 1331 9268 19", false, false, true, "gb"},
        {"CH93 0076 2011 6238 5295 8", true, false, false, "CH"},
        {"DE89 3704 0044 0532 0130 01", false, false, false, "CH"},
        {"l\u0131", true, false, false, "CH"},
        {"Li", true, false, false, "CH"},
        {"C", false, false, false, "CH"},
        {"", false, false, false, "CH"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hasSwissCountryPrefix(c.text), c.swissPrefix) << c.text;
        EXPECT_EQ(isSwissIban(c.text), c.swiss) << c.text;
        EXPECT_EQ(isForeignIban(c.text), c.foreign) << c.text;
        // The code keeps the typed case, "gb" for the British example, with leading blanks
        // dropped. The DE example with the wrong last digit is not valid, so it gets "CH" and not
        // "DE".
        EXPECT_EQ(ibanCountryCode(c.text), c.countryCode) << c.text;
    }
}

TEST(IbanClassification, CallsAccountNumbersInvalidUnlessIbanOrPostalAccount) {
    // The postal accounts 01-162-8 and 01-162-7 differ in their last digit alone, and only the
    // first is accepted, so the dashed form is not enough without a fitting check digit.
    const std::pair<const char*, bool> cases[] = {
        {"CH93 0076 2011 6238 5295 7", false},
        {"80-2-2", false},
        {"01-162-8", false},
        {"01-162-7", true},
        {"010001628", true}, // a postal account needs its dashes
        {"CH93 0076 2011 6238 5295 8", true},
        {"", true},
        {"1-2", true},
    };
    for (const auto& [text, invalid] : cases)
        EXPECT_EQ(isInvalidAccountNumber(text), invalid) << text;
}

} // namespace
} // namespace hvk
