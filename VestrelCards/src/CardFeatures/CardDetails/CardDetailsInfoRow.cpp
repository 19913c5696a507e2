/*
 * Passes its fields on unchanged to the shared row view and fixes the card details look.
 */
#include "CardFeatures/CardDetails/CardDetailsInfoRow.h"

#include "CardFeatures/CardNumber/CardInfoRow.h"

namespace hvk {

AnyView CardDetailsInfoRow::body() const {
    return AnyView(CardInfoRow{attribute, value, accessibilityValue, isShareable, identifier,
                               CardInfoRow::Look::cardDetails});
}

} // namespace hvk
