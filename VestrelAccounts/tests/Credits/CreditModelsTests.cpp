// The credit models decode what the server sends and nothing else: required keys and known
// codes only, absent optionals stay absent (never false, zero or empty), generated ids are new
// at every decoding and never written, and a position reads the same through `BaseCredit`.
#include "VestrelAccounts/Credits/CreditModels.h"

#include "Models/AccountFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace hvk {
namespace {

using fixtures::decoded;
using fixtures::encoded;

// Both position kinds are decoded from this one text, and it names no limitType. The balance has
// one decimal more than CHF keeps and privateCredit is an explicit null, so the tests that use it
// also meet rounding and null handling.
constexpr const char* position = R"({"id": "P1", "creditId": "C1", "productId": "PR", "accountId": "A1",
    "accountNumber": "100.1", "productDescription": "Festhypothek", "category": "Hypotheken",
    "balance": {"value": -1000.125, "currency": "CHF"}, "limit": {"value": 2000, "currency": "CHF"},
    "available": {"value": 1000, "currency": "CHF"}, "termOfMaturity": "31.03.2032", "mortgage": true,
    "currentAccount": false, "privateCredit": null, "sanityValue": "DATA_COMPLETE"})";

TEST(SingleCreditModels, DecodeTheTreeAsSentAndRefuseWhatIsMissingOrUnknown) {
    // The text is joined from three pieces so that the shared position lands inside the positions
    // array. The std::string around the first piece is needed because two character pointers
    // cannot be added with +.
    const auto answer = decoded<SingleCreditsResponse>(std::string(R"({"singleCredits": [
        {"customerId": "O1", "total": {"balance": {"value": -1000, "currency": "CHF"}, "sanityValue": "DATA_COMPLETE"},
         "groupedPositions": [{"positions": [)") + position +
                                                       R"(], "sanityValue": "DATA_COMPLETE"}]},
        {"customerId": "O2"}]})");
    // An ASSERT rather than an EXPECT, because both entries are indexed below and a shorter list
    // would be read past its end.
    ASSERT_EQ(answer.singleCredits.size(), 2u);
    EXPECT_FALSE(answer.additionalInfo);
    const auto& wrapper = answer.singleCredits[0];
    EXPECT_EQ(wrapper.customerId, "O1");
    // Stops the test before the next line reads through an absent total.
    ASSERT_TRUE(wrapper.total && wrapper.total->balance);
    EXPECT_FALSE(wrapper.total->limit);
    // The codes inside the total and the group are not passed up: this wrapper was sent none of
    // its own.
    EXPECT_FALSE(wrapper.sanityValue) << "a wrapper's code is optional";
    const auto& p = wrapper.groupedPositions->at(0).positions->at(0);
    // -1000.125 lies exactly between two centimes and becomes -1000.13, so halves go away from
    // zero here. Truncating, or rounding halves to the even digit, would give -1000.12.
    EXPECT_EQ(p.balance, Amount(*Decimal::parse("-1000.13"), "CHF")) << "rounded to the currency";
    EXPECT_EQ(p.mortgage, true);
    // Comparing with false needs a value that is present, since an empty optional is not equal to
    // false. EXPECT_FALSE on the optional itself, as on privateCredit, asks only whether a value
    // is there.
    EXPECT_EQ(p.currentAccount, false);
    EXPECT_FALSE(p.privateCredit) << "null is absent, not false";
    const auto& bare = answer.singleCredits[1];
    EXPECT_FALSE(bare.total || bare.groupedPositions || bare.sanityValue);

    // An empty list is a valid answer, while a missing list is refused by the first row below.
    EXPECT_TRUE(decoded<SingleCreditsResponse>(R"({"singleCredits": []})").singleCredits.empty());
    // Each row breaks one rule at a deeper level: no list, no customerId, an empty total, a group
    // without its code, a group with an unknown code, text where a boolean belongs, and a position
    // without its code. A fault far down must fail the whole answer instead of dropping the broken
    // element.
    for (
        const char* json : {
            "{}",
            R"({"singleCredits": [{}]})",
            R"({"singleCredits": [{"customerId": "O1", "total": {}}]})",
            R"({"singleCredits": [{"customerId": "O1", "groupedPositions": [{}]}]})",
            R"({"singleCredits": [{"customerId": "O1", "groupedPositions": [{"sanityValue": "NEW_CODE"}]}]})",
            R"({"singleCredits": [{"customerId": "O1", "groupedPositions": [{"sanityValue": "DATA_COMPLETE",
                 "positions": [{"mortgage": "yes", "sanityValue": "DATA_COMPLETE"}]}]}]})",
            R"({"singleCredits": [{"customerId": "O1", "groupedPositions": [{"sanityValue": "DATA_COMPLETE",
                 "positions": [{"id": "P"}]}]}]})",
        })
        EXPECT_THROW(decoded<SingleCreditsResponse>(json), DecodingError) << json;
}

