/*
 * Implements test doubles that record what the activation screens ask and leave the outcome to the
 * test. A step method notes its call, puts a new subject in a public slot and returns that subject
 * as a publisher; the test then sends a value, a completion or a failure through the slot. Steps
 * that these tests do not drive return publishers that deliver no value. ActivationEnvironment
 * ties the doubles together: its constructor makes a child registry the container's root and
 * registers the shared instances there, and its destructor restores the former root. Code that
 * resolves its services must therefore be created while an environment is alive.
 */
#include "ActivationFakes.h"

#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelAuthenticationCore/Interfaces/AVCaptureDeviceClient.h"
#include "VestrelCore/App/OpenSettingsClient.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "VestrelOneApp/Migration/MigrationWebAuthSession.h"
#include "VestrelOneApp/Mocks/FuturaeClientMock.h"
#include "reactive/Sources.h"
#include "ui/Views.h"

#include <algorithm>

namespace hvk::activation_test {

namespace {

// The false argument keeps Empty from completing at once, so a subscriber gets neither a value nor
// an end and stays in its waiting state.
template <class O, class F> AnyPublisher<O, F> neverAnswered() {
    return Empty<O, F>(false).eraseToAnyPublisher();
}

// Each call replaces the subject in the slot, so a test can answer the latest call only; a
// publisher handed out earlier keeps its old subject, which the slot no longer reaches. The slot
// is null until the first call, so a test must trigger the step before it sends. A passthrough
// subject stores nothing, so a value sent before the caller subscribes is lost.
template <class O, class F> AnyPublisher<O, F> openStep(Subject<O, F>& slot) {
    slot = std::make_shared<PassthroughSubject<O, F>>();
    return slot->eraseToAnyPublisher();
}

} // namespace

// Compares whole strings with the names that the methods push by hand. A method that pushes no
// name, such as logout(), always counts 0 here, however often it is called.
std::size_t ActivationAuthClient::count(const std::string& operation) const {
    return static_cast<std::size_t>(std::count(operations.begin(), operations.end(), operation));
}

// The call is recorded when the method runs, not when its publisher is subscribed to. The entries
// of submittedCodes and submittedTypes are pushed together, so equal indexes belong to the same
// call.
AnyPublisher<Void, OneAppAuthError> ActivationAuthClient::submitActivationCode(std::string code, ActivationCodeType type) {
    operations.push_back("submitActivationCode");
    submittedCodes.push_back(std::move(code));
    submittedTypes.push_back(type);
    return openStep(activationCodeAnswer);
}

AnyPublisher<RequestSMSConfirmationCodeModel, OneAppAuthError> ActivationAuthClient::requestSMSConfirmationCode() {
    operations.push_back("requestSMSConfirmationCode");
    return openStep(smsRequestAnswer);
}

AnyPublisher<Void, OneAppAuthError> ActivationAuthClient::submitSMSConfirmationCode(std::string code) {
    operations.push_back("submitSMSConfirmationCode");
    smsCodes.push_back(std::move(code));
    return openStep(smsCodeAnswer);
}

AnyPublisher<Void, OneAppAuthError> ActivationAuthClient::enrollAccountWithCode(std::string code) {
    operations.push_back("enrollAccountWithCode");
    enrolledCodes.push_back(std::move(code));
    return openStep(enrolmentAnswer);
}

// Runs the completion before returning, after the counter has gone up, so the callback already
// sees the new count. An empty function is accepted and skipped.
void ActivationAuthClient::clearUserActivationData(const std::function<void()>& completion) {
    operations.push_back("clearUserActivationData");
    ++clearedActivationData;
    if (completion)
        completion();
}

// Keeps the history as well as the current value. Writing nullopt adds an entry too, which lets a
// test tell a reset from no write at all.
void ActivationAuthClient::setMultiContractState(std::optional<MultiContractState> state) {
    contractStateWrites.push_back(state);
    contractState = state;
}

AnyPublisher<Void, Error> ActivationAuthClient::activateBiometrics(std::shared_ptr<LAContext>) {
    operations.push_back("activateBiometrics");
    return neverAnswered<Void, Error>();
}
AnyPublisher<Void, Error> ActivationAuthClient::skipActivatingBiometrics() { return neverAnswered<Void, Error>(); }
AnyPublisher<bool, Error> ActivationAuthClient::checkForExistingAppPin() { return neverAnswered<bool, Error>(); }
AnyPublisher<Void, Error> ActivationAuthClient::sendSelectedOptionForSettingAppPin(AppPinSelectionOption) {
    return neverAnswered<Void, Error>();
}
AnyPublisher<bool, Error> ActivationAuthClient::activateAppPin(std::optional<std::string>, std::string) {
    return neverAnswered<bool, Error>();
}
AnyPublisher<bool, Error> ActivationAuthClient::reactivate(std::string) { return neverAnswered<bool, Error>(); }
AnyPublisher<Void, Error> ActivationAuthClient::logout() { return neverAnswered<Void, Error>(); }
AnyPublisher<Void, AuthenticationError> ActivationAuthClient::authenticateOnActivation() {
    return neverAnswered<Void, AuthenticationError>();
}
// Differs from its neighbours in using Empty with its default argument, not the false that
// neverAnswered() passes. The call is recorded and no value is delivered.
AnyPublisher<Void, Error> ActivationAuthClient::syncContracts() {
    operations.push_back("syncContracts");
    return Empty<Void, Error>().eraseToAnyPublisher();
}
AnyPublisher<Void, OneAppAuthError> ActivationAuthClient::enrollAccount() { return neverAnswered<Void, OneAppAuthError>(); }
AnyPublisher<Void, AuthenticationError> ActivationAuthClient::authenticate() {
    return neverAnswered<Void, AuthenticationError>();
}
AnyPublisher<Void, OneAppAuthError> ActivationAuthClient::executeAccountRecovery(std::string) {
    return neverAnswered<Void, OneAppAuthError>();
}
AnyView ActivationAuthClient::viewAfterQRScan() { return Text("after scan"); }
AnyPublisher<AdditionalAuthenticationStepModel, AuthenticationError>
ActivationAuthClient::requiresAdditionalAuthenticationSteps() {
    return neverAnswered<AdditionalAuthenticationStepModel, AuthenticationError>();
}
AnyPublisher<std::vector<PhoneNumberOption>, OneAppAuthError> ActivationAuthClient::retrievePhoneNumbers() {
    return neverAnswered<std::vector<PhoneNumberOption>, OneAppAuthError>();
}
AnyPublisher<Void, OneAppAuthError> ActivationAuthClient::choosePhoneNumber(std::string) {
    return neverAnswered<Void, OneAppAuthError>();
}
AnyPublisher<Void, Error> ActivationAuthClient::retrieveTermsOfService() { return neverAnswered<Void, Error>(); }
AnyPublisher<Void, AuthenticationError> ActivationAuthClient::acceptTerms() {
    return neverAnswered<Void, AuthenticationError>();
}

// The parse result is dereferenced unchecked, so the literal has to remain a valid URL.
URL FakeAuthConfig::authBaseUrl() const {
    return *URL::parse("https://127.0.0.1/one-app/");
}

// Goes through unlock(), so it also raises the counter and renews the answer subject. The
// subscription lives in `pending`; without that it would end at once, and a second call replaces
// the first one's subscription. The completion runs when the subject ends, not when it sends a
// value.
void FakeUnlocking::unlockAsync(UnlockCompletion completion) {
    pending = unlock().sink(
        [completion](const Completion<Error>& end) {
            // A failure passes its error on, while a normal finish becomes nullopt, meaning
            // success.
            completion(end.isFailure() ? std::optional<Error>(end.error()) : std::nullopt);
        },
        [](const Void&) {});
}

AnyPublisher<Void, Error> FakeUnlocking::unlock() {
    ++unlocks;
    answer = std::make_shared<PassthroughSubject<Void, Error>>();
    return answer->eraseToAnyPublisher();
}

// Returns the same error for every input and notes the description, so a test can check which
// failure reached the mapping. The list is mutable because the interface makes this method const.
OneAppAuthError FakeErrorClient::mapError(const Error& error) const {
    mappedDescriptions.push_back(error.description());
    return mapped;
}

// `answer` is a pointer to a pointer: the outer one is shared with the test and stays the same,
// while each availability question replaces the inner one. A test therefore sends through
// (*answer)-> and must wait until the question has been asked, because the inner pointer starts
// out null.
std::shared_ptr<FuturaeProtocol> makeFuturae(std::shared_ptr<int> calls, std::shared_ptr<Subject<bool, Never>> answer) {
    auto available = [calls, answer] {
        ++*calls;
        *answer = std::make_shared<PassthroughSubject<bool, Never>>();
        return (*answer)->eraseToAnyPublisher();
    };
    // The callbacks are matched by position, so `available` has to stay in its place among the
    // null ones.
    return std::make_shared<FuturaeClientMock>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, available, nullptr, nullptr);
}

