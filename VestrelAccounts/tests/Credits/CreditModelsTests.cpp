#include "VestrelAccounts/Credits/CreditModels.h"

#include "Models/AccountFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace hvk {
namespace {

using fixtures::decoded;
using fixtures::encoded;

TEST(CreditAnswers, ListsAreRequiredAndTheirRecordsAreKeptAsSent) {
    const auto credits = decoded<SingleCreditsResponse>(
        R"({"singleCredits": [{"customerId": "O1", "total": {"balance": {"value": -1000.125, "currency": "CHF"}}}]})");
    ASSERT_EQ(credits.singleCredits.size(), 1u);
    EXPECT_FALSE(credits.additionalInfo);
    // Kept exactly, digits included, until the credit screens read them.
    EXPECT_EQ(
        encoded(credits),
        R"({"singleCredits":[{"customerId":"O1","total":{"balance":{"value":-1000.125,"currency":"CHF"}}}]})");
    EXPECT_TRUE(decoded<CreditLinesResponse>(R"({"creditLines": []})").creditLines.empty());

    for (const char* json : {"{}", R"({"singleCredits": null})", R"({"singleCredits": {}})",
                             R"({"singleCredits": [{}, "O1"]})", R"({"singleCredits": [null]})",
                             R"({"singleCredits": [], "additionalInfo": [{"message": {"type": "?"}}]})"})
        EXPECT_THROW(decoded<SingleCreditsResponse>(json), DecodingError) << json;
    for (const char* json : {"{}", R"({"creditLines": [1]})"})
        EXPECT_THROW(decoded<CreditLinesResponse>(json), DecodingError) << json;
}

TEST(CreditAnswers, PositionDetailTakesAnySanityText) {
    const auto detail = decoded<CreditPositionDetailResponse>(
        R"({"frequency": "quarterly", "maturity": "2027-03-31", "interestRates": [{"percentage": 1.5}],
            "sanityValue": "SOMETHING_NEW"})");
    EXPECT_EQ(detail.frequency, "quarterly");
    EXPECT_TRUE(detail.maturity);
    ASSERT_TRUE(detail.interestRates);
    EXPECT_EQ(detail.interestRates->size(), 1u);
    EXPECT_EQ(detail.sanityValue, "SOMETHING_NEW");
    EXPECT_THROW(decoded<CreditPositionDetailResponse>("{}"), DecodingError);
    EXPECT_THROW(decoded<CreditPositionDetailResponse>(R"({"sanityValue": "X", "maturity": "soon"})"),
                 DecodingError);
}

TEST(CreditAnswers, MortgageAndAmortisationAnswersNeedAKnownSanityValue) {
    const auto mortgages =
        decoded<MortgagePositionsWithTranchesResponse>(R"({"sanityValue": "DATA_COMPLETE"})");
    EXPECT_FALSE(mortgages.mortgagePositionsWithTranches);
    EXPECT_EQ(mortgages.sanityValue, SanityValue::dataComplete);
    EXPECT_THROW(decoded<MortgagePositionsWithTranchesResponse>(R"({"mortgagePositionsWithTranches": []})"),
                 DecodingError);
    EXPECT_THROW(decoded<MortgagePositionsWithTranchesResponse>(R"({"sanityValue": "SOMETHING_NEW"})"),
                 DecodingError);

    const auto conditions = decoded<CreditAmortisationConditionsResponse>(
        R"({"creditAmortisationConditions": [{"frequency": "yearly"}], "sanityValue": "INCOMPLETE_DATA"})");
    ASSERT_TRUE(conditions.creditAmortisationConditions);
    EXPECT_EQ(conditions.sanityValue, SanityValue::incompleteData);
    EXPECT_THROW(decoded<CreditAmortisationConditionsResponse>(R"({"creditAmortisationConditions": []})"),
                 DecodingError);
}

} // namespace
} // namespace hvk
