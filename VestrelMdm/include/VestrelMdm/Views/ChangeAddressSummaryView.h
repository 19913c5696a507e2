#pragma once
// The last screen of an address change: it confirms the change, says from which day the new
// address is valid and lists it. Its button writes false into the flow's flag, which closes the
// form, everything pushed from it and this summary in one step.
#include "VestrelCore/UI/ImageTitleSubtitleSectionItem.h"
#include "VestrelMdm/Models/PostalAddress.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct ChangeAddressSummaryView {
    Binding<bool> activeChangeAddressLink;
    ScaledMetric topPadding{40};
    /// Width of the label column of the address rows.
    ScaledMetric addressRowWidth{95};
    std::optional<PostalAddress> address;

    /// "will change on <date>" for an address with a valid-from date, else "updated".
    std::string title() const;
    /// The six rows in order as (label, value); a value that is absent or empty is none.
    std::vector<std::pair<std::string, std::optional<std::string>>> entries() const;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
