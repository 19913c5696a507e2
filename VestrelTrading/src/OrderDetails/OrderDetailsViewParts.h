#pragma once
// Layout pieces the order details views share.
#include "ui/Element.h"
#include "ui/Style.h"
#include "ui/View.h"

namespace hvk::order_details_views {

/// The text fields inside `view` align their text to the trailing edge (the text field takes no
/// alignment from its surroundings).
inline void alignTextFieldsTrailing(Element& element) {
    if (element.kind == ElementKind::textField)
        element.textAlignment = TextAlignment::trailing;
    for (auto& child : element.children)
        alignTextFieldsTrailing(child);
}
inline AnyView trailingTextFields(const AnyView& view) {
    return view.transformElements([](Element& element) { alignTextFieldsTrailing(element); });
}

/// A banner (or its content) takes the row's width, as the rows around it do. Set on the view's
/// own element: a frame modifier after the banner's background would wrap it in a box instead.
inline AnyView fullRowWidth(const AnyView& view) {
    return view.transformElements([](Element& element) {
        if (!element.frame)
            element.frame = FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading};
        else if (!element.frame->width && !element.frame->maxWidth)
            element.frame->maxWidth = infinity;
    });
}

} // namespace hvk::order_details_views
