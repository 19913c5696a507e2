/*
 * Implements the SDK's client side: launching from the sealed state, unlocking by PIN or
 * biometrics, enrolling and logging out. Methods that touch the state take the Impl's mutex and
 * work through helpers ending in Locked, which expect it to be held; changes to the stored
 * document are then saved as a whole. Methods with a completion compute their result under
 * guarded() and pass it to deliver() after the mutex is released. The unlocked period is held in
 * memory alone, so each launch starts locked. Biometrics can be activated only once enrolment has
 * set a PIN.
 */
#include "strongauth/StrongAuthSdk.h"

#include "Failure.h"
#include "PinHash.h"
#include "Proofs.h"
#include "Randomness.h"
#include "SdkImpl.h"
#include "dispatch/DispatchQueue.h"
#include "foundation/Base64.h"
#include "localauth/LAContext.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <algorithm>
#include <cmath>

namespace hvk {

using namespace strongauth;
using Nothing = StrongAuthNothing;

namespace {

// Sorts the many LocalAuthentication errors into three answers a caller can act on: cancelled,
// unavailable or failed. The raw value goes into the message so that the exact cause is not lost.
StrongAuthError biometricFailure(const std::optional<LAError>& error) {
    if (!error)
        return failure(StrongAuthErrorCode::biometricsFailed, "the biometric check did not succeed");
    switch (error->code) {
    case LAErrorCode::userCancel:
    case LAErrorCode::systemCancel:
    case LAErrorCode::appCancel:
    // The user picked the fallback button, which ends the check without a mismatch, so it counts
    // as a cancellation.
    case LAErrorCode::userFallback:
        return failure(StrongAuthErrorCode::biometricsCancelled,
                       "the biometric check was cancelled (" + std::to_string(error->rawValue()) + ")");
    case LAErrorCode::biometryNotAvailable:
    case LAErrorCode::biometryNotEnrolled:
    case LAErrorCode::biometryLockout:
    case LAErrorCode::passcodeNotSet:
        return failure(StrongAuthErrorCode::biometricsUnavailable,
                       "biometrics cannot be used (" + std::to_string(error->rawValue()) + ")");
    default:
        return failure(StrongAuthErrorCode::biometricsFailed,
                       "the biometric check failed (" + std::to_string(error->rawValue()) + ")");
    }
}

} // namespace

// Impl

StrongAuthSdk::Impl::Impl(SDKConfiguration configuration_, StrongAuthSdkEnvironment environment_)
    : configuration(std::move(configuration_))
    , environment(std::move(environment_))
    , store(environment.keychain, environment.dataFolder) {}

bool StrongAuthSdk::Impl::isLockedLocked() const {
    // The end instant itself is locked: with a period ending at 130, 129.9 is still unlocked and
    // 130 is not. A hard lock overrides a period that is still running.
    return state.hardLocked || !unlockedUntil || now() >= *unlockedUntil;
}

void StrongAuthSdk::Impl::unlockForDurationLocked() {
    // Counts from now and replaces the earlier end, so repeated unlocks restart the period and do
    // not add up.
    unlockedUntil = now() + configuration.lockConfiguration.unlockDuration;
}

// Changes memory only; callers persist. The default attemptsLeft of 0 has no effect yet, since
// checkPinLocked() returns before using it while no PIN is set, and enrolLocked() fills it in
// together with the PIN.
void StrongAuthSdk::Impl::freshStateLocked() {
    state = SdkStateDocument{};
    state.deviceId = randomId();
    unlockedUntil.reset();
}

void StrongAuthSdk::Impl::loadLocked() {
    const auto text = store.read(stateName);
    // No document means a first launch. The fresh state is saved at once so that the next launch
    // finds the same device id.
    if (!text) {
        freshStateLocked();
        persistLocked();
        return;
    }
    try {
        state = JSONDecoder().decode<SdkStateDocument>(*text);
    } catch (const DecodingError& error) {
        throw failure(StrongAuthErrorCode::stateUnreadable,
                      "the SDK state does not decode (" + error.path() + ")");
    }
    // An empty device id is refused as well, because enrolments are redeemed and accounts recorded
    // under it.
    if (state.version != 1 || state.deviceId.empty())
        throw failure(StrongAuthErrorCode::stateUnreadable, "the SDK state has an unknown version");
    // Fits the stored count to the present configuration: 5 stored with a maximum of 3 becomes 3,
    // while 2 stored with a maximum of 5 stays 2, so raising the maximum hands back no used
    // attempts.
    state.attemptsLeft = std::clamp(state.attemptsLeft, 0, configuration.lockConfiguration.maxPinAttempts);
}

// Seals and replaces the whole document each time, so related changes belong before a single call.
// Throws when the write fails.
void StrongAuthSdk::Impl::persistLocked() {
    store.write(stateName, JSONEncoder().encode(state));
}

// The pointer leads into state.accounts. It is good only while the mutex is held and until the
// list is changed.
const SdkAccountRecord* StrongAuthSdk::Impl::accountLocked(const std::string& userId) const {
    auto it = std::find_if(state.accounts.begin(), state.accounts.end(),
                           [&](const SdkAccountRecord& a) { return a.userId == userId; });
    return it == state.accounts.end() ? nullptr : &*it;
}

// Checks the PIN and keeps the attempt counter, but does not start the unlocked period; that is
// left to the caller. With a maximum of 3, wrong PINs leave 2, then 1, then 0, and the last one
// sets the hard lock.
StrongAuthResult<Nothing> StrongAuthSdk::Impl::checkPinLocked(std::string_view pin) {
    // Comes before the PIN is looked at, so even the right PIN does not lift a hard lock.
    if (state.hardLocked)
        return failure(StrongAuthErrorCode::hardLocked, "the SDK is hard-locked");
    if (!state.pin)
        return failure(StrongAuthErrorCode::pinNotSet, "no SDK PIN is set");
    if (verifyPin(pin, *state.pin)) {
        // The state is written only if earlier wrong attempts have to be forgotten, which spares a
        // file write on an ordinary unlock.
        if (state.attemptsLeft != configuration.lockConfiguration.maxPinAttempts) {
            state.attemptsLeft = configuration.lockConfiguration.maxPinAttempts;
            persistLocked();
        }
        return Nothing{};
    }
    state.attemptsLeft = std::max(0, state.attemptsLeft - 1);
    if (state.attemptsLeft == 0) {
        state.hardLocked = true;
        unlockedUntil.reset();
    }
    // Saved before the result is returned, so that restarting the app does not restore the spent
    // attempt.
    persistLocked();
    const auto code = StrongAuthError::wrongPinCode(state.attemptsLeft);
    return failure(code, code == StrongAuthErrorCode::hardLocked ? "wrong SDK PIN; the SDK is hard-locked"
                                                                 : "wrong SDK PIN");
}

bool StrongAuthSdk::Impl::biometricsChangedLocked() const {
    // Without activation there is no recorded domain state to compare with, so nothing counts as
    // changed.
    if (!state.biometricsActive)
        return false;
    const auto current = base64Encoded(environment.device->biometryDomainState());
    return state.biometricDomainState.value_or("") != current;
}

// Tells whether a biometric unlock may go ahead, without prompting. A changed enrolment blocks it
// only if the configuration asks for that, whereas haveBiometricsChanged() reports the change in
// either case.
StrongAuthResult<Nothing> StrongAuthSdk::Impl::biometricReadinessLocked() const {
    if (state.hardLocked)
        return failure(StrongAuthErrorCode::hardLocked, "the SDK is hard-locked");
    if (!state.biometricsActive)
        return failure(StrongAuthErrorCode::biometricsNotActive, "biometric unlock is not active");
    if (configuration.lockConfiguration.invalidatedByBiometricsChange && biometricsChangedLocked())
        return failure(StrongAuthErrorCode::biometricsChanged, "the enrolled biometrics changed");
    return Nothing{};
}

// Prompts the user and then checks the state again. Call it without holding the mutex, because the
// reply takes it. A success passed to then means the check was accepted; starting the unlocked
// period is up to the caller.
void StrongAuthSdk::Impl::evaluateBiometrics(std::string reason,
                                             std::function<void(StrongAuthResult<Nothing>)> then) {
    LAContext context(environment.device);
    // Keeps the Impl alive until the reply, even if the StrongAuthSdk object is destroyed while
    // the prompt is open.
    auto self = shared_from_this();
    context.evaluatePolicy(
        LAPolicy::deviceOwnerAuthenticationWithBiometrics, std::move(reason),
        [self, context, then = std::move(then)](bool success, std::optional<LAError> error) {
            if (!success)
                return then(biometricFailure(error));
            auto checked = guarded([&]() -> StrongAuthResult<Nothing> {
                std::lock_guard lock(self->mutex);
                // Repeated because the mutex was free during the prompt: a reset, a deactivation
                // or a hard lock may have happened in the meantime.
                auto ready = self->biometricReadinessLocked();
                if (!ready.ok())
                    return ready;
                // This is the domain state the evaluation itself ran against, so an enrolment
                // changed after the first readiness check is caught too. If invalidation is on, a
                // missing value counts as changed.
                const auto proved = context.evaluatedPolicyDomainState();
                if (self->configuration.lockConfiguration.invalidatedByBiometricsChange &&
                    (!proved || base64Encoded(*proved) != self->state.biometricDomainState.value_or("")))
                    return failure(StrongAuthErrorCode::biometricsChanged, "the enrolled biometrics changed");
                return Nothing{};
            });
            // Runs after the lock above has gone out of scope, so the continuation can take the
            // mutex itself, as unlockWithBiometrics() does.
            then(std::move(checked));
        });
}

// Launch and reset

StrongAuthSdk::StrongAuthSdk(std::shared_ptr<Impl> impl)
    : impl_(std::move(impl)) {}

StrongAuthSdk::~StrongAuthSdk() = default;

// Validates the configuration, fills in defaults, checks the credentials with the service and
// loads the stored state. Failures are thrown, so a caller gets either a loaded SDK or none.
std::shared_ptr<StrongAuthSdk> StrongAuthSdk::launch(SDKConfiguration configuration,
                                                     StrongAuthSdkEnvironment environment) {
    // A positive count from the environment overrides the configured one; zero or less leaves it
    // alone. This precedes the validation, which therefore sees the value that will be used.
    if (environment.maxPinAttempts > 0)
        configuration.lockConfiguration.maxPinAttempts = environment.maxPinAttempts;
    const auto& lockConfiguration = configuration.lockConfiguration;
    if (configuration.sdkId.empty() || configuration.sdkKey.empty() || configuration.baseUrl.empty())
        throw failure(StrongAuthErrorCode::invalidArgument,
                      "the SDK needs an id, a key and a service address");
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // durations; isfinite() then rules out infinity.
    if (!(lockConfiguration.unlockDuration > 0) || !std::isfinite(lockConfiguration.unlockDuration) ||
        lockConfiguration.maxPinAttempts < 1 || environment.pinHashIterations < 0)
        throw failure(StrongAuthErrorCode::invalidArgument,
                      "the lock configuration needs a duration and attempts");
    if (!environment.service || !environment.device || !environment.keychain ||
        environment.dataFolder.empty())
        throw failure(StrongAuthErrorCode::invalidArgument,
                      "the SDK needs its service, device, keychain and folder");
    if (!environment.clock)
        environment.clock = StrongAuthClock::system();
    if (!environment.callbackQueue)
        environment.callbackQueue = DispatchQueue::make("strongauth.callbacks");
    // Asked before any state is loaded or created, so refused credentials leave no new file or key
    // behind.
    if (auto accepted = environment.service->checkSdkCredentials(configuration.sdkId, configuration.sdkKey);
        !accepted.ok())
        throw accepted.error();

    auto impl = std::make_shared<Impl>(std::move(configuration), std::move(environment));
    {
        // Nothing else can reach the new Impl yet; the lock is taken to meet what loadLocked()
        // expects.
        std::lock_guard lock(impl->mutex);
        impl->loadLocked();
    }
    return std::shared_ptr<StrongAuthSdk>(new StrongAuthSdk(std::move(impl)));
}

// Needs no launched SDK, so it can clear a state that launch() rejects as unreadable. An SDK that
// is already running keeps its copy in memory and would store it again with its next change.
void StrongAuthSdk::eraseStoredState(const StrongAuthSdkEnvironment& environment) {
    if (!environment.keychain || environment.dataFolder.empty())
        throw failure(StrongAuthErrorCode::invalidArgument, "erasing needs the keychain and the folder");
    SealedStore(environment.keychain, environment.dataFolder).erase(Impl::stateName);
}

// Takes no lock because the configuration is not changed here after launch. The reference must not
// outlive the SDK's Impl.
const SDKConfiguration& StrongAuthSdk::configuration() const {
    return impl_->configuration;
}

std::string StrongAuthSdk::deviceId() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->state.deviceId;
}

