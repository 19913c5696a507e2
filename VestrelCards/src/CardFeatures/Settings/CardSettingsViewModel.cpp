/*
 * Derives from a card's actions which settings rows are shown and usable, and builds the view
 * model of the contactless row. The queries read the constant `card`, so their answers stay the
 * same for this object's lifetime.
 */
#include "CardFeatures/Settings/CardSettingsViewModel.h"

#include "CardFeatures/Contactless/ContactlessToggleViewModel.h"

namespace hvk {

CardSettingsViewModel::CardSettingsViewModel(Card card, std::function<void(const Card&)> onCardUpdate,
                                             CardSettingsLoaders loaders)
    : card(std::move(card))
    , onCardUpdate(std::move(onCardUpdate))
    , loaders_(std::move(loaders)) {
    // `this->card` is the member; the parameter of the same name has been moved from. An absent
    // `processing` counts as false.
    isPendingOrdersBannerPresented = this->card.processing.value_or(false);
}

bool CardSettingsViewModel::isContactlessVisible() const {
    const auto option = card.actions.contactless;
    return option != Card::ContactlessOption::invisible && option != Card::ContactlessOption::unknown;
}

bool CardSettingsViewModel::isContactlessEnabled() const {
    const auto option = card.actions.contactless;
    return option == Card::ContactlessOption::activatable || option == Card::ContactlessOption::deactivatable;
}

bool CardSettingsViewModel::isInternationalUsageVisible() const {
    return card.actions.geoBlocking != Card::Action::invisible;
}

bool CardSettingsViewModel::isMultiAccountVisible() const {
    return card.actions.multiAccount != Card::Action::invisible;
}

std::shared_ptr<ContactlessToggleViewModel> CardSettingsViewModel::makeContactlessToggleViewModel() {
    // `shared_from_this` throws unless a `shared_ptr` owns this object; the callback's `self`
    // keeps the object alive for as long as the callback exists.
    auto self = shared_from_this();
    return std::make_shared<ContactlessToggleViewModel>(
        card, onCardUpdate, [self](const Error& failure) { self->contractlessError = failure; }, loaders_);
}

} // namespace hvk
