/*
 * Lets activation and login code drive any back-end through one abstract interface, where slow
 * work comes back as publishers and plain questions are answered at once. The two-app refinement
 * adds a web login whose access token feeds the activation flow, plus steps that only this variant
 * needs. Two concrete conformers take one closure per operation through their constructors, so the
 * outcome of each call is decided by whoever builds them. Besides the operations, an
 * implementation carries one piece of shared state, the optional multi-contract state, which
 * callers read, replace or edit in place.
 */
#pragma once
// The interface that every authentication back-end variant implements, its two-app refinement,
// and the closure-backed conformers that tests build.
#include "VestrelAuthenticationCore/AuthenticationCodes.h"
#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationOutcomes.h"
#include "reactive/AnyPublisher.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

// Forward declarations are enough because the context is only passed in a shared pointer and the
// identity only by reference. Code that creates or looks inside either one must include its full
// definition itself.
class LAContext;
struct SecIdentity;

/// The user's choice on the existing-PIN screen.
enum class AppPinSelectionOption : unsigned char { setNewAppPin, skipSettingUpAppPin };

// Only the multi-contract getter is const, so code that holds a const reference can read that
// state but cannot even ask isActivated. Strings are taken by value, so an implementation can move
// them into work that finishes after the call has returned.
class AuthenticationProtocol {
public:
    virtual ~AuthenticationProtocol() = default;

    /// After `context` has evaluated the secure store's access control, so no second prompt is needed.
    virtual AnyPublisher<Void, Error> activateBiometrics(std::shared_ptr<LAContext> context) = 0;
    virtual AnyPublisher<Void, Error> skipActivatingBiometrics() = 0;
    virtual AnyPublisher<bool, Error> checkForExistingAppPin() = 0;
    virtual AnyPublisher<Void, Error> sendSelectedOptionForSettingAppPin(AppPinSelectionOption option) = 0;
    /// True: the PIN was accepted; false: the user must choose another one.
    virtual AnyPublisher<bool, Error> activateAppPin(std::optional<std::string> accessToken, std::string appPin) = 0;
    // The Boolean arrives as a value, apart from the failure path: a subscriber that checks only
    // for an error would miss a false.
    virtual AnyPublisher<bool, Error> reactivate(std::string appPin) = 0;
    virtual bool isActivated() = 0;
    virtual bool shouldDeactivateAfterBiometricChange() = 0;
    virtual AnyPublisher<Void, Error> logout() = 0;
    /// Calls `completion` before it returns; never keeps it.
    virtual void clearUserActivationData(const std::function<void()>& completion) = 0;
    virtual void clearAllUserActivations() = 0;
    virtual bool isSoftLockFunctionalityAvailable() = 0;
    // The failure type here is AuthenticationError, unlike the other publishers of this interface,
    // which fail with the general Error. Chaining it with one of those needs an error conversion
    // first.
    virtual AnyPublisher<Void, AuthenticationError> authenticateOnActivation() = 0;
    virtual AnyPublisher<Void, Error> syncContracts() = 0;
    virtual bool shouldShowContractSwitcher() = 0;

    // Returned by value, so changing the result leaves the stored state alone until
    // setMultiContractState is called. An empty optional is a valid answer, and callers must check
    // for it.
    virtual std::optional<MultiContractState> multiContractState() const = 0;
    virtual void setMultiContractState(std::optional<MultiContractState> state) = 0;
    /// In-place change of the state.
    void modifyMultiContractState(const std::function<void(std::optional<MultiContractState>&)>& change) {
        // The change works on a local copy that is then written back through the virtual setter,
        // so it fits any conformer however it stores the state. For example, with no state stored,
        // the function receives an empty optional; if it assigns a value, that value is stored,
        // and if it resets the optional, the state is cleared. The setter runs even when nothing
        // was changed, but not when the function throws. There is no lock between read and write,
        // so a state set by another thread in between would be overwritten.
        auto state = multiContractState();
        change(state);
        setMultiContractState(state);
    }
};

// The base is virtual so that a class combining this interface with another one that also derives
// virtually from AuthenticationProtocol has a single base object and no ambiguous conversions. The
// price is that a base pointer cannot be turned into this type with static_cast; it takes
// dynamic_cast.
class TwoAppAuthenticationProtocol : public virtual AuthenticationProtocol {
public:
    /// The presenter of the web login; the UI layer has no view controllers, so an opaque handle.
    struct ViewController;

    /// The access token of the token response.
    virtual AnyPublisher<std::string, Error> authenticateUsingOAuth(std::shared_ptr<ViewController> presenter) = 0;
    // Needs an access token, which authenticateUsingOAuth delivers as its value, so the web login
    // has to emit before this can be called.
    virtual AnyPublisher<Void, Error> initiateActivationFlow(std::string accessToken) = 0;
    // The identity is only borrowed for the call, while the publisher may be subscribed to later.
    // An implementation that needs it after returning must keep its own copy.
    virtual AnyPublisher<Void, Error> authenticate(const SecIdentity& identity, std::string text) = 0;
    virtual AnyPublisher<Void, AuthenticationError> activateAfterAppUpdate(std::optional<NextAuthStep> step) = 0;
};

