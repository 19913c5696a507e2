#pragma once
// Finds a filter pill's cross in the test host by the pill's criterion.
#include "ui/TestHost.h"

#include <string>

namespace hvk::transactions_testing {

inline const Element* filterPillCrossIn(const Element& element) {
    if (element.accessibilityIdentifier == "filter_pill_remove")
        return &element;
    for (const auto* list : {&element.children, &element.backgrounds, &element.overlays})
        for (const auto& child : *list)
            if (const auto* found = filterPillCrossIn(child))
                return found;
    return nullptr;
}

/// The cross of the pill of `type` ("amountMin", "transactionType", ...), by its element id now.
inline ElementRef filterPillCross(TestHost& host, const std::string& type) {
    const auto pill = host.find(byIdentifier("transactions_filter_pill_" + type));
    const Element* cross = filterPillCrossIn(pill.element());
    if (!cross)
        host.fail("no cross in the pill " + type);
    return ElementRef(host, cross->id);
}

} // namespace hvk::transactions_testing
