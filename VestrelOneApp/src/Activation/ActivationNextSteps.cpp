/*
 * Wraps three setup screens as type-erased views behind free functions, so code that pushes one of
 * them depends on these functions and not on the screen's own type.
 */
#include "VestrelOneApp/Activation/ActivationNextSteps.h"

#include "VestrelOneApp/ActivationSetup/AskForCameraAccess.h"
#include "VestrelOneApp/ActivationSetup/OneAppActivationAppPin.h"
#include "VestrelOneApp/ActivationSetup/OneAppActivationSuccess.h"
#include "ui/Views.h"

namespace hvk::activation {

AnyView askForCameraAccessView() { return AnyView(AskForCameraAccessView{}); }
AnyView infoActivateAppPinView() { return AnyView(InfoActivateAppPinView{}); }
AnyView oneAppActivationSuccessView() { return AnyView(OneAppActivationSuccessView{}); }

} // namespace hvk::activation
