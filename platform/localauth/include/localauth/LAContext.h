#pragma once
// An authentication context. Copies share one context, as references to the platform's object do: a
// context evaluated once can be handed to keychain reads so that the user is not asked again.
#include "localauth/SimulatedDevice.h"
#include "security/AccessControl.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

enum class LAAccessControlOperation {
    createItem,
    useItem,
    createKey,
    useKeySign,
    useKeyDecrypt,
    useKeyKeyExchange
};

/// What an evaluation proved, for the keychain to check against an item's binding.
struct LAEvaluation {
    const SimulatedDevice* device;
    bool usedBiometry;
    Data biometryDomainState; // at evaluation time
};

class LAContext {
public:
    /// Runs a reply on some queue; empty: the reply runs on the thread that answers the prompt.
    using ReplyQueue = std::function<void(std::function<void()>)>;
    using Reply = std::function<void(bool success, std::optional<LAError> error)>;

    explicit LAContext(std::shared_ptr<SimulatedDevice> device, ReplyQueue replyQueue = {});

    LABiometryType biometryType() const;
    bool canEvaluatePolicy(LAPolicy policy, std::optional<LAError>* error = nullptr) const;
    /// Asks the device's prompt presenter; the reply arrives asynchronously through the reply queue.
    void evaluatePolicy(LAPolicy policy, std::string localizedReason, Reply reply);
    void evaluateAccessControl(const SecAccessControl& accessControl, LAAccessControlOperation operation,
                               std::string localizedReason, Reply reply);
    /// The domain state seen by the last successful biometric check or evaluation of this context.
    std::optional<Data> evaluatedPolicyDomainState() const;
    /// Ends the context: later evaluations fail with invalidContext and keychain reads see no evaluation.
    void invalidate();

    /// The successful evaluation of this context, if any and not invalidated.
    std::optional<LAEvaluation> evaluation() const;

private:
    struct State;
    std::shared_ptr<SimulatedDevice> device_;
    ReplyQueue replyQueue_;
    std::shared_ptr<State> state_;
};

} // namespace hvk
