#include "VestrelAuthenticationCore/Interfaces/MaintenanceCheckManager.h"

#include "VestrelCore/App/AppCore.h"
#include "reactive/Future.h"
#include "reactive/Sources.h"

namespace hvk {

namespace {
using MaintenanceAnswer = AnyPublisher<std::vector<MaintenanceResponse>, Never>;

bool isActive(const MaintenanceResponse& response) { return response.maintenanceActive.value_or(false); }

MaintenanceMessage blockingMessage(const MaintenanceResponse& response) {
    if (response.maintenanceTitleAndText)
        return {MaintenanceMessage::html{response.maintenanceTitleAndText}};
    return {MaintenanceMessage::plain{response.maintenanceTitle, response.maintenanceText}};
}
} // namespace

MaintenanceCheckManager& MaintenanceCheckManager::shared() {
    static MaintenanceCheckManager manager;
    return manager;
}

AnyPublisher<Void, AuthenticationError> MaintenanceCheckManager::checkMaintenance() {
    return checkMaintenance(AppCore::shared());
}

AnyPublisher<Void, AuthenticationError> MaintenanceCheckManager::checkMaintenance(AppCore& appCore) {
    auto passed = [] { return Just(Void{}).setFailureType<AuthenticationError>(); };
    if (!shouldFetchMaintenanceMessages)
        return passed();
    auto answer = appCore.response(*URL::parse("//startup/fetchMaintenanceInfo"));
    const MaintenanceAnswer* responses = nullptr;
    if (answer)
        if (const auto* data = answer->as<ModularResponse::data>())
            responses = std::any_cast<MaintenanceAnswer>(&data->value);
    if (!responses)
        return passed();

    // Eager, as the check starts when it is made: the fetched answer decides a future.
    std::weak_ptr<AppCore> core = appCore.weak_from_this();
    AnyPublisher<Void, AuthenticationError> result =
        Future<Void, AuthenticationError>([&](Promise<Void, AuthenticationError> promise) {
            auto subscription = responses->sink(
                [](const Completion<Never>&) {},
                [promise, core](const std::vector<MaintenanceResponse>& list) {
                    for (const auto& response : list)
                        if (isActive(response) && !response.systemAvailable) {
                            promise.fail(AuthenticationError::maintenance{blockingMessage(response)});
                            return;
                        }
                    std::vector<MaintenanceResponse> announced;
                    for (const auto& response : list)
                        if (isActive(response) && response.systemAvailable)
                            announced.push_back(response);
                    if (auto appCore = core.lock())
                        appCore->mainScheduler()->schedule([core, announced] {
                            if (auto target = core.lock())
                                target->maintenanceResponses = announced;
                        });
                    promise.succeed();
                });
            std::lock_guard lock(mutex_);
            cancellables_.push_back(std::move(subscription));
        });
    return result;
}

std::size_t MaintenanceCheckManager::cancellableCount() const {
    std::lock_guard lock(mutex_);
    return cancellables_.size();
}

} // namespace hvk
