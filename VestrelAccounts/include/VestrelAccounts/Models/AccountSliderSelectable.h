#pragma once
// `AccountSliderSelectable`: what the account slider's editor lists and selects (an account or
// the left-to-spend card), with the id under which a selection is stored.
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

class AccountSliderSelectable {
public:
    virtual ~AccountSliderSelectable() = default;

    /// The element's id in the stored selection; none: it can be neither stored nor selected.
    virtual std::optional<std::string> sliderElementId() const = 0;
    /// The editor's row of the element.
    virtual AnyView rowContent() const = 0;
    /// The group in which the element is listed while not selected.
    virtual std::string sectionId() const = 0;
    virtual std::string sectionTitle() const = 0;
};

} // namespace hvk
