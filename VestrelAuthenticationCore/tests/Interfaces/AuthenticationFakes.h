#pragma once
// Fakes of the variant's interfaces for the screens' tests: each records what it was asked and
// answers as the test set it up. Steps of the login API stay open until the test answers them, so
// a test sees the run's waiting state before it decides the outcome.
#include "AuthenticationTestSupport.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationApi.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "di/Container.h"
#include "reactive/Subjects.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace hvk::fixtures {

/// What a publisher delivered so far: values, and how it ended. Holds its subscription.
template <class Output, class Failure> struct Recording {
    struct State {
        std::vector<Output> values;
        std::optional<Failure> failure;
        bool finished = false;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    AnyCancellable subscription;

    explicit Recording(const AnyPublisher<Output, Failure>& publisher)
        : subscription(publisher.sink(
              [state = state](const Completion<Failure>& completion) {
                  if constexpr (!std::is_same_v<Failure, Never>) {
                      if (completion.isFailure()) {
                          state->failure = completion.error();
                          return;
                      }
                  }
                  state->finished = true;
              },
              [state = state](const Output& value) { state->values.push_back(value); })) {}

    const std::vector<Output>& values() const { return state->values; }
    const std::optional<Failure>& failure() const { return state->failure; }
    bool finished() const { return state->finished; }
    bool ended() const { return state->finished || state->failure.has_value(); }
};

/// The key parameters of the one-app variant, as the variant registers them.
using FakeKeyType = KeyParameters;

/// One operation's answer: a value, or a failure.
template <class Output, class Failure> using FakeAnswer = std::variant<Output, Failure>;

/// The login API. Every step is recorded; it stays open until `succeed`/`fail`, unless an
/// immediate answer was set.
class FakeAuthenticationApi final : public AuthenticationApi {
public:
    struct Call {
        std::string operation;
        std::optional<BiometricAuthenticationFactor> factor;
        std::optional<std::string> pin;
        std::optional<NextAuthStep> nextStep;
    };

    /// Set: every later step answers at once with it (none: steps stay open).
    std::optional<std::optional<AuthenticationError>> immediateAnswer;

    Step authenticateFactor(BiometricAuthenticationFactor factor) override;
    Step authenticatePin(std::string pin) override;
    Step logout() override;
    Step setAppPin(std::string pin) override;
    Step acceptTerms() override;
    Step postOptionalUpdateAuthenticateFactor(BiometricAuthenticationFactor factor,
                                              std::optional<NextAuthStep> nextStep) override;
    Step postOptionalUpdateAuthenticatePin(std::string pin, std::optional<NextAuthStep> nextStep) override;

    const std::vector<Call>& calls() const { return calls_; }
    /// The names of the calls in order ("authenticatePin", ...).
    std::vector<std::string> operations() const;
    /// Steps asked for and not yet answered.
    std::size_t openSteps() const;
    /// Answers every open step with success.
    void succeed();
    /// Answers every open step with `error`.
    void fail(const AuthenticationError& error);

private:
    Step record(Call call);
    std::vector<Call> calls_;
    std::vector<PassthroughSubject<Void, AuthenticationError>> open_;
};

/// The authentication client, also as the one-app refinement. Plain answers are fields; each
/// operation answers at once with its field and records its name.
class FakeAuthenticationClient final : public OneAppAuthenticationProtocol {
public:
    // Synchronous answers.
    bool activated = true;
    bool deactivateAfterBiometricChange = false;
    bool softLockAvailable = true;
    bool showContractSwitcher = false;
    bool activationWithCode = true;

    // Asynchronous answers; a failure, when set, replaces the value.
    std::optional<Error> failure;                      ///< of every operation failing with any error
    std::optional<AuthenticationError> authenticationFailure; ///< of the login operations
    std::optional<OneAppAuthError> oneAppFailure;      ///< of the one-app steps
    bool existingAppPin = false;
    bool appPinAccepted = true;
    bool reactivated = true;
    AdditionalAuthenticationStepModel additionalStep;
    std::vector<PhoneNumberOption> phoneNumbers;
    RequestSMSConfirmationCodeModel smsCode;

    // What was asked.
    std::vector<std::string> operations;
    std::vector<std::string> appPins;                  ///< of activateAppPin and reactivate
    std::vector<std::optional<std::string>> accessTokens;
    std::vector<AppPinSelectionOption> selectedOptions;
    std::vector<std::shared_ptr<LAContext>> biometricContexts;
    std::size_t count(const std::string& operation) const;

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

private:
    template <class T> AnyPublisher<T, Error> answer(const char* operation, T value);
    template <class T> AnyPublisher<T, AuthenticationError> authenticationAnswer(const char* operation, T value);
    template <class T> AnyPublisher<T, OneAppAuthError> oneAppAnswer(const char* operation, T value);
    std::optional<MultiContractState> multiContractState_;
};

/// The biometrics fetcher: availability is a field; a fetch stays open until the test answers it,
/// unless an immediate answer was set.
class FakeBiometricsFetcher final : public BiometricsFetcherProtocol {
public:
    std::optional<BiometricsFetcherError> unavailable;
    std::optional<FakeAnswer<BiometricAuthenticationFactor, BiometricsFetcherError>> immediateAnswer;

    AnyPublisher<BiometricAuthenticationFactor, BiometricsFetcherError> getBiometricAuthenticationFactor() override;
    std::optional<BiometricsFetcherError> checkBiometricsAvailability() override { return unavailable; }

    std::size_t fetches() const { return fetches_; }
    std::size_t openFetches() const { return open_.size(); }
    void deliver(const BiometricAuthenticationFactor& factor);
    void fail(BiometricsFetcherError error);

private:
    std::size_t fetches_ = 0;
    std::vector<PassthroughSubject<BiometricAuthenticationFactor, BiometricsFetcherError>> open_;
};

/// The fakes of one test, registered in a child registry of the container (under
/// `AuthenticationProtocol`, `OneAppAuthenticationProtocol`, `AuthenticationApi`,
/// `BiometricsFetcherProtocol` and `KeyTypeProtocol`) that is the root while the value lives.
struct AuthenticationFakes {
    explicit AuthenticationFakes(Container& container = Container::shared());
    ~AuthenticationFakes();
    AuthenticationFakes(const AuthenticationFakes&) = delete;
    AuthenticationFakes& operator=(const AuthenticationFakes&) = delete;

    Container& container;
    Registry& previousRoot;
    Registry& registry;
    std::shared_ptr<FakeAuthenticationClient> client = std::make_shared<FakeAuthenticationClient>();
    std::shared_ptr<FakeAuthenticationApi> api = std::make_shared<FakeAuthenticationApi>();
    std::shared_ptr<FakeBiometricsFetcher> biometrics = std::make_shared<FakeBiometricsFetcher>();
    std::shared_ptr<FakeKeyType> keyType = std::make_shared<FakeKeyType>();
};

} // namespace hvk::fixtures
