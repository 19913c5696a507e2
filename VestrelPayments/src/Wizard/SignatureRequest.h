#pragma once
// The back-end's request for a transaction signature: an order error that is no error to show.
#include "VestrelCore/Networking/APIError.h"
#include "foundation/Error.h"

namespace hvk::payment_wizard {

inline bool isSignatureRequest(const Error& error) {
    return error.is<APIError>() && error.as<APIError>()->code == "SIGNATURE_REQUIRED";
}

} // namespace hvk::payment_wizard
