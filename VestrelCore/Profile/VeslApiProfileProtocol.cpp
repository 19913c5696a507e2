/*
 * Derives the owner's display name by falling back from one source to the next, and gives the
 * whole process one shared profile API.
 */
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"

#include "di/Container.h"

#include <algorithm>

namespace hvk {

std::string contractOwnerName(const ContractResponse& contract, const CustomersResponse& customers) {
    auto owner = std::find_if(
        customers.customers.begin(), customers.customers.end(),
        [&](const CustomersResponse::Customer& customer) { return customer.id == contract.contractOwnerId; });
    if (owner == customers.customers.end())
        return contract.contractOwner;
    const auto& address = owner->domicileAddress;
    // A missing or empty first name skips the address even when it has a last name: "" and
    // "Keller" with the full name "Keller Martina" give "Keller Martina".
    if (address.firstName && !address.firstName->empty())
        return *address.firstName + " " + address.lastName.value_or("");
    if (!owner->fullName.empty())
        return owner->fullName;
    return contract.contractOwner;
}

std::shared_ptr<VeslApiProfileProtocol> profileApi() {
    // Resolved once; later calls return the same object.
    static const auto api = Container::shared().resolve<VeslApiProfileProtocol>();
    return api;
}

} // namespace hvk
