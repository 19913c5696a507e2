#include "VestrelOneApp/Migration/ActivationFlowClientMock.h"

#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "reactive/Reactive.h"
#include "ui/Views.h"

namespace hvk {

namespace {

template <class O> AnyPublisher<O, Error> mockFailed() {
    return Fail<O>(Error(AuthenticationError(AuthenticationError::technical{})));
}
template <class O> AnyPublisher<O, OneAppAuthError> mockFailedOneApp() {
    return Fail<O, OneAppAuthError>(OneAppAuthError::technical{}).eraseToAnyPublisher();
}
template <class O> AnyPublisher<O, AuthenticationError> mockFailedAuth() {
    return Fail<O, AuthenticationError>(AuthenticationError::technical{}).eraseToAnyPublisher();
}

const char* mockKindName(ActivationCodeType type) {
    switch (type) {
    case ActivationCodeType::qrCode:
        return "qrCode";
    case ActivationCodeType::shortCode:
        return "shortCode";
    case ActivationCodeType::crontoSign:
        return "crontoSign";
    }
    return "?";
}

} // namespace

AnyPublisher<Void, Error> ActivationFlowClientMock::activateBiometrics(std::shared_ptr<LAContext>) {
    calls.push_back("activateBiometrics");
    return mockFailed<Void>();
}
AnyPublisher<Void, Error> ActivationFlowClientMock::skipActivatingBiometrics() {
    calls.push_back("skipActivatingBiometrics");
    return mockFailed<Void>();
}
AnyPublisher<bool, Error> ActivationFlowClientMock::checkForExistingAppPin() {
    calls.push_back("checkForExistingAppPin");
    return mockFailed<bool>();
}
AnyPublisher<Void, Error> ActivationFlowClientMock::sendSelectedOptionForSettingAppPin(AppPinSelectionOption) {
    calls.push_back("sendSelectedOptionForSettingAppPin");
    return mockFailed<Void>();
}
AnyPublisher<bool, Error> ActivationFlowClientMock::activateAppPin(std::optional<std::string>, std::string) {
    calls.push_back("activateAppPin");
    return mockFailed<bool>();
}
AnyPublisher<bool, Error> ActivationFlowClientMock::reactivate(std::string) {
    calls.push_back("reactivate");
    return mockFailed<bool>();
}
bool ActivationFlowClientMock::isActivated() { return false; }
bool ActivationFlowClientMock::shouldDeactivateAfterBiometricChange() { return false; }
AnyPublisher<Void, Error> ActivationFlowClientMock::logout() {
    calls.push_back("logout");
    return mockFailed<Void>();
}
void ActivationFlowClientMock::clearUserActivationData(const std::function<void()>& completion) {
    calls.push_back("clearUserActivationData");
    if (clearsAtOnce)
        completion();
    else
        pendingClear = completion;
}
void ActivationFlowClientMock::clearAllUserActivations() { calls.push_back("clearAllUserActivations"); }
bool ActivationFlowClientMock::isSoftLockFunctionalityAvailable() { return false; }
AnyPublisher<Void, AuthenticationError> ActivationFlowClientMock::authenticateOnActivation() {
    calls.push_back("authenticateOnActivation");
    return mockFailedAuth<Void>();
}
AnyPublisher<Void, Error> ActivationFlowClientMock::syncContracts() {
    calls.push_back("syncContracts");
    return mockFailed<Void>();
}
bool ActivationFlowClientMock::shouldShowContractSwitcher() { return false; }
void ActivationFlowClientMock::setMultiContractState(std::optional<MultiContractState> state) {
    calls.push_back(std::string("setMultiContractState:") +
                    (!state ? "none" : state == MultiContractState::addContract ? "addContract" : "switchContract"));
    multiContractState_ = state;
}

AnyPublisher<Void, OneAppAuthError> ActivationFlowClientMock::submitActivationCode(std::string activationCode,
                                                                                   ActivationCodeType type) {
    calls.push_back("submitActivationCode:" + activationCode + ":" + mockKindName(type));
    return onSubmitActivationCode ? onSubmitActivationCode(activationCode, type) : mockFailedOneApp<Void>();
}
AnyPublisher<RequestSMSConfirmationCodeModel, OneAppAuthError> ActivationFlowClientMock::requestSMSConfirmationCode() {
    calls.push_back("requestSMSConfirmationCode");
    return mockFailedOneApp<RequestSMSConfirmationCodeModel>();
}
AnyPublisher<Void, OneAppAuthError> ActivationFlowClientMock::submitSMSConfirmationCode(std::string) {
    calls.push_back("submitSMSConfirmationCode");
    return mockFailedOneApp<Void>();
}
AnyPublisher<Void, OneAppAuthError> ActivationFlowClientMock::enrollAccount() {
    calls.push_back("enrollAccount");
    return mockFailedOneApp<Void>();
}
AnyPublisher<Void, OneAppAuthError> ActivationFlowClientMock::enrollAccountWithCode(std::string) {
    calls.push_back("enrollAccountWithCode");
    return mockFailedOneApp<Void>();
}
AnyPublisher<Void, AuthenticationError> ActivationFlowClientMock::authenticate() {
    calls.push_back("authenticate");
    return mockFailedAuth<Void>();
}
AnyPublisher<Void, OneAppAuthError> ActivationFlowClientMock::executeAccountRecovery(std::string sdkPin) {
    calls.push_back("executeAccountRecovery:" + sdkPin);
    return onExecuteAccountRecovery ? onExecuteAccountRecovery(sdkPin) : mockFailedOneApp<Void>();
}
AnyView ActivationFlowClientMock::viewAfterQRScan() { return EmptyView(); }
bool ActivationFlowClientMock::isActivationWithCodeFunctionalityAvailable() { return false; }
bool ActivationFlowClientMock::areAdditionalStepsNeededAfterBiometrics() { return false; }
bool ActivationFlowClientMock::areAdditionalStepsNeededAfterVerificationCheck() { return false; }
AnyPublisher<AdditionalAuthenticationStepModel, AuthenticationError>
ActivationFlowClientMock::requiresAdditionalAuthenticationSteps() {
    calls.push_back("requiresAdditionalAuthenticationSteps");
    return mockFailedAuth<AdditionalAuthenticationStepModel>();
}
AnyPublisher<std::vector<PhoneNumberOption>, OneAppAuthError> ActivationFlowClientMock::retrievePhoneNumbers() {
    calls.push_back("retrievePhoneNumbers");
    return mockFailedOneApp<std::vector<PhoneNumberOption>>();
}
AnyPublisher<Void, OneAppAuthError> ActivationFlowClientMock::choosePhoneNumber(std::string) {
    calls.push_back("choosePhoneNumber");
    return mockFailedOneApp<Void>();
}
AnyPublisher<Void, Error> ActivationFlowClientMock::retrieveTermsOfService() {
    calls.push_back("retrieveTermsOfService");
    return mockFailed<Void>();
}
AnyPublisher<Void, AuthenticationError> ActivationFlowClientMock::acceptTerms() {
    calls.push_back("acceptTerms");
    return mockFailedAuth<Void>();
}

} // namespace hvk
