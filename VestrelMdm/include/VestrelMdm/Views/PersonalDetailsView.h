#pragma once
// The personal details screen: the name, the current postal address, the announced addresses,
// the e-mail addresses and phone numbers, each section with its error row and retry, and, when
// the contract allows master-data changes, the ways into the changes: a new address, the
// correction of an announced address (a tap on its row) and the change of the contact details.
// The change screens are reached through the "mdm" routes of `AppCore`; each flow closes itself
// by writing false into the push flag it was handed. The screen reloads each time it is about to
// be shown.
#include "VestrelMdm/PersonalDetails/PersonalDetailsViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

struct PersonalDetailsView {
    /// Called once for the screen's identity; a model over the shared container when empty.
    std::function<std::shared_ptr<PersonalDetailsViewModel>()> makeViewModel;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
