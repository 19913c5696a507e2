#pragma once
// `PaymentBeneficiaryView`: the wizard's row of a payment's outside recipient: the recipient's
// name and account number as entered; tapping it opens the recipient form. The wizard's view
// model comes from the environment.
#include "ui/View.h"

#include <memory>

namespace hvk {

class RecipientFormViewModel;

struct PaymentBeneficiaryView {
    std::shared_ptr<RecipientFormViewModel> recipientViewModel;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