// previousRoot is taken in the initialiser list, before setRoot() below changes what root()
// returns. The members are initialised in the order of their declaration, so `container` is ready
// for both references.
ActivationEnvironment::ActivationEnvironment()
    : previousRoot(container.root())
    , registry(container.makeChildRegistry(container.root())) {
    app_test::ensureFontProvider();
    container.setRoot(registry);
    // Has to come before the registrations, since the FuturaeProtocol factory copies this pointer
    // when it is registered.
    futurae = makeFuturae(migrationChecks, migrationAnswer);
    registry.register_<Scheduler>([queue = mainQueue] { return queue; }, "mainQueue");
    // Both protocols resolve to the same client, so calls made through either one end up in the
    // same lists. The factories hold copies of the pointers: a test changes the objects' fields,
    // because putting a new object into `client` would not reach the registry.
    registry.register_<OneAppAuthenticationProtocol>([c = client] { return c; });
    registry.register_<AuthenticationProtocol>([c = client] { return c; });
    registry.register_<OneAppAuthConfigProtocol>([c = config] { return c; });
    registry.register_<FuturaeUnlocking>([u = unlocking] { return u; });
    registry.register_<OneAppAuthErrorProtocol>([e = errorClient] { return e; });
    registry.register_<FuturaeProtocol>([f = futurae] { return f; });
    registry.register_<UserDefaultsClient>([] { return std::make_shared<UserDefaultsClient>(UserDefaultsClient::mock()); });
    // The steps the not-activated screens open: the camera question and the CrontoSign web login.
    registry.register_<AVCaptureDeviceClient>([] {
        // Permission is already granted and a request answers true at once, so no test has to
        // answer the camera question.
        return AVCaptureDeviceClient{[] { return AVAuthorizationStatus::authorized; },
                                     [](AVMediaType) -> AnyPublisher<bool, Never> { return Just(true); }};
    });
    registry.register_<OpenSettingsClient>([] { return OpenSettingsClient{[] {}}; });
    registry.register_<MigrationWebAuthSessionProtocol>([] {
        // No one keeps the subject made here, so nothing can send through it and the web login
        // delivers no result.
        return std::make_shared<MigrationWebAuthSessionMock>(
            [] { return PassthroughSubject<std::string, WebMigrationError>().eraseToAnyPublisher(); });
    });
}

// Puts back the root that was current at construction, so nested environments must end in reverse
// order of their creation.
ActivationEnvironment::~ActivationEnvironment() {
    container.setRoot(previousRoot);
}

} // namespace hvk::activation_test
