#pragma once
// `CardInfoRow`: one labelled value of a card; a shareable value is a button that opens the share
// sheet with exactly that value. The card information and the card details draw it in their own
// look (`CardDetailsInfoRow` is the details' one).
#include "ui/View.h"

#include <string>

namespace hvk {

struct CardInfoRow {
    /// The card information stresses the attribute, the card details the value.
    enum class Look { cardInformation, cardDetails };

    std::string attribute;
    std::string value;
    std::string accessibilityValue;
    bool isShareable = false;
    /// The value button's identifier, for tests and the browser.
    std::string identifier;
    Look look = Look::cardInformation;

    bool operator==(const CardInfoRow&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
