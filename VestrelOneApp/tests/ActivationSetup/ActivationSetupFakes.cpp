/*
 * Stands in for the services behind the activation screens and lets a test read back what the
 * screens asked for. Except for viewAfterQRScan, the client's interface methods defined here
 * append a name to operations before they answer, either from a scripted answer or with a fixed
 * result. The constructor of ActivationSetupServices builds a child registry around these objects
 * and makes it the container's root, and the destructor puts the earlier root back. Work given to
 * the registered main queue waits until the test calls settle, so a test scripts first, then acts,
 * settles and checks.
 */
#include "ActivationSetupFakes.h"

#include "VestrelCore/App/LAContextClient.h"
#include "VestrelCore/App/OpenSettingsClient.h"
#include "ui/Views.h"

#include <algorithm>

namespace hvk::fixtures {

namespace {

// For operations without a scripted answer: the call shows up in operations, and the caller gets a
// stream with neither a value nor an error.
template <class O> AnyPublisher<O, Error> notUsed(std::vector<std::string>& operations, const char* name) {
    operations.push_back(name);
    return Empty<O, Error>();
}

template <class O> AnyPublisher<O, OneAppAuthError> notUsedOneApp(std::vector<std::string>& operations, const char* name) {
    operations.push_back(name);
    return Empty<O, OneAppAuthError>();
}

} // namespace

// Compares whole names, so the text must match what the method pushed. An unknown name gives 0 and
// no error, which matters for tests that expect 0.
std::size_t ScriptedOneAppClient::count(const std::string& operation) const {
    return std::size_t(std::count(operations.begin(), operations.end(), operation));
}

AnyPublisher<Void, Error> ScriptedOneAppClient::activateBiometrics(std::shared_ptr<LAContext>) {
    operations.push_back("activateBiometrics");
    return activateBiometricsAnswer.publisher();
}
AnyPublisher<Void, Error> ScriptedOneAppClient::skipActivatingBiometrics() {
    return notUsed<Void>(operations, "skipActivatingBiometrics");
}
AnyPublisher<bool, Error> ScriptedOneAppClient::checkForExistingAppPin() {
    operations.push_back("checkForExistingAppPin");
    return existingAppPinAnswer.publisher();
}
AnyPublisher<Void, Error> ScriptedOneAppClient::sendSelectedOptionForSettingAppPin(AppPinSelectionOption option) {
    // Recorded by outcome and not by method name: skipSettingUpAppPin becomes keepAppPin, any
    // other option replaceAppPin.
    operations.push_back(option == AppPinSelectionOption::skipSettingUpAppPin ? "keepAppPin" : "replaceAppPin");
    return Just(Void{}).setFailureType<Error>();
}
// The first argument is dropped; only the PIN is kept, and before the answer, so a failing
// activation leaves its PIN in the list too.
AnyPublisher<bool, Error> ScriptedOneAppClient::activateAppPin(std::optional<std::string>, std::string appPin) {
    operations.push_back("activateAppPin");
    appPins.push_back(std::move(appPin));
    return activateAppPinAnswer.publisher();
}
AnyPublisher<bool, Error> ScriptedOneAppClient::reactivate(std::string) { return notUsed<bool>(operations, "reactivate"); }
AnyPublisher<Void, Error> ScriptedOneAppClient::logout() { return notUsed<Void>(operations, "logout"); }
void ScriptedOneAppClient::clearUserActivationData(const std::function<void()>& completion) {
    operations.push_back("clearUserActivationData");
    // Runs before the call returns, so the caller must be ready for its completion at once. An
    // empty function would throw here.
    completion();
}
AnyPublisher<Void, AuthenticationError> ScriptedOneAppClient::authenticateOnActivation() {
    operations.push_back("authenticateOnActivation");
    return authenticateOnActivationAnswer.publisher();
}
AnyPublisher<Void, Error> ScriptedOneAppClient::syncContracts() { return notUsed<Void>(operations, "syncContracts"); }
AnyPublisher<Void, OneAppAuthError> ScriptedOneAppClient::submitActivationCode(std::string, ActivationCodeType) {
    return notUsedOneApp<Void>(operations, "submitActivationCode");
}
AnyPublisher<RequestSMSConfirmationCodeModel, OneAppAuthError> ScriptedOneAppClient::requestSMSConfirmationCode() {
    return notUsedOneApp<RequestSMSConfirmationCodeModel>(operations, "requestSMSConfirmationCode");
}
AnyPublisher<Void, OneAppAuthError> ScriptedOneAppClient::submitSMSConfirmationCode(std::string) {
    return notUsedOneApp<Void>(operations, "submitSMSConfirmationCode");
}
AnyPublisher<Void, OneAppAuthError> ScriptedOneAppClient::enrollAccount() {
    operations.push_back("enrollAccount");
    return enrollAccountAnswer.publisher();
}
AnyPublisher<Void, OneAppAuthError> ScriptedOneAppClient::enrollAccountWithCode(std::string code) {
    operations.push_back("enrollAccountWithCode");
    enrolledCodes.push_back(std::move(code));
    return enrollWithCodeAnswer.publisher();
}
AnyPublisher<Void, AuthenticationError> ScriptedOneAppClient::authenticate() {
    operations.push_back("authenticate");
    return authenticateAnswer.publisher();
}
AnyPublisher<Void, OneAppAuthError> ScriptedOneAppClient::executeAccountRecovery(std::string) {
    return notUsedOneApp<Void>(operations, "executeAccountRecovery");
}
AnyView ScriptedOneAppClient::viewAfterQRScan() { return Text("after the scan"); }
bool ScriptedOneAppClient::areAdditionalStepsNeededAfterBiometrics() {
    operations.push_back("areAdditionalStepsNeededAfterBiometrics");
    return additionalStepsAfterBiometrics;
}
AnyPublisher<AdditionalAuthenticationStepModel, AuthenticationError>
ScriptedOneAppClient::requiresAdditionalAuthenticationSteps() {
    operations.push_back("requiresAdditionalAuthenticationSteps");
    return stepAnswer.publisher();
}
AnyPublisher<std::vector<PhoneNumberOption>, OneAppAuthError> ScriptedOneAppClient::retrievePhoneNumbers() {
    operations.push_back("retrievePhoneNumbers");
    return phoneNumbersAnswer.publisher();
}
AnyPublisher<Void, OneAppAuthError> ScriptedOneAppClient::choosePhoneNumber(std::string phoneNumberId) {
    operations.push_back("choosePhoneNumber");
    // Kept whatever the answer is, so repeated and failed choices each leave an entry.
    chosenPhoneNumbers.push_back(std::move(phoneNumberId));
    return choosePhoneNumberAnswer.publisher();
}
AnyPublisher<Void, Error> ScriptedOneAppClient::retrieveTermsOfService() {
    return notUsed<Void>(operations, "retrieveTermsOfService");
}
AnyPublisher<Void, AuthenticationError> ScriptedOneAppClient::acceptTerms() {
    operations.push_back("acceptTerms");
    // Written out because the failure type is AuthenticationError, which neither of the two
    // helpers above produces.
    return Empty<Void, AuthenticationError>();
}

OneAppAuthError PassThroughErrorClient::mapError(const Error& error) const {
    // Every error leaves its description, whichever case it is then mapped to. The list is mutable
    // because this method is const.
    mapped.push_back(error.description());
    if (auto oneApp = error.as<OneAppAuthError>())
        return *oneApp;
    // Only three login cases have a counterpart here. Any other login error drops out of this
    // block and ends as technical, like an error of an unrelated type.
    if (auto login = error.as<AuthenticationError>()) {
        if (login->is<AuthenticationError::invalidPhoneNumber>())
            return OneAppAuthError::invalidPhoneNumber{};
        if (login->is<AuthenticationError::hardLock>())
            return OneAppAuthError::hardLock{};
        if (login->is<AuthenticationError::userLocked>())
            return OneAppAuthError::userLocked{};
    }
    return OneAppAuthError::technical{};
}

// Uses only the failure of the scripted answer: an empty optional reports success. The completion
// runs before the call returns, and hold has no effect here, unlike in unlock.
void ScriptedUnlock::unlockAsync(UnlockCompletion completion) {
    ++unlocks;
    completion(answer.failure);
}

AnyPublisher<Void, Error> ScriptedUnlock::unlock() {
    ++unlocks;
    return answer.publisher();
}

// previousRoot is taken before setRoot runs, so it names the registry to restore. The core needs
// mainQueue, which is declared ahead of it and therefore exists already.
ActivationSetupServices::ActivationSetupServices()
    : core(std::make_shared<SessionAppCore>(mainQueue))
    , previousRoot(container.root())
    , registry(container.makeChildRegistry(container.root())) {
    core->clearRESTClientURLCache = nullptr;
    // The copies of the client held by the factories do not extend the core's life. The returned
    // reference is good only while this object holds the core.
    std::weak_ptr<AppCore> weakCore = core;
    appCore = AppCoreClient::over([weakCore]() -> AppCore& { return *weakCore.lock(); });
    // The original function is copied first, so the wrapper can count and still do the real work;
    // calling appCore._removeAuth from inside the wrapper would call itself without end. The
    // wrapper must be in place before appCore is copied into its factory below, as later changes
    // would not reach that copy.
    auto removeAuth = appCore._removeAuth;
    appCore._removeAuth = [this, removeAuth] {
        ++removeAuths;
        removeAuth();
    };
    // The factory returns the same object under all three types, so calls made through either
    // protocol land in the client the test holds.
    registry.register_<ScriptedOneAppClient>([c = client] { return c; })
        .implements<AuthenticationProtocol>()
        .implements<OneAppAuthenticationProtocol>();
    registry.register_<OneAppAuthErrorProtocol>([c = errorClient] { return c; });
    registry.register_<ScriptedUnlock>([u = unlock] { return u; }).implements<FuturaeUnlocking>().implements<UnlockingProtocol>();
    registry.register_<Scheduler>([s = mainQueue] { return std::static_pointer_cast<Scheduler>(s); }, "mainQueue");
    registry.register_<AppCoreClient>([c = appCore] { return c; });
    auto defaults = UserDefaultsClient::mock();
    // Replaced before defaults is copied into the factory. Values are appended, so tests see how
    // often and in which order the marker was written.
    defaults.setAppReactivationAfterDeviceChange = [this](bool value) { reactivationMarkers.push_back(value); };
    registry.register_<UserDefaultsClient>([d = defaults] { return d; });
    // The functions read cameraStatus and cameraAnswer at the time of the call, so a test can
    // change them after a screen has been built.
    registry.register_<AVCaptureDeviceClient>([this] {
        return AVCaptureDeviceClient{
            .authorizationStatus = [this] { return cameraStatus; },
            .requestAccess =
                [this](AVMediaType) -> AnyPublisher<bool, Never> {
                    ++cameraRequests;
                    if (cameraAnswer)
                        return Just(*cameraAnswer);
                    // A passthrough subject keeps nothing for later subscribers, so the screen
                    // must have subscribed before answerCameraRequest sends.
                    PassthroughSubject<bool, Never> subject;
                    cameraRequests_.push_back(subject);
                    return subject.eraseToAnyPublisher();
                },
        };
    });
    registry.register_<OpenSettingsClient>([this] { return OpenSettingsClient{[this] { ++settingsOpened; }}; });
    registry.register_<LAContextClient>([this] {
        return LAContextClient{[this] { return biometryType; }, nullptr, nullptr};
    });
    // Done last, so the container switches over only when all the registrations are in place.
    container.setRoot(registry);
}

// The factories capture this object, so they must not be used after it is gone; restoring the
// earlier root takes them out of the container's path first.
ActivationSetupServices::~ActivationSetupServices() { container.setRoot(previousRoot); }

void ActivationSetupServices::answerCameraRequest(bool granted) {
    // Takes the list out before sending: a request made in reaction to an answer goes into the
    // emptied member and stays open, and the loop's vector does not change under it. With no open
    // request nothing happens.
    auto open = std::move(cameraRequests_);
    for (auto& subject : open) {
        subject.send(granted);
        subject.send(Completion<Never>::finished());
    }
}

} // namespace hvk::fixtures
