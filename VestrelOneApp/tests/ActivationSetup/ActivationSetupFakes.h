#pragma once
// The services of the activation set-up screens for their tests: a one-app client whose answers
// the test scripts (at once, or held open until the test answers), an unlock helper, an error
// mapping, the camera, the settings, a device with a biometry kind, and an app core of the test's
// own with its session calls counted. All are registered in a child registry while the value lives.
#include "VestrelAuthenticationCore/Interfaces/AVCaptureDeviceClient.h"
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/AppCoreClient.h"
#include "VestrelCore/Scanner/CaptureSystem.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "VestrelOneApp/Unlock/FuturaeUnlocking.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::fixtures {

/// One scripted answer: a value at once, a failure at once, or held until the test answers.
template <class Output, class Failure> class Scripted {
public:
    std::optional<Failure> failure;
    bool hold = false;
    Output value{};

    AnyPublisher<Output, Failure> publisher() {
        if (hold) {
            PassthroughSubject<Output, Failure> subject;
            open_.push_back(subject);
            return subject.eraseToAnyPublisher();
        }
        if (failure)
            return Fail<Output>(*failure);
        return Just(value).template setFailureType<Failure>();
    }
    std::size_t openCount() const { return open_.size(); }
    void succeed() {
        auto open = std::move(open_);
        for (auto& subject : open) {
            subject.send(value);
            subject.send(Completion<Failure>::finished());
        }
    }
    void fail(const Failure& error) {
        auto open = std::move(open_);
        for (auto& subject : open)
            subject.send(Completion<Failure>::failure(error));
    }

private:
    std::vector<PassthroughSubject<Output, Failure>> open_;
};

class ScriptedOneAppClient final : public OneAppAuthenticationProtocol {
public:
    std::vector<std::string> operations;
    std::size_t count(const std::string& operation) const;

    bool additionalStepsAfterBiometrics = false;
    std::optional<MultiContractState> multiContract;
    Scripted<Void, OneAppAuthError> enrollAccountAnswer;
    Scripted<Void, OneAppAuthError> enrollWithCodeAnswer;
    std::vector<std::string> enrolledCodes;
    Scripted<Void, AuthenticationError> authenticateAnswer;
    Scripted<Void, AuthenticationError> authenticateOnActivationAnswer;
    Scripted<AdditionalAuthenticationStepModel, AuthenticationError> stepAnswer;
    Scripted<std::vector<PhoneNumberOption>, OneAppAuthError> phoneNumbersAnswer;
    Scripted<Void, OneAppAuthError> choosePhoneNumberAnswer;
    std::vector<std::string> chosenPhoneNumbers;
    Scripted<bool, Error> existingAppPinAnswer;
    Scripted<bool, Error> activateAppPinAnswer;
    std::vector<std::string> appPins;
    Scripted<Void, Error> activateBiometricsAnswer;

    AnyPublisher<Void, Error> activateBiometrics(std::shared_ptr<LAContext> context) override;
    AnyPublisher<Void, Error> skipActivatingBiometrics() override;
    AnyPublisher<bool, Error> checkForExistingAppPin() override;
    AnyPublisher<Void, Error> sendSelectedOptionForSettingAppPin(AppPinSelectionOption option) override;
    AnyPublisher<bool, Error> activateAppPin(std::optional<std::string> accessToken, std::string appPin) override;
    AnyPublisher<bool, Error> reactivate(std::string appPin) override;
    bool isActivated() override { return false; }
    bool shouldDeactivateAfterBiometricChange() override { return false; }
    AnyPublisher<Void, Error> logout() override;
    void clearUserActivationData(const std::function<void()>& completion) override;
    void clearAllUserActivations() override { operations.push_back("clearAllUserActivations"); }
    bool isSoftLockFunctionalityAvailable() override { return false; }
    AnyPublisher<Void, AuthenticationError> authenticateOnActivation() override;
    AnyPublisher<Void, Error> syncContracts() override;
    bool shouldShowContractSwitcher() override { return false; }
    std::optional<MultiContractState> multiContractState() const override { return multiContract; }
    void setMultiContractState(std::optional<MultiContractState> state) override { multiContract = state; }

