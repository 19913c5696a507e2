#pragma once
// The gallery page "//gallery/transactions-list" of the test build: the real transactions list
// over a fixed accounts client with states to choose: twelve months of bookings in pages, a
// search index that becomes ready after a while, a first load without connection (the retry
// works), an account without transactions, and pending bookings. Answers come after a short
// wait, as from a server, so that loads overlap.
#include "ui/View.h"

namespace hvk::gallery {

struct TransactionsListGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
