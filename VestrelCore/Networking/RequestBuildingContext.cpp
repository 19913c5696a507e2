/*
 * Reads two fields of the shared `AppCore` anew on each call and returns copies, so callers see
 * later changes.
 */
#include "VestrelCore/Networking/RequestBuildingContext.h"

#include "VestrelCore/App/AppCore.h"

namespace hvk {

std::string currentCSRFToken() {
    return AppCore::shared().csrfToken;
}

std::vector<std::string> currentBlockedRedirectUrls() {
    return AppCore::shared().blockedRedirectUrls;
}

} // namespace hvk
