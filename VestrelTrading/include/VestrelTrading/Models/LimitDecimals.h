#pragma once
// The decimals a price limit is shown with: the limit field takes more than a currency has, and
// the order is placed at the limit as typed.
#include "foundation/Decimal.h"

namespace hvk {

/// The fraction digits `limit` holds, trailing zeros aside (97.355 has 3, 97.300 has 1).
int limitFractionDigits(const Decimal& limit);

} // namespace hvk
