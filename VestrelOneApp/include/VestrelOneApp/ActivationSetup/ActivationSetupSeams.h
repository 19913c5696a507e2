#pragma once
// The screens of the activation that follow these steps but are built elsewhere. Each is looked up
// in the container (`ActivationSetupDestinations`); without one a plain stand-in is shown, so a
// step never leads to a blank screen.
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

class ActivationSetupDestinations {
public:
    virtual ~ActivationSetupDestinations() = default;
    /// The SMS code entry; with a number it sends no new request.
    virtual AnyView verificationCodeEntry(const std::optional<std::string>& phoneNumber) const = 0;
    /// The success checkmark shown for a moment after a step succeeded.
    virtual AnyView checkmarkSuccess() const = 0;

    /// The container's destinations, else the stand-ins.
    static std::shared_ptr<const ActivationSetupDestinations> resolve();
};

} // namespace hvk
