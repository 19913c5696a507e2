/*
 * Takes the current time from the system clock as fractional seconds since 1970.
 */
#include "foundation/Date.h"

#include <chrono>

namespace hvk {

Date Date::now() {
    using namespace std::chrono;
    auto since1970 = duration<double>(system_clock::now().time_since_epoch()).count();
    return fromTimeIntervalSince1970(since1970);
}

} // namespace hvk
