#include "VestrelEBill/Settings/EBillScreenLoaders.h"

#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelEBill/Api/VeslApiEBillProtocol.h"
#include "di/Container.h"

namespace hvk {

std::shared_ptr<const VeslApiEBillProtocol> EBillScreenLoaders::client() const {
    if (api)
        return api;
    // Without a registered client the load fails; it never stops the program.
    return Container::shared().optional<VeslApiEBillProtocol>();
}

std::shared_ptr<const VeslApiProfileProtocol> EBillScreenLoaders::profileClient() const {
    if (profile)
        return profile;
    return Container::shared().optional<VeslApiProfileProtocol>();
}

} // namespace hvk
