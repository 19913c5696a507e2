#include "VestrelCore/App/SharedConstants.h"

namespace hvk {

const char* const ScannerConstants::pairingCodePattern = "finIbv4::[a-f0-9-]{36}";

// Rejects a digit five times or more, a listed run of six, two equal neighbours and one digit
// repeated; anything else matches.
const char* const AppPinConstants::pinPattern =
    R"(^(?!.*(\d)(?:.*\1){4})(?!.*(?:012345|123456|234567|345678|456789|567890|098765|987654|876543|765432|654321|543210|951357|951753|753951|753159|357159|159753|159357))(?!.*(\d)\2)(?!^(\d)\3*$).*\z)";

} // namespace hvk
