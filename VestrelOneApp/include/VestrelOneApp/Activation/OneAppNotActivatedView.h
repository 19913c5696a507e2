#pragma once
// The first screen of the one-app activation. The SDK is asked on appearance whether accounts of
// an earlier installation can be restored; the activate button pushes the migration entry when
// they can and the activation questionnaire otherwise, at once when the answer is there, else
// under a loading overlay as soon as it arrives. Needs a `NavigationModel` in the environment.
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <memory>
#include <optional>

namespace hvk {

class OneAppNotActivatedViewModel final : public ObservableObject,
                                          public std::enable_shared_from_this<OneAppNotActivatedViewModel> {
public:
    /// With the container's `FuturaeProtocol` and "mainQueue" scheduler.
    static std::shared_ptr<OneAppNotActivatedViewModel> make();
    static std::shared_ptr<OneAppNotActivatedViewModel> make(std::shared_ptr<FuturaeProtocol> futuraeClient,
                                                             SchedulerPtr mainQueue);

    /// Use `make`: the subscriptions hold the view model weakly.
    OneAppNotActivatedViewModel(std::shared_ptr<FuturaeProtocol> futuraeClient, SchedulerPtr mainQueue);

    const std::shared_ptr<FuturaeProtocol> futuraeClient;
    const SchedulerPtr mainQueue;
    Published<bool> showNextView{this, false};
    Published<bool> showCallHotlineOverlay{this, false};
    /// The SDK's answer; none while it is not known.
    Published<std::optional<bool>> isBackupAvailable{this, std::nullopt};
    /// The user tapped the activate button and waits for the answer.
    Published<bool> isLoading{this, false};
    /// A start undid an activation that a crash had interrupted: said once, on this screen.
    Published<bool> showInterruptedActivation{this, false};
    CancellableSet cancellables;

    /// Asks the SDK again; called each time the screen appears.
    void checkBackupAvailability();

private:
    void observeBackupAvailability();
};

struct OneAppNotActivatedView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
