#pragma once
// The splash screen: covers the app from the first frame, plays the logo animation and runs every
// start-up check at once; then gets out of the way or shows what the checks asked for.
#include "VestrelStartup/StartupCheck.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <memory>
#include <optional>

namespace hvk {

class SplashScreenViewModel : public ObservableObject,
                              public std::enable_shared_from_this<SplashScreenViewModel> {
public:
    /// The checker from the container; `mainScheduler` none: the main queue.
    explicit SplashScreenViewModel(SchedulerPtr mainScheduler = nullptr);
    SplashScreenViewModel(StartupChecker checker, SchedulerPtr mainScheduler);

    CancellableSet subscriptions;
    StartupChecker startupChecker;
    Published<std::optional<StartupCheckErrorCase>> errorCase{this, std::nullopt};
    /// Written only by the visibility rule.
    Published<bool> showSplashScreen{this, true};
    Published<bool> isNonBlockingErrorViewShown{this, false};
    /// Storing a view marks it as shown.
    Published<std::optional<AnyView>> nonBlockingErrorView{this, std::nullopt};
    bool areStartUpChecksFinished = false;
    Published<bool> areAnimationsFinished{this, false};

    /// All checks at once; the accumulated results when all passed, else the first failure.
    virtual StartupCheckResults combinedCheckResults();
    /// A run of all checks; a run in progress goes on and delivers too.
    virtual void startChecks();

    const SchedulerPtr& mainScheduler() const noexcept { return mainScheduler_; }

private:
    void observeProperties();
    void updateSplashVisibility();

    SchedulerPtr mainScheduler_;
};

struct SplashScreenViewModifier {
    /// None: the main queue (tests give their own clock).
    SchedulerPtr scheduler;

    static constexpr double initialDelay = 1.0;
    static constexpr double logoTransitionDuration = 0.4;

    AnyView body(const AnyView& content, ViewContext& cx) const;
};

} // namespace hvk
