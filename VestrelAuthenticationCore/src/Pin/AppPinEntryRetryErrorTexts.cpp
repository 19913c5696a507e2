/*
 * Looks up the title and message of the alert shown after a failed PIN entry. Both functions keep
 * no state: the same error and soft lock flag lead to the same localised text. The flag picks
 * between two sets of wording, so a caller has to pass the same flag to both functions or title
 * and message will not fit together.
 */
#include "VestrelAuthenticationCore/Pin/AppPinEntryRetryErrorTexts.h"

#include "VestrelCore/L10n/L10n.h"

namespace hvk {

std::string appPinEntryRetryTitle(AppPinEntryRetryError error, bool isSoftLockFunctionalityAvailable,
                                  const std::string& biometryName) {
    // Without the soft lock one title serves every error, and the message carries the count:
    // twoAttemptsLeft gives title1 here and the "attempts left" text with 2 below.
    if (!isSoftLockFunctionalityAvailable)
        return L10n::authentication_enter_app_pin_error_title1();
    switch (error) {
    case AppPinEntryRetryError::oneAttemptLeft:
        return L10n::authentication_enter_app_pin_error_title2();
    case AppPinEntryRetryError::locked:
        return L10n::authentication_enter_app_pin_error_title3(biometryName);
    // Two, three and more attempts left share the general title.
    default:
        return L10n::authentication_enter_app_pin_error_title1();
    }
}

std::string appPinEntryRetryMessage(AppPinEntryRetryError error, bool isSoftLockFunctionalityAvailable,
                                    const std::string& biometryName) {
    switch (error) {
    case AppPinEntryRetryError::moreThanThreeAttemptsLeft:
        return std::string();
    case AppPinEntryRetryError::threeAttemptsLeft:
        // With the soft lock, three attempts left has no message yet; the warnings start at two.
        return isSoftLockFunctionalityAvailable
                   ? std::string()
                   : L10n::authentication_enter_app_pin_error_wrong_pin_attempts_left(3);
    case AppPinEntryRetryError::twoAttemptsLeft:
        return isSoftLockFunctionalityAvailable
                   ? L10n::authentication_enter_app_pin_error_message1()
                   : L10n::authentication_enter_app_pin_error_wrong_pin_attempts_left(2);
    case AppPinEntryRetryError::oneAttemptLeft:
        return isSoftLockFunctionalityAvailable ? L10n::authentication_enter_app_pin_error_message2(biometryName)
                                                : L10n::authentication_enter_app_pin_error_wrong_pin_last_attempt();
    case AppPinEntryRetryError::locked:
        return isSoftLockFunctionalityAvailable ? L10n::authentication_enter_app_pin_error_message3()
                                                : std::string();
    }
    // The switch has no default, so a value outside its cases still returns a string here.
    return std::string();
}

} // namespace hvk
