#pragma once
// Whether the installed version may still be used, as the start-up check asks it: the one-app
// back-end's version check reduced to an optional update hint, a mandatory update (its refusal
// "application version too old") or nothing. It never fails.
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelCore/Models/StartupRecords.h"
#include "VestrelTolvoOneAppAuth/Api/VeslTolvoOneAppAuthProtocol.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyPublisher.h"

#include <memory>
#include <optional>

namespace hvk {

struct TolvoAppUpdateCheck {
    /// With the container's `VeslTolvoOneAppAuthProtocol`, its main-queue scheduler ("mainQueue",
    /// else the main queue) and its `OneAppAuthErrorProtocol`.
    TolvoAppUpdateCheck();
    TolvoAppUpdateCheck(std::shared_ptr<VeslTolvoOneAppAuthProtocol> service, SchedulerPtr mainQueue,
                        std::shared_ptr<OneAppAuthErrorProtocol> errorClient);

    std::shared_ptr<VeslTolvoOneAppAuthProtocol> service;
    SchedulerPtr mainQueue;
    std::shared_ptr<OneAppAuthErrorProtocol> errorClient;

    /// One value on the main queue, then finished; a new request per subscription.
    AnyPublisher<std::optional<AppUpdateCheckData>, Never> appUpdateCheckData() const;

    /// The published value for an answer.
    static std::optional<AppUpdateCheckData> updateData(const CheckAppVersionResponse& response);
    /// The published value for a refusal, as the error client maps it.
    static std::optional<AppUpdateCheckData> updateData(const OneAppAuthError& mapped);
};

} // namespace hvk
