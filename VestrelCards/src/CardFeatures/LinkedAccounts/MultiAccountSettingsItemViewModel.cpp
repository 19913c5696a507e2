/*
 * Sends the request that flips one account's link and mirrors the provider's answer, error and
 * loading state into this object on the loaders' scheduler. A successful answer calls
 * `onStateChange`. A failure is stored for the row, and some failures also go to `onError`;
 * `retry` later reads the stored one to choose between sending again and reloading.
 */
#include "CardFeatures/LinkedAccounts/MultiAccountSettingsItemViewModel.h"

#include "VestrelCards/Api/VeslApiCardsProtocol.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/ErrorClassification.h"

namespace hvk {

MultiAccountSettingsItemViewModel::MultiAccountSettingsItemViewModel(
    Card card, MultiAccount multiAccountData, std::function<void()> onStateChange,
    std::function<void(const Error&)> onError, CardSettingsLoaders loaders)
    : multiAccountData(std::move(multiAccountData))
    , card(std::move(card))
    , onStateChange(std::move(onStateChange))
    , onError(std::move(onError))
    , requestProvider(loaders.provider<Input, Void>([](const VeslApiCardsProtocol& api, const Input& input) {
        const auto& [id, issuer, accountId] = input;
        return api.associateAccount(id, issuer, accountId);
    })) {
    // Values arrive through the scheduler and may come after this object is gone, so each sink
    // checks this token before it touches `this`.
    const auto alive = lifetime();
    const auto& scheduler = loaders.scheduler;
    requestProvider->output.publisher()
        .receiveOn(scheduler)
        .sink([this, alive](const std::optional<Void>& answer) {
            // An empty output is no answer and must not count as success. `this->` is needed
            // because the constructor parameter of the same name hides the member and has already
            // been moved from.
            if (answer && alive.lock() && this->onStateChange)
                this->onStateChange();
        })
        .store(cancellables);
    requestProvider->error.publisher()
        .receiveOn(scheduler)
        .sink([this, alive](const std::optional<Error>& failure) {
            if (!alive.lock())
                return;
            // An empty value is stored too, which clears the previous failure.
            error = failure;
            // Only server errors and a missing connection are passed on; other failures stay in
            // the row.
            if (failure && (isInternalServerError(*failure) || isNotConnectedToInternet(*failure)) &&
                this->onError)
                this->onError(*failure);
        })
        .store(cancellables);
    requestProvider->isLoading.publisher()
        .receiveOn(scheduler)
        .sink([this, alive](const bool& loading) {
            if (alive.lock())
                isLoading = loading;
        })
        .store(cancellables);
}

// Ends the subscriptions first, while the fields their sinks write to still exist.
MultiAccountSettingsItemViewModel::~MultiAccountSettingsItemViewModel() {
    cancellables.clear();
}

// Writing the input is what sends the request. Linking, unlinking and repeating all write the same
// three values.
void MultiAccountSettingsItemViewModel::requestStateChange() {
    requestProvider->input = Input{card.id, card.product.issuer, multiAccountData.account.id};
}

// A 404 gives false; a 408 or 503 gives true. Errors of an unknown kind also give true, which
// costs a reload but avoids a second flip.
bool MultiAccountSettingsItemViewModel::mayHaveChangedLink(const Error& error) {
    if (isNotConnectedToInternet(error))
        return false;
    // A refusal of the request itself; a time-out answers 408 but tells nothing of the outcome.
    if (const auto* api = error.as<APIError>())
        return !(api->status >= 400 && api->status < 500 && api->status != 408);
    return true;
}

void MultiAccountSettingsItemViewModel::retry() {
    const auto& failure = error.peek();
    if (failure && mayHaveChangedLink(*failure) && onStateChange) {
        onStateChange();
        return;
    }
    requestStateChange();
}

// Loading is checked first, so a repeated request shows progress even while the earlier error is
// still stored.
ReloadingToggleStyle::State MultiAccountSettingsItemViewModel::toggleState() const {
    if (isLoading.value())
        return ReloadingToggleStyle::State::loading;
    if (error.value())
        return ReloadingToggleStyle::State::simpleRetry;
    return ReloadingToggleStyle::State::active;
}

} // namespace hvk
