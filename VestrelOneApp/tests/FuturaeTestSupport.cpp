/*
 * Builds and drives the environment in which the client tests run, with time moving only when a
 * test advances the two queues. The constructor wires clock, keychain, service and client
 * together. The enrolment and biometric helpers then start a call on the client, settle the queues
 * and require that the call finished.
 */
#include "FuturaeTestSupport.h"

#include "keychain/Keychain.h"

namespace hvk::fixtures {

URL FixedOneAppConfig::authBaseUrl() const {
    return *URL::parse("https://auth.test.invalid/");
}

FuturaeEnvironment::FuturaeEnvironment() {
    // The order matters: the service needs the clock, and launch() hands the SDK the service,
    // keychain and clock, so all three must exist before the client is made.
    clock = StrongAuthClock::fromScheduler(sdkQueue, Date::fromTimeIntervalSince1970(1'800'000'000));
    device->setPromptPresenter(prompt);
    keychain = std::make_shared<Keychain>(folder.path() / "keychain", device);
    service = std::make_shared<StrongAuthService>(clock, folder.path() / "service");
    service->setSdkCredentials(config.futuraeSdkId(), config.futuraeSdkKey());
    auto delegate = std::make_shared<FuturaeClient::FuturaeNotificationDelegate>(
        [listener = listener] { return listener; });
    // The relaunch closure holds `this`, so the environment must not move while the client lives.
    client = std::make_shared<FuturaeClient>(
        launch(), [this] { return launch(); }, delegate, mainQueue, &attempts);
}

FuturaeEnvironment::~FuturaeEnvironment() {
    device->setPromptPresenter(nullptr);
}

StrongAuthSdkEnvironment FuturaeEnvironment::sdkEnvironment() const {
    // Few PBKDF2 rounds keep the many PIN checks quick.
    return {service, device, keychain, folder.path() / "sdk", clock, sdkQueue, 1000};
}

std::shared_ptr<StrongAuthSdk> FuturaeEnvironment::launch() const {
    return FuturaeClient::launch(config, sdkEnvironment());
}

void FuturaeEnvironment::settle() {
    // One answer may hop from the SDK queue to the main queue and start more SDK work there, so
    // the queues take turns. Eight rounds bound the loop.
    for (int round = 0; round < 8; ++round) {
        sdkQueue->advance();
        mainQueue->advance();
    }
}

void FuturaeEnvironment::advance(double seconds) {
    const auto step = std::chrono::duration_cast<Scheduler::Duration>(std::chrono::duration<double>(seconds));
    sdkQueue->advance(step);
    mainQueue->advance(step);
}

void FuturaeEnvironment::enrol(const std::string& userId) {
    auto enrolment = service->createEnrolment(userId, "User " + userId);
    auto received = record(client->enrollQRCode(sdkPin, enrolment.activationCode));
    settle();
    // ASSERT_TRUE leaves only this helper; the calling test carries on after the recorded failure.
    // "no answer" means the publisher neither finished nor failed.
    ASSERT_TRUE(received->finished) << (received->failure ? received->failure->description() : "no answer");
}

void FuturaeEnvironment::activateBiometrics() {
    auto received = record(client->activateBiometrics());
    settle();
    ASSERT_TRUE(received->finished) << (received->failure ? received->failure->description() : "no answer");
}

StrongAuthSession FuturaeEnvironment::session(StrongAuthSessionKind kind, const std::string& userId,
                                              std::optional<StrongAuthExtraInfo> rows) {
    return service->createSession(kind, userId, std::move(rows));
}

} // namespace hvk::fixtures
