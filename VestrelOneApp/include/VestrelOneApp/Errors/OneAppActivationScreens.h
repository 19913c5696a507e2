#pragma once
// The screens of the one-app activation that the error screens lead to. The activation module
// provides them; without it a plain not-activated screen stands in and the terms step shows the
// terms as text.
#include "VestrelOneApp/Activation/QuitActivationViewModifier.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

class OneAppActivationScreens {
public:
    virtual ~OneAppActivationScreens() = default;
    /// The one-app not-activated screen with a new view model.
    virtual AnyView notActivated() const = 0;
    /// The terms step for `terms` (absent terms included).
    virtual AnyView termsConditions(const std::optional<std::string>& terms) const = 0;

    /// The container's screens, else the stand-ins.
    static std::shared_ptr<const OneAppActivationScreens> resolve();
};

} // namespace hvk
