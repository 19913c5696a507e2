#pragma once
// Where the payment lists send their calls and deliver the answers: the same pair the recipient
// screens use (the module's client resolved at each load, the main queue; tests pass their own).
#include "VestrelPayments/Recipients/RecipientLoaders.h"

namespace hvk {

using PaymentsLoaders = RecipientLoaders;

} // namespace hvk
