/*
 * Decides whether a policy can be evaluated on the simulated device, shows the prompt and records
 * what an approval proved. evaluatePolicy first runs canEvaluatePolicy, then hands the presenter a
 * callback that stores the evaluation and sends the reply. The outcome lives in a State shared by
 * all copies of a context and by prompts still open, guarded by its mutex. invalidate is final:
 * nothing here clears the flag again.
 */
#include "localauth/LAContext.h"

#include <mutex>

namespace hvk {

// evaluation is dropped by invalidate, while domainState stays readable afterwards.
struct LAContext::State {
    std::mutex mutex;
    bool invalidated = false;
    std::optional<LAEvaluation> evaluation;
    std::optional<Data> domainState;
};

LAContext::LAContext(std::shared_ptr<SimulatedDevice> device, ReplyQueue replyQueue)
    : device_(std::move(device))
    , replyQueue_(std::move(replyQueue))
    , state_(std::make_shared<State>()) {}

LABiometryType LAContext::biometryType() const {
    return device_->biometryType();
}

// Although const, a successful biometric check records the domain state in the shared State. The
// checks run in a fixed order and the first failure names the error: with neither a biometry kind
// nor a passcode the answer is biometryNotAvailable.
bool LAContext::canEvaluatePolicy(LAPolicy policy, std::optional<LAError>* error) const {
    auto refuse = [&](LAErrorCode code) {
        if (error)
            *error = LAError{code};
        return false;
    };
    {
        // Held only for this block. The mutex is not recursive and is locked again further down.
        std::lock_guard lock(state_->mutex);
        if (state_->invalidated)
            return refuse(LAErrorCode::invalidContext);
    }
    if (policy == LAPolicy::deviceOwnerAuthenticationWithBiometrics) {
        if (device_->biometryType() == LABiometryType::none)
            return refuse(LAErrorCode::biometryNotAvailable);
        if (!device_->passcodeSet())
            return refuse(LAErrorCode::passcodeNotSet);
        if (!device_->biometricsEnrolled())
            return refuse(LAErrorCode::biometryNotEnrolled);
        if (device_->biometryLockedOut())
            return refuse(LAErrorCode::biometryLockout);
        std::lock_guard lock(state_->mutex);
        state_->domainState = device_->biometryDomainState();
    } else if (!device_->passcodeSet()) {
        // The general policy needs just a passcode, so a biometry lockout doesn't block it.
        return refuse(LAErrorCode::passcodeNotSet);
    }
    if (error)
        error->reset();
    return true;
}

void LAContext::evaluatePolicy(LAPolicy policy, std::string localizedReason, Reply reply) {
    // Owns copies of the queue and the reply, because it may run long after evaluatePolicy has
    // returned. Without a queue, a refusal replies before evaluatePolicy returns.
    auto deliver = [queue = replyQueue_, reply = std::move(reply)](bool success,
                                                                   std::optional<LAError> error) {
        if (queue)
            queue([reply, success, error] { reply(success, error); });
        else
            reply(success, error);
    };
    std::optional<LAError> error;
    if (!canEvaluatePolicy(policy, &error))
        return deliver(false, error);

    // Chooses the sheet: under deviceOwnerAuthentication with biometry locked out this is false,
    // and the request carries none, the passcode sheet. A true result also refreshes the stored
    // domain state before the user has answered.
    bool biometric = canEvaluatePolicy(LAPolicy::deviceOwnerAuthenticationWithBiometrics);
    auto presenter = device_->promptPresenter();
    if (!presenter)
        return deliver(false, LAError{LAErrorCode::notInteractive});

    BiometricPromptRequest request{policy, std::move(localizedReason),
                                   biometric ? device_->biometryType() : LABiometryType::none};
    // Captures the device and the State, not this, so the context object may be destroyed while
    // the prompt is open.
    presenter->present(request,
                       [device = device_, state = state_, biometric, deliver](BiometricPromptResult result) {
                           switch (result) {
                           case BiometricPromptResult::approved: {
                               std::unique_lock lock(state->mutex);
                               // The context may have been invalidated while the prompt was
                               // showing; an approval then counts for nothing.
                               if (state->invalidated) {
                                   lock.unlock();
                                   return deliver(false, LAError{LAErrorCode::invalidContext});
                               }
                               // Read at approval, so a change of enrolment during the prompt is
                               // included. A passcode approval stores empty data.
                               Data domainState = biometric ? device->biometryDomainState() : Data{};
                               // Holds a plain pointer that does not keep the device alive.
                               state->evaluation = LAEvaluation{device.get(), biometric, domainState};
                               if (biometric)
                                   state->domainState = domainState;
                               // Unlocked before replying, since the reply may run right here and
                               // call evaluation(), which would deadlock on the same mutex.
                               lock.unlock();
                               return deliver(true, std::nullopt);
                           }
                           // The unsuccessful answers leave an earlier evaluation in place.
                           case BiometricPromptResult::failed:
                               return deliver(false, LAError{LAErrorCode::authenticationFailed});
                           case BiometricPromptResult::cancelled:
                               return deliver(false, LAError{LAErrorCode::userCancel});
                           case BiometricPromptResult::fallback:
                               return deliver(false, LAError{LAErrorCode::userFallback});
                           case BiometricPromptResult::systemCancelled:
                               return deliver(false, LAError{LAErrorCode::systemCancel});
                           }
                       });
}

// The operation has no influence; only the biometry requirement picks the policy.
void LAContext::evaluateAccessControl(const SecAccessControl& accessControl, LAAccessControlOperation,
                                      std::string localizedReason, Reply reply) {
    LAPolicy policy = accessControl.requiresBiometry() ? LAPolicy::deviceOwnerAuthenticationWithBiometrics
                                                       : LAPolicy::deviceOwnerAuthentication;
    evaluatePolicy(policy, std::move(localizedReason), std::move(reply));
}

std::optional<Data> LAContext::evaluatedPolicyDomainState() const {
    std::lock_guard lock(state_->mutex);
    return state_->domainState;
}

void LAContext::invalidate() {
    std::lock_guard lock(state_->mutex);
    state_->invalidated = true;
    state_->evaluation.reset();
}

std::optional<LAEvaluation> LAContext::evaluation() const {
    std::lock_guard lock(state_->mutex);
    if (state_->invalidated)
        return std::nullopt;
    return state_->evaluation;
}

} // namespace hvk
