// One customer across the demo's answer files and its back-end: the card replacement goes to the
// address the bank holds for the customer, and the German answers write amounts as German texts do.
#include "DemoBackend/DemoBackendAddresses.h"
#include "foundation/Bundle.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace hvk {
namespace {

std::vector<std::string> demoLines(const JSONValue& answer, std::string_view key) {
    std::vector<std::string> lines;
    if (const auto* list = answer[key]; list && list->arrayValue())
        for (const auto& line : *list->arrayValue())
            lines.push_back(line.stringValue() ? *line.stringValue() : "");
    return lines;
}

TEST(DemoCustomer, TheCardReplacementGoesToTheAddressTheBankHolds) {
    const auto address = demoInitialAddressBook().current;
    const std::vector<std::string> expected{
        address.name.value_or(""), address.street.value_or("") + " " + address.streetNumber.value_or(""),
        address.zipCode.value_or("") + " " + address.city.value_or("")};
    const auto cards = Bundle::main().bundle("VestrelSDK_VestrelCards.bundle");
    ASSERT_TRUE(cards);
    for (const auto* language : {"", "en.lproj"}) {
        SCOPED_TRACE(language);
        const auto text = cards->contents("card_replace_info_response", "json", language);
        ASSERT_TRUE(text);
        const auto answer = JSONDecoder::shared().decode<JSONValue>(*text);
        EXPECT_EQ(demoLines(answer, "addressAccountOwner"), expected);
        EXPECT_EQ(demoLines(answer, "addressCardOwner"), expected);
    }
}

TEST(DemoCustomer, GermanAnswersWriteAmountsInTheGermanForm) {
    // "CHF 15,690.30" is English; German texts group thousands with an apostrophe.
    const std::regex englishAmount(R"((CHF|EUR|USD|GBP) \d{1,3},\d{3})");
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Bundle::main().resourcePath())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json" ||
            entry.path().parent_path().filename() != "de.lproj")
            continue;
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::smatch found;
        EXPECT_FALSE(std::regex_search(text, found, englishAmount)) << entry.path() << ": " << found.str();
        ++files;
    }
    EXPECT_GT(files, 10u);
}

} // namespace
} // namespace hvk
