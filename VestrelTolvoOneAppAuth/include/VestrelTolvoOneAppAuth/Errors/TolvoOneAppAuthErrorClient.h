#pragma once
// Turns any failure of the one-app flows into the `OneAppAuthError` that the screens show: an
// `OneAppAuthError` unchanged, an `APIError` by its problem type (exact match, "technical" for an
// unknown or missing type), everything else "technical".
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "foundation/Error.h"

namespace hvk {

class TolvoOneAppAuthErrorClient final : public OneAppAuthErrorProtocol {
public:
    OneAppAuthError mapError(const Error& error) const override;
};

} // namespace hvk
