#pragma once
// Hands the login root the screens it shows beside itself: the welcome-back screen, the hard lock
// and the changed biometry.
namespace hvk {

/// Sets the login root's screens; call once when the authentication module registers.
void registerWelcomeBackScreens();

} // namespace hvk
