#pragma once
// The credit and mortgage answers that the accounts calls decode, and the parameters that select
// them. The answers' elements are kept as the server sent them (JSON values) until the credit
// screens read them; the answers' own keys are decoded strictly.
#include "VestrelAccounts/FinancialOverview/SuccessfulAdditionalInfo.h"
#include "VestrelCore/Models/SanityValue.h"
#include "foundation/Date.h"
#include "json/Coding.h"
#include "json/JSONValue.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

/// One record of a credit answer, kept as sent until the credit screens read it; it must be a
/// JSON object, so a list with a stray value still fails as a whole.
struct CreditRecordJSON {
    JSONValue value;

    friend bool operator==(const CreditRecordJSON&, const CreditRecordJSON&) = default;
};

} // namespace hvk

/// A JSON object of any content; anything else is a type mismatch.
template <> struct hvk::json::Coding<hvk::CreditRecordJSON> {
    static hvk::CreditRecordJSON decode(Reader& reader);
    static void encode(Writer& writer, const hvk::CreditRecordJSON& record);
};

namespace hvk {

struct SingleCreditsResponse {
    std::optional<std::vector<SuccessfulAdditionalInfo>> additionalInfo;
    /// One wrapper per customer; required, may be empty.
    std::vector<CreditRecordJSON> singleCredits;

    static constexpr auto codingKeys =
        json::keys(json::key("additionalInfo", &SingleCreditsResponse::additionalInfo),
                   json::key("singleCredits", &SingleCreditsResponse::singleCredits));
};

struct CreditLinesResponse {
    std::optional<std::vector<SuccessfulAdditionalInfo>> additionalInfo;
    /// One wrapper per customer; required, may be empty.
    std::vector<CreditRecordJSON> creditLines;

    static constexpr auto codingKeys =
        json::keys(json::key("additionalInfo", &CreditLinesResponse::additionalInfo),
                   json::key("creditLines", &CreditLinesResponse::creditLines));
};

/// Path values of
/// "liabilities/{id}/credits/{creditId}/positions/{creditPositionId}/accounts/{accountId}/detail".
struct CreditPositionDetailParameters {
    std::string id; // the owner
    std::string creditId;
    std::string creditPositionId;
    std::string accountId;

    friend bool operator==(const CreditPositionDetailParameters&,
                           const CreditPositionDetailParameters&) = default;
};

struct CreditPositionDetailResponse {
    std::optional<std::string> frequency;
    std::optional<std::vector<CreditRecordJSON>> interestRates;
    std::optional<Date> maturity;
    /// Plain text here: any string is accepted.
    std::string sanityValue;

    static constexpr auto codingKeys =
        json::keys(json::key("frequency", &CreditPositionDetailResponse::frequency),
                   json::key("interestRates", &CreditPositionDetailResponse::interestRates),
                   json::key("maturity", &CreditPositionDetailResponse::maturity),
                   json::key("sanityValue", &CreditPositionDetailResponse::sanityValue));
};

/// Path values of "liabilities/{id}/credits/{creditId}/positions/{creditPositionId}/amortisation-conditions".
struct CreditAmortisationConditionsParameters {
    std::string id;
    std::string creditId;
    std::string creditPositionId;

    friend bool operator==(const CreditAmortisationConditionsParameters&,
                           const CreditAmortisationConditionsParameters&) = default;
};

struct CreditAmortisationConditionsResponse {
    std::optional<std::vector<CreditRecordJSON>> creditAmortisationConditions;
    SanityValue sanityValue{};

    static constexpr auto codingKeys =
        json::keys(json::key("creditAmortisationConditions",
                             &CreditAmortisationConditionsResponse::creditAmortisationConditions),
                   json::key("sanityValue", &CreditAmortisationConditionsResponse::sanityValue));
};

/// Path values of "liabilities/{id}/mortgages/{creditId}/positions".
struct MortgagePositionsWithTranchesParameters {
    std::string id;
    std::string creditId; // empty when the credit has none

    friend bool operator==(const MortgagePositionsWithTranchesParameters&,
                           const MortgagePositionsWithTranchesParameters&) = default;
};

struct MortgagePositionsWithTranchesResponse {
    std::optional<std::vector<CreditRecordJSON>> mortgagePositionsWithTranches;
    SanityValue sanityValue{};

    static constexpr auto codingKeys =
        json::keys(json::key("mortgagePositionsWithTranches",
                             &MortgagePositionsWithTranchesResponse::mortgagePositionsWithTranches),
                   json::key("sanityValue", &MortgagePositionsWithTranchesResponse::sanityValue));
};

} // namespace hvk
