#include "VestrelCore/App/SharedConstants.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Scanner/CodeScanner.h"

#include <gtest/gtest.h>

#include <string>

namespace hvk {
namespace {

TEST(SharedConstantsTest, ThePinPatternFollowsEachOfItsFourRules) {
    struct Case {
        const char* pin;
        bool strong;
        const char* why;
    };
    const Case cases[] = {
        {"135792", true, "six different digits, no listed sequence"},
        {"2468013", true, "longer, no equal neighbours"},
        {"210987", true, "a falling run that is not listed"},
        {"1212121", true, "1 four times, 2 three times"},
        {"12121212", true, "1 and 2 four times each"},
        {"121212121", false, "1 five times"},
        {"151515151", false, "1 five times, apart"},
        {"123456", false, "a listed sequence at the start"},
        {"9123456", false, "a listed sequence further on"},
        {"951357", false, "a listed sequence that is no run"},
        {"357159", false, "a listed sequence"},
        {"113579", false, "equal neighbours at the start"},
        {"135779", false, "equal neighbours further on"},
        {"5555", false, "one digit repeated"},
        {"0", false, "one digit alone counts as one digit repeated"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesPattern(c.pin, AppPinConstants::pinPattern), c.strong) << c.pin << ": " << c.why;
}

TEST(SharedConstantsTest, APairingCodeMatchesAnywhereInTheScannedText) {
    const std::string id = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    const std::pair<std::string, bool> cases[] = {
        {"finIbv4::" + id, true},
        {"prefix finIbv4::" + id + " suffix", true},
        {"finIbv4::" + id.substr(0, 35), false},
        {"finIbv4::" + std::string(36, 'G'), false},
        {"FINIBV4::" + id, false},
        {"", false},
    };
    for (const auto& [text, matches] : cases)
        EXPECT_EQ(matchesPattern(text, ScannerConstants::pairingCodePattern), matches) << text;
}

TEST(SharedConstantsTest, PlainConstants) {
    EXPECT_EQ(SearchConstants::maximumResults, 10);
    EXPECT_EQ(SearchConstants::minimumQueryLength, 2);
    EXPECT_DOUBLE_EQ(SearchConstants::minimumConfidence, 0.3);
    EXPECT_STREQ(DeepLinkParameters::sessionUUID, "sessionUUID");
}

TEST(CodeScannerTest, KeepsItsCurrenciesAndNamesTheWizardsFileKindsInOrder) {
    const auto scanner = std::make_shared<CodeScanner>(std::vector<std::string>{"CHF", "EUR"});
    EXPECT_EQ(scanner->detector().acceptedCurrencies(), (std::vector<std::string>{"CHF", "EUR"}));

    std::vector<std::string> raw;
    for (auto extension : allSupportedFileExtensions())
        raw.emplace_back(rawValue(extension));
    EXPECT_EQ(raw, (std::vector<std::string>{"pdf", "jpeg", "jpg", "png"}));
    EXPECT_EQ(rawValue(SupportedFileExtensions::JPP), "jpg");
}

} // namespace
} // namespace hvk
