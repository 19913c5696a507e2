/*
 * Checks how the combined answer, with its five groups and their notes, is read from JSON and
 * written back, and how the list of groups to reload goes into a request body or query items. Most
 * answer cases start from one complete text; editedJSON replaces the value of a single top-level
 * key, so a changed result can be traced to that key. A missing or null group is absent, while a
 * group of the wrong shape makes the decoder throw DecodingError for the whole answer.
 */
#include "VestrelAccounts/Models/CombinedAssets.h"

#include "AccountFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using fixtures::decoded;
using fixtures::editedJSON;
using fixtures::encoded;

// The base text for the edits below. Each group is present, some with empty lists, so that
// "present but empty" can be told from "absent". The only multi-banking note is an empty object,
// and the only account is the shared fixture, whose id is A1.
const std::string fullAnswer = std::string(R"({
  "additionalInfo": [{"message": {"type": "COMBINED_ASSETS_GENERAL_INFO"}}],
  "accountsResponse": {"mainAccountOwner": "Anna", "mainAccountOwnerId": "O1", "accounts": [)") +
                               fixtures::fullAccountJSON + R"(]},
  "timeDepositsResponse": {"timeDeposits": []},
  "singleCreditsResponse": {"singleCredits": [{"customerId": "O1"}],
                            "additionalInfo": [{"message": {"type": "SINGLE_CREDITS"}}]},
  "creditLinesResponse": {"creditLines": []},
  "multiBankingAccountsResponse": {"accounts": [], "additionalInfo": [{}]}
})";

TEST(CombinedAssetsResponse, CarriesEveryGroupAndBothLevelsOfNotes) {
    const auto answer = decoded<CombinedAssetsResponse>(fullAnswer);
    ASSERT_TRUE(answer.additionalInfo);
    EXPECT_EQ((*answer.additionalInfo)[0].message->type,
              SuccessfulAdditionalInfoMessageType::combinedAssetsGeneralInfo);
    ASSERT_TRUE(answer.accountsResponse);
    EXPECT_EQ(answer.accountsResponse->accountList().at(0).id(), "A1");
    ASSERT_TRUE(answer.timeDepositsResponse);
    // The optional list has to be present before empty() may be called on it; the && keeps an
    // absent list a plain test failure.
    EXPECT_TRUE(answer.timeDepositsResponse->timeDeposits &&
                answer.timeDepositsResponse->timeDeposits->empty());
    ASSERT_TRUE(answer.singleCreditsResponse);
    EXPECT_EQ(answer.singleCreditsResponse->singleCredits.size(), 1u);
    // This note belongs to the group and is kept there; the note at the top level of the answer is
    // checked separately above.
    EXPECT_TRUE(containsMessage(answer.singleCreditsResponse->additionalInfo,
                                SuccessfulAdditionalInfoMessageType::singleCredits));
    ASSERT_TRUE(answer.creditLinesResponse);
    EXPECT_TRUE(answer.creditLinesResponse->creditLines.empty());
    ASSERT_TRUE(answer.multiBankingAccountsResponse);
    ASSERT_TRUE(answer.multiBankingAccountsResponse->additionalInfo);
    // An empty note object stays in the list as an entry without a message; it is neither dropped
    // nor an error.
    EXPECT_FALSE((*answer.multiBankingAccountsResponse->additionalInfo)[0].message);

    // The text written first is the reference, since the spacing of fullAnswer differs from the
    // encoder's. Decoding and encoding it once more must give the same text, which covers fields
    // not checked one by one.
    const auto written = encoded(answer);
    EXPECT_EQ(encoded(decoded<CombinedAssetsResponse>(written)), written);
}

