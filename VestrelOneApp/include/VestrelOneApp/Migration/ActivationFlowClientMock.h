#pragma once
// A one-app client for previews, the gallery and tests of the migration, CrontoSign and terms
// screens: recovery and code submission answer through closures, the other operations fail as
// technical errors, and every call is recorded by name.
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class ActivationFlowClientMock final : public OneAppAuthenticationProtocol {
public:
    /// The earlier app's PIN in, the recovery's result out; none fails as technical.
    std::function<AnyPublisher<Void, OneAppAuthError>(const std::string& pin)> onExecuteAccountRecovery;
    /// The code and its kind in; none fails as technical.
    std::function<AnyPublisher<Void, OneAppAuthError>(const std::string& code, ActivationCodeType type)>
        onSubmitActivationCode;
    /// Runs the completion at once while true; otherwise keeps it in `pendingClear`.
    bool clearsAtOnce = true;
    std::function<void()> pendingClear;
    /// "executeAccountRecovery:<pin>", "submitActivationCode:<code>:<kind>", "clearUserActivationData",
    /// "setMultiContractState:<state or none>", and the other operations' names.
    std::vector<std::string> calls;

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
    std::optional<MultiContractState> multiContractState() const override { return multiContractState_; }
    void setMultiContractState(std::optional<MultiContractState> state) override;

    AnyPublisher<Void, OneAppAuthError> submitActivationCode(std::string activationCode, ActivationCodeType type) override;
    AnyPublisher<RequestSMSConfirmationCodeModel, OneAppAuthError> requestSMSConfirmationCode() override;
    AnyPublisher<Void, OneAppAuthError> submitSMSConfirmationCode(std::string code) override;
    AnyPublisher<Void, OneAppAuthError> enrollAccount() override;
    AnyPublisher<Void, OneAppAuthError> enrollAccountWithCode(std::string code) override;
    AnyPublisher<Void, AuthenticationError> authenticate() override;
    AnyPublisher<Void, OneAppAuthError> executeAccountRecovery(std::string sdkPin) override;
    AnyView viewAfterQRScan() override;
    bool isActivationWithCodeFunctionalityAvailable() override;
    bool areAdditionalStepsNeededAfterBiometrics() override;
    bool areAdditionalStepsNeededAfterVerificationCheck() override;
    AnyPublisher<AdditionalAuthenticationStepModel, AuthenticationError> requiresAdditionalAuthenticationSteps() override;
    AnyPublisher<std::vector<PhoneNumberOption>, OneAppAuthError> retrievePhoneNumbers() override;
    AnyPublisher<Void, OneAppAuthError> choosePhoneNumber(std::string phoneNumberId) override;
    AnyPublisher<Void, Error> retrieveTermsOfService() override;
    AnyPublisher<Void, AuthenticationError> acceptTerms() override;

    std::optional<MultiContractState> multiContractState_;
};

} // namespace hvk
