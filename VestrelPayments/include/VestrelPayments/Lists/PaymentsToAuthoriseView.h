#pragma once
// `PaymentsToAuthoriseView`: the single payments and standing orders waiting for the user's
// approval, in two sections; each row opens the payment's detail, where it is approved.
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

class PaymentsToAuthoriseViewModel;

struct PaymentsToAuthoriseView {
    /// Made once, when the screen is first shown.
    std::function<std::shared_ptr<PaymentsToAuthoriseViewModel>()> makeViewModel;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
