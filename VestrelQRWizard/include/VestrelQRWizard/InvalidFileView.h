#pragma once
// The screen for a shared file that holds no usable QR bill: a logged-in user goes on to a new
// payment or to the camera scanner in the wizard's place; anyone else closes the wizard. Needs
// `NavigationModel` in its environment.
#include "ui/View.h"

#include <string_view>

namespace hvk {

struct InvalidFileView {
    static constexpr std::string_view newPaymentURL = "//payments/payment";
    static constexpr std::string_view scanPaymentURL = "//payments/scan";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
