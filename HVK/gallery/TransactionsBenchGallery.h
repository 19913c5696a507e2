#pragma once
// The gallery page "//gallery/transactions-bench" of the test build: the transactions list of one
// account with 1,000 booked transactions over a year, from a fixed client that answers them all at
// once and searches them, for the browser benchmark of taps, scrolling and typing in a long list.
#include "ui/View.h"

namespace hvk::gallery {

struct TransactionsBenchGalleryPage {
    AnyView body(ViewContext& cx) const;
};

/// The transactions list over `rows` such transactions (the page shows 1,000), for measuring a
/// list of any length in-process.
AnyView transactionsBenchList(int rows);

} // namespace hvk::gallery
