/*
 * Dims the label while pressed and marks its elements with a `buttonStyle` attribute.
 */
#include "VestrelCore/UI/PlainButtonStyle.h"

namespace hvk {

const std::shared_ptr<const PlainButtonStyle>& PlainButtonStyle::shared() {
    // Created on the first call; the style holds no state, so sharing it is enough.
    static const auto style = std::make_shared<const PlainButtonStyle>();
    return style;
}

AnyView PlainButtonStyle::makeBody(const Configuration& configuration, ViewContext&) const {
    return configuration.label.opacity(configuration.isPressed ? 0.6 : 1).transformElements(
        [](Element& e) { e.setAttribute("buttonStyle", "plain"); });
}

} // namespace hvk
