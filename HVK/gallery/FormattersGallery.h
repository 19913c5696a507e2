#pragma once
// The gallery page "//gallery/formatters" of the test build: formatted input (an IBAN field and
// a recipient search that groups only what looks like an IBAN, both placing the caret with the
// marker computation), an amount field, the secure text field and floating label in their
// states, the search bar (idle, searching, with and without results), the clear button, the
// keyboard's Done button and the tap and drag that end editing. Beside each formatted field the
// page shows the raw text it holds, so that the end-to-end tests can read it.
#include "ui/View.h"

namespace hvk::gallery {

struct FormattersPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
