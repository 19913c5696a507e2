/*
 * Lends the session held by a signing or web login notification, null for other cases.
 */
#include "VestrelOneApp/Models/SigningType.h"

namespace hvk {

const FuturaeSessionInfo* NotificationType::session() const {
    if (auto* value = as<signing>())
        return &value->session;
    if (auto* value = as<webLogin>())
        return &value->session;
    return nullptr;
}

} // namespace hvk
