#pragma once
// `EBillRegistrationView`: where a customer registers for e-bills or, when the terms changed,
// accepts the new terms before going on to the portal. The texts, the terms switch and the main
// button follow the shared `EBillViewModel` (from the environment), which also carries the main
// action; a tap on the terms text loads the terms document and pushes it as a page.
#include "VestrelEBill/Registration/EBillRegistrationViewModel.h"
#include "foundation/URL.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <memory>
#include <string_view>
#include <vector>

namespace hvk {

struct EBillRegistrationView {
    /// The configuration's allow list (`urlWhiteList`), for the terms page.
    std::vector<URL> urlWhiteList;
    /// Called once, when the screen first shows.
    StateObjectFactory<EBillRegistrationViewModel> makeViewModel = [] {
        return std::make_shared<EBillRegistrationViewModel>();
    };

    static constexpr std::string_view identifier = "ebill_registration";

    bool operator==(const EBillRegistrationView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