TEST(CombinedAssetsResponse, MissingOrNullGroupsAreAbsent) {
    const auto empty = decoded<CombinedAssetsResponse>("{}");
    EXPECT_FALSE(empty.additionalInfo || empty.accountsResponse || empty.timeDepositsResponse ||
                 empty.singleCreditsResponse || empty.creditLinesResponse ||
                 empty.multiBankingAccountsResponse);
    // Absent groups leave no key behind, not even one with null.
    EXPECT_EQ(encoded(empty), "{}");

    // Null for one group acts like a missing key and must not disturb its neighbours, hence the
    // check that the other five members are still there.
    const auto nullAccounts =
        decoded<CombinedAssetsResponse>(editedJSON(fullAnswer, "accountsResponse", "null"));
    EXPECT_FALSE(nullAccounts.accountsResponse);
    EXPECT_TRUE(nullAccounts.timeDepositsResponse && nullAccounts.singleCreditsResponse &&
                nullAccounts.creditLinesResponse && nullAccounts.multiBankingAccountsResponse &&
                nullAccounts.additionalInfo);
    // The search is case-sensitive, so "multiBankingAccountsResponse", which is still written,
    // does not match by its tail "AccountsResponse".
    EXPECT_EQ(encoded(nullAccounts).find("accountsResponse"), std::string::npos);
}

TEST(CombinedAssetsResponse, APresentButMalformedGroupFailsTheWholeAnswer) {
    // Each pair puts one faulty value in place of a good one. The faults lie at different depths:
    // a group that is text, a number or a list, an accounts group without mainAccountOwnerId, a
    // credits group without its list, and notes with an unlisted type. In the NEW_KIND case the
    // first note is readable, so one bad element is enough.
    const std::pair<const char*, const char*> faults[] = {
        {"timeDepositsResponse", R"("none")"},
        {"timeDepositsResponse", "1"},
        {"timeDepositsResponse", "[]"},
        {"accountsResponse", R"({"mainAccountOwner": "Anna", "accounts": []})"},
        {"singleCreditsResponse", "{}"},
        {"singleCreditsResponse", R"({"singleCredits": ["O1"]})"},
        {"creditLinesResponse",
         R"({"creditLines": [], "additionalInfo": [{"message": {"type": "credit_lines"}}]})"},
        {"multiBankingAccountsResponse", R"({"accounts": [{"id": "M1"}]})"},
        {"additionalInfo",
         R"([{"message": {"type": "COMBINED_ASSETS"}}, {"message": {"type": "NEW_KIND"}}])"},
        {"additionalInfo", "{}"},
    };
    // Without this check the throws below could come from the base text itself and would prove
    // nothing about the edits.
    EXPECT_NO_THROW(decoded<CombinedAssetsResponse>(fullAnswer));
    for (const auto& [key, value] : faults) {
        SCOPED_TRACE(std::string(key) + " = " + value);
        EXPECT_THROW(decoded<CombinedAssetsResponse>(editedJSON(fullAnswer, key, value)), DecodingError);
    }
    // The root must be an object; null stands for "absent" only inside it.
    EXPECT_THROW(decoded<CombinedAssetsResponse>("[]"), DecodingError);
    EXPECT_THROW(decoded<CombinedAssetsResponse>("null"), DecodingError);
}

TEST(CombinedAssetsResponse, SnakeCaseKeysFillTheSameFieldsAndUnknownKeysAreIgnored) {
    const auto answer = decoded<CombinedAssetsResponse>(R"({
        "time_deposits_response": {"time_deposits": []},
        "additional_info": [{"message": {"type": "UNKNOWN", "additional_message": "x"}}],
        "multi_banking_accounts_response": {},
        "something_else": {"accounts": "not a list"},
        "accountsResponse2": 7
    })");
    ASSERT_TRUE(answer.timeDepositsResponse);
    EXPECT_TRUE(answer.timeDepositsResponse->timeDeposits);
    // UNKNOWN is itself a listed message type and decodes, unlike NEW_KIND in the test above,
    // which throws.
    ASSERT_TRUE(answer.additionalInfo);
    EXPECT_EQ((*answer.additionalInfo)[0].message->additionalMessage, "x");
    // An empty object makes this group present with no list. The credits group is stricter: there
    // {} fails, because its list is required.
    ASSERT_TRUE(answer.multiBankingAccountsResponse);
    EXPECT_FALSE(answer.multiBankingAccountsResponse->accounts);
    // A key has to match in full, so "accountsResponse2" does not fill the accounts group and its
    // number causes no type error.
    EXPECT_FALSE(answer.accountsResponse);
}

