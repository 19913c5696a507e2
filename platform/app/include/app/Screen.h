#pragma once
// The device's main screen. Its bounds are the phone display the browser draws (390 by 844
// points); a test may set other bounds and must restore them.
#include "ui/GeometryTypes.h"

namespace hvk {

struct Screen {
    static Size mainBounds();
    static void setMainBounds(Size bounds);
    static constexpr Size defaultBounds{390, 844};
};

} // namespace hvk
