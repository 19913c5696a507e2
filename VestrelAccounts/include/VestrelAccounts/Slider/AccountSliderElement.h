#pragma once
// What the slider editor lists: `EditLeftToSpend` (the left-to-spend card as a choice) and
// `AccountSliderElement`, any choice held as an `AccountSliderSelectable`, the same element when
// both ids are absent or both are equal.
#include "VestrelAccounts/Models/AccountSliderSelectable.h"
#include "ui/View.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

struct EditLeftToSpend final : AccountSliderSelectable {
    std::optional<std::string> sliderElementId() const override;
    AnyView rowContent() const override;
    std::string sectionId() const override;
    std::string sectionTitle() const override;
};

struct AccountSliderElement {
    std::shared_ptr<const AccountSliderSelectable> element;

    std::optional<std::string> sliderElementId() const { return element->sliderElementId(); }
    std::string sectionId() const { return element->sectionId(); }
    std::string sectionTitle() const { return element->sectionTitle(); }
    AnyView rowContent() const { return element->rowContent(); }
    /// The list editor's row.
    AnyView editItemView() const { return rowContent(); }

    friend bool operator==(const AccountSliderElement& a, const AccountSliderElement& b) {
        return a.sliderElementId() == b.sliderElementId();
    }
};

} // namespace hvk

template <> struct std::hash<hvk::AccountSliderElement> {
    std::size_t operator()(const hvk::AccountSliderElement& element) const noexcept {
        const auto id = element.sliderElementId();
        return id ? std::hash<std::string>{}(*id) : 0;
    }
};
