#pragma once
// `Percent`: the text of a value that is already in percent (12.5 shows as 12.5 %), cut toward
// zero after at most ten fraction digits.
#include "foundation/Decimal.h"

#include <memory>
#include <string>

namespace hvk {

class NumberFormatter;

struct Percent {
    Decimal value;
    int minimumDecimalPlaces = 0;
    /// Configured once here; copies share it and nothing changes it afterwards.
    std::shared_ptr<const NumberFormatter> formatter;

    Percent(Decimal value, int minimumDecimalPlaces);

    /// In the user's current locale (also after it changes); "" when no text can be made.
    std::string description() const;
};

} // namespace hvk
