#pragma once
// `NewPaymentChoiceView`: where "//payments/payment" leads until the recipient search exists: a
// choice between a domestic and an international payment, each replacing this screen with the
// wizard of that kind.
#include "ui/View.h"

namespace hvk {

struct NewPaymentChoiceView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