// Discards accounts, PIN, hard lock and biometric binding and takes a new device id. This is
// local: the service is not told, so its accounts are not logged out by it.
void StrongAuthSdk::reset() {
    std::lock_guard lock(impl_->mutex);
    // Erasing first also drops the old key, so the fresh state is sealed under a new one.
    impl_->store.erase(Impl::stateName);
    impl_->freshStateLocked();
    try {
        impl_->persistLocked();
    } catch (const StrongAuthError&) {
        // The erased state stays erased; the new device id is written with the next change.
    }
}

// Lock

bool StrongAuthSdk::isLocked() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->isLockedLocked();
}

void StrongAuthSdk::lock() {
    std::lock_guard lock(impl_->mutex);
    impl_->unlockedUntil.reset();
}

void StrongAuthSdk::unlock(std::string pin, StrongAuthDone done) {
    auto result = Impl::guarded([&]() -> StrongAuthResult<Nothing> {
        std::lock_guard lock(impl_->mutex);
        auto checked = impl_->checkPinLocked(pin);
        // Done under the same lock as the check. A wrong PIN leaves a running period alone unless
        // it brings on the hard lock.
        if (checked.ok())
            impl_->unlockForDurationLocked();
        return checked;
    });
    impl_->deliver(std::move(done), std::move(result));
}