    AnyPublisher<Void, OneAppAuthError> submitActivationCode(std::string, ActivationCodeType) override;
    AnyPublisher<RequestSMSConfirmationCodeModel, OneAppAuthError> requestSMSConfirmationCode() override;
    AnyPublisher<Void, OneAppAuthError> submitSMSConfirmationCode(std::string) override;
    AnyPublisher<Void, OneAppAuthError> enrollAccount() override;
    AnyPublisher<Void, OneAppAuthError> enrollAccountWithCode(std::string code) override;
    AnyPublisher<Void, AuthenticationError> authenticate() override;
    AnyPublisher<Void, OneAppAuthError> executeAccountRecovery(std::string) override;
    AnyView viewAfterQRScan() override;
    bool isActivationWithCodeFunctionalityAvailable() override { return true; }
    bool areAdditionalStepsNeededAfterBiometrics() override;
    bool areAdditionalStepsNeededAfterVerificationCheck() override { return false; }
    AnyPublisher<AdditionalAuthenticationStepModel, AuthenticationError> requiresAdditionalAuthenticationSteps() override;
    AnyPublisher<std::vector<PhoneNumberOption>, OneAppAuthError> retrievePhoneNumbers() override;
    AnyPublisher<Void, OneAppAuthError> choosePhoneNumber(std::string phoneNumberId) override;
    AnyPublisher<Void, Error> retrieveTermsOfService() override;
    AnyPublisher<Void, AuthenticationError> acceptTerms() override;
};

/// A one-app error as it is; a login error by the case of the same name where there is one;
/// anything else `technical`.
class PassThroughErrorClient final : public OneAppAuthErrorProtocol {
public:
    mutable std::vector<std::string> mapped;
    OneAppAuthError mapError(const Error& error) const override;
};

class ScriptedUnlock final : public FuturaeUnlocking {
public:
    Scripted<Void, Error> answer;
    int unlocks = 0;
    void unlockAsync(UnlockCompletion completion) override;
    AnyPublisher<Void, Error> unlock() override;
    AnyView unlockView(AnyView content) const override { return content; }
};

/// An app core of the test whose session call is only counted; the test moves the state itself.
class SessionAppCore final : public AppCore {
public:
    using AppCore::AppCore;
    int validations = 0;
    void validateSession() override { ++validations; }
};

struct ActivationSetupServices {
    ActivationSetupServices();
    ~ActivationSetupServices();
    ActivationSetupServices(const ActivationSetupServices&) = delete;
    ActivationSetupServices& operator=(const ActivationSetupServices&) = delete;

    std::shared_ptr<TestScheduler> mainQueue = std::make_shared<TestScheduler>();
    std::shared_ptr<ScriptedOneAppClient> client = std::make_shared<ScriptedOneAppClient>();
    std::shared_ptr<PassThroughErrorClient> errorClient = std::make_shared<PassThroughErrorClient>();
    std::shared_ptr<ScriptedUnlock> unlock = std::make_shared<ScriptedUnlock>();
    std::shared_ptr<SessionAppCore> core;
    AppCoreClient appCore;
    int removeAuths = 0;
    std::vector<bool> reactivationMarkers;
    // The camera: its status, and what a request answers (none: held until `answerCameraRequest`).
    AVAuthorizationStatus cameraStatus = AVAuthorizationStatus::notDetermined;
    std::optional<bool> cameraAnswer;
    int cameraRequests = 0;
    void answerCameraRequest(bool granted);
    int settingsOpened = 0;
    LABiometryType biometryType = LABiometryType::faceID;

    /// Runs the main queue now (and what it scheduled).
    void settle() { mainQueue->advance(); }
    std::function<AppCore&()> sharedAppCore() const {
        return [core = core]() -> AppCore& { return *core; };
    }

    Container& container = Container::shared();
    Registry& previousRoot;
    Registry& registry;

private:
    std::vector<PassthroughSubject<bool, Never>> cameraRequests_;
};

} // namespace hvk::fixtures
