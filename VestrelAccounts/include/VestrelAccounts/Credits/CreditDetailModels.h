#pragma once
// What the credit screens load about one credit: a position's interest detail, a mortgage's
// positions with their tranches, and a position's amortisation conditions, with the parameters
// that select them. Tranches and conditions have no id on the wire: each decoding gives them a
// new random one, so only copies of one decoded value compare equal.
#include "VestrelAccounts/Models/InterestRate.h"
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/SanityValue.h"
#include "foundation/Date.h"
#include "foundation/Decimal.h"
#include "foundation/UUID.h"
#include "json/CodingKeys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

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
    /// The interest periodicity, as the server words it.
    std::optional<std::string> frequency;
    std::optional<std::vector<InterestRate>> interestRates;
    /// The interest due date.
    std::optional<Date> maturity;
    /// Plain text here: any string is accepted.
    std::string sanityValue;

    static constexpr auto codingKeys =
        json::keys(json::key("frequency", &CreditPositionDetailResponse::frequency),
                   json::key("interestRates", &CreditPositionDetailResponse::interestRates),
                   json::key("maturity", &CreditPositionDetailResponse::maturity),
                   json::key("sanityValue", &CreditPositionDetailResponse::sanityValue));
};

/// Path values of "liabilities/{id}/mortgages/{creditId}/positions".
struct MortgagePositionsWithTranchesParameters {
    std::string id;
    std::string creditId; // empty when the credit has none

    friend bool operator==(const MortgagePositionsWithTranchesParameters&,
                           const MortgagePositionsWithTranchesParameters&) = default;
};

/// The interest condition of a tranche.
struct Condition {
    std::optional<Decimal> interestRate; // in percent
    std::optional<bool> indicativeInterestRate;
    std::optional<std::string> termOfMaturity;
    std::optional<Date> termOfMaturityBeginDate;
    std::optional<Date> termOfMaturityEndDate;
    SanityValue sanityValue{};

    friend bool operator==(const Condition&, const Condition&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("interestRate", &Condition::interestRate),
                   json::key("indicativeInterestRate", &Condition::indicativeInterestRate),
                   json::key("termOfMaturity", &Condition::termOfMaturity),
                   json::key("termOfMaturityBeginDate", &Condition::termOfMaturityBeginDate),
                   json::key("termOfMaturityEndDate", &Condition::termOfMaturityEndDate),
                   json::key("sanityValue", &Condition::sanityValue));
};

/// One tranche of a mortgage position; `id` is made at decoding and never written.
struct Tranche {
    UUID id = UUID::random();
    std::optional<Amount> amount;
    std::optional<Condition> condition;
    std::optional<std::string> description;
    std::optional<bool> hasOffers;
    SanityValue sanityValue{};

    friend bool operator==(const Tranche&, const Tranche&) = default;

    static constexpr auto codingKeys = json::keys(
        json::key("amount", &Tranche::amount), json::key("condition", &Tranche::condition),
        json::key("description", &Tranche::description), json::key("hasOffers", &Tranche::hasOffers),
        json::key("sanityValue", &Tranche::sanityValue));
};

/// One position of a mortgage with its tranches.
struct MortgagePositionWithTranches {
    std::string id;
    std::optional<std::string> accountNumber;
    /// The position's header in the overview.
    std::optional<std::string> category;
    std::optional<Amount> debitAccountBalance;
    std::optional<std::string> debitAccountNumber;
    /// The interest periodicity.
    std::optional<std::string> frequency;
    /// The due date.
    std::optional<Date> maturity;
    std::optional<std::vector<Tranche>> tranches;
    SanityValue sanityValue{};