void StrongAuthSdk::unlockWithBiometrics(std::string promptReason, StrongAuthDone done) {
    auto ready = Impl::guarded([&]() -> StrongAuthResult<Nothing> {
        std::lock_guard lock(impl_->mutex);
        return impl_->biometricReadinessLocked();
    });
    // Ends here without a prompt when a biometric unlock could not succeed anyway.
    if (!ready.ok())
        return impl_->deliver(std::move(done), std::move(ready));
    impl_->evaluateBiometrics(std::move(promptReason),
                              [impl = impl_, done = std::move(done)](StrongAuthResult<Nothing> result) {
                                  if (result.ok()) {
                                      std::lock_guard lock(impl->mutex);
                                      // If a hard lock was set since the check, it still prevails,
                                      // because isLockedLocked() tests it first.
                                      impl->unlockForDurationLocked();
                                  }
                                  impl->deliver(done, std::move(result));
                              });
}

void StrongAuthSdk::activateBiometrics(StrongAuthDone done) {
    auto result = Impl::guarded([&]() -> StrongAuthResult<Nothing> {
        std::lock_guard lock(impl_->mutex);
        if (impl_->state.hardLocked)
            return failure(StrongAuthErrorCode::hardLocked, "the SDK is hard-locked");
        if (!impl_->state.pin)
            return failure(StrongAuthErrorCode::pinNotSet, "biometric unlock needs an SDK PIN");
        // The caller must have unlocked recently, so a locked SDK cannot be given a further way
        // in.
        if (impl_->isLockedLocked())
            return failure(StrongAuthErrorCode::sdkLocked, "the SDK is locked");
        std::optional<LAError> error;
        // Tests availability only and shows no prompt.
        if (!LAContext(impl_->environment.device)
                 .canEvaluatePolicy(LAPolicy::deviceOwnerAuthenticationWithBiometrics, &error))
            return biometricFailure(error);
        impl_->state.biometricsActive = true;
        // The baseline for later comparisons. Activating again after a PIN unlock records the
        // present enrolment, which is how changed biometrics are accepted.
        impl_->state.biometricDomainState = base64Encoded(impl_->environment.device->biometryDomainState());
        impl_->persistLocked();
        return Nothing{};
    });
    impl_->deliver(std::move(done), std::move(result));
}

