/*
 * Reads the service's accounts once and ends a user's account only if no other device holds one.
 */
#include "DemoBackend/DemoBackendContracts.h"

#include "strongauth/StrongAuthService.h"

#include <algorithm>

namespace hvk {

bool dropDemoContractAccount(StrongAuthService& service, const std::string& userId,
                             const std::string& deviceId) {
    const auto accounts = service.accounts();
    bool onThisDevice = false;
    bool elsewhere = false;
    for (const auto& account : accounts) {
        if (account.userId != userId)
            continue;
        (account.deviceId == deviceId ? onThisDevice : elsewhere) = true;
    }
    // With accounts on D1 and D2, a call for D1 stops here, as removal by user would end D2's too.
    if (!onThisDevice || elsewhere)
        return false;
    return service.removeAccount(userId);
}

} // namespace hvk
