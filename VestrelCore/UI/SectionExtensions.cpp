/*
 * Builds rowless list sections by passing an empty view for the unused slot, and sets a text case
 * attribute on elements.
 */
#include "VestrelCore/UI/SectionExtensions.h"

#include "ui/Views.h"

namespace hvk {

AnyView initWithFooter(const AnyView& view) {
    return Section({}, AnyView(), view);
}

AnyView initWithHeader(const AnyView& view) {
    return Section({}, view, AnyView());
}

AnyView plainTextCase(const AnyView& view) {
    return view.transformElements([](Element& element) { element.setAttribute("textCase", "none"); });
}

} // namespace hvk
