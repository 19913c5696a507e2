/*
 * Drives the choice of a new PIN: checks the first entry against a pattern, compares it with the
 * second and has a handler approve the result. Both entries are published values, and two
 * pipelines set up in bind react to them, so the view never calls a check itself. An approved PIN
 * goes out through pinToUse; a refusal sets error, and the view's alert then calls reset to begin
 * again.
 */
#include "VestrelAuthenticationCore/Pin/AppPinViewModel.h"

#include "PinServices.h"
#include "VestrelCore/App/SharedConstants.h"
#include "VestrelCore/Extensions/StringUtilities.h"

#include <tuple>
#include <utility>

namespace hvk {

// Checks the form of the PIN alone; whether it may be used is left to the handler in submit.
bool isAcceptableNewAppPin(const std::string& pin) {
    return matchesPattern(pin, AppPinConstants::pinPattern);
}

AppPinViewModel::AppPinViewModel(Binding<std::optional<std::string>> pinToUse,
                                 std::shared_ptr<const PinHandler> pinHandler)
    : AppPinViewModel(std::move(pinToUse), std::move(pinHandler), pin::resolveMainQueue()) {}

AppPinViewModel::AppPinViewModel(Binding<std::optional<std::string>> pinToUse,
                                 std::shared_ptr<const PinHandler> pinHandler, SchedulerPtr mainQueue)
    : mainQueue(std::move(mainQueue))
    , pinToUse(std::move(pinToUse))
    , pinHandler(std::move(pinHandler)) {
    bind();
}

// The subscriptions refer to this object; they end with it.
AppPinViewModel::~AppPinViewModel() {
    subscriptions.clear();
}

std::shared_ptr<AppPinViewModel> AppPinViewModel::make(Binding<std::optional<std::string>> pinToUse,
                                                       std::shared_ptr<const PinHandler> pinHandler) {
    return std::make_shared<AppPinViewModel>(std::move(pinToUse), std::move(pinHandler));
}

void AppPinViewModel::bind() {
    firstEnteredPin.publisher()
        .filter([](const std::optional<std::string>& pin) { return pin.has_value(); })
        .sink([this](const std::optional<std::string>& pin) {
            // A refused PIN stays in firstEnteredPin until reset, but the step does not advance,
            // so no second entry is asked for.
            if (isAcceptableNewAppPin(*pin))
                currentStep = Step::confirm;
            else
                error = AppPinSetupError::pinCanNotBeUsed;
        })
        .store(subscriptions);

    // Fires on a change of either PIN once both are set. The nullopts written by reset are
    // filtered out, so clearing one field before the other cannot cause a false mismatch.
    firstEnteredPin.publisher()
        .combineLatest(secondEnteredPin.publisher())
        .filter([](const auto& pins) { return std::get<0>(pins).has_value() && std::get<1>(pins).has_value(); })
        .sink([this](const auto& pins) {
            const auto& [first, second] = pins;
            if (*first == *second)
                submit(*first);
            else
                error = AppPinSetupError::pinsDoNotMatch;
        })
        .store(subscriptions);
}

// Expects a PIN that has passed the pattern and was entered twice alike.
void AppPinViewModel::submit(const std::string& pin) {
    isLoading = true;
    // Without a handler nobody can approve the PIN, so it counts as refused.
    if (!pinHandler) {
        error = AppPinSetupError::pinCanNotBeUsed;
        isLoading = false;
        return;
    }
    pinHandler->check(pin)
        .receiveOn(mainQueue)
        .sink([this, pin](bool accepted) {
            if (accepted) {
                // The overlay stays up while the embedding flow moves on.
                pinToUse.set(pin);
                return;
            }
            // The overlay has to go here, or it would stay over the screen after the alert.
            error = AppPinSetupError::pinCanNotBeUsed;
            isLoading = false;
        })
        .store(subscriptions);
}

// Leaves error as it is; the alert's own binding deals with that.
void AppPinViewModel::reset() {
    currentStep = Step::setup;
    firstEnteredPin = std::nullopt;
    secondEnteredPin = std::nullopt;
}

} // namespace hvk
