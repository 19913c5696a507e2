#include "CardFeatures/Settings/CardSettingsLoaders.h"

#include "VestrelCards/Api/VeslApiCardsProtocol.h"
#include "di/Container.h"

namespace hvk {

std::shared_ptr<const VeslApiCardsProtocol> CardSettingsLoaders::client() const {
    if (api)
        return api;
    // Without a registered client the load fails; it never stops the program.
    return Container::shared().optional<VeslApiCardsProtocol>();
}

} // namespace hvk
