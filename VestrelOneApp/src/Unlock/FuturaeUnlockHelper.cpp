/*
 * Unlocks the SDK for whoever needs it and shows the matching screen meanwhile. Callers queue up
 * as waiters, and one attempt by biometrics or PIN serves them all. finishUnlock() and
 * failUnlock() set the state and then resume each waiter, while a refused biometric attempt moves
 * on to the PIN with the waiters still queued. The gate view follows the state and swaps the
 * content for the loading, PIN or hard lock screen. State and waiters carry no lock, so the work
 * is brought onto the main queue.
 */
#include "VestrelOneApp/Unlock/FuturaeUnlockHelper.h"

#include "OneAppServices.h"
#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelOneApp/Models/OneAppAuthError.h"
#include "di/Container.h"
#include "reactive/Future.h"

namespace hvk {

namespace {

// The hard lock can arrive as either of two error types, depending on which layer reports it. Any
// other error counts as not final.
bool endsInHardLock(const Error& error) {
    if (const auto* auth = error.as<AuthenticationError>())
        return auth->is<AuthenticationError::hardLock>();
    if (const auto* oneApp = error.as<OneAppAuthError>())
        return oneApp->is<OneAppAuthError::hardLock>();
    return false;
}

/// The helper's view for its state, rendered again whenever the state changes.
struct FuturaeUnlockGate {
    // Held strongly, so the helper exists for as long as the gate is on screen.
    std::shared_ptr<FuturaeUnlockHelper> helper;
    AnyView content;

