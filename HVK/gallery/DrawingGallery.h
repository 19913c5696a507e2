#pragma once
// A demonstration screen of the drawing vocabulary: shapes, gradients, effects, attributed text,
// truncation, redaction, transitions and animations.
#include "ui/View.h"

namespace hvk {

struct DrawingGallery {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
