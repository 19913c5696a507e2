/*
 * Checks how lists of banks and of SEPA countries are read from JSON and written back. The
 * decoding tests mostly start from one good JSON object per model, change a single spot in it with
 * `replaced`, wrap it in a list and hand that to the shared decoder, which yields the model or
 * throws `DecodingError`. Server order and duplicates survive, while one bad element refuses the
 * whole answer. The encoding tests compare the exact text and then decode it again.
 */
#include "VestrelPayments/Models/Reference/BanksResponse.h"
#include "VestrelPayments/Models/Reference/CountriesResponse.h"

#include "../PaymentsModelsTestCoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {
// The using-declarations and helpers stay with this file when test files share one unity batch.
namespace reference_banks {

using payments_models_testing::decoded;
using payments_models_testing::encoded;
using payments_models_testing::replaced;

// Cases edit this text through `replaced`, which changes the first occurrence only. The digits 100
// stand in it once, as the clearing number; an earlier field that also held 100 would silently
// become the target of those cases.
const std::string bankJSON =
    R"({"id": "B1", "bankName": "Bank Muster", "address": "Bahnhofstrasse 1", "zipCode": "8001", "city": "Zürich", "clearingNumber": 100})";

std::string banksWith(const std::string& bank) {
    return R"({"banks": [)" + bank + "]}";
}

// The second bank's id A0 sorts before B1, so a decoder that sorted by id would fail here. The
// third bank repeats the first, so one that dropped duplicates would return two banks instead of
// three.
TEST(BanksResponseDecoding, ReadsTheDirectoryInServerOrder) {
    const auto second = replaced(replaced(bankJSON, R"("B1")", R"("A0")"), "100", "9000");
    const auto answer =
        decoded<BanksResponse>(R"({"banks": [)" + bankJSON + "," + second + "," + bankJSON + "]}");
    // An assertion rather than an expectation: a shorter list ends the test before the indexing
    // below reads past its end.
    ASSERT_EQ(answer.banks.size(), 3u);
    EXPECT_EQ(answer.banks[0], (Bank{"B1", "Bank Muster", "Bahnhofstrasse 1", "8001", "Zürich", 100}));
    EXPECT_EQ(answer.banks[1].id, "A0");
    EXPECT_EQ(answer.banks[1].clearingNumber, 9000);
    EXPECT_EQ(answer.banks[2], answer.banks[0]); // duplicates stay
}

// Variations that must still decode: both spellings of a key, keys the model does not know, and
// numbers up to the 64-bit limit. The clearing number is not checked for sign, and the zip code is
// free text.
TEST(BanksResponseDecoding, AcceptsTheEdgesOfAGoodAnswer) {
    struct Case {
        const char* name;
        std::string json;
        std::size_t banks;
        std::int64_t clearingNumber;
    };
    const std::vector<Case> cases{
        {"empty list", R"({"banks": []})", 0, 0},
        {"snake-case clearing number", banksWith(replaced(bankJSON, "clearingNumber", "clearing_number")), 1,
         100},
        {"snake-case bank name", banksWith(replaced(bankJSON, "bankName", "bank_name")), 1, 100},
        {"unknown keys", banksWith(replaced(bankJSON, R"("city")", R"("bic": null, "city")")), 1, 100},
        {"negative clearing number", banksWith(replaced(bankJSON, "100", "-5")), 1, -5},
        {"largest clearing number", banksWith(replaced(bankJSON, "100", "9223372036854775807")), 1,
         INT64_MAX},
        {"zip code with letters", banksWith(replaced(bankJSON, R"("8001")", R"("FL-9490")")), 1, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = decoded<BanksResponse>(c.json);
        ASSERT_EQ(answer.banks.size(), c.banks);
        // The empty list has no first bank to look at, so the 0 in its case is never compared.
        if (c.banks)
            EXPECT_EQ(answer.banks[0].clearingNumber, c.clearingNumber);
    }
}

TEST(BanksResponseDecoding, OneBadBankFailsTheWholeList) {
    struct Case {
        const char* name;
        std::string json;
    };
    // Puts an intact bank before the damaged one, so a decoder that kept the good elements and
    // skipped the bad one would return a list instead of throwing.
    const auto bad = [](std::string_view from, std::string_view to) {
        return R"({"banks": [)" + bankJSON + "," + replaced(bankJSON, from, to) + "]}";
    };
    // The number beyond 64 bits is 9223372036854775808, one more than the largest value accepted
    // above. Numbers and texts are not converted into each other: "100" is no clearing number and
    // 8001 no zip code.
    std::vector<Case> cases{
        {"no banks key", "{}"},
        {"banks null", R"({"banks": null})"},
        {"banks an object", R"({"banks": {}})"},
        {"clearing number as text", bad("100", R"("100")")},
        {"clearing number with fraction", bad("100", "100.5")},
        {"clearing number beyond 64 bits", bad("100", "9223372036854775808")},
        {"clearing number null", bad("100", "null")},
        {"zip code as number", bad(R"("8001")", "8001")},
        {"bank a text", R"({"banks": [)" + bankJSON + R"(, "B2"]})"},
    };
    // Every field is required. The quotes belong to the searched text, so only a whole key
    // matches. The case name may point at `key`, since string literals outlive the loop.
    for (const char* key : {"id", "bankName", "address", "zipCode", "city", "clearingNumber"}) {
        const std::string quoted = std::string("\"") + key + "\"";
        cases.push_back({key, bad(quoted, R"("unused")")}); // the key renamed away: missing
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(decoded<BanksResponse>(c.json), DecodingError);
    }
}

// The fields are judged in their declared order, whatever order the document holds its keys in.
TEST(BanksResponseDecoding, TheFirstBadFieldInDeclaredOrderNamesTheFailure) {
    struct Case {
        const char* name;
        std::string bank;
        DecodingError::Kind kind;
        const char* path;
    };
    // The broken bank comes second, hence index 1 in each path. In the first case the text
    // clearing number comes first in the document, yet the missing `id` is reported. The last case
    // adds the `id`, and only then does the same clearing number surface. An absent key and a null
    // value give different kinds.
    const std::vector<Case> cases{
        {"missing id before a text clearing number",
         R"({"clearingNumber": "100", "city": "Bern", "zipCode": "3000", "address": "Gasse 2", "bankName": "B"})",
         DecodingError::Kind::keyNotFound, "banks[1].id"},
        {"null bank name before a number zip code",
         R"({"zipCode": 3000, "bankName": null, "id": "B2", "city": "Bern", "address": "Gasse 2", "clearingNumber": 1})",
         DecodingError::Kind::valueNotFound, "banks[1].bankName"},
        {"text clearing number alone",
         R"({"clearingNumber": "100", "city": "Bern", "zipCode": "3000", "address": "Gasse 2", "bankName": "B", "id": "B2"})",
         DecodingError::Kind::typeMismatch, "banks[1].clearingNumber"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            decoded<BanksResponse>(R"({"banks": [)" + bankJSON + "," + c.bank + "]}");
            // Reached only when nothing was thrown; without it a successful decode would pass
            // unnoticed.
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.kind(), c.kind) << error.description();
            EXPECT_EQ(error.codingPath(), c.path) << error.description();
        }
    }
}

// The quotes inside the bank name must be escaped in the text and come back unescaped. An empty
// response still writes its key with an empty list, which the decoder requires.
TEST(BanksResponseEncoding, WritesEveryFieldInOrderAndReadsItBack) {
    const BanksResponse answer{{Bank{"B1", "Bank \"Muster\"", "Gasse 2", "3000", "Bern", 790}}};
    const std::string json = encoded(answer);
    EXPECT_EQ(json,
              R"({"banks":[{"id":"B1","bankName":"Bank \"Muster\"","address":"Gasse 2","zipCode":"3000",)"
              R"("city":"Bern","clearingNumber":790}]})");
    EXPECT_EQ(decoded<BanksResponse>(json), answer);
    EXPECT_EQ(encoded(BanksResponse{}), R"({"banks":[]})");
}