TEST(SingleCreditModels, GroupIdsAreNewAtEveryDecodingAndNeverWritten) {
    const char* json = R"({"singleCredits": [{"customerId": "O1", "groupedPositions": [
        {"sanityValue": "DATA_COMPLETE"}, {"sanityValue": "DATA_COMPLETE"}]}]})";
    // The same text is decoded twice, so a difference between the two answers can come only from
    // the decoding itself.
    const auto first = decoded<SingleCreditsResponse>(json);
    const auto second = decoded<SingleCreditsResponse>(json);
    std::unordered_set<std::string> ids;
    // Pointers are listed so that the loop reads the two answers in place; a braced list of the
    // answers themselves would copy them.
    for (const auto* answer : {&first, &second})
        for (const auto& group : *answer->singleCredits[0].groupedPositions) {
            EXPECT_EQ(group.id.size(), 36u);
            ids.insert(group.id);
        }
    // Two decodings of two groups give 2 x 2 = 4 ids. The set drops duplicates, so an id shared
    // within one answer or repeated by the second decoding would leave 3 or fewer.
    EXPECT_EQ(ids.size(), 4u);
    // The whole text is compared, so key order and spacing count too. The absent total is left out
    // and not written as null, and no generated id appears.
    EXPECT_EQ(
        encoded(first),
        R"({"singleCredits":[{"customerId":"O1","groupedPositions":[{"sanityValue":"DATA_COMPLETE"},{"sanityValue":"DATA_COMPLETE"}]}]})");
}

TEST(CreditLineModels, DecodeLimitTypesExactlyAndNeedTheirLists) {
    // The key creditLines occurs at two levels: the outer list has one entry per customer, and
    // each entry holds its own list of lines.
    const auto answer = decoded<CreditLinesResponse>(R"({"creditLines": [{"customerId": "O1", "creditLines": [
        {"total": {"limit": {"value": 5, "currency": "CHF"}, "sanityValue": "DATA_COMPLETE"}, "groupedPositions": [
          {"positions": [{"id": "F", "limitType": "FIX", "subCategoryCode": "S", "sanityValue": "DATA_COMPLETE",
                          "initialAmount": {"value": 7, "currency": "CHF"}},
                         {"id": "N", "limitType": null, "sanityValue": "DATA_COMPLETE"}],
           "sanityValue": "DATA_COMPLETE"}],
         "sanityValue": "DATA_COMPLETE"}]},
        {"customerId": "O2", "creditLines": []}]})");
    ASSERT_EQ(answer.creditLines.size(), 2u);
    // The inner list may be empty but not missing; the first refused row below is this entry
    // without it.
    EXPECT_TRUE(answer.creditLines[1].creditLines.empty());
    // Refers into answer, which has to outlive it.
    const auto& positions = *answer.creditLines[0].creditLines[0].groupedPositions->at(0).positions;
    EXPECT_EQ(positions[0].limitType, CreditLimitType::fix);
    EXPECT_EQ(positions[0].subCategoryCode, "S");
    EXPECT_FALSE(positions[1].limitType) << "neither float nor fix";

    // The last row differs from the accepted text only in case: FIX is the code sent, while fix is
    // merely the name of the enumerator and is refused.
    for (const char* json : {
             R"({"creditLines": [{"customerId": "O1"}]})",
             R"({"creditLines": [{"customerId": "O1", "creditLines": [{}]}]})",
             R"({"creditLines": [{"customerId": "O1", "creditLines": [{"sanityValue": "DATA_COMPLETE",
                 "groupedPositions": [{}]}]}]})",
             R"({"creditLines": [{"customerId": "O1", "creditLines": [{"sanityValue": "DATA_COMPLETE",
                 "groupedPositions": [{"sanityValue": "DATA_COMPLETE", "positions": [
                   {"limitType": "fix", "sanityValue": "DATA_COMPLETE"}]}]}]}]})",
         })
        EXPECT_THROW(decoded<CreditLinesResponse>(json), DecodingError) << json;
}

