#pragma once
// A view kept on the page while it is not shown: it takes no room there and nothing inside it can
// be seen or used, but showing it again costs one changed attribute instead of its whole markup
// sent anew (a long list's rows while a search shows its hits).
#include "ui/Element.h"
#include "ui/View.h"

namespace hvk {

/// `view`, hidden on the page while `isHidden`; the same view either way, so that it keeps its
/// identity as it hides and shows.
AnyView hiddenOnPage(const AnyView& view, bool isHidden);

/// Whether `e` is a view that `hiddenOnPage` hides.
bool isHiddenOnPage(const Element& e);

} // namespace hvk
