#pragma once
// The REST protocol of the transaction-signing calls; the core's clients offer it, its calls come
// with the signing features.
#include "VestrelCore/Networking/VeslApi.h"

namespace hvk {

struct VeslApiTransactionSigningProtocol : virtual VeslApiBaseProtocol {};

} // namespace hvk
