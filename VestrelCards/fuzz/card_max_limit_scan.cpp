// The contract's maximum card limit as the limit screens read it, from any text: never a crash,
// a decimal no larger than any card limit when one is read, the same number after leading blanks
// or a trailing letter, and one whose step and whole-step rounding the screens can reckon.
#include "CardFeatures/LimitManagement/CardLimitSlider.h"
#include "CardFeatures/LimitManagement/ChangeCardLimitBaseViewModel.h"
#include "CardFeatures/LimitManagement/LimitRounding.h"
#include "FuzzRequire.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void require(bool condition, const char* what) {
    hvk::fuzzing::require(condition, "card_max_limit_scan", what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Base = hvk::ChangeCardLimitBaseViewModel;
    using hvk::Decimal;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto value = Base::scannedMaximumLimit(text);
    require(Base::scannedMaximumLimit(" \t" + text) == value, "leading blanks change the number");
    if (!value)
        return 0;
    require(value->abs() <= Decimal(Base::largestMaximumLimit), "a maximum beyond any card limit");
    const std::string stripped = text.substr(text.find_first_not_of(" \t\n\r\v\f"));
    if (!stripped.empty() && stripped.back() != 'e' && stripped.back() != 'E' && stripped.back() != '+' &&
        stripped.back() != '-')
        require(Base::scannedMaximumLimit(text + "x") == value, "a trailing letter changes the number");
    const Decimal step = Base::stepSize(*value);
    require(step == 1 || step == 100 || step == 500 || step == 1000, "a step of its own");
    // What the screens derive from it: the highest whole step, and a thumb moved anywhere on it.
    const Decimal highest = hvk::limits::roundedDown(*value, step);
    require(highest.abs() <= value->abs(), "rounding down moved away from zero");
    if (const auto chosen = hvk::cardLimitSliderValue(value->doubleValue(), step, highest, step))
        require(step <= *chosen && *chosen <= highest, "a slider value outside its bounds");
    return 0;
}
