#pragma once
// Turning a view into a list section's header or footer, and showing text as written:
//
//     List({initWithHeader(CardHeader(card)), Section(rows), initWithFooter(plainTextCase(Text(note)))})
#include "ui/View.h"

namespace hvk {

/// A section with no header and no rows whose footer is `view`.
AnyView initWithFooter(const AnyView& view);
/// A section with no footer and no rows whose header is `view`.
AnyView initWithHeader(const AnyView& view);
/// The view's text without a case change of its container (a section header's capitals).
AnyView plainTextCase(const AnyView& view);

} // namespace hvk