// Allowed even while locked or hard-locked, since it only takes away a way to unlock.
void StrongAuthSdk::deactivateBiometrics(StrongAuthDone done) {
    auto result = Impl::guarded([&]() -> StrongAuthResult<Nothing> {
        std::lock_guard lock(impl_->mutex);
        impl_->state.biometricsActive = false;
        impl_->state.biometricDomainState.reset();
        impl_->persistLocked();
        return Nothing{};
    });
    impl_->deliver(std::move(done), std::move(result));
}

bool StrongAuthSdk::haveBiometricsChanged() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->biometricsChangedLocked();
}

// Empty without a PIN; otherwise the PIN comes first, followed by biometrics if they are active
// and not invalidated. A lock or hard lock does not shorten the list.
std::vector<int> StrongAuthSdk::activeUnlockMethods() const {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->state.pin)
        return {};
    std::vector<int> methods{int(SDKUnlockMethod::sdkPin)};
    const bool invalidated = impl_->configuration.lockConfiguration.invalidatedByBiometricsChange &&
                             impl_->biometricsChangedLocked();
    if (impl_->state.biometricsActive && !invalidated)
        methods.push_back(int(SDKUnlockMethod::biometrics));
    return methods;
}

// Accounts and enrolment

std::vector<SDKAccount> StrongAuthSdk::accounts() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<SDKAccount> list;
    // The secret is left out of the copies handed to callers.
    for (const auto& a : impl_->state.accounts)
        list.push_back({a.userId, a.deviceId, a.username});
    return list;
}

