#pragma once
// `LeftToSpend`: what the user has left to spend this month and per day, with the title and the
// progress-bar value of its account-slider item.
#include "VestrelCore/Models/Amount.h"
#include "foundation/Date.h"
#include "json/CodingKeys.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hvk {

struct LeftToSpend {
    struct Amounts {
        Amount perMonth;
        Amount perDay;

        friend bool operator==(const Amounts&, const Amounts&) = default;

        static constexpr auto codingKeys =
            json::keys(json::key("perMonth", &Amounts::perMonth), json::key("perDay", &Amounts::perDay));
    };

    /// The smallest value of the progress bar.
    static constexpr double minimumProgress = 1.0;

    std::optional<Amounts> leftToSpend;
    std::optional<std::int64_t> progress; // whole percent
    std::optional<Amount> totalIncome;
    std::optional<Date> endDate;
    std::optional<std::string> action;

    /// The figures a card shows before the first answer: made once, never changed.
    static const LeftToSpend& placeholder();

    /// "" without amounts or without an end date; otherwise the localized title with the end
    /// date as "d MMM", in its negative form when nothing is left this month.
    std::string sliderItemTitle() const;
    /// `progress` while money is left and it is at least 1; otherwise the minimum. No upper bound.
    std::optional<double> progressValue() const;
    /// Whether more than zero is left this month; none without amounts.
    std::optional<bool> hasAmountLeft() const;

    friend bool operator==(const LeftToSpend&, const LeftToSpend&) = default;

    static constexpr auto codingKeys = json::keys(
        json::key("leftToSpend", &LeftToSpend::leftToSpend), json::key("progress", &LeftToSpend::progress),
        json::key("totalIncome", &LeftToSpend::totalIncome), json::key("endDate", &LeftToSpend::endDate),
        json::key("action", &LeftToSpend::action));
};

} // namespace hvk
