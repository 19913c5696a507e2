/*
 * Asks the app core anew on each call and caches nothing.
 */
#include "VestrelCore/Networking/ApiClientRegistration.h"

#include "VestrelCore/App/AppCore.h"

namespace hvk {

bool apiClientOfflineMode() {
    return AppCore::isOfflineMode();
}

} // namespace hvk
