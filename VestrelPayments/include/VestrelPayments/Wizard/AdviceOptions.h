#pragma once
// The debit and credit advices as picker options: all cases in their declared order, each with
// its display text.
#include "VestrelCore/Models/PaymentDetails.h"

#include <string>
#include <type_traits>

namespace hvk {

inline const auto& allCases(std::type_identity<DebitAdvice>) { return allDebitAdvices; }
inline const auto& allCases(std::type_identity<CreditAdvice>) { return allCreditAdvices; }

const std::string& localizedTitle(DebitAdvice advice);
const std::string& localizedTitle(CreditAdvice advice);

} // namespace hvk
