/*
 * Checks the two address models: the structured `Address` and the looser `BeneficiaryAddress`,
 * whose parts are all optional. Besides JSON, the tests fix when an address counts as empty and
 * how it is turned into lines. They distinguish an absent text from an empty one where the models
 * store it, and show that both are treated alike when lines are built.
 */
#include "VestrelCore/Models/Address.h"

#include "ModelsTestSupport.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::decoded;
using fixtures::encoded;

// Shortens the tables below; the flag defaults to false, so rows name it only where it matters.
Address address(std::string name, std::optional<std::string> street, std::optional<std::string> number,
                std::string zip, std::string city, std::string country, bool needsValidation = false) {
    return Address(std::move(name), std::move(street), std::move(number), std::move(zip), std::move(city),
                   std::move(country), needsValidation);
}

// The Swiss constant has the country "CH" and therefore is not empty. Both constants hold empty
// texts, not absent ones, for street and number.
TEST(Address, EmptyConstantsAndIsEmpty) {
    EXPECT_TRUE(Address::empty.isEmpty());
    EXPECT_FALSE(Address::emptySwiss.isEmpty());
    EXPECT_EQ(Address::emptySwiss.country, "CH");
    for (const auto* constant : {&Address::empty, &Address::emptySwiss}) {
        EXPECT_EQ(constant->street, std::optional<std::string>(""));
        EXPECT_EQ(constant->streetNumber, std::optional<std::string>(""));
        EXPECT_FALSE(constant->needsValidation);
    }
    struct Case {
        Address value;
        bool empty;
    };
    // Name, zip code, city and country decide. The second row has a street, a number and a set
    // flag and still counts as empty.
    const Case cases[] = {
        {address("Anna", std::nullopt, std::nullopt, "", "Bern", ""), false},
        {address("", "Hauptgasse", "1", "", "", "", true), true},
        {address("", std::nullopt, std::nullopt, "3000", "", ""), false},
        {address("", std::nullopt, std::nullopt, "", "", "DE"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.isEmpty(), c.empty) << c.value.fieldLinesText();
}

TEST(Address, LineTexts) {
    struct Case {
        Address value;
        const char* postal;
        const char* fields;
    };
    // The postal form always keeps the street line and the zip and city line, each joined by a
    // space even if its parts are missing; name and country lines drop out when empty. An entirely
    // empty address thus gives " \n ". The field form puts each non-empty field on its own line
    // and gives an empty text.
    const Case cases[] = {
        {address("Anna Muster", std::nullopt, std::nullopt, "3000", "Bern", ""), "Anna Muster\n \n3000 Bern",
         "Anna Muster\n3000\nBern"},
        {address("Anna Muster", "Hauptgasse", "12a", "3000", "Bern", "CH"),
         "Anna Muster\nHauptgasse 12a\n3000 Bern\nCH", "Anna Muster\nHauptgasse\n12a\n3000\nBern\nCH"},
        {address("", "Hauptgasse", std::nullopt, "", "", "CH"), "Hauptgasse \n \nCH", "Hauptgasse\nCH"},
        {address("", "", "", "", "", ""), " \n ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.postalLinesText(), c.postal);
        EXPECT_EQ(c.value.fieldLinesText(), c.fields);
    }
}

// An own text wins when it is non-empty; absent and empty ones are taken from the other address.
// Here "Anna" and "Bern" stay, while the street, the number "7" and "3000" come from the other.
// The validation flag is set if either address has it.
TEST(Address, FilledTakesOwnTextsAndFillsGaps) {
    const Address mine = address("Anna", std::nullopt, "", "", "Bern", "CH", false);
    const Address other = address("Beat", "Gasse", "7", "3000", "Thun", "DE", true);
    const Address result = mine.filled(other);
    EXPECT_EQ(result.name, "Anna");
    EXPECT_EQ(result.street, std::optional<std::string>("Gasse"));
    EXPECT_EQ(result.streetNumber, std::optional<std::string>("7"));
    EXPECT_EQ(result.zipCode, "3000");
    EXPECT_EQ(result.city, "Bern");
    EXPECT_EQ(result.country, "CH");
    EXPECT_TRUE(result.needsValidation);

    // A street absent on both sides stays absent and does not become an empty text.
    const Address noStreet = address("", std::nullopt, std::nullopt, "", "", "", false);
    const Address filled = noStreet.filled(address("X", std::nullopt, std::nullopt, "1", "Y", "Z", false));
    EXPECT_EQ(filled.street, std::nullopt);
    EXPECT_FALSE(filled.needsValidation);
    // The address's own flag survives even when the other one is unset.
    EXPECT_TRUE(address("", {}, {}, "", "", "", true).filled(Address::empty).needsValidation);
}

// The zip code is read from `zip_code` here but written as `zipCode`. Absent and null optional
// texts are left out of the output.
TEST(Address, DecodesRequiredAndOptionalKeys) {
    const auto value = decoded<Address>(
        R"({"name": "Anna", "street": null, "zip_code": "3000", "city": "Bern", "country": "CH", "needsValidation": true})");
    EXPECT_EQ(value.name, "Anna");
    EXPECT_EQ(value.street, std::nullopt);
    EXPECT_EQ(value.streetNumber, std::nullopt);
    EXPECT_EQ(value.zipCode, "3000");
    EXPECT_TRUE(value.needsValidation);
    EXPECT_EQ(encoded(value),
              R"({"name":"Anna","zipCode":"3000","city":"Bern","country":"CH","needsValidation":true})");

    // Each row breaks one thing: the missing flag, the missing name, a numeric zip code, a flag
    // given as text and a numeric street. An optional street may be null but not of another type.
    const char* failing[] = {
        R"({"name": "A", "zipCode": "1", "city": "B", "country": "CH"})",
        R"({"zipCode": "1", "city": "B", "country": "CH", "needsValidation": false})",
        R"({"name": "A", "zipCode": 3000, "city": "B", "country": "CH", "needsValidation": false})",
        R"({"name": "A", "zipCode": "1", "city": "B", "country": "CH", "needsValidation": "no"})",
        R"({"name": "A", "street": 5, "zipCode": "1", "city": "B", "country": "CH", "needsValidation": false})",
    };
    for (const char* json : failing)
        EXPECT_THROW(decoded<Address>(json), DecodingError) << json;
}

TEST(Address, RoundTripsThroughJson) {
    const Address value = address("Anna", "Gasse", "7", "3000", "Bern", "CH", true);
    const auto back = decoded<Address>(encoded(value));
    // The field lines join all six texts, so this one comparison covers everything but the flag.
    EXPECT_EQ(back.fieldLinesText(), value.fieldLinesText());
    EXPECT_EQ(back.needsValidation, true);
}

// The meaning of the third line depends on the count: with three lines it is the location, with
// four it is the supplement and the location moves to the fourth. Lines after the fourth are
// ignored, and an empty line keeps its place, so "B" remains the street.
TEST(BeneficiaryAddress, FromLinesByCount) {
    struct Case {
        std::vector<std::string> lines;
        BeneficiaryAddress expected;
    };
    const Case cases[] = {
        {{}, {}},
        {{"A"}, {"A", std::nullopt, std::nullopt, std::nullopt}},
        {{"A", "B"}, {"A", "B", std::nullopt, std::nullopt}},
        {{"A", "B", "C"}, {"A", "B", std::nullopt, "C"}},
        {{"A", "B", "C", "D"}, {"A", "B", "C", "D"}},
        {{"A", "B", "C", "D", "E"}, {"A", "B", "C", "D"}},
        {{"", "B"}, {"", "B", std::nullopt, std::nullopt}},
    };
    for (const auto& c : cases) {
        const BeneficiaryAddress value(c.lines);
        EXPECT_EQ(value.name, c.expected.name);
        EXPECT_EQ(value.street, c.expected.street);
        EXPECT_EQ(value.supplement, c.expected.supplement);
        EXPECT_EQ(value.location, c.expected.location);
    }
}

// Empty texts count like absent ones: four blanks are an empty address and produce no lines. A
// supplement alone is enough to make it non-empty.
TEST(BeneficiaryAddress, LinesTextAndIsEmpty) {
    EXPECT_TRUE(BeneficiaryAddress::empty.isEmpty());
    EXPECT_EQ(BeneficiaryAddress::empty.linesText(), "");
    const BeneficiaryAddress blanks("", "", "", "");
    EXPECT_TRUE(blanks.isEmpty());
    EXPECT_EQ(blanks.linesText(), "");
    const BeneficiaryAddress some("Ann", "", std::nullopt, "Paris");
    EXPECT_FALSE(some.isEmpty());
    EXPECT_EQ(some.linesText(), "Ann\nParis");
    EXPECT_FALSE(BeneficiaryAddress(std::nullopt, std::nullopt, "x", std::nullopt).isEmpty());
}

// Null is read as absent, and only present keys are written, name before street whatever the input
// order. A value of another type, here a list, is still an error.
TEST(BeneficiaryAddress, CodesOnlyPresentKeys) {
    const auto value = decoded<BeneficiaryAddress>(R"({"name": "Ann", "location": null, "street": "Rue 1"})");
    EXPECT_EQ(value.name, std::optional<std::string>("Ann"));
    EXPECT_EQ(value.location, std::nullopt);
    EXPECT_EQ(encoded(value), R"({"name":"Ann","street":"Rue 1"})");
    EXPECT_EQ(encoded(BeneficiaryAddress::empty), "{}");
    EXPECT_THROW(decoded<BeneficiaryAddress>(R"({"name": ["Ann"]})"), DecodingError);
}

} // namespace
} // namespace hvk
