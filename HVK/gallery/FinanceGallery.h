#pragma once
// The gallery page "//gallery/finance" of the test build: amounts in every sign, flag and
// currency, account rows and overview items in their variants (no balance, no IBAN, placeholder,
// unruly names), card rows by state, the left-to-spend card loading, filled, negative, empty and
// failed, the application link with its alert and the remote finance-manager icon in each phase.
#include "ui/View.h"

namespace hvk::gallery {

struct FinanceGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
