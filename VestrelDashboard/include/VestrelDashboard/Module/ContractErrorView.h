#pragma once
// The screen shown when the contract cannot be used: the warning illustration, the general error
// title, a logout button and the hotline button.
#include "ui/View.h"

namespace hvk {

struct ContractErrorView {
    AnyView body() const;
};

} // namespace hvk
