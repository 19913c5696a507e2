#pragma once
// `CardInfoRow`: one labelled value of the card information; a shareable value is a button that
// opens the share sheet with exactly that value.
#include "ui/View.h"

#include <string>

namespace hvk {

struct CardInfoRow {
    std::string attribute;
    std::string value;
    std::string accessibilityValue;
    bool isShareable = false;
    /// The value button's identifier, for tests and the browser.
    std::string identifier;

    bool operator==(const CardInfoRow&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
