#pragma once
// An ICU calendar that closes itself, for the date code of this layer.
#include <unicode/ucal.h>

#include <memory>

namespace hvk::icu {

struct CalendarCloser {
    void operator()(UCalendar* calendar) const { ucal_close(calendar); }
};
using OwnedCalendar = std::unique_ptr<UCalendar, CalendarCloser>;

} // namespace hvk::icu
