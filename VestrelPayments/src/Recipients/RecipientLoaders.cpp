#include "VestrelPayments/Recipients/RecipientLoaders.h"

#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"
#include "VestrelPayments/PaymentsModule.h"

namespace hvk {

std::shared_ptr<const VeslApiPaymentsProtocol> RecipientLoaders::client() const {
    if (api)
        return api;
    return PaymentsModule::apiClient();
}

} // namespace hvk
