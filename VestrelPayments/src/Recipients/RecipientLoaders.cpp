#include "VestrelPayments/Recipients/RecipientLoaders.h"

#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"
#include "di/Container.h"

namespace hvk {

std::shared_ptr<const VeslApiPaymentsProtocol> RecipientLoaders::client() const {
    if (api)
        return api;
    // Without a registered client the load fails; it never stops the program.
    return Container::shared().optional<VeslApiPaymentsProtocol>();
}

} // namespace hvk
