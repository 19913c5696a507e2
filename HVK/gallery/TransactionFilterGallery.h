#pragma once
// The gallery page "//gallery/transaction-filter" of the test build: the transaction filter
// screen over a transactions list model of the offline demo client, with the row of filter pills
// above a placeholder list and a line that shows what the last way out of the screen applied.
#include "ui/View.h"

namespace hvk::gallery {

struct TransactionFilterGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
