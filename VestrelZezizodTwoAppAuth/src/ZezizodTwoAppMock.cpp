#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppMock.h"

#include "di/Container.h"
#include "dispatch/MainQueue.h"

namespace hvk {

namespace {

ZezizodAuthenticationResponse mockPlainAnswer(std::optional<NextAuthStep> step = std::nullopt) {
    return ZezizodAuthenticationResponse{ZezizodAuthenticationResponseMeta{step, "type", std::nullopt},
                                         std::nullopt, std::nullopt};
}

DeviceTokenResponse mockDeviceToken(std::string id, std::string validTo,
                                    std::optional<std::string> challenge) {
    return DeviceTokenResponse{
        std::nullopt,
        DeviceTokenResponseData{
            std::move(id), "type",
            DeviceTokenDataAttributes{std::move(validTo), std::move(challenge), "label", "serial"}},
        std::nullopt};
}

SchedulerPtr mockMainQueue() {
    auto registered = Container::shared().optional<Scheduler>();
    return registered ? SchedulerPtr(registered) : MainQueue::scheduler();
}

} // namespace

ZezizodTwoAppMock::ZezizodTwoAppMock(std::int64_t delay, NextAuthStep activationAccessNextStep)
    : ZezizodTwoAppMock(mockMainQueue(), delay, activationAccessNextStep) {}

ZezizodTwoAppMock::ZezizodTwoAppMock(SchedulerPtr mainQueue, std::int64_t delay,
                                     NextAuthStep activationAccessNextStep)
    : mainQueue(std::move(mainQueue))
    , delay(delay)
    , activationAccessNextStep(activationAccessNextStep) {}

ZezizodProtocol::Result<ZezizodAuthenticationResponse>
ZezizodTwoAppMock::activationAccess(const std::string&) const {
    return delayed(mockPlainAnswer(activationAccessNextStep));
}
ZezizodProtocol::Result<DeviceTokenResponse>
ZezizodTwoAppMock::registerDeviceToken(const RegisterDeviceTokenBody&) const {
    return delayed(mockDeviceToken("deviceTokenId", "Time", std::nullopt));
}
ZezizodProtocol::Result<ZezizodAuthenticationResponse>
ZezizodTwoAppMock::deleteOldDeviceToken(const std::string&) const {
    return delayed(mockPlainAnswer());
}
ZezizodProtocol::Result<ZezizodAuthenticationResponse> ZezizodTwoAppMock::appPinAccess() const {
    return delayed(mockPlainAnswer(NextAuthStep::SELECTION_REQUIRED));
}
ZezizodProtocol::Result<ZezizodAuthenticationResponse>
ZezizodTwoAppMock::setAppPin(const SetAppPinBody&) const {
    return delayed(mockPlainAnswer());
}
ZezizodProtocol::Result<DeviceTokenResponse>
ZezizodTwoAppMock::retrieveDeviceToken(const std::string&) const {
    return immediate(mockDeviceToken("1", "validTo", "testChallenge"));
}
ZezizodProtocol::Result<ZezizodAuthenticationResponse>
ZezizodTwoAppMock::deviceTokenCheck(const DeviceTokenCheckBody&) const {
    return immediate(mockPlainAnswer());
}
ZezizodProtocol::Result<ZezizodAuthenticationResponse> ZezizodTwoAppMock::biometricsFallback() const {
    return immediate(mockPlainAnswer(NextAuthStep::DEVICE_TOKEN_RESPONSE_REQUIRED));
}
ZezizodProtocol::Result<ZezizodAuthenticationResponse> ZezizodTwoAppMock::appPinFallback() const {
    return immediate(mockPlainAnswer(NextAuthStep::PASSWORD_REQUIRED));
}
ZezizodProtocol::Result<ZezizodAuthenticationResponse>
ZezizodTwoAppMock::passwordCheck(const AppPinCheckBody&) const {
    return immediate(mockPlainAnswer());
}

ZezizodProtocol::Result<AppUpdateZezizodResponse>
ZezizodTwoAppMock::appUpdateCheck(const std::string&, const std::string&) const {
    return immediate(AppUpdateZezizodResponse{
        std::nullopt, AppUpdateZezizodResponseDataSuccess{"1", "", {false, NextAuthStep::CONTINUE_REQUIRED}},
        std::nullopt});
}
ZezizodProtocol::Result<ZezizodAuthenticationResponse> ZezizodTwoAppMock::appUpdateCheckContinue() const {
    return immediate(mockPlainAnswer());
}
ZezizodProtocol::Result<ZezizodAuthenticationResponse>
ZezizodTwoAppMock::selectAuthenticationOption(AuthenticationOption) const {
    return delayed(ZezizodAuthenticationResponse{
        std::nullopt,
        ZezizodAuthenticationResponseData{std::nullopt, "type", ZezizodAuthResponseDataAttributes{}},
        std::nullopt});
}
ZezizodProtocol::Result<ZezizodAuthenticationResponse>
ZezizodTwoAppMock::authenticationAccess(ApplicationIdOption) const {
    return immediate(mockPlainAnswer(activationAccessNextStep));
}
ZezizodProtocol::Result<Void> ZezizodTwoAppMock::deleteOngoingAuthentication() const {
    return immediate(Void{});
}
ZezizodProtocol::Result<RetrieveTermsResponse> ZezizodTwoAppMock::retrieveTermsOfServices() const {
    ZezizodAuthResponseDataAttributes attributes;
    attributes.disclaimerText = termsDocumentAddress;
    return immediate(RetrieveTermsResponse{
        std::nullopt, std::vector{ZezizodAuthenticationResponseData{"123", "", attributes}}, std::nullopt});
}
ZezizodProtocol::Result<ZezizodAuthenticationResponse> ZezizodTwoAppMock::acceptTermsOfServices() const {
    return immediate(mockPlainAnswer());
}
ZezizodProtocol::Result<MaintenanceZezizodResponse> ZezizodTwoAppMock::maintenanceMessage() const {
    MaintenanceZezizodResponseDataAttributes attributes{true,
                                                        "Test Maintenance response text",
                                                        Date::distantPast(),
                                                        Date::distantFuture(),
                                                        "mobile_maintenance",
                                                        "de"};
    return delayed(
        MaintenanceZezizodResponse{std::nullopt,
                                   std::vector{MaintenanceZezizodResponseDataSuccess{
                                       maintenanceItemId, "maintenance-message.current", attributes}},
                                   std::nullopt});
}
ZezizodProtocol::Result<Zezizod2FADevicesResponse>
ZezizodTwoAppMock::protectedRetrieveZezizod2faDevices() const {
    return delayed(Zezizod2FADevicesResponse{});
}
ZezizodProtocol::Result<Zezizod2FAActivationChallengeResponse>
ZezizodTwoAppMock::protectedRetrieveZezizod2faActivationChallenge() const {
    return delayed(Zezizod2FAActivationChallengeResponse{});
}
ZezizodProtocol::Result<Void> ZezizodTwoAppMock::protectedDeletePendingSelfService() const {
    return delayed(Void{});
}
ZezizodProtocol::Result<ZezizodDeviceActivationResponse>
ZezizodTwoAppMock::protectedStartDeviceActivation() const {
    return delayed(ZezizodDeviceActivationResponse{});
}
ZezizodProtocol::Result<ZezizodDeviceDeletionResponse>
ZezizodTwoAppMock::protectedStartDeviceDeletion() const {
    return delayed(ZezizodDeviceDeletionResponse{});
}
ZezizodProtocol::Result<ZezizodDeviceDeletionResponse>
ZezizodTwoAppMock::protectedRemoveDevice(const std::string&) const {
    return delayed(ZezizodDeviceDeletionResponse{});
}

} // namespace hvk
