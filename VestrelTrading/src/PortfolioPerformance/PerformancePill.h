#pragma once
// The year-to-date figure of a portfolio as the portfolio screens draw it: the signed percent
// text on a faint background in the colours of its sign.
#include "foundation/Decimal.h"
#include "ui/View.h"

#include <string>

namespace hvk::portfolioviews {

/// `text` verbatim, coloured by the sign of `value` (0 counts as a gain).
AnyView performancePill(const std::string& text, const Decimal& value);

} // namespace hvk::portfolioviews
