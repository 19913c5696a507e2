#pragma once
// Finding controls inside the settings screens' rows in the test host.
#include "ui/TestHost.h"

#include <string>

namespace hvk::settingstest {

/// The first button, depth first, in `element` or below it; none when it holds none.
inline const Element* firstButtonBelow(const Element& element) {
    if (element.kind == ElementKind::button)
        return &element;
    for (const auto& child : element.children)
        if (const auto* found = firstButtonBelow(child))
            return found;
    return nullptr;
}

/// The first button inside the element with `identifier` (a row's retry button).
inline ElementRef firstButtonIn(TestHost& host, const std::string& identifier) {
    const auto* button = firstButtonBelow(host.find(byIdentifier(identifier)).element());
    if (!button)
        throw UiTestFailure("no button in " + identifier);
    return ElementRef(host, button->id);
}

} // namespace hvk::settingstest
