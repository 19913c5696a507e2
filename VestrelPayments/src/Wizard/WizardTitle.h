#pragma once
// The title of a new order's wizard, by payment kind.
#include "VestrelCore/Models/PaymentType.h"

#include <string>

namespace hvk::payment_wizard {

std::string newOrderTitle(PaymentType type);

} // namespace hvk::payment_wizard
