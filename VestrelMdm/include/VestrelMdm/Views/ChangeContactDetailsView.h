#pragma once
// The contact details change: the name (read only), one field per e-mail address and phone
// number with its warning under invalid input, the rejection of the back-end, and the change
// button. It pushes the signing route when the back-end asks for a signature and the summary
// route once the change went through; the summary's button writes false into
// `activeChangeContactDetailsLink`, which closes the form and the summary together.
//
// `ChangeContactDetailsSummaryView` is that summary: the entries as saved, and the button.
#include "VestrelMdm/ContactDetails/ChangeContactDetailsViewModel.h"
#include "VestrelMdm/Models/DigitalAddress.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace hvk {

struct ChangeContactDetailsView {
    /// Called once for the screen's identity: each visit of the route gets a model of its own.
    std::function<std::shared_ptr<ChangeContactDetailsViewModel>()> makeViewModel;
    /// The push flag of the personal details screen's entry.
    Binding<bool> activeChangeContactDetailsLink;
    /// Where the signing screen's push flag starts.
    bool executeAddressChangeSigning = false;

    AnyView body(ViewContext& cx) const;
};

struct ChangeContactDetailsSummaryView {
    Binding<bool> activeChangeContactDetailsLink;
    std::vector<DigitalAddress> digitalAddresses;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
