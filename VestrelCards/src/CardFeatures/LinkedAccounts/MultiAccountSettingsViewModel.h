#pragma once
// `MultiAccountSettingsViewModel`: the accounts that can be linked to one card, the card's main
// account first; loaded at creation and again after every change of a row.
#include "CardFeatures/Settings/CardSettingsLoaders.h"
#include "VestrelCards/Models/Card.h"
#include "VestrelCards/Models/MultiAccount.h"
#include "VestrelCore/Loading/Provider.h"
#include "foundation/Error.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

class MultiAccountSettingsViewModel final : public ObservableObject {
public:
    using Input = std::pair<std::string, Card::Issuer>;
    struct ErrorBanner {
        std::string title;
        std::string message;
        friend bool operator==(const ErrorBanner&, const ErrorBanner&) = default;
    };

    explicit MultiAccountSettingsViewModel(Card card, CardSettingsLoaders loaders = {});
    ~MultiAccountSettingsViewModel() override;

    const Card card;
    Published<std::optional<Error>> error{this, std::nullopt};
    Published<std::optional<ErrorBanner>> errorBanner{this, std::nullopt};
    Published<bool> isLoading{this, false};
    Published<std::vector<MultiAccount>> multiAccounts{this, {}};
    std::shared_ptr<Provider<Input, MultiAccountResponse>> settingsProvider;
    CancellableSet cancellables;

    void loadMultiAccounts();

    /// What the rows take their calls from.
    const CardSettingsLoaders& loaders() const { return loaders_; }

    /// The main account first, the others in the back-end's order.
    static std::vector<MultiAccount> sorted(std::vector<MultiAccount> accounts);

private:
    CardSettingsLoaders loaders_;
};

} // namespace hvk
