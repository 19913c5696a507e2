/*
 * Answers the ZezizodProtocol calls with fixed values, so screens and flows can run without a
 * backend. Each method builds its answer in place and hands it to either immediate() or delayed().
 * The only settings are the scheduler, the delay and the step that authenticationAccess() reports,
 * and the methods shown change none of them. Calls therefore do not influence each other: deleting
 * or accepting something leaves later answers as they were.
 */
#include "VestrelAuthenticationCore/ZezizodMock.h"

#include "di/Container.h"
#include "dispatch/MainQueue.h"

namespace hvk {

namespace {
// The meta part is present, but its first member, where authenticationAccess() puts the next step,
// stays empty. Both the update continuation and the acceptance of the terms answer with this.
ZezizodAuthenticationResponse continueAnswer() {
    return ZezizodAuthenticationResponse{ZezizodAuthenticationResponseMeta{std::nullopt, "type", std::nullopt},
                                         std::nullopt, std::nullopt};
}
} // namespace

// The main-queue scheduler of the container when one is registered, else the main queue's own.
ZezizodMock::ZezizodMock()
    : ZezizodMock([] {
        // The lambda is called on the spot, so the delegating constructor can choose between two
        // schedulers before any member exists.
        auto registered = Container::shared().optional<Scheduler>();
        return registered ? SchedulerPtr(registered) : MainQueue::scheduler();
    }()) {}

// Parameters and members share their names. In the initialiser list the name in parentheses is the
// parameter, and in a constructor body it would be the parameter too, with mainQueue already moved
// from.
ZezizodMock::ZezizodMock(SchedulerPtr mainQueue, NextAuthStep activationAccessNextStep, std::int64_t delay)
    : mainQueue(std::move(mainQueue))
    , activationAccessNextStep(activationAccessNextStep)
    , delay(delay) {}

ZezizodProtocol::Result<AppUpdateZezizodResponse> ZezizodMock::appUpdateCheck(const std::string&,
                                                                              const std::string&) const {
    // Carries data with a false flag and CONTINUE_REQUIRED, and nothing in the parts around it. It
    // thus holds no error for ZezizodAppUpdateHandler::evaluate() to report.
    return immediate(AppUpdateZezizodResponse{
        std::nullopt,
        AppUpdateZezizodResponseDataSuccess{"1", "", {false, NextAuthStep::CONTINUE_REQUIRED}},
        std::nullopt});
}
ZezizodProtocol::Result<ZezizodAuthenticationResponse> ZezizodMock::appUpdateCheckContinue() const {
    return immediate(continueAnswer());
}
ZezizodProtocol::Result<ZezizodAuthenticationResponse> ZezizodMock::selectAuthenticationOption(AuthenticationOption) const {
    return delayed(ZezizodAuthenticationResponse{
        std::nullopt, ZezizodAuthenticationResponseData{"123", "type", ZezizodAuthResponseDataAttributes{}},
        std::nullopt});
}
ZezizodProtocol::Result<ZezizodAuthenticationResponse> ZezizodMock::authenticationAccess(ApplicationIdOption) const {
    // The step comes from the constructor, so a test or preview picks here where the login goes
    // next.
    return immediate(ZezizodAuthenticationResponse{
        ZezizodAuthenticationResponseMeta{activationAccessNextStep, "type", std::nullopt}, std::nullopt, std::nullopt});
}
ZezizodProtocol::Result<Void> ZezizodMock::deleteOngoingAuthentication() const { return immediate(Void{}); }
ZezizodProtocol::Result<RetrieveTermsResponse> ZezizodMock::retrieveTermsOfServices() const {
    ZezizodAuthResponseDataAttributes attributes;
    attributes.disclaimerText = "";
    // The terms arrive as a list, here with a single entry.
    return delayed(RetrieveTermsResponse{
        std::nullopt, std::vector{ZezizodAuthenticationResponseData{"123", "", attributes}}, std::nullopt});
}
ZezizodProtocol::Result<ZezizodAuthenticationResponse> ZezizodMock::acceptTermsOfServices() const {
    return immediate(continueAnswer());
}
ZezizodProtocol::Result<MaintenanceZezizodResponse> ZezizodMock::maintenanceMessage() const {
    // The period runs from distantPast to distantFuture, so an ordinary current date falls inside
    // it. As this is the only message, ZezizodMaintenanceCheck::responses() makes one entry of it.
    MaintenanceZezizodResponseDataAttributes attributes{true, "Test Maintenance response text", Date::distantPast(),
                                                        Date::distantFuture(), "mobile_maintenance", "de"};
    return delayed(MaintenanceZezizodResponse{
        std::nullopt,
        std::vector{MaintenanceZezizodResponseDataSuccess{maintenanceItemId, "maintenance-message.current", attributes}},
        std::nullopt});
}
ZezizodProtocol::Result<Zezizod2FADevicesResponse> ZezizodMock::protectedRetrieveZezizod2faDevices() const {
    // This and the device answers below are default-constructed: they show that the call succeeded
    // but bring no test data of their own.
    return delayed(Zezizod2FADevicesResponse{});
}
ZezizodProtocol::Result<Zezizod2FAActivationChallengeResponse>
ZezizodMock::protectedRetrieveZezizod2faActivationChallenge() const {
    return delayed(Zezizod2FAActivationChallengeResponse{});
}
ZezizodProtocol::Result<Void> ZezizodMock::protectedDeletePendingSelfService() const { return delayed(Void{}); }
ZezizodProtocol::Result<ZezizodDeviceActivationResponse> ZezizodMock::protectedStartDeviceActivation() const {
    return delayed(ZezizodDeviceActivationResponse{});
}
ZezizodProtocol::Result<ZezizodDeviceDeletionResponse> ZezizodMock::protectedStartDeviceDeletion() const {
    return delayed(ZezizodDeviceDeletionResponse{});
}
ZezizodProtocol::Result<ZezizodDeviceDeletionResponse> ZezizodMock::protectedRemoveDevice(const std::string&) const {
    return delayed(ZezizodDeviceDeletionResponse{});
}

} // namespace hvk
