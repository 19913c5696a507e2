/*
 * Derives the slider item's title and bar value from the stored figures. Both lean on
 * `hasAmountLeft`, which has a value exactly when `leftToSpend` does, so each checks `leftToSpend`
 * before dereferencing the answer.
 */
#include "VestrelCore/Models/LeftToSpend.h"

#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"

namespace hvk {

const LeftToSpend& LeftToSpend::placeholder() {
    static const LeftToSpend model = [] {
        LeftToSpend made;
        made.leftToSpend = Amounts{Amount(Decimal(9999), "CHF"), Amount(Decimal(999), "CHF")};
        made.progress = 100;
        made.totalIncome = Amount(Decimal(9999), "CHF");
        // Without an end date the title would be empty.
        made.endDate = Date::distantFuture();
        return made;
    }();
    return model;
}

std::optional<bool> LeftToSpend::hasAmountLeft() const {
    if (!leftToSpend)
        return std::nullopt;
    // Exactly 0 counts as nothing left, and `perDay` plays no part.
    return Decimal() < leftToSpend->perMonth.value;
}

std::string LeftToSpend::sliderItemTitle() const {
    if (!leftToSpend || !endDate)
        return {};
    const std::string date = dayMonthText(*endDate);
    return *hasAmountLeft() ? L10n::dashboard_account_slider_left_to_spend_item_title(date)
                            : L10n::dashboard_account_slider_left_to_spend_item_title_negative_amount(date);
}

std::optional<double> LeftToSpend::progressValue() const {
    if (!leftToSpend)
        return std::nullopt;
    if (*hasAmountLeft() && progress && *progress >= 1)
        return static_cast<double>(*progress);
    // Reached with nothing left, no progress or one below 1: progress 0 gives 1.0, while 250 with
    // money left returns 250.0 above.
    return minimumProgress;
}

} // namespace hvk
