#pragma once
// Small finance views: an amount that may be missing (`NullableAmountView`), a percentage as
// its formatter writes it (`PercentView`) and the screen that explains how the portfolio
// performance figures are computed (`PortfolioPerformanceInfoView`).
#include "VestrelCore/Models/Percent.h"
#include "foundation/Decimal.h"
#include "ui/Style.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

/// One line coloured by the sign: `typographyText` at zero, the given colours below and above;
/// an empty text of the surrounding colour without an amount.
struct NullableAmountView {
    std::optional<Decimal> amount;
    /// Any case; shown in upper case.
    std::optional<std::string> currency;
    Color negativeAmountForegroundColor;
    Color positiveAmountForegroundColor;

    /// The text shown: empty without an amount.
    std::string text() const;
    /// The colour of its own: none without an amount.
    std::optional<Color> foregroundColor() const;

    AnyView body() const;
};

/// What the percent's formatter writes, with no font or colour of its own.
struct PercentView {
    Percent percent;

    AnyView body() const;
};

/// Loads the contract's profile parameters when it appears (unless a text is given or a load
/// is running) and shows the explanation they choose.
class PortfolioPerformanceInfoViewModel;

struct PortfolioPerformanceInfoView {
    std::optional<std::string> attributedText;
    /// Makes the view model once for the view's lifetime; absent: the one that loads through
    /// the shared profile client.
    std::function<std::shared_ptr<PortfolioPerformanceInfoViewModel>()> makeViewModel = nullptr;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
