#pragma once
// The screens of the activation that other parts of the module provide. Each function returns the
// next view of a step; until that screen is built in, a plain placeholder with the screen's name
// stands in, so the flow can be walked through to its end.
#include "ui/View.h"

namespace hvk::activation {

/// The migration entry screen, for the first activation (neither backup nor manual flow).
AnyView migrationEntryView();
/// The camera-permission step before the activation QR scan.
AnyView askForCameraAccessView();
/// The activation through the CrontoSign web login.
AnyView crontoSignActivationView();
/// The app PIN set-up that follows the verified SMS code (its `showNextView` state false).
AnyView infoActivateAppPinView();
/// The activation success screen with a new view model.
AnyView oneAppActivationSuccessView();

/// The information screen of the activation by short code (`ActivationCodeView`).
AnyView activationCodeView();
/// The welcome screen with the not-activated screen, where quitting an activation leads.
AnyView notActivatedWelcomeView();

/// The stand-in: a screen that names the step it stands for.
AnyView placeholderView(const char* screenName);

} // namespace hvk::activation
