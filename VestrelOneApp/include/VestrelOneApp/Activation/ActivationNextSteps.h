#pragma once
// The screens of the activation that other parts of the module provide, each as the next view of a
// step, so the activation screens need not include one another.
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

} // namespace hvk::activation