// Asks the service about the held accounts and drops those it reports as removed. If A and B are
// held and B comes back removed, A stays and B is erased, yet the result still has B's entry so
// the caller can tell. An account the service does not mention is kept. Works while the SDK is
// locked.
void StrongAuthSdk::accountsStatus(StrongAuthCompletion<std::vector<SDKAccountStatusEntry>> done) {
    auto result = Impl::guarded([&]() -> StrongAuthResult<std::vector<SDKAccountStatusEntry>> {
        std::lock_guard lock(impl_->mutex);
        std::vector<std::string> userIds;
        for (const auto& a : impl_->state.accounts)
            userIds.push_back(a.userId);
        auto statuses = impl_->environment.service->accountStatus(impl_->state.deviceId, userIds);
        const auto before = impl_->state.accounts.size();
        std::erase_if(impl_->state.accounts, [&](const SdkAccountRecord& a) {
            return std::any_of(statuses.begin(), statuses.end(), [&](const SDKAccountStatusEntry& s) {
                return s.userId == a.userId && s.status == SDKAccountStatus::removed;
            });
        });
        if (impl_->state.accounts.size() != before)
            impl_->persistLocked();
        return statuses;
    });
    impl_->deliver(std::move(done), std::move(result));
}

namespace {

// Shared by the four enrolment methods. With a PIN it sets the SDK's first one; without, it needs
// a PIN already set and an unlocked SDK. The checks here precede the call to the service, so a
// badly formed PIN or a locked SDK does not use the code.
StrongAuthResult<Nothing> enrolLocked(StrongAuthSdk::Impl& impl, const std::string& code, bool shortCode,
                                      const std::optional<std::string>& pin) {
    if (impl.state.hardLocked)
        return failure(StrongAuthErrorCode::hardLocked, "the SDK is hard-locked");
    if (pin) {
        // Enrolling cannot replace an existing PIN, which would otherwise be possible without
        // knowing the old one.
        if (impl.state.pin)
            return failure(StrongAuthErrorCode::pinAlreadySet, "an SDK PIN is set already");
        if (!isValidPinFormat(*pin))
            return failure(StrongAuthErrorCode::invalidPinFormat, "the SDK PIN must be six digits");
    } else {
        if (!impl.state.pin)
            return failure(StrongAuthErrorCode::pinNotSet,
                           "enrolling without a PIN needs an SDK PIN set before");
        if (impl.isLockedLocked())
            return failure(StrongAuthErrorCode::sdkLocked, "the SDK is locked");
    }
    auto grant = impl.environment.service->redeemEnrolment(code, shortCode, impl.state.deviceId);
    if (!grant.ok())
        return grant.error();
    const auto& g = grant.value();
    // Enrolling a user again replaces the earlier record. This keeps one record per user id, which
    // accountLocked() relies on when it returns the first match.
    std::erase_if(impl.state.accounts, [&](const SdkAccountRecord& a) { return a.userId == g.userId; });
    impl.state.accounts.push_back({g.userId, impl.state.deviceId, g.username, base64Encoded(g.secret)});
    if (pin) {
        impl.state.pin = hashPin(*pin, impl.pinIterations());
        impl.state.attemptsLeft = impl.configuration.lockConfiguration.maxPinAttempts;
        // The user has just chosen the PIN, so the SDK opens without asking for it. Enrolling
        // without a PIN does not extend the running period.
        impl.unlockForDurationLocked();
    }
    // One write stores the account and the PIN together, so neither is saved without the other.
    impl.persistLocked();
    return Nothing{};
}

} // namespace

