/*
 * Maps the debit and credit advice choices to their localized titles, with the single-advice title
 * as the fallback in both.
 */
#include "VestrelPayments/Wizard/AdviceOptions.h"

#include "VestrelCore/L10n/L10n.h"

namespace hvk {

const std::string& localizedTitle(DebitAdvice advice) {
    switch (advice) {
    case DebitAdvice::auto_:
        return L10n::payment_options_advice_type_auto();
    case DebitAdvice::collective:
        return L10n::payment_options_advice_type_collective();
    case DebitAdvice::collectiveDetailed:
        return L10n::payment_options_advice_type_collective_details();
    case DebitAdvice::none:
        return L10n::payment_options_advice_type_none();
    // Shares the return after the switch, which also catches any value outside the listed ones, so
    // the function always returns a valid reference.
    case DebitAdvice::single:
        break;
    }
    return L10n::payment_options_advice_type_single();
}

const std::string& localizedTitle(CreditAdvice advice) {
    return advice == CreditAdvice::none ? L10n::payment_options_advice_type_none()
                                        : L10n::payment_options_advice_type_single();
}

} // namespace hvk
