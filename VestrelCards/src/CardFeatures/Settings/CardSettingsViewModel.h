#pragma once
// `CardSettingsViewModel`: what the card settings screen offers for one card, fixed by the card's
// actions when the screen opens; the contactless row reports its updated cards through
// `onCardUpdate` and a lost connection into `contractlessError`.
#include "CardFeatures/Settings/CardSettingsLoaders.h"
#include "VestrelCards/Models/Card.h"
#include "foundation/Error.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>

namespace hvk {

class ContactlessToggleViewModel;

class CardSettingsViewModel final : public ObservableObject,
                                    public std::enable_shared_from_this<CardSettingsViewModel> {
public:
    CardSettingsViewModel(Card card, std::function<void(const Card&)> onCardUpdate,
                          CardSettingsLoaders loaders = {});

    Published<bool> isPendingOrdersBannerPresented{this, false};
    Published<std::optional<Error>> contractlessError{this, std::nullopt};
    const Card card;
    const std::function<void(const Card&)> onCardUpdate;

    bool isContactlessVisible() const;
    bool isContactlessEnabled() const;
    bool isInternationalUsageVisible() const;
    bool isMultiAccountVisible() const;

    /// The contactless row's view model: a copy of the card, `onCardUpdate` as it is, and
    /// connection failures stored in `contractlessError`.
    std::shared_ptr<ContactlessToggleViewModel> makeContactlessToggleViewModel();

    const CardSettingsLoaders& loaders() const { return loaders_; }

private:
    CardSettingsLoaders loaders_;
};

} // namespace hvk
