#pragma once
// The activation steps that the migration, CrontoSign and terms screens push next: the module's
// own screens, or for tests and previews what the container holds (plain stand-ins that only
// mark the step, for one).
#include "ui/View.h"

#include <memory>

namespace hvk {

class ActivationStepScreens {
public:
    virtual ~ActivationStepScreens() = default;
    /// The QR-code questionnaire with a new view model.
    virtual AnyView questionnaire() const = 0;
    /// The confirmation that the app PIN is set, with a new view model.
    virtual AnyView appPinSetSuccessfully() const = 0;
    /// The SMS code entry with a new view model and no phone number.
    virtual AnyView verificationCodeEntry() const = 0;
    /// The activation success screen with a new view model.
    virtual AnyView activationSuccess() const = 0;
    /// The animated check mark of a step that succeeded.
    virtual AnyView checkmarkSuccess() const = 0;
    /// The welcome screen around the not-activated screen, back button hidden.
    virtual AnyView welcomeNotActivated() const = 0;

    /// The container's screens, else the module's.
    static std::shared_ptr<const ActivationStepScreens> resolve();
    /// Screens that only name their step by an accessibility identifier.
    static std::shared_ptr<const ActivationStepScreens> standIns();
};

} // namespace hvk