TEST(CreditLineModels, PositionsCompareAndHashOverAllFieldsWhileLinesGetNewIds) {
    const auto a = decoded<CreditLinesCreditPosition>(position);
    const auto b = decoded<CreditLinesCreditPosition>(position);
    EXPECT_EQ(a, b);
    // Equal positions must have equal hashes or unordered containers would lose them. Nothing is
    // asserted about the hashes of unequal positions, because those may collide.
    EXPECT_EQ(std::hash<CreditLinesCreditPosition>{}(a), std::hash<CreditLinesCreditPosition>{}(b));
    auto withoutId = b;
    // The id of a position comes from the server and takes part in the comparison, so clearing it
    // alone makes the two unequal.
    withoutId.id.reset();
    EXPECT_NE(a, withoutId);
    auto otherLimit = b;
    // The shared text has no limitType, so this turns an absent value into a present one, and that
    // single difference has to be noticed.
    otherLimit.limitType = CreditLimitType::float_;
    EXPECT_NE(a, otherLimit);

    const char* line =
        R"({"groupedPositions": [{"sanityValue": "DATA_COMPLETE"}], "sanityValue": "DATA_COMPLETE"})";
    const auto first = decoded<CreditLine>(line);
    const auto second = decoded<CreditLine>(line);
    // Unlike the positions above, a line and its groups get their ids while decoding, so the same
    // text gives different ids at both levels.
    EXPECT_NE(first.id, second.id);
    EXPECT_NE(first.groupedPositions->at(0).id, second.groupedPositions->at(0).id);
    EXPECT_EQ(encoded(first),
              R"({"groupedPositions":[{"sanityValue":"DATA_COMPLETE"}],"sanityValue":"DATA_COMPLETE"})");
}

TEST(BaseCreditReading, AnswersExactlyThePositionsOwnFieldsForBothKinds) {
    // The same text goes through both position types, so one set of expectations serves both and
    // any difference between the two readings shows up in the loop.
    const BaseCredit single(decoded<BaseCreditPosition>(position));
    const BaseCredit line(decoded<CreditLinesCreditPosition>(position));
    for (const auto* credit : {&single, &line}) {
        EXPECT_EQ(credit->id(), "P1");
        EXPECT_EQ(credit->creditId(), "C1");
        EXPECT_EQ(credit->productId(), "PR");
        EXPECT_EQ(credit->accountId(), "A1");
        EXPECT_EQ(credit->accountNumber(), "100.1");
        EXPECT_EQ(credit->productDescription(), "Festhypothek");
        EXPECT_EQ(credit->category(), "Hypotheken");
        EXPECT_EQ(credit->limit(), Amount(Decimal(2000), "CHF"));
        EXPECT_EQ(credit->available(), Amount(Decimal(1000), "CHF"));
        EXPECT_EQ(credit->termOfMaturity(), "31.03.2032");
        EXPECT_EQ(credit->mortgage(), true);
        EXPECT_EQ(credit->currentAccount(), false);
        EXPECT_FALSE(credit->privateCredit());
        EXPECT_EQ(credit->sanityValue(), SanityValue::dataComplete);
    }
    // Exactly one of the two accessors answers, which is how a caller learns which kind of
    // position is held.
    EXPECT_TRUE(single.singleCreditPosition() && !single.creditLinePosition());
    EXPECT_TRUE(line.creditLinePosition() && !line.singleCreditPosition());
    // With only the required code sent, the reading has to pass absence on and not fill in a
    // default.
    const BaseCredit bare(decoded<BaseCreditPosition>(R"({"sanityValue": "INCOMPLETE_DATA"})"));
    EXPECT_FALSE(bare.id() || bare.balance() || bare.mortgage());
}

