#pragma once
// The change-address form: country, postcode and town (one field with town suggestions for
// Switzerland and Liechtenstein, two fields elsewhere), street with suggestions, house number,
// the further details on a page of their own, and the date from which the address is valid.
// The model holds every value and rule; the screen shows them, writes the inputs and submits.
// It pushes the summary route when the change is taken and the signing route when the back-end
// asks for a signature; the summary's button writes false into `activeChangeAddressLink`,
// which closes the whole flow.
#include "VestrelCore/UI/ImageTitleSubtitleSectionItem.h"
#include "VestrelMdm/ChangeAddress/ChangeAddressFormViewModel.h"
#include "VestrelMdm/Views/AddressDetailsViewModel.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

struct ChangeAddressFormView {
    /// Called once for the screen's identity: each visit of the route gets a model of its own.
    std::function<std::shared_ptr<ChangeAddressFormViewModel>()> makeViewModel;
    /// The push flag of the screen that opened the flow.
    Binding<bool> activeChangeAddressLink;
    /// Below the street and house-number fields.
    ScaledMetric textFieldBottomPadding{10};
    /// Where the signing screen starts (true while it is pushed).
    bool executeAddressChangeSigning = false;
    /// The model of each push of the address details; a default one when none.
    std::function<std::shared_ptr<AddressDetailsViewModel>()> makeAddressDetailsViewModel;

    static constexpr const char* summaryRoute = "//mdm/changeAddressSummary";
    static constexpr const char* signingRoute = "//authentication/sign/transaction";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
