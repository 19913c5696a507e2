#pragma once
// `ContactlessToggleViewModel`: the contactless switch of one card. A change of the switch sends
// the activation or the deactivation that the card allows at that moment (never the switch's new
// position); the answer's card replaces the shown one and goes to `onCardUpdate`.
#include "CardFeatures/Settings/CardSettingsLoaders.h"
#include "VestrelCards/Models/Card.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/UI/ReloadingToggle.h"
#include "foundation/Error.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace hvk {

class ContactlessToggleViewModel final : public ObservableObject {
public:
    using Input = std::pair<std::string, Card::Issuer>;
    using CardProvider = Provider<Input, Card>;

    ContactlessToggleViewModel(Card card, std::function<void(const Card&)> onCardUpdate,
                               std::function<void(const Error&)> onError, CardSettingsLoaders loaders = {});
    ~ContactlessToggleViewModel() override;

    Published<Card> card;
    std::function<void(const Card&)> onCardUpdate;
    std::function<void(const Error&)> onError;
    Published<std::optional<Error>> error{this, std::nullopt};
    Published<bool> isLoading{this, false};
    Published<bool> hasSuccessfullyUpdated{this, false};
    Published<bool> hasUserActivated{this, false};
    std::shared_ptr<CardProvider> activateContactlessProvider;
    std::shared_ptr<CardProvider> deactivateContactlessProvider;
    CancellableSet cancellables;

    /// The switch position: on while the card may be deactivated.
    bool isContactlessActive() const;
    ReloadingToggleStyle::State toggleState() const;

    void toggleContactless();
    void handleError(const std::optional<Error>& error);

private:
    void observeResult(const std::shared_ptr<CardProvider>& provider, bool activated);
};

} // namespace hvk