/// Closures in place of every operation; whoever builds one supplies all of them.
struct AuthClientFailing : AuthenticationProtocol {
    std::function<AnyPublisher<Void, Error>(std::shared_ptr<LAContext>)> _activateBiometrics;
    std::function<AnyPublisher<Void, Error>()> _skipActivatingBiometrics;
    std::function<AnyPublisher<bool, Error>()> _checkForExistingAppPin;
    std::function<AnyPublisher<Void, Error>(AppPinSelectionOption)> _sendSelectedOptionForSettingAppPin;
    std::function<AnyPublisher<bool, Error>(std::optional<std::string>, std::string)> _activateAppPin;
    std::function<AnyPublisher<bool, Error>(std::string)> _reactivate;
    std::function<bool()> _isActivated;
    std::function<bool()> _shouldDeactivateAfterBiometricChange;
    std::function<AnyPublisher<Void, AuthenticationError>()> _authenticateOnActivation;
    std::function<AnyPublisher<Void, Error>()> _logout;
    // The closure receives the caller's completion by reference and has to honour the interface's
    // promise itself: run it before returning and store no reference to it, since it may be a
    // temporary.
    std::function<void(const std::function<void()>&)> _clearUserActivationData;
    std::function<void()> _clearAllUserActivations;
    std::function<bool()> _isSoftLockFunctionalityAvailable;
    std::function<AnyPublisher<Void, Error>()> _syncContracts;
    std::function<bool()> _shouldShowContractSwitcher;
    // Not a constructor argument: it starts empty, and a test that needs a state sets it after
    // construction, directly or through the setter.
    std::optional<MultiContractState> multiContractState_;

    // Arguments follow the order of the fields. Several share one type, such as isActivated and
    // shouldDeactivateAfterBiometricChange, so swapping them compiles without a warning and
    // exchanges their answers. Leaving one out does not compile, but an empty function does, and
    // calling an empty std::function throws std::bad_function_call.
    AuthClientFailing(decltype(_activateBiometrics) activateBiometrics,
                      decltype(_skipActivatingBiometrics) skipActivatingBiometrics,
                      decltype(_checkForExistingAppPin) checkForExistingAppPin,
                      decltype(_sendSelectedOptionForSettingAppPin) sendSelectedOptionForSettingAppPin,
                      decltype(_activateAppPin) activateAppPin, decltype(_reactivate) reactivate,
                      decltype(_isActivated) isActivated,
                      decltype(_shouldDeactivateAfterBiometricChange) shouldDeactivateAfterBiometricChange,
                      decltype(_authenticateOnActivation) authenticateOnActivation, decltype(_logout) logout,
                      decltype(_clearUserActivationData) clearUserActivationData,
                      decltype(_clearAllUserActivations) clearAllUserActivations,
                      decltype(_isSoftLockFunctionalityAvailable) isSoftLockFunctionalityAvailable,
                      decltype(_syncContracts) syncContracts,
                      decltype(_shouldShowContractSwitcher) shouldShowContractSwitcher);

    AnyPublisher<Void, Error> activateBiometrics(std::shared_ptr<LAContext> context) override;
    AnyPublisher<Void, Error> skipActivatingBiometrics() override;
    AnyPublisher<bool, Error> checkForExistingAppPin() override;
    AnyPublisher<Void, Error> sendSelectedOptionForSettingAppPin(AppPinSelectionOption option) override;
    AnyPublisher<bool, Error> activateAppPin(std::optional<std::string> accessToken, std::string appPin) override;
    AnyPublisher<bool, Error> reactivate(std::string appPin) override;
    bool isActivated() override;
    bool shouldDeactivateAfterBiometricChange() override;
    AnyPublisher<Void, Error> logout() override;
    void clearUserActivationData(const std::function<void()>& completion) override;
    void clearAllUserActivations() override;
    bool isSoftLockFunctionalityAvailable() override;
    AnyPublisher<Void, AuthenticationError> authenticateOnActivation() override;
    AnyPublisher<Void, Error> syncContracts() override;
    bool shouldShowContractSwitcher() override;
    // Plain storage in the object, so modifyMultiContractState works here without any closure, and
    // each instance has its own state.
    std::optional<MultiContractState> multiContractState() const override { return multiContractState_; }
    void setMultiContractState(std::optional<MultiContractState> state) override { multiContractState_ = state; }
};

