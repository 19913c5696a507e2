#pragma once
// The gallery page "//gallery/rows" of the test build: address and titled-text blocks,
// navigation rows with every kind of badge, a plain header section, value rows (hidden, blank,
// with an information link), optional amounts and percentages, summary lines, vertical cells,
// the stock-market link, a field underline, disclosure groups, the rounded editing title, a
// tinted picture, the spinner and the privacy overlay; captions tell what each did.
#include "ui/View.h"

namespace hvk::gallery {

struct RowsGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