// The three forms are a plain day, a UTC date-time in whole seconds and one with milliseconds. All
// of them occur in this one answer.
TEST(MortgageModels, DecodeTranchesStrictlyWithDatesInThreeForms) {
    const auto answer = decoded<MortgagePositionsWithTranchesResponse>(R"({"mortgagePositionsWithTranches": [
        {"id": "M1", "maturity": "2032-03-31", "tranches": [
           {"amount": {"value": -250000, "currency": "CHF"}, "hasOffers": false, "sanityValue": "DATA_COMPLETE",
            "condition": {"interestRate": 1.62, "termOfMaturityBeginDate": "2022-04-01T00:00:00Z",
                          "termOfMaturityEndDate": "2032-03-31T00:00:00.000Z", "sanityValue": "DATA_COMPLETE"}},
           {"sanityValue": "DATA_COMPLETE"}], "sanityValue": "DATA_COMPLETE"},
        {"id": "M2", "sanityValue": "DATA_COMPLETE"}], "sanityValue": "DATA_COMPLETE"})");
    const auto& positions = *answer.mortgagePositionsWithTranches;
    ASSERT_EQ(positions.size(), 2u);
    // Only the presence of the date is checked, here and for the two condition dates, not which
    // day was read.
    EXPECT_TRUE(positions[0].maturity);
    const auto& tranche = positions[0].tranches->at(0);
    EXPECT_EQ(tranche.hasOffers, false);
    // The expected rate is parsed from text, so the decoded number has to match decimal 1.62
    // exactly, without a binary floating-point remainder.
    EXPECT_EQ(tranche.condition->interestRate, Decimal::parse("1.62"));
    EXPECT_TRUE(tranche.condition->termOfMaturityBeginDate && tranche.condition->termOfMaturityEndDate);
    const auto& bare = positions[0].tranches->at(1);
    EXPECT_FALSE(bare.amount || bare.condition || bare.description || bare.hasOffers);
    EXPECT_FALSE(positions[1].tranches || positions[1].category);
    EXPECT_FALSE(decoded<MortgagePositionsWithTranchesResponse>(R"({"sanityValue": "DATA_COMPLETE"})")
                     .mortgagePositionsWithTranches);

    // The rows lack the outer code, carry an unknown outer code, lack a position id, give a dotted
    // date, give text for a boolean and carry an unknown tranche code. The dotted form 31.03.2032
    // passes as termOfMaturity in a credit position, which is kept as text, but maturity here is a
    // real date.
    for (
        const char* json : {
            R"({"mortgagePositionsWithTranches": []})",
            R"({"sanityValue": "SOMETHING_NEW"})",
            R"({"mortgagePositionsWithTranches": [{"sanityValue": "DATA_COMPLETE"}], "sanityValue": "DATA_COMPLETE"})",
            R"({"mortgagePositionsWithTranches": [{"id": "M", "maturity": "31.03.2032", "sanityValue": "DATA_COMPLETE"}],
                 "sanityValue": "DATA_COMPLETE"})",
            R"({"mortgagePositionsWithTranches": [{"id": "M", "tranches": [{"hasOffers": "no", "sanityValue": "DATA_COMPLETE"}],
                 "sanityValue": "DATA_COMPLETE"}], "sanityValue": "DATA_COMPLETE"})",
            R"({"mortgagePositionsWithTranches": [{"id": "M", "tranches": [{"sanityValue": "NEW"}],
                 "sanityValue": "DATA_COMPLETE"}], "sanityValue": "DATA_COMPLETE"})",
        })
        EXPECT_THROW(decoded<MortgagePositionsWithTranchesResponse>(json), DecodingError) << json;
}

TEST(MortgageModels, TranchesAreEqualOnlyAsCopiesOfOneDecoding) {
    const char* json = R"({"description": "T", "sanityValue": "DATA_COMPLETE"})";
    const auto first = decoded<Tranche>(json);
    const auto copy = first;
    EXPECT_EQ(first, copy);
    // The text is identical, yet the tranches differ: equality includes what decoding generates,
    // so it tells whether two values stem from the same decoding, not whether their contents
    // match.
    EXPECT_NE(first, decoded<Tranche>(json));
    EXPECT_EQ(encoded(first), R"({"description":"T","sanityValue":"DATA_COMPLETE"})");
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((MortgagePositionsWithTranchesData{first, "1", std::nullopt, "q"}),
              (MortgagePositionsWithTranchesData{copy, "1", std::nullopt, "q"}));
}