TEST(FinancialAssetsReloads, RawValuesAreExactAndCaseSensitive) {
    const std::pair<FinancialAssetsReloads, const char*> cases[] = {
        {FinancialAssetsReloads::timeDeposits, "TIME_DEPOSITS"},
        {FinancialAssetsReloads::accounts, "ACCOUNTS"},
        {FinancialAssetsReloads::singleCredits, "SINGLE_CREDITS"},
        {FinancialAssetsReloads::creditLines, "CREDIT_LINES"},
        {FinancialAssetsReloads::multiBankingAccounts, "MULTI_BANKING_ACCOUNTS"},
    };
    // A bare JSON string is a complete document for the decoder and encoder, so the enum needs no
    // enclosing object here.
    for (const auto& [reload, raw] : cases) {
        const std::string json = std::string("\"") + raw + "\"";
        EXPECT_EQ(decoded<FinancialAssetsReloads>(json), reload);
        EXPECT_EQ(encoded(reload), json);
    }
    // These have the right JSON type but match no raw value: wrong case, a trailing space and an
    // empty text. They count as corrupted data, not as a type mismatch.
    for (const char* json :
         {R"("multi_banking_accounts")", R"("Multi_Banking_Accounts")", R"("ACCOUNTS ")", R"("")"}) {
        // EXPECT_THROW could not look at the kind of the error, hence the try block; ADD_FAILURE
        // reports a text that decodes after all.
        try {
            decoded<FinancialAssetsReloads>(json);
            ADD_FAILURE() << json;
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted) << json;
        }
    }
    // A number has the wrong JSON type, so the error kind differs from that of an unlisted text.
    try {
        decoded<FinancialAssetsReloads>("3");
        ADD_FAILURE();
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::typeMismatch);
    }
}

TEST(CombinedAssetsRequestBody, AlwaysWritesTheListAndRequiresItOnDecoding) {
    // An empty list is still written as [], which matches the decoder's demand for the key.
    EXPECT_EQ(encoded(CombinedAssetsRequestBody{}), R"({"reloads":[]})");
    const CombinedAssetsRequestBody body{
        {FinancialAssetsReloads::singleCredits, FinancialAssetsReloads::creditLines}};
    EXPECT_EQ(encoded(body), R"({"reloads":["SINGLE_CREDITS","CREDIT_LINES"]})");
    EXPECT_EQ(decoded<CombinedAssetsRequestBody>(encoded(body)), body);
    EXPECT_THROW(decoded<CombinedAssetsRequestBody>("{}"), DecodingError);
    EXPECT_THROW(decoded<CombinedAssetsRequestBody>(R"({"reloads": null})"), DecodingError);
    // One unlisted entry fails the list; ACCOUNTS is not returned on its own.
    EXPECT_THROW(decoded<CombinedAssetsRequestBody>(R"({"reloads": ["ACCOUNTS", "LOANS"]})"), DecodingError);
}

TEST(CombinedAssetsQuery, OneAssetsReloadsItemPerEntryInOrder) {
    EXPECT_TRUE(assetsReloadsQueryItems({}).empty());
    // The repeated entry shows that nothing is merged or sorted: three entries give three items
    // under the same name, in the order passed in.
    const auto items =
        assetsReloadsQueryItems({FinancialAssetsReloads::singleCredits, FinancialAssetsReloads::creditLines,
                                 FinancialAssetsReloads::singleCredits});
    const std::vector<URLQueryItem> expected = {{"assetsReloads", "SINGLE_CREDITS"},
                                                {"assetsReloads", "CREDIT_LINES"},
                                                {"assetsReloads", "SINGLE_CREDITS"}};
    EXPECT_EQ(items, expected);
}

} // namespace
} // namespace hvk
