#pragma once
// The gallery page "//gallery/charts" of the test build: the chart component with amounts and a
// second line, percentages crossing zero under a period picker, odd data (one point, equal
// values, unsorted dates with gaps), and its loading, error and empty states.
#include "ui/View.h"

namespace hvk::gallery {

struct ChartsGallery {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
