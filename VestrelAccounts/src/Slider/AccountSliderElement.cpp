/*
 * Describes the left-to-spend entry as a slider element: one constant serves as both its element
 * id and its section id, so it can be stored and matched next to real accounts.
 */
#include "VestrelAccounts/Slider/AccountSliderElement.h"

#include "VestrelAccounts/Slider/AccountSliderCards.h"
#include "VestrelAccounts/Slider/AccountSliderServices.h"
#include "VestrelCore/L10n/L10n.h"

namespace hvk {

std::optional<std::string> EditLeftToSpend::sliderElementId() const {
    return std::string(leftToSpendSliderElementId);
}

AnyView EditLeftToSpend::rowContent() const {
    return EditLeftToSpendListItem{};
}

std::string EditLeftToSpend::sectionId() const {
    return leftToSpendSliderElementId;
}

std::string EditLeftToSpend::sectionTitle() const {
    return L10n::dashboard_account_slider_edit_left_to_spend();
}

} // namespace hvk
