#pragma once
// The common failure screen of the signing flows: a warning, the general error text, a way back
// and a call to the support hotline.
#include "ui/View.h"

#include <functional>

namespace hvk {

struct GeneralSigningErrorView {
    std::function<void()> dismissAction;

    AnyView body() const;
};

} // namespace hvk
