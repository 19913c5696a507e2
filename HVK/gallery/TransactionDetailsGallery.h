#pragma once
// The gallery page "//gallery/transaction-details" of the test build: the details of the demo
// bank's transactions of each kind: a card payment, a debit payment with and one without its
// payment ids, a transfer, a stock-exchange booking (no trading module: its booking rows) and an
// instant payment with its information button. The payments answer through the app's payments
// module (offline: the demo orange payment slip); the instant payment through this page's own.
#include "ui/View.h"

namespace hvk::gallery {

struct TransactionDetailsGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
