#include "CardFeatures/CardDetails/CardDetailsViewModel.h"

#include "VestrelCore/L10n/L10n.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "localauth/SimulatedDevice.h"
#include "reactive/Sources.h"

namespace hvk {

namespace {

constexpr LAPolicy deviceOwnerPolicy = LAPolicy::deviceOwnerAuthentication;

LAContextClient resolvedLAContextClient() {
    auto& container = Container::shared();
    if (auto client = container.optional<LAContextClient>())
        return *client;
    if (auto device = container.optional<SimulatedDevice>())
        return LAContextClient::live(device);
    // No device at all: nothing can check the owner, so the number stays masked.
    LAContextClient none;
    none.biometryType = [] { return LABiometryType::none; };
    none.canEvaluatePolicy = [](LAPolicy, std::optional<LAError>*) { return false; };
    return none;
}

// Not enabled, or a device that cannot check its owner: masked, without a prompt. Otherwise the
// prompt decides: passed is unmasked; refused, cancelled or failed decides nothing.
AnyPublisher<CardPANState, Never> evaluatePANState(const LAContextClient& client, bool isUnmaskingEnabled) {
    if (!isUnmaskingEnabled || !client.canEvaluatePolicy ||
        !client.canEvaluatePolicy(deviceOwnerPolicy, nullptr) || !client.evaluatePolicy)
        return Just(CardPANState::masked);
    return client.evaluatePolicy(deviceOwnerPolicy, L10n::cards_details_unmask_authentication_reason())
        .map([](const bool& passed) { return passed ? CardPANState::unmasked : CardPANState::undefined; })
        .replaceError(CardPANState::undefined);
}

} // namespace

CardDetailsViewModel::CardDetailsViewModel(std::optional<LAContextClient> client, SchedulerPtr scheduler)
    : laContextClient(client ? std::move(*client) : resolvedLAContextClient())
    , scheduler_(scheduler ? std::move(scheduler) : MainQueue::scheduler()) {}

void CardDetailsViewModel::openCardInfo(bool isUnmaskingEnabled) {
    if (panState.value() != CardPANState::undefined) {
        isCardInfoLinkActive = true;
        return;
    }
    // Until the answer is handled a second tap starts no second prompt.
    if (isEvaluating_)
        return;
    isEvaluating_ = true;
    evaluation_ = evaluatePANState(laContextClient, isUnmaskingEnabled)
                      .receiveOn(scheduler_)
                      .sink([this, alive = lifetime()](const CardPANState& state) {
                          if (!alive.expired())
                              finishEvaluation(state);
                      });
}

void CardDetailsViewModel::finishEvaluation(CardPANState state) {
    isEvaluating_ = false;
    panState = state;
    isCardInfoLinkActive = state != CardPANState::undefined;
}

} // namespace hvk
