#include "VestrelOneApp/Mocks/OneAppAuthClientFailing.h"

namespace hvk {

OneAppAuthClientFailing::OneAppAuthClientFailing(
    decltype(_isActivated) isActivated, decltype(_submitActivationCode) submitActivationCode,
    decltype(_requestSMSConfirmationCode) requestSMSConfirmationCode,
    decltype(_submitSMSConfirmationCode) submitSMSConfirmationCode, decltype(_activateAppPin) activateAppPin,
    decltype(_activateBiometrics) activateBiometrics, decltype(_enrollAccount) enrollAccount,
    decltype(_enrollAccountWithCode) enrollAccountWithCode,
    decltype(_skipActivatingBiometrics) skipActivatingBiometrics,
    decltype(_checkForExistingAppPin) checkForExistingAppPin,
    decltype(_sendSelectedOptionForSettingAppPin) sendSelectedOptionForSettingAppPin,
    decltype(_shouldDeactivateAfterBiometricChange) shouldDeactivateAfterBiometricChange,
    decltype(_reactivate) reactivate, decltype(_logout) logout,
    decltype(_clearUserActivationData) clearUserActivationData,
    decltype(_clearAllUserActivations) clearAllUserActivations, decltype(_authenticate) authenticate,
    decltype(_isSoftLockFunctionalityAvailable) isSoftLockFunctionalityAvailable,
    decltype(_executeAccountRecovery) executeAccountRecovery, decltype(_viewAfterQRScan) viewAfterQRScan,
    decltype(_isActivationWithCodeFunctionalityAvailable) isActivationWithCodeFunctionalityAvailable,
    decltype(_areAdditionalStepsNeededAfterBiometrics) areAdditionalStepsNeededAfterBiometrics,
    decltype(_areAdditionalStepsNeededAfterVerificationCheck) areAdditionalStepsNeededAfterVerificationCheck,
    decltype(_requiresAdditionalAuthenticationSteps) requiresAdditionalAuthenticationSteps,
    decltype(_retrievePhoneNumbers) retrievePhoneNumbers, decltype(_choosePhoneNumber) choosePhoneNumber,
    decltype(_authenticateOnActivation) authenticateOnActivation,
    decltype(_showSuccessViewAfterBiometrics) showSuccessViewAfterBiometrics,
    decltype(_syncContracts) syncContracts, decltype(_shouldShowContractSwitcher) shouldShowContractSwitcher,
    decltype(_retrieveTermsOfService) retrieveTermsOfService, decltype(_acceptTerms) acceptTerms)
    : _isActivated(std::move(isActivated))
    , _submitActivationCode(std::move(submitActivationCode))
    , _requestSMSConfirmationCode(std::move(requestSMSConfirmationCode))
    , _submitSMSConfirmationCode(std::move(submitSMSConfirmationCode))
    , _activateAppPin(std::move(activateAppPin))
    , _activateBiometrics(std::move(activateBiometrics))
    , _enrollAccount(std::move(enrollAccount))
    , _enrollAccountWithCode(std::move(enrollAccountWithCode))
    , _skipActivatingBiometrics(std::move(skipActivatingBiometrics))
    , _checkForExistingAppPin(std::move(checkForExistingAppPin))
    , _sendSelectedOptionForSettingAppPin(std::move(sendSelectedOptionForSettingAppPin))
    , _shouldDeactivateAfterBiometricChange(std::move(shouldDeactivateAfterBiometricChange))
    , _reactivate(std::move(reactivate))
    , _logout(std::move(logout))
    , _clearUserActivationData(std::move(clearUserActivationData))
    , _clearAllUserActivations(std::move(clearAllUserActivations))
    , _authenticate(std::move(authenticate))
    , _isSoftLockFunctionalityAvailable(std::move(isSoftLockFunctionalityAvailable))
    , _executeAccountRecovery(std::move(executeAccountRecovery))
    , _viewAfterQRScan(std::move(viewAfterQRScan))
    , _isActivationWithCodeFunctionalityAvailable(std::move(isActivationWithCodeFunctionalityAvailable))
    , _areAdditionalStepsNeededAfterBiometrics(std::move(areAdditionalStepsNeededAfterBiometrics))
    , _areAdditionalStepsNeededAfterVerificationCheck(
          std::move(areAdditionalStepsNeededAfterVerificationCheck))
    , _requiresAdditionalAuthenticationSteps(std::move(requiresAdditionalAuthenticationSteps))
    , _retrievePhoneNumbers(std::move(retrievePhoneNumbers))
    , _choosePhoneNumber(std::move(choosePhoneNumber))
    , _authenticateOnActivation(std::move(authenticateOnActivation))
    , _showSuccessViewAfterBiometrics(std::move(showSuccessViewAfterBiometrics))
    , _syncContracts(std::move(syncContracts))
    , _shouldShowContractSwitcher(std::move(shouldShowContractSwitcher))
    , _retrieveTermsOfService(std::move(retrieveTermsOfService))
    , _acceptTerms(std::move(acceptTerms)) {}

bool OneAppAuthClientFailing::isActivated() {
    return _isActivated();
}

AnyPublisher<Void, OneAppAuthError> OneAppAuthClientFailing::submitActivationCode(std::string activationCode,
                                                                                  ActivationCodeType type) {
    return _submitActivationCode(std::move(activationCode), type);
}

AnyPublisher<RequestSMSConfirmationCodeModel, OneAppAuthError>
OneAppAuthClientFailing::requestSMSConfirmationCode() {
    return _requestSMSConfirmationCode();
}

AnyPublisher<Void, OneAppAuthError> OneAppAuthClientFailing::submitSMSConfirmationCode(std::string code) {
    return _submitSMSConfirmationCode(std::move(code));
}

AnyPublisher<bool, Error> OneAppAuthClientFailing::activateAppPin(std::optional<std::string> accessToken,
                                                                  std::string appPin) {
    return _activateAppPin(std::move(accessToken), std::move(appPin));
}

AnyPublisher<Void, Error> OneAppAuthClientFailing::activateBiometrics(std::shared_ptr<LAContext> context) {
    return _activateBiometrics(std::move(context));
}

AnyPublisher<Void, OneAppAuthError> OneAppAuthClientFailing::enrollAccount() {
    return _enrollAccount();
}

AnyPublisher<Void, OneAppAuthError> OneAppAuthClientFailing::enrollAccountWithCode(std::string code) {
    return _enrollAccountWithCode(std::move(code));
}

AnyPublisher<Void, Error> OneAppAuthClientFailing::skipActivatingBiometrics() {
    return _skipActivatingBiometrics();
}

AnyPublisher<bool, Error> OneAppAuthClientFailing::checkForExistingAppPin() {
    return _checkForExistingAppPin();
}

AnyPublisher<Void, Error>
OneAppAuthClientFailing::sendSelectedOptionForSettingAppPin(AppPinSelectionOption option) {
    return _sendSelectedOptionForSettingAppPin(option);
}

bool OneAppAuthClientFailing::shouldDeactivateAfterBiometricChange() {
    return _shouldDeactivateAfterBiometricChange();
}

AnyPublisher<bool, Error> OneAppAuthClientFailing::reactivate(std::string appPin) {
    return _reactivate(std::move(appPin));
}

AnyPublisher<Void, Error> OneAppAuthClientFailing::logout() {
    return _logout();
}

void OneAppAuthClientFailing::clearUserActivationData(const std::function<void()>& completion) {
    _clearUserActivationData(completion);
}

void OneAppAuthClientFailing::clearAllUserActivations() {
    _clearAllUserActivations();
}

AnyPublisher<Void, AuthenticationError> OneAppAuthClientFailing::authenticate() {
    return _authenticate();
}

bool OneAppAuthClientFailing::isSoftLockFunctionalityAvailable() {
    return _isSoftLockFunctionalityAvailable();
}

AnyPublisher<Void, OneAppAuthError> OneAppAuthClientFailing::executeAccountRecovery(std::string sdkPin) {
    return _executeAccountRecovery(std::move(sdkPin));
}

AnyView OneAppAuthClientFailing::viewAfterQRScan() {
    return _viewAfterQRScan();
}

bool OneAppAuthClientFailing::isActivationWithCodeFunctionalityAvailable() {
    return _isActivationWithCodeFunctionalityAvailable();
}

bool OneAppAuthClientFailing::areAdditionalStepsNeededAfterBiometrics() {
    return _areAdditionalStepsNeededAfterBiometrics();
}

bool OneAppAuthClientFailing::areAdditionalStepsNeededAfterVerificationCheck() {
    return _areAdditionalStepsNeededAfterVerificationCheck();
}

AnyPublisher<AdditionalAuthenticationStepModel, AuthenticationError>
OneAppAuthClientFailing::requiresAdditionalAuthenticationSteps() {
    return _requiresAdditionalAuthenticationSteps();
}

AnyPublisher<std::vector<PhoneNumberOption>, OneAppAuthError>
OneAppAuthClientFailing::retrievePhoneNumbers() {
    return _retrievePhoneNumbers();
}

AnyPublisher<Void, OneAppAuthError> OneAppAuthClientFailing::choosePhoneNumber(std::string phoneNumberId) {
    return _choosePhoneNumber(std::move(phoneNumberId));
}

AnyPublisher<Void, AuthenticationError> OneAppAuthClientFailing::authenticateOnActivation() {
    return _authenticateOnActivation();
}

AnyPublisher<Void, Error> OneAppAuthClientFailing::syncContracts() {
    return _syncContracts();
}

bool OneAppAuthClientFailing::shouldShowContractSwitcher() {
    return _shouldShowContractSwitcher();
}

AnyPublisher<Void, Error> OneAppAuthClientFailing::retrieveTermsOfService() {
    return _retrieveTermsOfService();
}

AnyPublisher<Void, AuthenticationError> OneAppAuthClientFailing::acceptTerms() {
    return _acceptTerms();
}

} // namespace hvk
