#include "VestrelStartup/SplashScreen.h"

#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"

#include <utility>
#include <vector>

namespace hvk {

namespace {
StartupChecker injectedStartupChecker() {
    if (auto checker = Container::shared().optional<StartupChecker>())
        return *checker;
    return StartupChecker{};
}
} // namespace

SplashScreenViewModel::SplashScreenViewModel(SchedulerPtr mainScheduler)
    : SplashScreenViewModel(injectedStartupChecker(), std::move(mainScheduler)) {}

SplashScreenViewModel::SplashScreenViewModel(StartupChecker checker, SchedulerPtr mainScheduler)
    : startupChecker(std::move(checker))
    , mainScheduler_(mainScheduler ? std::move(mainScheduler) : MainQueue::scheduler()) {
    observeProperties();
}

void SplashScreenViewModel::observeProperties() {
    isNonBlockingErrorViewShown.setDidSet([this](const bool& old) {
        if (old && !isNonBlockingErrorViewShown.value())
            updateSplashVisibility();
    });
    nonBlockingErrorView.setDidSet([this](const std::optional<AnyView>&) {
        if (nonBlockingErrorView.value())
            isNonBlockingErrorViewShown = true;
    });
    areAnimationsFinished.setDidSet([this](const bool&) { updateSplashVisibility(); });
}

void SplashScreenViewModel::updateSplashVisibility() {
    showSplashScreen = !(areAnimationsFinished.value() && areStartUpChecksFinished &&
                         !isNonBlockingErrorViewShown.value());
}

StartupCheckResults SplashScreenViewModel::combinedCheckResults() {
    using Results = std::vector<NonBlockingStartupCheckResult>;
    StartupCheckList checks = startupChecker.startupChecks ? startupChecker.startupChecks() : StartupCheckList{};
    if (checks.empty())
        return passingStartupCheckAnswer();

    std::weak_ptr<SplashScreenViewModel> weak = weak_from_this();
    std::function<void()> onRestart = [weak] {
        if (auto self = weak.lock())
            self->startChecks();
    };
    std::function<void()> onContinue = [weak] {
        if (auto self = weak.lock())
            self->isNonBlockingErrorViewShown = false;
    };
    return publisher(std::move(checks))
        .setFailureType<StartupCheckErrorCase>()
        .flatMap([weak, onRestart, onContinue](const std::shared_ptr<const StartupCheck>& check) {
            if (!weak.lock() || !check)
                return Empty<Results, StartupCheckErrorCase>();
            return check->run(onRestart, onContinue);
        })
        .reduce(Results{}, [](Results accumulated, const Results& results) {
            accumulated.insert(accumulated.end(), results.begin(), results.end());
            return accumulated;
        });
}

void SplashScreenViewModel::startChecks() {
    auto run = combinedCheckResults().receiveOn(mainScheduler_).share();
    errorCase = std::nullopt;
    std::weak_ptr<SplashScreenViewModel> weak = weak_from_this();
    run.sink(
           [weak](const Completion<StartupCheckErrorCase>& completion) {
               auto self = weak.lock();
               if (!self || !completion.isFailure())
                   return;
               self->errorCase = completion.error();
           },
           [weak](const std::vector<NonBlockingStartupCheckResult>& results) {
               auto self = weak.lock();
               if (!self)
                   return;
               std::optional<AnyView> firstView;
               std::vector<TodoBuilder> todos;
               for (const auto& result : results) {
                   if (!firstView && result.view)
                       firstView = result.view;
                   if (result.todo)
                       todos.push_back(*result.todo);
               }
               self->nonBlockingErrorView = firstView;
               TodoStorage::shared().todos = std::move(todos);
               self->areStartUpChecksFinished = true;
               self->updateSplashVisibility();
           })
        .store(subscriptions);
}

} // namespace hvk
