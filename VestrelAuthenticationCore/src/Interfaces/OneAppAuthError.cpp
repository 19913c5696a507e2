#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"

namespace hvk {

std::string OneAppAuthError::description() const {
    static constexpr const char* names[] = {
        "migrationWrongPin", "termsNotAccepted", "technical", "permanent", "temporaryWithResume",
        "invalidConfirmationCode", "invalidEnrollment", "expiredEnrollment", "userLocked", "hardLock",
        "maintenance", "mandatoryAppUpdate", "invalidPhoneNumber",
    };
    static_assert(std::size(names) == std::variant_size_v<Value>);
    return std::string("OneAppAuthError.") + names[value_.index()];
}

} // namespace hvk
