/*
 * Implements the fakes along two patterns. The login API and the biometrics fetcher hand out
 * subjects and keep them in a list until the test answers, unless an immediate answer is set; the
 * authentication client logs the operation and answers on the spot from its public fields.
 * AuthenticationFakes ties one of each to a container by making a child registry the root, and
 * puts the old root back when it is destroyed. Tests keep the shared pointers, so they can set
 * answers and read records while the code under test works with the same objects.
 */
#include "AuthenticationFakes.h"

#include "reactive/Sources.h"
#include "ui/Views.h"

#include <algorithm>

namespace hvk::fixtures {

// --- FakeAuthenticationApi ---

AuthenticationApi::Step FakeAuthenticationApi::record(Call call) {
    // The call is logged before its answer is chosen, so calls() also lists steps that were
    // answered at once.
    calls_.push_back(std::move(call));
    // The outer optional says whether to answer now, the inner one how: an error fails the step,
    // an empty one delivers a single Void and finishes. Neither kind enters open_, so openSteps()
    // does not change and a later succeed() or fail() does not touch the step.
    if (immediateAnswer) {
        if (*immediateAnswer)
            return Fail<Void>(**immediateAnswer);
        return Just(Void{}).setFailureType<AuthenticationError>();
    }
    PassthroughSubject<Void, AuthenticationError> step;
    // The list and the caller hold copies of one subject that share its subscribers, which is how
    // a send on the stored copy reaches whoever subscribed to the returned one. A passthrough
    // subject keeps no past values, so a test has to subscribe before it answers.
    open_.push_back(step);
    return step;
}

AuthenticationApi::Step FakeAuthenticationApi::authenticateFactor(BiometricAuthenticationFactor factor) {
    // Fields left out of the designated initializer stay empty, so in the record a missing pin or
    // factor means the operation does not carry one.
    return record({.operation = "authenticateFactor", .factor = std::move(factor)});
}
AuthenticationApi::Step FakeAuthenticationApi::authenticatePin(std::string pin) {
    return record({.operation = "authenticatePin", .pin = std::move(pin)});
}
AuthenticationApi::Step FakeAuthenticationApi::logout() { return record({.operation = "logout"}); }
AuthenticationApi::Step FakeAuthenticationApi::setAppPin(std::string pin) {
    return record({.operation = "setAppPin", .pin = std::move(pin)});
}
AuthenticationApi::Step FakeAuthenticationApi::acceptTerms() { return record({.operation = "acceptTerms"}); }
AuthenticationApi::Step FakeAuthenticationApi::postOptionalUpdateAuthenticateFactor(BiometricAuthenticationFactor factor,
                                                                                     std::optional<NextAuthStep> nextStep) {
    return record({.operation = "postOptionalUpdateAuthenticateFactor", .factor = std::move(factor), .nextStep = nextStep});
}
AuthenticationApi::Step FakeAuthenticationApi::postOptionalUpdateAuthenticatePin(std::string pin,
                                                                                  std::optional<NextAuthStep> nextStep) {
    return record({.operation = "postOptionalUpdateAuthenticatePin", .pin = std::move(pin), .nextStep = nextStep});
}

std::vector<std::string> FakeAuthenticationApi::operations() const {
    std::vector<std::string> names;
    for (const auto& call : calls_)
        names.push_back(call.operation);
    return names;
}

std::size_t FakeAuthenticationApi::openSteps() const { return open_.size(); }

void FakeAuthenticationApi::succeed() {
    // The list is emptied before the first send because a subscriber may react by asking for the
    // next step, and record would then push into the vector being looped over. A step opened that
    // way lands in the fresh list and waits for the next answer. The clear() is there because a
    // moved-from vector has no guaranteed content.
    auto open = std::move(open_);
    open_.clear();
    for (auto& step : open) {
        // The value has to go first: a subject delivers nothing after its completion, so the
        // reverse order would lose it.
        step.send(Void{});
        step.send(Completion<AuthenticationError>::finished());
    }
}

void FakeAuthenticationApi::fail(const AuthenticationError& error) {
    auto open = std::move(open_);
    open_.clear();
    for (auto& step : open)
        step.send(Completion<AuthenticationError>::failure(error));
}

// --- FakeAuthenticationClient ---

std::size_t FakeAuthenticationClient::count(const std::string& operation) const {
    return std::size_t(std::count(operations.begin(), operations.end(), operation));
}

template <class T> AnyPublisher<T, Error> FakeAuthenticationClient::answer(const char* operation, T value) {
    // Logging comes before the look at the failure, so a failed operation still counts as asked.
    // Failure and value are both taken at call time; changing a field later affects the next call,
    // not a publisher already handed out. The three answer helpers differ in error type and in the
    // failure field they read, so setting oneAppFailure leaves logout succeeding.
    operations.emplace_back(operation);
    if (failure)
        return Fail<T>(*failure);
    // The template keyword is required because the type of the Just depends on T; without it the
    // compiler would read the angle bracket as less-than.
    return Just(std::move(value)).template setFailureType<Error>();
}

template <class T>
AnyPublisher<T, AuthenticationError> FakeAuthenticationClient::authenticationAnswer(const char* operation, T value) {
    operations.emplace_back(operation);
    if (authenticationFailure)
        return Fail<T>(*authenticationFailure);
    return Just(std::move(value)).template setFailureType<AuthenticationError>();
}

template <class T>
AnyPublisher<T, OneAppAuthError> FakeAuthenticationClient::oneAppAnswer(const char* operation, T value) {
    operations.emplace_back(operation);
    if (oneAppFailure)
        return Fail<T>(*oneAppFailure);
    return Just(std::move(value)).template setFailureType<OneAppAuthError>();
}

AnyPublisher<Void, Error> FakeAuthenticationClient::activateBiometrics(std::shared_ptr<LAContext> context) {
    biometricContexts.push_back(std::move(context));
    return answer("activateBiometrics", Void{});
}
AnyPublisher<Void, Error> FakeAuthenticationClient::skipActivatingBiometrics() {
    return answer("skipActivatingBiometrics", Void{});
}
AnyPublisher<bool, Error> FakeAuthenticationClient::checkForExistingAppPin() {
    return answer("checkForExistingAppPin", existingAppPin);
}
AnyPublisher<Void, Error> FakeAuthenticationClient::sendSelectedOptionForSettingAppPin(AppPinSelectionOption option) {
    selectedOptions.push_back(option);
    return answer("sendSelectedOptionForSettingAppPin", Void{});
}
AnyPublisher<bool, Error> FakeAuthenticationClient::activateAppPin(std::optional<std::string> accessToken,
                                                                   std::string appPin) {
    // This list gets one entry per activation, an empty one when no token was passed, while
    // appPins is shared with reactivate. After one activation and one reactivation the sizes are 1
    // and 2, so the two lists do not line up by index.
    accessTokens.push_back(std::move(accessToken));
    appPins.push_back(std::move(appPin));
    return answer("activateAppPin", appPinAccepted);
}
AnyPublisher<bool, Error> FakeAuthenticationClient::reactivate(std::string appPin) {
    appPins.push_back(std::move(appPin));
    return answer("reactivate", reactivated);
}
bool FakeAuthenticationClient::isActivated() {
    operations.emplace_back("isActivated");
    return activated;
}
bool FakeAuthenticationClient::shouldDeactivateAfterBiometricChange() {
    operations.emplace_back("shouldDeactivateAfterBiometricChange");
    return deactivateAfterBiometricChange;
}
AnyPublisher<Void, Error> FakeAuthenticationClient::logout() { return answer("logout", Void{}); }
void FakeAuthenticationClient::clearUserActivationData(const std::function<void()>& completion) {
    operations.emplace_back("clearUserActivationData");
    // An empty std::function would throw when called, so it is skipped. A real one runs before
    // this function returns.
    if (completion)
        completion();
}
void FakeAuthenticationClient::clearAllUserActivations() { operations.emplace_back("clearAllUserActivations"); }
bool FakeAuthenticationClient::isSoftLockFunctionalityAvailable() {
    operations.emplace_back("isSoftLockFunctionalityAvailable");
    return softLockAvailable;
}
AnyPublisher<Void, AuthenticationError> FakeAuthenticationClient::authenticateOnActivation() {
    return authenticationAnswer("authenticateOnActivation", Void{});
}
AnyPublisher<Void, Error> FakeAuthenticationClient::syncContracts() { return answer("syncContracts", Void{}); }
bool FakeAuthenticationClient::shouldShowContractSwitcher() {
    operations.emplace_back("shouldShowContractSwitcher");
    return showContractSwitcher;
}
void FakeAuthenticationClient::setMultiContractState(std::optional<MultiContractState> state) {
    // Only the write is logged; reading the state through the getter leaves no entry.
    operations.emplace_back("setMultiContractState");
    multiContractState_ = state;
}

// The arguments are dropped, so a test can see that the step was taken but not with which code.
// The same goes for the other one-app steps that take a string.
AnyPublisher<Void, OneAppAuthError> FakeAuthenticationClient::submitActivationCode(std::string, ActivationCodeType) {
    return oneAppAnswer("submitActivationCode", Void{});
}
AnyPublisher<RequestSMSConfirmationCodeModel, OneAppAuthError> FakeAuthenticationClient::requestSMSConfirmationCode() {
    return oneAppAnswer("requestSMSConfirmationCode", smsCode);
}
AnyPublisher<Void, OneAppAuthError> FakeAuthenticationClient::submitSMSConfirmationCode(std::string) {
    return oneAppAnswer("submitSMSConfirmationCode", Void{});
}
AnyPublisher<Void, OneAppAuthError> FakeAuthenticationClient::enrollAccount() { return oneAppAnswer("enrollAccount", Void{}); }
AnyPublisher<Void, OneAppAuthError> FakeAuthenticationClient::enrollAccountWithCode(std::string) {
    return oneAppAnswer("enrollAccountWithCode", Void{});
}
AnyPublisher<Void, AuthenticationError> FakeAuthenticationClient::authenticate() {
    return authenticationAnswer("authenticate", Void{});
}
AnyPublisher<Void, OneAppAuthError> FakeAuthenticationClient::executeAccountRecovery(std::string) {
    return oneAppAnswer("executeAccountRecovery", Void{});
}
AnyView FakeAuthenticationClient::viewAfterQRScan() {
    operations.emplace_back("viewAfterQRScan");
    return AnyView(Text("after QR scan"));
}
// This query and the two below leave no entry in operations, so count() gives 0 for them. The
// other two are fixed at false, with no field for a test to change.
bool FakeAuthenticationClient::isActivationWithCodeFunctionalityAvailable() { return activationWithCode; }
bool FakeAuthenticationClient::areAdditionalStepsNeededAfterBiometrics() { return false; }
bool FakeAuthenticationClient::areAdditionalStepsNeededAfterVerificationCheck() { return false; }
AnyPublisher<AdditionalAuthenticationStepModel, AuthenticationError>
FakeAuthenticationClient::requiresAdditionalAuthenticationSteps() {
    return authenticationAnswer("requiresAdditionalAuthenticationSteps", additionalStep);
}
AnyPublisher<std::vector<PhoneNumberOption>, OneAppAuthError> FakeAuthenticationClient::retrievePhoneNumbers() {
    return oneAppAnswer("retrievePhoneNumbers", phoneNumbers);
}
AnyPublisher<Void, OneAppAuthError> FakeAuthenticationClient::choosePhoneNumber(std::string) {
    return oneAppAnswer("choosePhoneNumber", Void{});
}
AnyPublisher<Void, Error> FakeAuthenticationClient::retrieveTermsOfService() {
    return answer("retrieveTermsOfService", Void{});
}
AnyPublisher<Void, AuthenticationError> FakeAuthenticationClient::acceptTerms() {
    return authenticationAnswer("acceptTerms", Void{});
}

// --- FakeBiometricsFetcher ---

AnyPublisher<BiometricAuthenticationFactor, BiometricsFetcherError> FakeBiometricsFetcher::getBiometricAuthenticationFactor() {
    // Counting comes first, so fetches() includes those answered at once while openFetches() does
    // not. The unavailable field is not consulted here: setting it alone does not make a fetch
    // fail.
    ++fetches_;
    if (immediateAnswer) {
        if (auto* factor = std::get_if<BiometricAuthenticationFactor>(&*immediateAnswer))
            return Just(*factor).setFailureType<BiometricsFetcherError>();
        return Fail<BiometricAuthenticationFactor>(std::get<BiometricsFetcherError>(*immediateAnswer));
    }
    PassthroughSubject<BiometricAuthenticationFactor, BiometricsFetcherError> fetch;
    open_.push_back(fetch);
    return fetch;
}

void FakeBiometricsFetcher::deliver(const BiometricAuthenticationFactor& factor) {
    // Emptied before sending, as with the login steps, so that a subscriber who starts another
    // fetch on the answer does not change the vector during the loop.
    auto open = std::move(open_);
    open_.clear();
    for (auto& fetch : open) {
        fetch.send(factor);
        fetch.send(Completion<BiometricsFetcherError>::finished());
    }
}

void FakeBiometricsFetcher::fail(BiometricsFetcherError error) {
    auto open = std::move(open_);
    open_.clear();
    for (auto& fetch : open)
        fetch.send(Completion<BiometricsFetcherError>::failure(error));
}

// --- AuthenticationFakes ---

AuthenticationFakes::AuthenticationFakes(Container& container)
    : container(container)
    , previousRoot(container.root())
    , registry(container.makeChildRegistry(container.root())) {
    // The factories capture copies of the shared pointers and not this, so they do not dangle if
    // the registry outlives the fakes, and each resolve yields the very object the test holds. The
    // in-class initializers have already created those objects when this body runs.
    registry.register_<FakeAuthenticationClient>([client = client] { return client; })
        .implements<AuthenticationProtocol>()
        .implements<OneAppAuthenticationProtocol>();
    registry.register_<AuthenticationApi>([api = api] { return api; });
    registry.register_<BiometricsFetcherProtocol>([biometrics = biometrics] { return biometrics; });
    registry.register_<KeyTypeProtocol>([keyType = keyType] { return keyType; });
    // Switching the root comes last, when all registrations are in place. The old root was saved
    // in the initializer list, before this call replaces it.
    container.setRoot(registry);
}

// Fakes that overlap on one container must end in reverse order of creation. If the outer one
// ended first, the inner destructor would make the outer registry the root again.
AuthenticationFakes::~AuthenticationFakes() { container.setRoot(previousRoot); }

} // namespace hvk::fixtures
