#pragma once
// The set-up of a new app PIN: entered once, checked against the strength pattern, repeated,
// compared, then handed to the embedding flow's PIN check. An accepted PIN is written into the
// flow's binding; the set-up stores nothing itself.
#include "VestrelAuthenticationCore/Pin/PinHandler.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/Binding.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

enum class AppPinSetupError { pinsDoNotMatch, pinCanNotBeUsed };

/// Whether `pin` passes the PIN-strength pattern.
bool isAcceptableNewAppPin(const std::string& pin);

class AppPinViewModel : public ObservableObject {
public:
    enum class Step { setup, confirm };

    /// Resolves the main-queue scheduler from the dependency container and binds. The
    /// subscriptions end with the model, so a result that arrives later is dropped.
    AppPinViewModel(Binding<std::optional<std::string>> pinToUse, std::shared_ptr<const PinHandler> pinHandler);
    AppPinViewModel(Binding<std::optional<std::string>> pinToUse, std::shared_ptr<const PinHandler> pinHandler,
                    SchedulerPtr mainQueue);
    ~AppPinViewModel() override;

    static std::shared_ptr<AppPinViewModel> make(Binding<std::optional<std::string>> pinToUse,
                                                 std::shared_ptr<const PinHandler> pinHandler);

    SchedulerPtr mainQueue;
    CancellableSet subscriptions;
    Published<Step> currentStep{this, Step::setup};
    Published<std::optional<std::string>> firstEnteredPin{this, std::nullopt};
    Published<std::optional<std::string>> secondEnteredPin{this, std::nullopt};
    Published<std::optional<AppPinSetupError>> error{this, std::nullopt};
    Binding<std::optional<std::string>> pinToUse;
    std::shared_ptr<const PinHandler> pinHandler;
    Published<bool> isLoading{this, false};

    bool isConfirmStepShown() const { return currentStep.value() == Step::confirm; }
    void setConfirmStepShown(bool shown) { currentStep = shown ? Step::confirm : Step::setup; }

    /// The subscriptions on the first PIN and on the pair of PINs.
    void bind();
    /// Runs the PIN check for a PIN whose repetition matched.
    void submit(const std::string& pin);
    /// Back to the first step with both PINs cleared; `error` and `isLoading` stay.
    void reset();
    /// The set-up alert's button and the back button of the second step.
    void alertDismissed() { reset(); }
    void backButtonTapped() { reset(); }
};

} // namespace hvk
