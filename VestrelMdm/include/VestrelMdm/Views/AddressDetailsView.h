#pragma once
// The second page of the change-address form: the address supplement, the label of the
// post-office box (when the contract offers it) and the box number. The values are the form's:
// the page takes the form's `ChangeAddressFormViewModel` from the environment and binds its
// fields to it, so whatever is typed or picked is in the form at once.
#include "VestrelCore/UI/ImageTitleSubtitleSectionItem.h"
#include "VestrelMdm/Views/AddressDetailsViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

struct AddressDetailsView {
    /// Called once for the page's identity: each push of the page gets a model of its own.
    std::function<std::shared_ptr<AddressDetailsViewModel>()> makeViewModel;
    /// Least height of the label row.
    ScaledMetric pickerLabelHeight{54};
    ScaledMetric textFieldBottomPadding{10};

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