const std::string countryJSON =
    R"({"id": "C7", "isoCode": "CH", "description": "Schweiz", "sepaParticipant": true})";

TEST(CountriesResponseDecoding, ReadsTheCountriesInServerOrder) {
    // Only id, code and flag change, so the expected Austrian entry below still carries the
    // description "Schweiz".
    const auto austria =
        replaced(replaced(replaced(countryJSON, "C7", "C1"), R"("CH")", R"("AT")"), "true", "false");
    const auto answer = decoded<CountriesResponse>(R"({"countries": [)" + countryJSON + "," + austria + "]}");
    ASSERT_EQ(answer.countries.size(), 2u);
    EXPECT_EQ(answer.countries[0], (SepaCountry{"C7", "CH", "Schweiz", true}));
    EXPECT_EQ(answer.countries[1], (SepaCountry{"C1", "AT", "Schweiz", false}));
    EXPECT_TRUE(decoded<CountriesResponse>(R"({"countries": []})").countries.empty());
    // The snake-case spelling of the key is accepted here too. `at(0)` throws on an empty list,
    // where indexing would be undefined.
    EXPECT_EQ(decoded<CountriesResponse>(R"({"countries": [)" +
                                         replaced(countryJSON, "sepaParticipant", "sepa_participant") + "]}")
                  .countries.at(0)
                  .sepaParticipant,
              true);
}

// The flag must be a JSON boolean: neither 1 nor the text "true" counts as one. As with the banks,
// an intact country precedes the damaged one.
TEST(CountriesResponseDecoding, OneBadCountryFailsTheWholeList) {
    const auto bad = [](std::string_view from, std::string_view to) {
        return R"({"countries": [)" + countryJSON + "," + replaced(countryJSON, from, to) + "]}";
    };
    struct Case {
        const char* name;
        std::string json;
    };
    std::vector<Case> cases{
        {"no countries key", "{}"},
        {"countries null", R"({"countries": null})"},
        {"sepaParticipant a number", bad("true", "1")},
        {"sepaParticipant a text", bad("true", R"("true")")},
        {"sepaParticipant null", bad("true", "null")},
        {"isoCode null", bad(R"("CH")", "null")},
    };
    for (const char* key : {"id", "isoCode", "description", "sepaParticipant"}) {
        const std::string quoted = std::string("\"") + key + "\"";
        cases.push_back({key, bad(quoted, R"("unused")")});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(decoded<CountriesResponse>(c.json), DecodingError);
    }
}

// The expected text has no blanks between tokens, and its keys follow the declared order of the
// fields.
TEST(CountriesResponseEncoding, WritesEveryFieldInOrder) {
    const CountriesResponse answer{{SepaCountry{"C7", "CH", "Schweiz", true}}};
    EXPECT_EQ(encoded(answer),
              R"({"countries":[{"id":"C7","isoCode":"CH","description":"Schweiz","sepaParticipant":true}]})");
    EXPECT_EQ(decoded<CountriesResponse>(encoded(answer)), answer);
}

} // namespace reference_banks
} // namespace
} // namespace hvk
