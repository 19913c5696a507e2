/*
 * Passes the modules of a configuration to the shared `AppCore`; a null configuration registers
 * nothing.
 */
#include "VestrelSDK/VestrelSDK.h"

#include "VestrelCore/App/AppCore.h"

namespace hvk {

VestrelSDK::VestrelSDK(std::unique_ptr<BankSpecificConfiguration> configuration) {
    auto& core = AppCore::shared();
    if (!configuration)
        return;
    for (const auto& module : configuration->modules())
        core.register_(module);
}

} // namespace hvk
