/*
 * Activates or deactivates contactless for one card and publishes the outcome. `toggleContactless`
 * gives an input to one of two providers; `observeResult` takes a successful answer into `card`,
 * while errors from both end in `handleError` and their loading flags merge into one. Since the
 * stored card decides both the switch position and the next request, each answer has to replace
 * it.
 */
#include "CardFeatures/Contactless/ContactlessToggleViewModel.h"

#include "VestrelCards/Api/VeslApiCardsProtocol.h"
#include "VestrelCore/UI/ErrorClassification.h"

namespace hvk {

ContactlessToggleViewModel::ContactlessToggleViewModel(Card card,
                                                       std::function<void(const Card&)> onCardUpdate,
                                                       std::function<void(const Error&)> onError,
                                                       CardSettingsLoaders loaders)
    : card(this, std::move(card))
    , onCardUpdate(std::move(onCardUpdate))
    , onError(std::move(onError))
    , activateContactlessProvider(
          loaders.provider<Input, Card>([](const VeslApiCardsProtocol& api, const Input& input) {
              return api.activateContactless(input.first, input.second);
          }))
    , deactivateContactlessProvider(
          loaders.provider<Input, Card>([](const VeslApiCardsProtocol& api, const Input& input) {
              return api.deactivateContactless(input.first, input.second);
          })) {
    const auto& scheduler = loaders.scheduler;
    observeResult(activateContactlessProvider, true);
    observeResult(deactivateContactlessProvider, false);
    const auto alive = lifetime();
    // One sink per provider, both feeding the same `error`, as the row shows a single failure
    // whichever request it came from.
    for (const auto& provider : {activateContactlessProvider, deactivateContactlessProvider})
        provider->error.publisher()
            .receiveOn(scheduler)
            .sink([this, alive](const std::optional<Error>& failure) {
                if (alive.lock())
                    handleError(failure);
            })
            .store(cancellables);
    activateContactlessProvider->isLoading.publisher()
        .combineLatest(deactivateContactlessProvider->isLoading.publisher())
        .map([](const std::tuple<bool, bool>& flags) { return std::get<0>(flags) || std::get<1>(flags); })
        .receiveOn(scheduler)
        .sink([this, alive](const bool& loading) {
            if (alive.lock())
                isLoading = loading;
        })
        .store(cancellables);
}

// Ends the subscriptions before members are destroyed, as the sinks use `this`.
ContactlessToggleViewModel::~ContactlessToggleViewModel() {
    cancellables.clear();
}

void ContactlessToggleViewModel::observeResult(const std::shared_ptr<CardProvider>& provider,
                                               bool activated) {
    const auto alive = lifetime();
    // `activated` is fixed for each provider when it is bound, so the sink knows which request
    // succeeded without working it out from the returned card.
    provider->output.publisher()
        .receiveOn(activateContactlessProvider->configuration().scheduler)
        .sink([this, alive, activated](const std::optional<Card>& answer) {
            // An empty output is no success: without this check the alert flag would be set with
            // no card to show.
            if (!answer || !alive.lock())
                return;
            if (onCardUpdate)
                onCardUpdate(*answer);
            hasSuccessfullyUpdated = true;
            hasUserActivated = activated;
            card = *answer;
        })
        .store(cancellables);
}

bool ContactlessToggleViewModel::isContactlessActive() const {
    return card.value().actions.contactless == Card::ContactlessOption::deactivatable;
}

ReloadingToggleStyle::State ContactlessToggleViewModel::toggleState() const {
    // Loading is tested before the error, so a retry shows the spinner even while the earlier
    // failure is still stored.
    if (isLoading.value())
        return ReloadingToggleStyle::State::loading;
    if (error.value())
        return ReloadingToggleStyle::State::simpleRetry;
    return ReloadingToggleStyle::State::active;
}

void ContactlessToggleViewModel::toggleContactless() {
    // An `activatable` card sends an activation; if the answer's card is `deactivatable`, the next
    // call sends a deactivation.
    const auto& current = card.peek();
    const Input input{current.id, current.product.issuer};
    switch (current.actions.contactless) {
    case Card::ContactlessOption::activatable:
        activateContactlessProvider->input = input;
        break;
    case Card::ContactlessOption::deactivatable:
        deactivateContactlessProvider->input = input;
        break;
    // These options allow no change, so a tap sends nothing.
    case Card::ContactlessOption::invisible:
    case Card::ContactlessOption::unknown:
    case Card::ContactlessOption::readOnly:
        break;
    }
}

// An empty `failure` clears the banner. A lost connection is stored in `error` like the others and
// also handed to `onError`; other failures stay within this row.
void ContactlessToggleViewModel::handleError(const std::optional<Error>& failure) {
    error = failure;
    if (failure && isNotConnectedToInternet(*failure) && onError)
        onError(*failure);
}

} // namespace hvk
