#pragma once
// How the app's currency table reaches the session and the payments module.
#include "VestrelCore/Models/CurrenciesStore.h"

namespace hvk {

class AppCore;

/// The table loads once `core`'s user is fully logged in, from the publisher that `core`'s modules
/// answer the currency-decimals route with.
CurrenciesStore::Source currenciesSource(AppCore& core);

} // namespace hvk