/// The same for the two-app refinement.
struct TwoAppAuthClientFailing : TwoAppAuthenticationProtocol {
    std::function<AnyPublisher<std::string, Error>(std::shared_ptr<ViewController>)> _authenticateUsingOAuth;
    std::function<AnyPublisher<Void, Error>(std::string)> _initiateActivationFlow;
    std::function<AnyPublisher<Void, Error>(std::shared_ptr<LAContext>)> _activateBiometrics;
    std::function<AnyPublisher<Void, Error>()> _skipActivatingBiometrics;
    std::function<AnyPublisher<bool, Error>()> _checkForExistingAppPin;
    std::function<AnyPublisher<Void, Error>(AppPinSelectionOption)> _sendSelectedOptionForSettingAppPin;
    std::function<AnyPublisher<bool, Error>(std::optional<std::string>, std::string)> _activateAppPin;
    std::function<AnyPublisher<bool, Error>(std::string)> _reactivate;
    std::function<AnyPublisher<Void, AuthenticationError>()> _authenticateOnActivation;
    std::function<bool()> _isActivated;
    std::function<bool()> _shouldDeactivateAfterBiometricChange;
    // As in the interface, the identity comes by reference; a closure that builds a delayed answer
    // should capture a copy and not the reference.
    std::function<AnyPublisher<Void, Error>(const SecIdentity&, std::string)> _authenticate;
    std::function<AnyPublisher<Void, Error>()> _logout;
    std::function<void(const std::function<void()>&)> _clearUserActivationData;
    std::function<void()> _clearAllUserActivations;
    std::function<bool()> _isSoftLockFunctionalityAvailable;
    std::function<AnyPublisher<Void, AuthenticationError>(std::optional<NextAuthStep>)> _activateAfterAppUpdate;
    std::function<AnyPublisher<Void, Error>()> _syncContracts;
    std::function<bool()> _shouldShowContractSwitcher;
    std::optional<MultiContractState> multiContractState_;

    // The order differs from AuthClientFailing: authenticateOnActivation stands before isActivated
    // here and after shouldDeactivateAfterBiometricChange there, and the two-app closures are
    // mixed in between. An argument list therefore cannot be carried over from one to the other.
    // Here too, the Boolean closures and the publishers without parameters can be swapped
    // unnoticed.
    TwoAppAuthClientFailing(decltype(_authenticateUsingOAuth) authenticateUsingOAuth,
                            decltype(_initiateActivationFlow) initiateActivationFlow,
                            decltype(_activateBiometrics) activateBiometrics,
                            decltype(_skipActivatingBiometrics) skipActivatingBiometrics,
                            decltype(_checkForExistingAppPin) checkForExistingAppPin,
                            decltype(_sendSelectedOptionForSettingAppPin) sendSelectedOptionForSettingAppPin,
                            decltype(_activateAppPin) activateAppPin, decltype(_reactivate) reactivate,
                            decltype(_authenticateOnActivation) authenticateOnActivation,
                            decltype(_isActivated) isActivated,
                            decltype(_shouldDeactivateAfterBiometricChange) shouldDeactivateAfterBiometricChange,
                            decltype(_authenticate) authenticate, decltype(_logout) logout,
                            decltype(_clearUserActivationData) clearUserActivationData,
                            decltype(_clearAllUserActivations) clearAllUserActivations,
                            decltype(_isSoftLockFunctionalityAvailable) isSoftLockFunctionalityAvailable,
                            decltype(_activateAfterAppUpdate) activateAfterAppUpdate,
                            decltype(_syncContracts) syncContracts,
                            decltype(_shouldShowContractSwitcher) shouldShowContractSwitcher);

    AnyPublisher<std::string, Error> authenticateUsingOAuth(std::shared_ptr<ViewController> presenter) override;
    AnyPublisher<Void, Error> initiateActivationFlow(std::string accessToken) override;
    AnyPublisher<Void, Error> authenticate(const SecIdentity& identity, std::string text) override;
    AnyPublisher<Void, AuthenticationError> activateAfterAppUpdate(std::optional<NextAuthStep> step) override;
    AnyPublisher<Void, Error> activateBiometrics(std::shared_ptr<LAContext> context) override;
    AnyPublisher<Void, Error> skipActivatingBiometrics() override;
    AnyPublisher<bool, Error> checkForExistingAppPin() override;
    AnyPublisher<Void, Error> sendSelectedOptionForSettingAppPin(AppPinSelectionOption option) override;
    AnyPublisher<bool, Error> activateAppPin(std::optional<std::string> accessToken, std::string appPin) override;
    AnyPublisher<bool, Error> reactivate(std::string appPin) override;
    bool isActivated() override;
    bool shouldDeactivateAfterBiometricChange() override;
    AnyPublisher<Void, Error> logout() override;
    void clearUserActivationData(const std::function<void()>& completion) override;
    void clearAllUserActivations() override;
    bool isSoftLockFunctionalityAvailable() override;
    AnyPublisher<Void, AuthenticationError> authenticateOnActivation() override;
    AnyPublisher<Void, Error> syncContracts() override;
    bool shouldShowContractSwitcher() override;
    // Getter and setter touch only the field, so a value assigned to it directly is what the next
    // read returns.
    std::optional<MultiContractState> multiContractState() const override { return multiContractState_; }
    void setMultiContractState(std::optional<MultiContractState> state) override { multiContractState_ = state; }
};

} // namespace hvk
