#pragma once
// The gallery page "//gallery/transactions-bench" of the test build: the transactions list of one
// account with booked transactions over years (1,000 unless "?rows=N" asks for others), from a
// fixed client that answers them all at once and searches them, for the browser benchmarks of taps,
// scrolling, typing and one changed row in a long list.
#include "ui/View.h"

#include <optional>

namespace hvk {
class URL;
}

namespace hvk::gallery {

struct TransactionsBenchGalleryPage {
    static constexpr int defaultRows = 1000;
    static constexpr int maxRows = 20000;

    int rows = defaultRows;
    AnyView body(ViewContext& cx) const;
};

/// The page of "//gallery/transactions-bench[?rows=N]", N from 0 to `maxRows`; none for another
/// path or a row count that is no such number.
std::optional<TransactionsBenchGalleryPage> transactionsBenchPage(const URL& url);

/// The transactions list over `rows` such transactions, for measuring a list of any length
/// in-process.
AnyView transactionsBenchList(int rows);

} // namespace hvk::gallery
