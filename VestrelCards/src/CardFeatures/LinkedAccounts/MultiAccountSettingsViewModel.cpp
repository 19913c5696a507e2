/*
 * Loads the accounts that can be linked to one card and publishes them for the screen.
 * loadMultiAccounts() writes the card's id and issuer to the provider's input, which starts a
 * call; its answer, failure and loading flag come back through three subscriptions made in the
 * constructor. These run on the loaders' scheduler, possibly after the model is gone, so each
 * checks a lifetime token before it touches a member.
 */
#include "CardFeatures/LinkedAccounts/MultiAccountSettingsViewModel.h"

#include "VestrelCards/Api/VeslApiCardsProtocol.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ErrorClassification.h"

#include <algorithm>

namespace hvk {

MultiAccountSettingsViewModel::MultiAccountSettingsViewModel(Card card, CardSettingsLoaders loaders)
    : card(std::move(card))
    , settingsProvider(loaders.provider<Input, MultiAccountResponse>(
          [](const VeslApiCardsProtocol& api, const Input& input) {
              return api.getMultiAccounts(input.first, input.second);
          }))
    , loaders_(std::move(loaders)) {
    const auto alive = lifetime();
    const auto& scheduler = loaders_.scheduler;
    settingsProvider->output.publisher()
        .receiveOn(scheduler)
        .sink([this, alive](const std::optional<MultiAccountResponse>& answer) {
            if (answer && alive.lock())
                multiAccounts = sorted(answer->data);
        })
        .store(cancellables);
    settingsProvider->error.publisher()
        .receiveOn(scheduler)
        .sink([this, alive](const std::optional<Error>& failure) {
            if (!alive.lock())
                return;
            // A load that succeeds clears what the one before left, so no stale banner stays.
            if (!failure) {
                // A cleared error while the provider holds no answer, as before the first result,
                // changes nothing; only with an output present are the two fields reset.
                if (settingsProvider->output.peek()) {
                    error = std::nullopt;
                    errorBanner = std::nullopt;
                }
                return;
            }
            error = failure;
            // No-internet and internal server errors set only `error`; other failures also get
            // this banner.
            if (!isNotConnectedToInternet(*failure) && !isInternalServerError(*failure))
                errorBanner = ErrorBanner{L10n::generic_data_loading_error_title(),
                                          L10n::generic_data_loading_error_message()};
        })
        .store(cancellables);
    settingsProvider->isLoading.publisher()
        .receiveOn(scheduler)
        .sink([this, alive](const bool& loading) {
            if (alive.lock())
                isLoading = loading;
        })
        .store(cancellables);
    loadMultiAccounts();
}

MultiAccountSettingsViewModel::~MultiAccountSettingsViewModel() {
    cancellables.clear();
}

void MultiAccountSettingsViewModel::loadMultiAccounts() {
    settingsProvider->input = Input{card.id, card.product.issuer};
}

std::vector<MultiAccount> MultiAccountSettingsViewModel::sorted(std::vector<MultiAccount> accounts) {
    // Stable, because two accounts that are both main or both not main count as equal and must
    // keep their order: A, B (main), C becomes B, A, C.
    std::ranges::stable_sort(accounts, [](const MultiAccount& a, const MultiAccount& b) {
        return a.mainAccount && !b.mainAccount;
    });
    return accounts;
}

} // namespace hvk
