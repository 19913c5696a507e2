#pragma once

#include "foundation/ISO8601DateFormatter.h"

#include <gtest/gtest.h>

namespace hvk::fixtures {

// The instant an internet date-time text names; a bad text fails the test that wrote it.
inline Date at(const char* text) {
    const auto date = ISO8601DateFormatter::internetDateTime().date(text);
    EXPECT_TRUE(date) << text;
    return date.value_or(Date());
}

} // namespace hvk::fixtures
