/*
 * Carries one web login from the question to its result: it prepares the info rows, counts down to
 * the session's deadline and sends the user's approval or rejection after an unlock. The make()
 * functions construct the model and then call start(), an order the timer relies on because it
 * needs a weak pointer to an object already owned by a shared_ptr. Both the timer and the answer
 * report through viewState, and the answer's result also stops the timer.
 */
#include "VestrelOneApp/WebLogin/WebLoginViewModel.h"

#include "OneAppServices.h"
#include "VestrelOneApp/Signing/SigningInfo.h"
#include "di/Container.h"
#include "reactive/Reactive.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace hvk {

// Fills the dependencies from the shared container and the real clock; the overload below takes
// them from its caller instead.
std::shared_ptr<WebLoginViewModel> WebLoginViewModel::make(SigningType signingType,
                                                           FuturaeSessionInfo sessionInfo) {
    auto& container = Container::shared();
    return make(signingType, std::move(sessionInfo),
                {container.resolve<FuturaeProtocol>(), container.resolve<FuturaeUnlocking>(),
                 oneapp::resolveMainQueue(), &Date::now});
}

std::shared_ptr<WebLoginViewModel>
WebLoginViewModel::make(SigningType signingType, FuturaeSessionInfo sessionInfo, Dependencies dependencies) {
    auto model =
        std::make_shared<WebLoginViewModel>(signingType, std::move(sessionInfo), std::move(dependencies));
    // Must follow make_shared: inside the constructor weak_from_this() would be empty, and each
    // timer tick would find no model and return.
    model->start();
    return model;
}

// A null queue or an empty clock function is replaced by the default one. The client and the
// helper are taken as given.
WebLoginViewModel::WebLoginViewModel(SigningType signingType, FuturaeSessionInfo sessionInfo,
                                     Dependencies dependencies)
    : futuraeClient(std::move(dependencies.futuraeClient))
    , helper(std::move(dependencies.helper))
    , mainQueue(dependencies.mainQueue ? std::move(dependencies.mainQueue) : oneapp::resolveMainQueue())
    , signingType(signingType)
    , sessionInfo(std::move(sessionInfo))
    , now_(dependencies.now ? std::move(dependencies.now) : std::function<Date()>(&Date::now)) {}

void WebLoginViewModel::start() {
    signingInfo = makeSigningInfo(sessionInfo.extraInfo);
    // With no rows to show there is nothing to confirm. Returning before the timer starts also
    // keeps a later timeout from replacing the error.
    if (signingInfo.empty()) {
        viewState = ViewState::generalError;
        return;
    }
    startTimeoutTimer();
}

std::optional<std::int64_t> WebLoginViewModel::secondsLeft() const {
    const double left = sessionInfo.timeout - now_().timeIntervalSince1970();
    // A deadline that is no number, or too far off to count in seconds, counts as passed.
    if (!std::isfinite(left) || left >= static_cast<double>(std::numeric_limits<std::int64_t>::max()) ||
        left <= static_cast<double>(std::numeric_limits<std::int64_t>::min()))
        return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(left));
}

void WebLoginViewModel::startTimeoutTimer() {
    const auto left = secondsLeft();
    // Checked once before subscribing, so a session that has already run out shows the timeout at
    // once and not a second later.
    if (!left || *left < 1) {
        viewState = ViewState::timeout;
        return;
    }
    secondsBeforeTimeout = *left;
    std::weak_ptr<WebLoginViewModel> weak = weak_from_this();
    // Keeping the subscription as a member keeps the ticks coming; the callback's weak pointer
    // avoids a cycle between the model and its own timer.
    timeoutSubscription_ =
        timerPublisher(std::chrono::seconds(1), mainQueue).sink([weak](const Scheduler::Instant&) {
            auto self = weak.lock();
            if (!self)
                return;
            // Each tick reads the clock again and does not count down from the last value, so late
            // or skipped ticks cannot stretch the session.
            const auto left = self->secondsLeft();
            if (!left || *left < 1) {
                self->timeoutSubscription_.cancel();
                self->viewState = ViewState::timeout;
                return;
            }
            self->secondsBeforeTimeout = *left;
        });
}

void WebLoginViewModel::confirm() {
    answer(true);
}

void WebLoginViewModel::cancel() {
    answer(false);
}

void WebLoginViewModel::answer(bool approve) {
    // A second tap would answer the session again and could turn a success into an error.
    if (isLoading.value() || viewState.value() != ViewState::sign)
        return;
    // Set before the unlock begins, so taps made while the unlock or the request is running are
    // dropped by the check above.
    isLoading = true;
    std::weak_ptr<WebLoginViewModel> weak = weak_from_this();
    auto client = futuraeClient;
    auto session = sessionInfo;
    // The request is made only after the unlock delivers its value. A failed unlock skips
    // flatMap's function and arrives in the completion handler below, like a failed request.
    helper->unlock()
        .flatMap([client, session, approve](const Void&) -> AnyPublisher<Void, Error> {
            // The approval's string is dropped so that both branches yield a Void publisher.
            if (approve)
                return client->approveAuthentication(session).map([](const std::string&) { return Void{}; });
            return client->rejectAuthentication(session, false);
        })
        .receiveOn(mainQueue)
        .sink(
            [weak](const Completion<Error>& completion) {
                auto self = weak.lock();
                // A normal finish needs no work, because the value handler has already set the
                // result.
                if (!self || completion.isFinished())
                    return;
                // The state leaves sign before isLoading falls, here and in the value handler, so
                // there is no moment at which another tap would pass the check in answer().
                self->viewState = ViewState::generalError;
                self->timeoutSubscription_.cancel();
                self->isLoading = false;
            },
            [weak, approve](const Void&) {
                auto self = weak.lock();
                if (!self)
                    return;
                self->viewState = approve ? ViewState::signValidated : ViewState::signCancelled;
                self->timeoutSubscription_.cancel();
                self->isLoading = false;
            })
        .store(cancellables_);
}

} // namespace hvk
