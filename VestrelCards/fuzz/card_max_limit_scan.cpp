// The contract's maximum card limit as the limit screens read it, from any text: never a crash,
// a finite number when one is read, the same number after leading blanks or a trailing letter,
// and a value the limit screens can turn into the decimal they send.
#include "CardFeatures/LimitManagement/ChangeCardLimitBaseViewModel.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "card_max_limit_scan: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Base = hvk::ChangeCardLimitBaseViewModel;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto value = Base::scannedMaximumLimit(text);
    require(Base::scannedMaximumLimit(" \t" + text) == value, "leading blanks change the number");
    if (!value)
        return 0;
    require(std::isfinite(*value), "a number that is not finite");
    const std::string stripped = text.substr(text.find_first_not_of(" \t\n\r\v\f"));
    if (!stripped.empty() && stripped.back() != 'e' && stripped.back() != 'E' && stripped.back() != '+' &&
        stripped.back() != '-')
        require(Base::scannedMaximumLimit(text + "x") == value, "a trailing letter changes the number");
    const double step = Base::stepSize(*value);
    require(step == 1 || step == 100 || step == 500 || step == 1000, "a step of its own");
    (void)Base::decimalValue(std::trunc(*value / step) * step);
    return 0;
}
