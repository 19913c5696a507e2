#include "ui/SheetDetents.h"

#include "Internal.h"

#include <cmath>
#include <sstream>

namespace hvk {

std::string detentName(const PresentationDetent& detent) {
    std::ostringstream out;
    switch (detent.kind) {
    case PresentationDetent::Kind::medium:
        return "medium";
    case PresentationDetent::Kind::large:
        return "large";
    case PresentationDetent::Kind::height:
        out << "height:" << detent.value;
        return out.str();
    case PresentationDetent::Kind::fraction:
        out << "fraction:" << detent.value;
        return out.str();
    }
    return "large";
}

namespace {
/// The sheet's content in one sheetContent element that carries `attribute`; the page draws
/// the sheet from it when it is the layer's own content.
AnyView sheetAttribute(const AnyView& content, std::string key, std::string value) {
    return detail::transformFragment(content, [key, value](std::span<Element> fragment, const detail::Scope&) {
        for (auto& e : fragment) {
            if (e.kind != ElementKind::sheetContent) {
                Element box;
                box.kind = ElementKind::sheetContent;
                box.id = e.id + "~sheet";
                box.children.push_back(std::move(e));
                e = std::move(box);
            }
            e.setAttribute(key, value);
        }
    });
}
} // namespace

AnyView AnyView::presentationDetents(std::vector<PresentationDetent> detents) const {
    std::string names;
    for (const auto& d : detents) {
        bool valid = (d.kind != PresentationDetent::Kind::height || (std::isfinite(d.value) && d.value > 0)) &&
                     (d.kind != PresentationDetent::Kind::fraction || (d.value > 0 && d.value <= 1));
        if (!valid) {
            uiDebug("presentationDetents: ignored " + detentName(d));
            continue;
        }
        if (!names.empty())
            names += ' ';
        names += detentName(d);
    }
    if (names.empty())
        names = "large";
    return sheetAttribute(*this, "detents", names);
}

AnyView AnyView::presentationDragIndicator(Visibility visibility) const {
    return sheetAttribute(*this, "dragIndicator",
                          visibility == Visibility::hidden    ? "hidden"
                          : visibility == Visibility::visible ? "visible"
                                                              : "automatic");
}

} // namespace hvk
