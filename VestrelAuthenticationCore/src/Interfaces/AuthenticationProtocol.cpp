#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"

namespace hvk {

AuthClientFailing::AuthClientFailing(
    decltype(_activateBiometrics) activateBiometrics, decltype(_skipActivatingBiometrics) skipActivatingBiometrics,
    decltype(_checkForExistingAppPin) checkForExistingAppPin,
    decltype(_sendSelectedOptionForSettingAppPin) sendSelectedOptionForSettingAppPin,
    decltype(_activateAppPin) activateAppPin, decltype(_reactivate) reactivate, decltype(_isActivated) isActivated,
    decltype(_shouldDeactivateAfterBiometricChange) shouldDeactivateAfterBiometricChange,
    decltype(_authenticateOnActivation) authenticateOnActivation, decltype(_logout) logout,
    decltype(_clearUserActivationData) clearUserActivationData,
    decltype(_clearAllUserActivations) clearAllUserActivations,
    decltype(_isSoftLockFunctionalityAvailable) isSoftLockFunctionalityAvailable,
    decltype(_syncContracts) syncContracts, decltype(_shouldShowContractSwitcher) shouldShowContractSwitcher)
    : _activateBiometrics(std::move(activateBiometrics))
    , _skipActivatingBiometrics(std::move(skipActivatingBiometrics))
    , _checkForExistingAppPin(std::move(checkForExistingAppPin))
    , _sendSelectedOptionForSettingAppPin(std::move(sendSelectedOptionForSettingAppPin))
    , _activateAppPin(std::move(activateAppPin))
    , _reactivate(std::move(reactivate))
    , _isActivated(std::move(isActivated))
    , _shouldDeactivateAfterBiometricChange(std::move(shouldDeactivateAfterBiometricChange))
    , _authenticateOnActivation(std::move(authenticateOnActivation))
    , _logout(std::move(logout))
    , _clearUserActivationData(std::move(clearUserActivationData))
    , _clearAllUserActivations(std::move(clearAllUserActivations))
    , _isSoftLockFunctionalityAvailable(std::move(isSoftLockFunctionalityAvailable))
    , _syncContracts(std::move(syncContracts))
    , _shouldShowContractSwitcher(std::move(shouldShowContractSwitcher)) {}

AnyPublisher<Void, Error> AuthClientFailing::activateBiometrics(std::shared_ptr<LAContext> context) {
    return _activateBiometrics(std::move(context));
}
AnyPublisher<Void, Error> AuthClientFailing::skipActivatingBiometrics() { return _skipActivatingBiometrics(); }
AnyPublisher<bool, Error> AuthClientFailing::checkForExistingAppPin() { return _checkForExistingAppPin(); }
AnyPublisher<Void, Error> AuthClientFailing::sendSelectedOptionForSettingAppPin(AppPinSelectionOption option) {
    return _sendSelectedOptionForSettingAppPin(option);
}
AnyPublisher<bool, Error> AuthClientFailing::activateAppPin(std::optional<std::string> accessToken, std::string appPin) {
    return _activateAppPin(std::move(accessToken), std::move(appPin));
}
AnyPublisher<bool, Error> AuthClientFailing::reactivate(std::string appPin) { return _reactivate(std::move(appPin)); }
bool AuthClientFailing::isActivated() { return _isActivated(); }
bool AuthClientFailing::shouldDeactivateAfterBiometricChange() { return _shouldDeactivateAfterBiometricChange(); }
AnyPublisher<Void, Error> AuthClientFailing::logout() { return _logout(); }
void AuthClientFailing::clearUserActivationData(const std::function<void()>& completion) {
    _clearUserActivationData(completion);
}
void AuthClientFailing::clearAllUserActivations() { _clearAllUserActivations(); }
bool AuthClientFailing::isSoftLockFunctionalityAvailable() { return _isSoftLockFunctionalityAvailable(); }
AnyPublisher<Void, AuthenticationError> AuthClientFailing::authenticateOnActivation() {
    return _authenticateOnActivation();
}
AnyPublisher<Void, Error> AuthClientFailing::syncContracts() { return _syncContracts(); }
bool AuthClientFailing::shouldShowContractSwitcher() { return _shouldShowContractSwitcher(); }

TwoAppAuthClientFailing::TwoAppAuthClientFailing(
    decltype(_authenticateUsingOAuth) authenticateUsingOAuth, decltype(_initiateActivationFlow) initiateActivationFlow,
    decltype(_activateBiometrics) activateBiometrics, decltype(_skipActivatingBiometrics) skipActivatingBiometrics,
    decltype(_checkForExistingAppPin) checkForExistingAppPin,
    decltype(_sendSelectedOptionForSettingAppPin) sendSelectedOptionForSettingAppPin,
    decltype(_activateAppPin) activateAppPin, decltype(_reactivate) reactivate,
    decltype(_authenticateOnActivation) authenticateOnActivation, decltype(_isActivated) isActivated,
    decltype(_shouldDeactivateAfterBiometricChange) shouldDeactivateAfterBiometricChange,
    decltype(_authenticate) authenticate, decltype(_logout) logout,
    decltype(_clearUserActivationData) clearUserActivationData,
    decltype(_clearAllUserActivations) clearAllUserActivations,
    decltype(_isSoftLockFunctionalityAvailable) isSoftLockFunctionalityAvailable,
    decltype(_activateAfterAppUpdate) activateAfterAppUpdate, decltype(_syncContracts) syncContracts,
    decltype(_shouldShowContractSwitcher) shouldShowContractSwitcher)
    : _authenticateUsingOAuth(std::move(authenticateUsingOAuth))
    , _initiateActivationFlow(std::move(initiateActivationFlow))
    , _activateBiometrics(std::move(activateBiometrics))
    , _skipActivatingBiometrics(std::move(skipActivatingBiometrics))
    , _checkForExistingAppPin(std::move(checkForExistingAppPin))
    , _sendSelectedOptionForSettingAppPin(std::move(sendSelectedOptionForSettingAppPin))
    , _activateAppPin(std::move(activateAppPin))
    , _reactivate(std::move(reactivate))
    , _authenticateOnActivation(std::move(authenticateOnActivation))
    , _isActivated(std::move(isActivated))
    , _shouldDeactivateAfterBiometricChange(std::move(shouldDeactivateAfterBiometricChange))
    , _authenticate(std::move(authenticate))
    , _logout(std::move(logout))
    , _clearUserActivationData(std::move(clearUserActivationData))
    , _clearAllUserActivations(std::move(clearAllUserActivations))
    , _isSoftLockFunctionalityAvailable(std::move(isSoftLockFunctionalityAvailable))
    , _activateAfterAppUpdate(std::move(activateAfterAppUpdate))
    , _syncContracts(std::move(syncContracts))
    , _shouldShowContractSwitcher(std::move(shouldShowContractSwitcher)) {}

AnyPublisher<std::string, Error> TwoAppAuthClientFailing::authenticateUsingOAuth(std::shared_ptr<ViewController> presenter) {
    return _authenticateUsingOAuth(std::move(presenter));
}
AnyPublisher<Void, Error> TwoAppAuthClientFailing::initiateActivationFlow(std::string accessToken) {
    return _initiateActivationFlow(std::move(accessToken));
}
AnyPublisher<Void, Error> TwoAppAuthClientFailing::authenticate(const SecIdentity& identity, std::string text) {
    return _authenticate(identity, std::move(text));
}
AnyPublisher<Void, AuthenticationError> TwoAppAuthClientFailing::activateAfterAppUpdate(std::optional<NextAuthStep> step) {
    return _activateAfterAppUpdate(step);
}
AnyPublisher<Void, Error> TwoAppAuthClientFailing::activateBiometrics(std::shared_ptr<LAContext> context) {
    return _activateBiometrics(std::move(context));
}
AnyPublisher<Void, Error> TwoAppAuthClientFailing::skipActivatingBiometrics() { return _skipActivatingBiometrics(); }
AnyPublisher<bool, Error> TwoAppAuthClientFailing::checkForExistingAppPin() { return _checkForExistingAppPin(); }
AnyPublisher<Void, Error> TwoAppAuthClientFailing::sendSelectedOptionForSettingAppPin(AppPinSelectionOption option) {
    return _sendSelectedOptionForSettingAppPin(option);
}
AnyPublisher<bool, Error> TwoAppAuthClientFailing::activateAppPin(std::optional<std::string> accessToken,
                                                                  std::string appPin) {
    return _activateAppPin(std::move(accessToken), std::move(appPin));
}
AnyPublisher<bool, Error> TwoAppAuthClientFailing::reactivate(std::string appPin) { return _reactivate(std::move(appPin)); }
bool TwoAppAuthClientFailing::isActivated() { return _isActivated(); }
bool TwoAppAuthClientFailing::shouldDeactivateAfterBiometricChange() { return _shouldDeactivateAfterBiometricChange(); }
AnyPublisher<Void, Error> TwoAppAuthClientFailing::logout() { return _logout(); }
void TwoAppAuthClientFailing::clearUserActivationData(const std::function<void()>& completion) {
    _clearUserActivationData(completion);
}
void TwoAppAuthClientFailing::clearAllUserActivations() { _clearAllUserActivations(); }
bool TwoAppAuthClientFailing::isSoftLockFunctionalityAvailable() { return _isSoftLockFunctionalityAvailable(); }
AnyPublisher<Void, AuthenticationError> TwoAppAuthClientFailing::authenticateOnActivation() {
    return _authenticateOnActivation();
}
AnyPublisher<Void, Error> TwoAppAuthClientFailing::syncContracts() { return _syncContracts(); }
bool TwoAppAuthClientFailing::shouldShowContractSwitcher() { return _shouldShowContractSwitcher(); }

} // namespace hvk