TEST(PositionDetailModels, TakeAnySanityTextButTypedRates) {
    const auto detail = decoded<CreditPositionDetailResponse>(
        R"({"frequency": "quarterly", "maturity": "2027-03-31", "interestRates": [{"percentage": 1.5, "interestType": "DEBIT"}],
            "sanityValue": "SOMETHING_NEW"})");
    // The code is plain text in this response, so a value that the other credit models refuse as
    // unknown is kept as sent.
    EXPECT_EQ(detail.sanityValue, "SOMETHING_NEW");
    ASSERT_TRUE(detail.interestRates);
    EXPECT_EQ(detail.interestRates->at(0).interestType, InterestType::debit);
    // The leniency ends with that text: the code must still be present, maturity must be a date
    // and interestType must be a known code.
    for (const char* json : {"{}", R"({"sanityValue": "X", "maturity": "soon"})",
                             R"({"sanityValue": "X", "interestRates": [{"interestType": "OTHER"}]})"})
        EXPECT_THROW(decoded<CreditPositionDetailResponse>(json), DecodingError) << json;
}

TEST(AmortisationModels, AbsentListStaysAbsentAndEveryCodeIsRequired) {
    EXPECT_FALSE(decoded<CreditAmortisationConditionsResponse>(R"({"sanityValue": "DATA_COMPLETE"})")
                     .creditAmortisationConditions);
    // Reads through the optional, so the list has to be present and empty. Together with the check
    // above this keeps "not sent" and "sent with no entries" apart.
    EXPECT_TRUE(decoded<CreditAmortisationConditionsResponse>(
                    R"({"creditAmortisationConditions": [], "sanityValue": "DATA_COMPLETE"})")
                    .creditAmortisationConditions->empty());
    const char* json = R"({"creditAmortisationConditions": [
        {"amount": {"value": 1500, "currency": "CHF"}, "frequency": null, "maturity": "2027-06-30T00:00:00Z",
         "redemptionTypeId": 2, "debitAccount": {"accountNumber": "1", "pillar3a": true, "sanityValue": "DATA_COMPLETE"},
         "sanityValue": "DATA_COMPLETE"},
        {"sanityValue": "INCOMPLETE_DATA"}], "sanityValue": "DATA_COMPLETE"})";
    const auto first = decoded<CreditAmortisationConditionsResponse>(json);
    const auto& conditions = *first.creditAmortisationConditions;
    EXPECT_EQ(conditions[0].redemptionTypeId, 2);
    // The null frequency reads as absent, just like the keys left out of the second condition.
    EXPECT_FALSE(conditions[0].frequency);
    EXPECT_EQ(conditions[0].debitAccount->pillar3a, true);
    EXPECT_FALSE(conditions[1].amount || conditions[1].debitAccount || conditions[1].maturity);
    // Both lists come from the same text, so only values generated while decoding can make them
    // unequal.
    EXPECT_NE(*first.creditAmortisationConditions,
              *decoded<CreditAmortisationConditionsResponse>(json).creditAmortisationConditions)
        << "new ids at every decoding";
    EXPECT_EQ(encoded(conditions[1]), R"({"sanityValue":"INCOMPLETE_DATA"})");

    // The rows lack the code of the answer, of a condition and of a debit account, then swap types
    // both ways: the text "2" is not turned into the number 2, nor the number 4 into a frequency
    // text.
    for (
        const char* bad : {
            R"({"creditAmortisationConditions": []})",
            R"({"creditAmortisationConditions": [{}], "sanityValue": "DATA_COMPLETE"})",
            R"({"creditAmortisationConditions": [{"debitAccount": {"accountNumber": "1"}, "sanityValue": "DATA_COMPLETE"}],
                 "sanityValue": "DATA_COMPLETE"})",
            R"({"creditAmortisationConditions": [{"redemptionTypeId": "2", "sanityValue": "DATA_COMPLETE"}],
                 "sanityValue": "DATA_COMPLETE"})",
            R"({"creditAmortisationConditions": [{"frequency": 4, "sanityValue": "DATA_COMPLETE"}],
                 "sanityValue": "DATA_COMPLETE"})",
        })
        EXPECT_THROW(decoded<CreditAmortisationConditionsResponse>(bad), DecodingError) << bad;
}

} // namespace
} // namespace hvk
