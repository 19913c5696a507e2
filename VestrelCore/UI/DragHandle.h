#pragma once
// A drag handle: a small pill kept at the top centre of the space it is given.
#include "ui/View.h"

namespace hvk {

struct DragHandle {
    AnyView body() const;
};

} // namespace hvk
