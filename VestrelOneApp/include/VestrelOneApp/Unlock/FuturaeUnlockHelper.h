#pragma once
// The one unlock helper of the process. It unlocks nothing when the SDK is unlocked already, tries
// biometrics first when they are active, and otherwise waits for the SDK PIN entry. All callers
// waiting at one time share the attempt and are all answered by its end: an unlock resumes them,
// a hard lock or another ending error fails them. Its state, and all its work, live on the main
// queue; the tasks it starts are scheduled there.
#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "VestrelOneApp/Unlock/FuturaeUnlocking.h"
#include "reactive/Published.h"

#include <memory>
#include <vector>

namespace hvk {

/// What the SDK PIN entry gets from the helper.
struct FuturaeAppPinEntryActions {
    /// The SDK accepted the entered PIN.
    std::function<void()> pinAccepted;
    /// The biometrics button: the prompt replaces the PIN entry.
    std::function<void()> biometricsAction;
    /// Ends the attempt: a hard lock, an error the user cannot retry past, or giving up.
    std::function<void(Error)> unlockFailed;
    bool isBiometricsAvailable = false;
};

/// The screens that stand in for the wrapped ones while the user is needed; the SDK PIN entry
/// module provides them.
class FuturaeUnlockScreens {
public:
    virtual ~FuturaeUnlockScreens() = default;
    virtual AnyView pinEntry(const FuturaeAppPinEntryActions& actions) const = 0;
    virtual AnyView hardLock() const = 0;
};

class FuturaeUnlockHelper : public ObservableObject,
                            public FuturaeUnlocking,
                            public std::enable_shared_from_this<FuturaeUnlockHelper> {
public:
    struct Dependencies {
        std::shared_ptr<FuturaeProtocol> client;
        UserDefaultsClient userDefaultsClient;
        std::shared_ptr<BiometricsFetcherProtocol> biometricsFetcher;
        SchedulerPtr mainQueue;
        /// None: the loading view stands in for them.
        std::shared_ptr<const FuturaeUnlockScreens> screens;
    };

    /// With the container's services: `FuturaeProtocol`, `UserDefaultsClient` (else the live one),
    /// `BiometricsFetcherProtocol`, the "mainQueue" scheduler (else the app's) and, when
    /// registered, `FuturaeUnlockScreens`.
    static std::shared_ptr<FuturaeUnlockHelper> make();
    static std::shared_ptr<FuturaeUnlockHelper> make(Dependencies dependencies);

    /// Use `make`: the helper's tasks hold it weakly.
    explicit FuturaeUnlockHelper(Dependencies dependencies);

    Published<UnlockSdkState> state{this, UnlockSdkState::initial};

    /// The screen, the loading view during the biometric prompt, the PIN entry while the PIN is
    /// needed, or the hard-lock page; follows `state` as it changes.
    AnyView unlockView(AnyView content) const override;
    void unlockAsync(UnlockCompletion completion) override;
    AnyPublisher<Void, Error> unlock() override;

    /// Each schedules its work on the main queue and returns at once.
    virtual void startBiometricUnlock();
    virtual void finishUnlock();
    /// Ends the attempt with `error`: every waiting caller gets it.
    virtual void failUnlock(Error error);

    /// Callers waiting now.
    std::size_t pendingUnlocks() const { return waiters_.size(); }
    FuturaeAppPinEntryActions pinEntryActions() const;
    const std::shared_ptr<const FuturaeUnlockScreens>& unlockScreens() const { return dependencies_.screens; }

private:
    void resumeAll(const std::optional<Error>& error);

    Dependencies dependencies_;
    std::vector<UnlockCompletion> waiters_;
    CancellableSet biometricUnlocks_;
};

} // namespace hvk
