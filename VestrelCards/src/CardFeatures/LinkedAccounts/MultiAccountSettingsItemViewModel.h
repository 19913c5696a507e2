#pragma once
// `MultiAccountSettingsItemViewModel`: one account that can be linked to a card. The request
// carries no direction: the back-end links an unlinked account and unlinks a linked one.
#include "CardFeatures/Settings/CardSettingsLoaders.h"
#include "VestrelCards/Models/Card.h"
#include "VestrelCards/Models/MultiAccount.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/UI/ReloadingToggle.h"
#include "foundation/Error.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace hvk {

class MultiAccountSettingsItemViewModel final : public ObservableObject {
public:
    using Input = std::tuple<std::string, Card::Issuer, std::string>;

    MultiAccountSettingsItemViewModel(Card card, MultiAccount multiAccountData,
                                      std::function<void()> onStateChange,
                                      std::function<void(const Error&)> onError,
                                      CardSettingsLoaders loaders = {});
    ~MultiAccountSettingsItemViewModel() override;

    const MultiAccount multiAccountData;
    const Card card;
    const std::function<void()> onStateChange;
    const std::function<void(const Error&)> onError;
    Published<std::optional<Error>> error{this, std::nullopt};
    Published<bool> isLoading{this, false};
    std::shared_ptr<Provider<Input, Void>> requestProvider;
    CancellableSet cancellables;

    void requestStateChange();
    /// The retry control: the same request again after a failure that the back-end surely did
    /// not carry out; after one it may have carried out (a time-out, a lost answer) the list is
    /// loaded again first, since a second request would undo the first.
    void retry();
    /// Whether the failed request may still have changed the link.
    static bool mayHaveChangedLink(const Error& error);
    ReloadingToggleStyle::State toggleState() const;
};

} // namespace hvk
