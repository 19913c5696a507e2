#pragma once
// The gallery page "//gallery/payments-bench" of the test build: the pending payments screen with
// 1,000 payments (or "?rows=N") over several months, from a fixed client that answers them all at
// once and searches them, for the browser benchmark of keystrokes and taps in a long payment list.
#include "ui/View.h"

#include <optional>

namespace hvk {
class URL;
}

namespace hvk::gallery {

struct PaymentsBenchGalleryPage {
    static constexpr int defaultRows = 1000;
    static constexpr int maxRows = 20000;

    int rows = defaultRows;
    AnyView body(ViewContext& cx) const;
};

/// The page of "//gallery/payments-bench[?rows=N]", N from 0 to `maxRows`; none for another path
/// or a row count that is no such number.
std::optional<PaymentsBenchGalleryPage> paymentsBenchPage(const URL& url);

} // namespace hvk::gallery
