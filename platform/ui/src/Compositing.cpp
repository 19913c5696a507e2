/*
 * Both modifiers turn an enum value into a string and write it as an attribute on the view's
 * elements; no compositing is done here.
 */
#include "ui/Compositing.h"

#include "ui/Element.h"

#include <string>

namespace hvk {

AnyView blendMode(const AnyView& view, BlendMode mode) {
    // Indexed by the enum's value, so the order must follow BlendMode's declaration.
    static const char* names[] = {"normal", "soft-light", "multiply", "screen", "overlay"};
    std::string name = names[static_cast<int>(mode)];
    return view.transformElements([name](Element& e) { e.setAttribute("blendMode", name); });
}

AnyView materialBackground(const AnyView& view, Material material, double cornerRadius) {
    static const char* names[] = {"ultra-thin", "thin", "regular"};
    std::string name = names[static_cast<int>(material)];
    return view.transformElements([name](Element& e) { e.setAttribute("material", name); })
        .cornerRadius(cornerRadius, RoundedCornerStyle::continuous);
}

} // namespace hvk
