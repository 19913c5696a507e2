#pragma once
// The accounts client that the account details sub-screens load through: resolved from the
// shared container on first use and kept for the life of the process.
#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"

#include <memory>

namespace hvk::details {

std::shared_ptr<const VeslApiAccountsProtocol> accountsApiOnce();

} // namespace hvk::details
