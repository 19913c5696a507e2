#pragma once
// `InterestRate`: one interest row of an account's (or a credit's) conditions: the kind of
// interest, the balance tier it applies to, the rate in percent and a frequency text, with the
// texts lists show for it. `id` is list identity only: new on every decoding, never written,
// never compared.
#include "VestrelCore/Models/Amount.h"
#include "foundation/Decimal.h"
#include "foundation/UUID.h"
#include "json/CodingKeys.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

enum class InterestType { debit, credit, creditCommission };

/// The localized name of the kind of interest.
const std::string& label(InterestType type);

struct InterestScale {
    std::optional<Amount> from;
    std::optional<Amount> to;

    friend bool operator==(const InterestScale&, const InterestScale&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("from", &InterestScale::from), json::key("to", &InterestScale::to));
};

struct InterestRate {
    UUID id = UUID::random();
    std::optional<std::string> frequency;
    std::optional<InterestScale> interestScale;
    std::optional<InterestType> interestType;
    std::optional<Decimal> percentage; // 1.25 means 1.25 %

    /// "until <to>" when both bounds are present, "from <from>" with only the lower bound, else "".
    std::string scaleLabel() const;
    /// (title, value) of the rate's row; none without a type or a percentage.
    std::optional<std::pair<std::string, std::string>> detailsRow() const;

    /// Every field but `id`.
    friend bool operator==(const InterestRate& a, const InterestRate& b) {
        return a.frequency == b.frequency && a.interestScale == b.interestScale &&
               a.interestType == b.interestType && a.percentage == b.percentage;
    }

    static constexpr auto codingKeys = json::keys(json::key("frequency", &InterestRate::frequency),
                                                  json::key("interestScale", &InterestRate::interestScale),
                                                  json::key("interestType", &InterestRate::interestType),
                                                  json::key("percentage", &InterestRate::percentage));
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::InterestType> {
    using enum hvk::InterestType;
    static constexpr std::array cases{std::pair{debit, std::string_view("DEBIT")},
                                      std::pair{credit, std::string_view("CREDIT")},
                                      std::pair{creditCommission, std::string_view("CREDIT_COMMISSION")}};
};
