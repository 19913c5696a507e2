#pragma once
// The plain button that ends editing in a screen or sheet, and the modifier that puts it into
// the toolbar of a view:
//
//     doneButtonToolbar(DocumentPreview(document), [model] { model->close(); })
#include "ui/View.h"

#include <functional>

namespace hvk {

/// "cards_replace_done_label" in the platform's default button look; a tap calls `action`.
struct DoneButton {
    std::function<void()> action;
    AnyView body() const;
};

/// One toolbar item at the cancellation-action place, holding a `DoneButton` with `action`.
struct DoneButtonToolbarModifier {
    std::function<void()> action;
    AnyView body(const AnyView& content) const;
};

AnyView doneButtonToolbar(const AnyView& content, std::function<void()> action);

} // namespace hvk
