#pragma once
// The gallery page "//gallery/payment-pickers" of the test build: the payment currency picker
// with the indicative exchange rate of a domestic payment of 480 from a franc account, and the
// recipient's country picker, over the app's payments client (the offline answers by default).
// Its loaders need a session: open it in the logged-in demo.
#include "ui/View.h"

namespace hvk::gallery {

struct PaymentPickersGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
