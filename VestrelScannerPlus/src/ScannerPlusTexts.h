#pragma once
// The texts of the pairing question, which only this module shows.
#include "VestrelCore/L10n/L10n.h"

#include <string>

namespace hvk::scanner_plus_texts {

inline std::string confirmPairingTitle() {
    return L10n::lookup("scanner_plus_confirm_pairing_title");
}
inline std::string confirmPairingMessage() {
    return L10n::lookup("scanner_plus_confirm_pairing_message");
}
inline std::string confirmPairingButton() {
    return L10n::lookup("scanner_plus_confirm_pairing_button");
}

} // namespace hvk::scanner_plus_texts
