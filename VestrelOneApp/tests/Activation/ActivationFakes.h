#pragma once
// The one-app client and the services of the activation screens, for their tests. The client's
// steps stay open until the test answers them (through the subject of the last call), so a test
// sees the waiting state before it decides the outcome. The environment registers everything in a
// child registry that is the container's root while it lives, with a test scheduler as the
// "mainQueue".
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "VestrelOneApp/Models/OneAppAuthConfig.h"
#include "VestrelOneApp/Unlock/FuturaeUnlocking.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::activation_test {

template <class O, class F> using Subject = std::shared_ptr<PassthroughSubject<O, F>>;

class ActivationAuthClient final : public OneAppAuthenticationProtocol {
public:
    // Synchronous answers.
    bool activationWithCode = true;
    bool additionalStepsAfterVerification = false;
    std::optional<MultiContractState> contractState;

    // What was asked.
    std::vector<std::string> operations;
    std::vector<std::string> submittedCodes;
    std::vector<ActivationCodeType> submittedTypes;
    std::vector<std::string> smsCodes;
    std::vector<std::string> enrolledCodes;
    int clearedActivationData = 0;
    std::vector<std::optional<MultiContractState>> contractStateWrites;

    // The open steps: the latest call's subject.
    Subject<Void, OneAppAuthError> activationCodeAnswer;
    Subject<RequestSMSConfirmationCodeModel, OneAppAuthError> smsRequestAnswer;
    Subject<Void, OneAppAuthError> smsCodeAnswer;
    Subject<Void, OneAppAuthError> enrolmentAnswer;

    std::size_t count(const std::string& operation) const;

    AnyPublisher<Void, OneAppAuthError> submitActivationCode(std::string code, ActivationCodeType type) override;
    AnyPublisher<RequestSMSConfirmationCodeModel, OneAppAuthError> requestSMSConfirmationCode() override;
    AnyPublisher<Void, OneAppAuthError> submitSMSConfirmationCode(std::string code) override;
    AnyPublisher<Void, OneAppAuthError> enrollAccountWithCode(std::string code) override;
    void clearUserActivationData(const std::function<void()>& completion) override;
    bool isActivationWithCodeFunctionalityAvailable() override { return activationWithCode; }
    bool areAdditionalStepsNeededAfterVerificationCheck() override { return additionalStepsAfterVerification; }
    std::optional<MultiContractState> multiContractState() const override { return contractState; }
    void setMultiContractState(std::optional<MultiContractState> state) override;

    // Not used by the activation screens of these tests: recorded, never answered.
    AnyPublisher<Void, Error> activateBiometrics(std::shared_ptr<LAContext>) override;
    AnyPublisher<Void, Error> skipActivatingBiometrics() override;
    AnyPublisher<bool, Error> checkForExistingAppPin() override;
    AnyPublisher<Void, Error> sendSelectedOptionForSettingAppPin(AppPinSelectionOption) override;
    AnyPublisher<bool, Error> activateAppPin(std::optional<std::string>, std::string) override;
    AnyPublisher<bool, Error> reactivate(std::string) override;
    bool isActivated() override { return false; }
    bool shouldDeactivateAfterBiometricChange() override { return false; }
    AnyPublisher<Void, Error> logout() override;
    void clearAllUserActivations() override { operations.push_back("clearAllUserActivations"); }
    bool isSoftLockFunctionalityAvailable() override { return false; }
    AnyPublisher<Void, AuthenticationError> authenticateOnActivation() override;
    AnyPublisher<Void, Error> syncContracts() override;
    bool shouldShowContractSwitcher() override { return false; }
    AnyPublisher<Void, OneAppAuthError> enrollAccount() override;
    AnyPublisher<Void, AuthenticationError> authenticate() override;
    AnyPublisher<Void, OneAppAuthError> executeAccountRecovery(std::string) override;
    AnyView viewAfterQRScan() override;
    bool areAdditionalStepsNeededAfterBiometrics() override { return false; }
    AnyPublisher<AdditionalAuthenticationStepModel, AuthenticationError> requiresAdditionalAuthenticationSteps() override;
    AnyPublisher<std::vector<PhoneNumberOption>, OneAppAuthError> retrievePhoneNumbers() override;
    AnyPublisher<Void, OneAppAuthError> choosePhoneNumber(std::string) override;
    AnyPublisher<Void, Error> retrieveTermsOfService() override;
    AnyPublisher<Void, AuthenticationError> acceptTerms() override;
};

class FakeAuthConfig final : public OneAppAuthConfigProtocol {
public:
    std::optional<URL> migrationEndpoint;

    URL authBaseUrl() const override;
    std::string futuraeSdkId() const override { return "sdk"; }
    std::string futuraeSdkKey() const override { return std::string(); }
    std::optional<URL> mobileOnlyMigrationAuthenticationEndpointBaseUrl() const override { return migrationEndpoint; }
};

/// The unlock: each call opens a subject that the test answers.
class FakeUnlocking final : public FuturaeUnlocking {
public:
    int unlocks = 0;
    Subject<Void, Error> answer;
    AnyCancellable pending;

    void unlockAsync(UnlockCompletion completion) override;
    AnyPublisher<Void, Error> unlock() override;
    AnyView unlockView(AnyView content) const override { return content; }
};

/// Maps every failure to the error the test set.
class FakeErrorClient final : public OneAppAuthErrorProtocol {
public:
    OneAppAuthError mapped = OneAppAuthError::technical{};
    mutable std::vector<std::string> mappedDescriptions;
    OneAppAuthError mapError(const Error& error) const override;
};

/// The SDK wrapper, as far as the activation screens ask it: migration availability answers
/// through the subject of the last call.
std::shared_ptr<FuturaeProtocol> makeFuturae(std::shared_ptr<int> calls,
                                             std::shared_ptr<Subject<bool, Never>> answer);

struct ActivationEnvironment {
    ActivationEnvironment();
    ~ActivationEnvironment();
    ActivationEnvironment(const ActivationEnvironment&) = delete;
    ActivationEnvironment& operator=(const ActivationEnvironment&) = delete;

    /// Runs the main queue's due work and `by` more of virtual time.
    void advance(std::chrono::milliseconds by = std::chrono::milliseconds(0)) { mainQueue->advance(by); }

    Container& container = Container::shared();
    Registry& previousRoot;
    Registry& registry;
    std::shared_ptr<TestScheduler> mainQueue = std::make_shared<TestScheduler>();
    std::shared_ptr<ActivationAuthClient> client = std::make_shared<ActivationAuthClient>();
    std::shared_ptr<FakeAuthConfig> config = std::make_shared<FakeAuthConfig>();
    std::shared_ptr<FakeUnlocking> unlocking = std::make_shared<FakeUnlocking>();
    std::shared_ptr<FakeErrorClient> errorClient = std::make_shared<FakeErrorClient>();
    std::shared_ptr<int> migrationChecks = std::make_shared<int>(0);
    std::shared_ptr<Subject<bool, Never>> migrationAnswer = std::make_shared<Subject<bool, Never>>();
    std::shared_ptr<FuturaeProtocol> futurae;
};

} // namespace hvk::activation_test
