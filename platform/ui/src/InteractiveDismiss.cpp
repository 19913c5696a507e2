/*
 * The modifier marks elements and the query searches a sheet layer's whole subtree, so one marked
 * view anywhere inside blocks interactive dismissal.
 */
#include "ui/InteractiveDismiss.h"

#include "ui/View.h"

namespace hvk {

namespace {
constexpr const char* disabledKey = "interactiveDismissDisabled";

bool marksDisabled(const Element& e) {
    if (e.attribute(disabledKey))
        return true;
    for (const auto* list : {&e.children, &e.backgrounds, &e.overlays})
        for (const auto& child : *list)
            if (marksDisabled(child))
                return true;
    return false;
}
} // namespace

bool allowsInteractiveDismiss(const Element& layer) {
    auto* presentation = layer.attribute("presentation");
    // The tree walk comes last, so it runs only for a sheet that is not closing and has a dismiss
    // handler.
    return layer.kind == ElementKind::layer && presentation && *presentation == "sheet" &&
           !layer.attribute("closing") && layer.handlers && layer.handlers->dismiss && !marksDisabled(layer);
}

AnyView AnyView::interactiveDismissDisabled(bool disabled) const {
    // False removes nothing: a mark set by an inner view still counts.
    if (!disabled)
        return *this;
    return transformElements([](Element& e) { e.setAttribute(disabledKey, "true"); });
}

} // namespace hvk