void StrongAuthSdk::enroll(std::string activationCode, StrongAuthDone done) {
    auto result = Impl::guarded([&] {
        std::lock_guard lock(impl_->mutex);
        return enrolLocked(*impl_, activationCode, false, std::nullopt);
    });
    impl_->deliver(std::move(done), std::move(result));
}

// Differs from enroll() only in the flag that tells the service which kind of code it is given.
void StrongAuthSdk::enrollWithShortCode(std::string shortCode, StrongAuthDone done) {
    auto result = Impl::guarded([&] {
        std::lock_guard lock(impl_->mutex);
        return enrolLocked(*impl_, shortCode, true, std::nullopt);
    });
    impl_->deliver(std::move(done), std::move(result));
}

// For the first enrolment, when no PIN exists; fails with pinAlreadySet otherwise.
void StrongAuthSdk::enrollAndSetupPin(std::string activationCode, std::string pin, StrongAuthDone done) {
    auto result = Impl::guarded([&] {
        std::lock_guard lock(impl_->mutex);
        return enrolLocked(*impl_, activationCode, false, pin);
    });
    impl_->deliver(std::move(done), std::move(result));
}

void StrongAuthSdk::enrollWithShortCodeAndSetupPin(std::string shortCode, std::string pin,
                                                   StrongAuthDone done) {
    auto result = Impl::guarded([&] {
        std::lock_guard lock(impl_->mutex);
        return enrolLocked(*impl_, shortCode, true, pin);
    });
    impl_->deliver(std::move(done), std::move(result));
}

// Needs an unlocked SDK and the service's agreement. The proof is made from the account's secret
// over the user and device ids, with "logout" as its purpose.
void StrongAuthSdk::logoutAccount(std::string userId, StrongAuthDone done) {
    auto result = Impl::guarded([&]() -> StrongAuthResult<Nothing> {
        std::lock_guard lock(impl_->mutex);
        if (impl_->isLockedLocked())
            return failure(StrongAuthErrorCode::sdkLocked, "the SDK is locked");
        const auto* account = impl_->accountLocked(userId);
        if (!account)
            return failure(StrongAuthErrorCode::accountNotFound, "the SDK holds no account of that user");
        const auto secret = base64Decoded(account->secret).value_or(Data{});
        const auto proof = answerProof(secret, "logout", {account->userId, account->deviceId});
        auto loggedOut = impl_->environment.service->logout(account->userId, account->deviceId, proof);
        // The record and its secret stay if the service refuses, so the logout can be tried again.
        if (!loggedOut.ok())
            return loggedOut;
        // Compares with the userId argument because account points into the list being changed and
        // must not be used from here on.
        std::erase_if(impl_->state.accounts, [&](const SdkAccountRecord& a) { return a.userId == userId; });
        impl_->persistLocked();
        return Nothing{};
    });
    impl_->deliver(std::move(done), std::move(result));
}

} // namespace hvk
