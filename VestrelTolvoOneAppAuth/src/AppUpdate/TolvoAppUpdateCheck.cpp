/*
 * Asks the back-end whether the app must or may be updated and turns the answer into optional
 * update data. A successful response can yield a recommended update, while a mandatory one arrives
 * as an error that the error client maps; every other outcome becomes an empty value, so the
 * stream itself can't fail.
 */
#include "VestrelTolvoOneAppAuth/AppUpdate/TolvoAppUpdateCheck.h"

#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"

namespace hvk {

namespace {
SchedulerPtr containerMainQueue() {
    if (auto scheduler = Container::shared().optional<Scheduler>("mainQueue"))
        return scheduler;
    return MainQueue::scheduler();
}
} // namespace

TolvoAppUpdateCheck::TolvoAppUpdateCheck()
    : TolvoAppUpdateCheck(Container::shared().resolve<VeslTolvoOneAppAuthProtocol>(), containerMainQueue(),
                          Container::shared().resolve<OneAppAuthErrorProtocol>()) {}

TolvoAppUpdateCheck::TolvoAppUpdateCheck(std::shared_ptr<VeslTolvoOneAppAuthProtocol> versionService,
                                         SchedulerPtr scheduler,
                                         std::shared_ptr<OneAppAuthErrorProtocol> errors)
    : service(std::move(versionService))
    , mainQueue(std::move(scheduler))
    , errorClient(std::move(errors)) {}

// Both flags are needed: available but not recommended gives no data. The leading true marks this
// case apart from the mandatory one, which carries false.
std::optional<AppUpdateCheckData> TolvoAppUpdateCheck::updateData(const CheckAppVersionResponse& response) {
    if (response.updateAvailable && response.updateRecommended)
        return AppUpdateCheckData{true, std::nullopt};
    return std::nullopt;
}

std::optional<AppUpdateCheckData> TolvoAppUpdateCheck::updateData(const OneAppAuthError& mapped) {
    if (mapped == OneAppAuthError(OneAppAuthError::mandatoryAppUpdate{}))
        return AppUpdateCheckData{false, std::nullopt};
    return std::nullopt;
}

// Deferred makes each subscription send its own check. The members are captured by copy, not
// through this, so the publisher may outlive the object. receiveOn stands before map and catch_,
// so both run on the given scheduler.
AnyPublisher<std::optional<AppUpdateCheckData>, Never> TolvoAppUpdateCheck::appUpdateCheckData() const {
    using Value = std::optional<AppUpdateCheckData>;
    return Deferred([service = service, mainQueue = mainQueue, errorClient = errorClient] {
        return service->checkAppVersion()
            .receiveOn(mainQueue)
            .map([](const CheckAppVersionResponse& response) -> Value { return updateData(response); })
            .catch_([errorClient](const Error& error) -> AnyPublisher<Value, Never> {
                return Just<Value>(updateData(errorClient->mapError(error)));
            });
    });
}

} // namespace hvk
