#pragma once
// `CardDetailsInfoRow`: one labelled key datum of the card details, a `CardInfoRow` in the
// details' look; a shareable value is a button that opens the share sheet with that value.
#include "ui/View.h"

#include <string>

namespace hvk {

struct CardDetailsInfoRow {
    std::string attribute;
    std::string value;
    std::string accessibilityValue;
    bool isShareable = false;
    /// The value button's identifier, for tests and the browser.
    std::string identifier;

    bool operator==(const CardDetailsInfoRow&) const = default;
    AnyView body() const;
};

} // namespace hvk
