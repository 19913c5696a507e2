/*
 * Marks hidden elements with an attribute, so that the renderer writes display:none instead of
 * visibility:hidden.
 */
#include "ui/HiddenOnPage.h"

namespace hvk {

namespace {
constexpr const char* hiddenOnPageAttribute = "hiddenOnPage";
} // namespace

AnyView hiddenOnPage(const AnyView& view, bool isHidden) {
    return view.transformElements([isHidden](Element& e) {
        // False leaves the element untouched: it does not undo an earlier hide.
        if (!isHidden)
            return;
        e.hidden = true;
        e.setAttribute(hiddenOnPageAttribute, "1");
    });
}

bool isHiddenOnPage(const Element& e) {
    return e.hidden && e.attribute(hiddenOnPageAttribute) != nullptr;
}

} // namespace hvk
