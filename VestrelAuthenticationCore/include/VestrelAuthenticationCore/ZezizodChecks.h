#pragma once
// The app-version steps with which the IAM back-end opens an authentication, and its maintenance
// messages as the core's maintenance state.
#include "VestrelAuthenticationCore/Activation/DeviceInfo.h"
#include "VestrelAuthenticationCore/ZezizodAPI.h"
#include "VestrelCore/Models/StartupRecords.h"
#include "defaults/UserDefaults.h"
#include "foundation/Date.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class ZezizodAppUpdateHandler {
public:
    /// The client of the dependency container, the standard user defaults, this device, the clock.
    ZezizodAppUpdateHandler();
    ZezizodAppUpdateHandler(std::shared_ptr<const ZezizodProtocol> zezizod, UserDefaults defaults,
                            DeviceInfo device, std::function<Date()> now);

    /// The step after every app-version step. An update that is due fails with `appUpdate`: without
    /// attributes when it is mandatory, with the answer's attributes when it is optional.
    AnyPublisher<std::optional<NextAuthStep>, ZezizodAPIError> handle(std::optional<NextAuthStep> step) const;
    /// True when the optional-update offer was not shown today.
    bool isOptionalUpdateDue() const;
    /// The day the offer was last shown ("yyyy-MM-dd"); written by the screens that show it.
    std::string optionalAppUpdateCheckDisplayDate() const;
    /// The decision on a version answer: its failure, or none to follow its step.
    std::optional<ZezizodAPIError> evaluate(const AppUpdateZezizodResponse& answer) const;

private:
    AnyPublisher<std::optional<NextAuthStep>, ZezizodAPIError> versionStep() const;

    std::shared_ptr<const ZezizodProtocol> zezizod_;
    UserDefaults defaults_;
    DeviceInfo device_;
    std::function<Date()> now_;
};

class ZezizodMaintenanceCheck {
public:
    ZezizodMaintenanceCheck();
    ZezizodMaintenanceCheck(std::shared_ptr<const ZezizodProtocol> zezizodClient, std::function<Date()> now);

    /// The unavailable message with the latest start, else the two latest messages; any failure
    /// gives no message.
    AnyPublisher<std::vector<MaintenanceResponse>, Never> maintenanceResponses() const;
    /// The same rule over decoded messages.
    static std::vector<MaintenanceResponse> responses(const MaintenanceZezizodResponse& answer, Date now);

private:
    std::shared_ptr<const ZezizodProtocol> zezizodClient_;
    std::function<Date()> now_;
};

} // namespace hvk
