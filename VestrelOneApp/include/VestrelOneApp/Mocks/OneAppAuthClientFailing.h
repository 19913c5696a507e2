#pragma once
// Stand-ins for the one-app back-end client and its error mapping, made of closures: every
// operation runs the closure of its name, and whoever builds one supplies all of them (there are
// no defaults). The app never makes or registers them.
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelCore/Networking/APIError.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class OneAppAuthClientFailing final : public OneAppAuthenticationProtocol {
public:
    std::function<bool()> _isActivated;
    std::function<AnyPublisher<Void, OneAppAuthError>(std::string, ActivationCodeType)> _submitActivationCode;
    std::function<AnyPublisher<RequestSMSConfirmationCodeModel, OneAppAuthError>()>
        _requestSMSConfirmationCode;
    std::function<AnyPublisher<Void, OneAppAuthError>(std::string)> _submitSMSConfirmationCode;
    std::function<AnyPublisher<bool, Error>(std::optional<std::string>, std::string)> _activateAppPin;
    std::function<AnyPublisher<Void, Error>(std::shared_ptr<LAContext>)> _activateBiometrics;
    std::function<AnyPublisher<Void, OneAppAuthError>()> _enrollAccount;
    std::function<AnyPublisher<Void, OneAppAuthError>(std::string)> _enrollAccountWithCode;
    std::function<AnyPublisher<Void, Error>()> _skipActivatingBiometrics;
    std::function<AnyPublisher<bool, Error>()> _checkForExistingAppPin;
    std::function<AnyPublisher<Void, Error>(AppPinSelectionOption)> _sendSelectedOptionForSettingAppPin;
    std::function<bool()> _shouldDeactivateAfterBiometricChange;
    std::function<AnyPublisher<bool, Error>(std::string)> _reactivate;
    std::function<AnyPublisher<Void, Error>()> _logout;
    std::function<void(const std::function<void()>&)> _clearUserActivationData;
    std::function<void()> _clearAllUserActivations;
    std::function<AnyPublisher<Void, AuthenticationError>()> _authenticate;
    std::function<bool()> _isSoftLockFunctionalityAvailable;
    std::function<AnyPublisher<Void, OneAppAuthError>(std::string)> _executeAccountRecovery;
    std::function<AnyView()> _viewAfterQRScan;
    std::function<bool()> _isActivationWithCodeFunctionalityAvailable;
    std::function<bool()> _areAdditionalStepsNeededAfterBiometrics;
    std::function<bool()> _areAdditionalStepsNeededAfterVerificationCheck;
    std::function<AnyPublisher<AdditionalAuthenticationStepModel, AuthenticationError>()>
        _requiresAdditionalAuthenticationSteps;
    std::function<AnyPublisher<std::vector<PhoneNumberOption>, OneAppAuthError>()> _retrievePhoneNumbers;
    std::function<AnyPublisher<Void, OneAppAuthError>(std::string)> _choosePhoneNumber;
    std::function<AnyPublisher<Void, AuthenticationError>()> _authenticateOnActivation;
    std::function<bool()> _showSuccessViewAfterBiometrics;
    std::function<AnyPublisher<Void, Error>()> _syncContracts;
    std::function<bool()> _shouldShowContractSwitcher;
    std::function<AnyPublisher<Void, Error>()> _retrieveTermsOfService;
    std::function<AnyPublisher<Void, AuthenticationError>()> _acceptTerms;
    /// Not read by any operation.
    bool showSuccessViewAfterBiometrics() const { return _showSuccessViewAfterBiometrics(); }

    OneAppAuthClientFailing(
        decltype(_isActivated) isActivated, decltype(_submitActivationCode) submitActivationCode,
        decltype(_requestSMSConfirmationCode) requestSMSConfirmationCode,
        decltype(_submitSMSConfirmationCode) submitSMSConfirmationCode,
        decltype(_activateAppPin) activateAppPin, decltype(_activateBiometrics) activateBiometrics,
        decltype(_enrollAccount) enrollAccount, decltype(_enrollAccountWithCode) enrollAccountWithCode,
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
        decltype(_areAdditionalStepsNeededAfterVerificationCheck)
            areAdditionalStepsNeededAfterVerificationCheck,
        decltype(_requiresAdditionalAuthenticationSteps) requiresAdditionalAuthenticationSteps,
        decltype(_retrievePhoneNumbers) retrievePhoneNumbers, decltype(_choosePhoneNumber) choosePhoneNumber,
        decltype(_authenticateOnActivation) authenticateOnActivation,
        decltype(_showSuccessViewAfterBiometrics) showSuccessViewAfterBiometrics,
        decltype(_syncContracts) syncContracts,
        decltype(_shouldShowContractSwitcher) shouldShowContractSwitcher,
        decltype(_retrieveTermsOfService) retrieveTermsOfService, decltype(_acceptTerms) acceptTerms);

    bool isActivated() override;
    AnyPublisher<Void, OneAppAuthError> submitActivationCode(std::string activationCode,
                                                             ActivationCodeType type) override;
    AnyPublisher<RequestSMSConfirmationCodeModel, OneAppAuthError> requestSMSConfirmationCode() override;
    AnyPublisher<Void, OneAppAuthError> submitSMSConfirmationCode(std::string code) override;
    AnyPublisher<bool, Error> activateAppPin(std::optional<std::string> accessToken,
                                             std::string appPin) override;
    AnyPublisher<Void, Error> activateBiometrics(std::shared_ptr<LAContext> context) override;
    AnyPublisher<Void, OneAppAuthError> enrollAccount() override;
    AnyPublisher<Void, OneAppAuthError> enrollAccountWithCode(std::string code) override;
    AnyPublisher<Void, Error> skipActivatingBiometrics() override;
    AnyPublisher<bool, Error> checkForExistingAppPin() override;
    AnyPublisher<Void, Error> sendSelectedOptionForSettingAppPin(AppPinSelectionOption option) override;
    bool shouldDeactivateAfterBiometricChange() override;
    AnyPublisher<bool, Error> reactivate(std::string appPin) override;
    AnyPublisher<Void, Error> logout() override;
    void clearUserActivationData(const std::function<void()>& completion) override;
    void clearAllUserActivations() override;
    AnyPublisher<Void, AuthenticationError> authenticate() override;
    bool isSoftLockFunctionalityAvailable() override;
    AnyPublisher<Void, OneAppAuthError> executeAccountRecovery(std::string sdkPin) override;
    AnyView viewAfterQRScan() override;
    bool isActivationWithCodeFunctionalityAvailable() override;
    bool areAdditionalStepsNeededAfterBiometrics() override;
    bool areAdditionalStepsNeededAfterVerificationCheck() override;
    AnyPublisher<AdditionalAuthenticationStepModel, AuthenticationError>
    requiresAdditionalAuthenticationSteps() override;
    AnyPublisher<std::vector<PhoneNumberOption>, OneAppAuthError> retrievePhoneNumbers() override;
    AnyPublisher<Void, OneAppAuthError> choosePhoneNumber(std::string phoneNumberId) override;
    AnyPublisher<Void, AuthenticationError> authenticateOnActivation() override;
    AnyPublisher<Void, Error> syncContracts() override;
    bool shouldShowContractSwitcher() override;
    AnyPublisher<Void, Error> retrieveTermsOfService() override;
    AnyPublisher<Void, AuthenticationError> acceptTerms() override;
    std::optional<MultiContractState> multiContractState() const override { return multiContractState_; }
    void setMultiContractState(std::optional<MultiContractState> state) override {
        multiContractState_ = state;
    }

private:
    std::optional<MultiContractState> multiContractState_;
};

/// The error mapping as two closures; `handleError` serves no operation.
class OneAppAuthErrorClientFailing final : public OneAppAuthErrorProtocol {
public:
    std::function<OneAppAuthError(const Error&)> _mapError;
    std::function<OneAppAuthError(const APIError&)> _handleError;

    OneAppAuthErrorClientFailing(decltype(_mapError) mapError, decltype(_handleError) handleError)
        : _mapError(std::move(mapError))
        , _handleError(std::move(handleError)) {}

    OneAppAuthError mapError(const Error& error) const override { return _mapError(error); }
    OneAppAuthError handleError(const APIError& error) const { return _handleError(error); }
};

} // namespace hvk