    static constexpr auto codingKeys =
        json::keys(json::key("id", &MortgagePositionWithTranches::id),
                   json::key("accountNumber", &MortgagePositionWithTranches::accountNumber),
                   json::key("category", &MortgagePositionWithTranches::category),
                   json::key("debitAccountBalance", &MortgagePositionWithTranches::debitAccountBalance),
                   json::key("debitAccountNumber", &MortgagePositionWithTranches::debitAccountNumber),
                   json::key("frequency", &MortgagePositionWithTranches::frequency),
                   json::key("maturity", &MortgagePositionWithTranches::maturity),
                   json::key("tranches", &MortgagePositionWithTranches::tranches),
                   json::key("sanityValue", &MortgagePositionWithTranches::sanityValue));
};

struct MortgagePositionsWithTranchesResponse {
    std::optional<std::vector<MortgagePositionWithTranches>> mortgagePositionsWithTranches;
    SanityValue sanityValue{};

    static constexpr auto codingKeys =
        json::keys(json::key("mortgagePositionsWithTranches",
                             &MortgagePositionsWithTranchesResponse::mortgagePositionsWithTranches),
                   json::key("sanityValue", &MortgagePositionsWithTranchesResponse::sanityValue));
};

/// One tranche with the figures of the position it belongs to: what a tranche row carries to
/// the credit's details.
struct MortgagePositionsWithTranchesData {
    Tranche tranche;
    std::optional<std::string> accountNumber;
    std::optional<Date> maturity;
    std::optional<std::string> frequency;

    friend bool operator==(const MortgagePositionsWithTranchesData&,
                           const MortgagePositionsWithTranchesData&) = default;
};

/// Path values of "liabilities/{id}/credits/{creditId}/positions/{creditPositionId}/amortisation-conditions".
struct CreditAmortisationConditionsParameters {
    std::string id; // the owner
    std::string creditId;
    std::string creditPositionId;

    friend bool operator==(const CreditAmortisationConditionsParameters&,
                           const CreditAmortisationConditionsParameters&) = default;
};

/// The account an amortisation is paid from.
struct DebitAccount {
    std::optional<std::string> accountNumber;
    std::optional<Amount> balance;
    std::optional<bool> pillar3a;
    SanityValue sanityValue{};

    friend bool operator==(const DebitAccount&, const DebitAccount&) = default;

    static constexpr auto codingKeys = json::keys(json::key("accountNumber", &DebitAccount::accountNumber),
                                                  json::key("balance", &DebitAccount::balance),
                                                  json::key("pillar3a", &DebitAccount::pillar3a),
                                                  json::key("sanityValue", &DebitAccount::sanityValue));
};

/// One amortisation condition; `id` is made at decoding and never written.
struct CreditAmortisationCondition {
    UUID id = UUID::random();
    /// The amount of each payment.
    std::optional<Amount> amount;
    std::optional<DebitAccount> debitAccount;
    /// The periodicity, as the server writes it.
    std::optional<std::string> frequency;
    std::optional<Date> maturity;
    /// The kind of redemption, shown as the server writes it.
    std::optional<std::string> redemptionType;
    std::optional<std::int64_t> redemptionTypeId;
    SanityValue sanityValue{};

    friend bool operator==(const CreditAmortisationCondition&, const CreditAmortisationCondition&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("amount", &CreditAmortisationCondition::amount),
                   json::key("debitAccount", &CreditAmortisationCondition::debitAccount),
                   json::key("frequency", &CreditAmortisationCondition::frequency),
                   json::key("maturity", &CreditAmortisationCondition::maturity),
                   json::key("redemptionType", &CreditAmortisationCondition::redemptionType),
                   json::key("redemptionTypeId", &CreditAmortisationCondition::redemptionTypeId),
                   json::key("sanityValue", &CreditAmortisationCondition::sanityValue));
};

struct CreditAmortisationConditionsResponse {
    std::optional<std::vector<CreditAmortisationCondition>> creditAmortisationConditions;
    SanityValue sanityValue{};

    static constexpr auto codingKeys =
        json::keys(json::key("creditAmortisationConditions",
                             &CreditAmortisationConditionsResponse::creditAmortisationConditions),
                   json::key("sanityValue", &CreditAmortisationConditionsResponse::sanityValue));
};

} // namespace hvk
