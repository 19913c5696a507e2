/*
 * A function-local static makes the container lookup run once, even when first calls come from
 * several threads.
 */
#include "Details/AccountsApiOnce.h"

#include "di/Container.h"

namespace hvk::details {

std::shared_ptr<const VeslApiAccountsProtocol> accountsApiOnce() {
    static const std::shared_ptr<const VeslApiAccountsProtocol> api =
        Container::shared().resolve<VeslApiAccountsProtocol>();
    return api;
}

} // namespace hvk::details