    AnyView body(ViewContext& cx) const;
};

} // namespace

// User defaults fall back to the live client, and the screens may be absent; the gate then shows a
// loading view in their place.
std::shared_ptr<FuturaeUnlockHelper> FuturaeUnlockHelper::make() {
    auto& container = Container::shared();
    auto defaults = container.optional<UserDefaultsClient>();
    return make({container.resolve<FuturaeProtocol>(), defaults ? *defaults : UserDefaultsClient::live(),
                 container.resolve<BiometricsFetcherProtocol>(), oneapp::resolveMainQueue(),
                 container.optional<FuturaeUnlockScreens>()});
}

std::shared_ptr<FuturaeUnlockHelper> FuturaeUnlockHelper::make(Dependencies dependencies) {
    return std::make_shared<FuturaeUnlockHelper>(std::move(dependencies));
}

FuturaeUnlockHelper::FuturaeUnlockHelper(Dependencies dependencies)
    : dependencies_(std::move(dependencies)) {
    // A queue is required, because each entry point below schedules on it without checking.
    if (!dependencies_.mainQueue)
        dependencies_.mainQueue = oneapp::resolveMainQueue();
}

// Has to be called on the main queue; unlock() is the way in from elsewhere. The completion may
// run before this returns, when the SDK is already unlocked or has no unlock method.
void FuturaeUnlockHelper::unlockAsync(UnlockCompletion completion) {
    auto& client = *dependencies_.client;
    if (!client.isLocked()) {
        state = UnlockSdkState::unlocked;
        // Unlocked meanwhile (the PIN entry's own unlock, say): whoever waits goes on too.
        waiters_.push_back(std::move(completion));
        // Resumes the new caller together with any earlier ones, in the order in which they
        // arrived.
        resumeAll(std::nullopt);
        return;
    }
    // A non-empty list is the sign of a running attempt. The state cannot serve for this, since
    // the biometric state is set in a later task; two quick callers would otherwise open two
    // prompts.
    if (!waiters_.empty()) {
        // An attempt is under way (its prompt may not be up yet): this caller joins it.
        waiters_.push_back(std::move(completion));
        return;
    }
    switch (client.checkActiveUnlockMethods()) {
    case FuturaeUnlockType::biometrics:
        waiters_.push_back(std::move(completion));
        startBiometricUnlock();
        return;
    case FuturaeUnlockType::appPin:
        // The waiter is added before the state brings up the PIN entry, so an accepted PIN finds
        // someone to resume.
        waiters_.push_back(std::move(completion));
        state = UnlockSdkState::pin;
        return;
    case FuturaeUnlockType::none:
        // Nothing could ever unlock it: waiting would never end.
        completion(Error(OneAppAuthError(OneAppAuthError::technical{})));
        return;
    }
}

// Wraps unlockAsync() as a publisher that succeeds or fails once. If the helper is gone when the
// task runs, the promise fails, so the subscriber is not left waiting.
AnyPublisher<Void, Error> FuturaeUnlockHelper::unlock() {
    std::weak_ptr<FuturaeUnlockHelper> weak = weak_from_this();
    auto mainQueue = dependencies_.mainQueue;
    return Future<Void, Error>([&](Promise<Void, Error> promise) {
        mainQueue->schedule([weak, promise] {
            auto self = weak.lock();
            if (!self)
                return promise.fail(OneAppAuthError(OneAppAuthError::technical{}));
            self->unlockAsync([promise](const std::optional<Error>& error) {
                if (error)
                    promise.fail(*error);
                else
                    promise.succeed();
            });
        });
    });
}

// Reached from a new attempt and from the PIN entry's biometrics button. In the second case the
// callers are already queued and simply keep waiting.
void FuturaeUnlockHelper::startBiometricUnlock() {
    std::weak_ptr<FuturaeUnlockHelper> weak = weak_from_this();
    dependencies_.mainQueue->schedule([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->state = UnlockSdkState::biometric;
        self->dependencies_.client->unlockSDKwithBiometrics()
            .receiveOn(self->dependencies_.mainQueue)
            .sink(
                [weak](const Completion<Error>& completion) {
                    // A success is handled by the value callback below, so a normal finish needs
                    // nothing more here.
                    auto helper = weak.lock();
                    if (!helper || completion.isFinished())
                        return;
                    // A hard lock rules out the PIN as well, so the attempt ends and the waiters
                    // get the error. After other errors they stay queued until the PIN entry
                    // reports back.
                    if (endsInHardLock(completion.error()))
                        return helper->failUnlock(completion.error());
                    // Cancelled, no match, changed biometrics: the PIN is the way in now.
                    helper->state = UnlockSdkState::pin;
                },
                [weak](const Void&) {
                    if (auto helper = weak.lock())
                        helper->finishUnlock();
                })
            .store(self->biometricUnlocks_);
    });
}

// The common end of a successful biometric or PIN unlock. The state changes before the waiters
// resume, so a caller that goes on at once finds the helper unlocked.
void FuturaeUnlockHelper::finishUnlock() {
    std::weak_ptr<FuturaeUnlockHelper> weak = weak_from_this();
    dependencies_.mainQueue->schedule([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->state = UnlockSdkState::unlocked;
        // The client's reset function may be unset, and calling an empty std::function would
        // throw.
        if (self->dependencies_.userDefaultsClient.appPinTryCountReset)
            self->dependencies_.userDefaultsClient.appPinTryCountReset();
        self->resumeAll(std::nullopt);
    });
}

// Ends the attempt for all waiters. With failed the gate returns to the content, where the caller
// shows the error; with hardLocked the lock screen stays up, though the waiters are told as well.
void FuturaeUnlockHelper::failUnlock(Error error) {
    std::weak_ptr<FuturaeUnlockHelper> weak = weak_from_this();
    dependencies_.mainQueue->schedule([weak, error = std::move(error)] {
        auto self = weak.lock();
        if (!self)
            return;
        self->state = endsInHardLock(error) ? UnlockSdkState::hardLocked : UnlockSdkState::failed;
        self->resumeAll(error);
    });
}

void FuturaeUnlockHelper::resumeAll(const std::optional<Error>& error) {
    // A resumed caller may ask for the next unlock at once; it starts a new attempt.
    auto waiting = std::exchange(waiters_, {});
    for (auto& waiter : waiting)
        if (waiter)
            waiter(error);
    // If a resumed caller has already queued for a new attempt, the list is no longer empty and
    // the subscriptions are kept, as one of them may belong to that attempt.
    if (waiters_.empty())
        biometricUnlocks_.clear();
}

// The actions hold the helper weakly, so a PIN screen that outlives it can still call them without
// effect. The cast is needed because a const method gets a pointer to const from
// shared_from_this().
FuturaeAppPinEntryActions FuturaeUnlockHelper::pinEntryActions() const {
    std::weak_ptr<FuturaeUnlockHelper> weak =
        std::const_pointer_cast<FuturaeUnlockHelper>(shared_from_this());
    FuturaeAppPinEntryActions actions;
    actions.pinAccepted = [weak] {
        if (auto self = weak.lock())
            self->finishUnlock();
    };
    actions.biometricsAction = [weak] {
        if (auto self = weak.lock())
            self->startBiometricUnlock();
    };
    actions.unlockFailed = [weak](Error error) {
        if (auto self = weak.lock())
            self->failUnlock(std::move(error));
    };
    // The fetcher's result is negated: an empty or false one counts as available. Without a
    // fetcher, biometrics are not offered.
    actions.isBiometricsAvailable =
        dependencies_.biometricsFetcher && !dependencies_.biometricsFetcher->checkBiometricsAvailability();
    return actions;
}

AnyView FuturaeUnlockHelper::unlockView(AnyView content) const {
    return FuturaeUnlockGate{std::const_pointer_cast<FuturaeUnlockHelper>(shared_from_this()),
                             std::move(content)};
}

namespace {

// Observing the helper is what brings the view back here on each state change.
AnyView FuturaeUnlockGate::body(ViewContext& cx) const {
    cx.observedObject(helper);
    const auto& screens = helper->unlockScreens();
    switch (helper->state.value()) {
    // In the initial state the content is shown even though the SDK may be locked; the unlock
    // comes up when a caller asks for it.
    case UnlockSdkState::initial:
    case UnlockSdkState::unlocked:
    case UnlockSdkState::failed:
        return content;
    // A solid loading view replaces the content while the biometric prompt is up.
    case UnlockSdkState::biometric:
        return LoadingView{LoadingViewScheme::solid, nullptr, 0};
    // Fresh actions are made on each render, so the biometrics availability is checked again each
    // time.
    case UnlockSdkState::pin:
        if (screens)
            return screens->pinEntry(helper->pinEntryActions());
        return LoadingView{LoadingViewScheme::solid, nullptr, 0};
    case UnlockSdkState::hardLocked:
        if (screens)
            return screens->hardLock();
        return LoadingView{LoadingViewScheme::solid, nullptr, 0};
    }
    return content;
}

} // namespace

} // namespace hvk
