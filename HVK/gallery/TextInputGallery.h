#pragma once
// The gallery page "//gallery/text-input" of the test build: the amount fields, the form text
// field and the transforming text fields, each with valid, invalid and disabled or read-only
// values, and beside each amount field the amount it has committed, so that the end-to-end
// tests can read it.
#include "ui/View.h"

namespace hvk::gallery {

struct TextInputPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
