#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelStartup/StartupChecks.h"
#include "VestrelStartup/StartupScreens.h"
#include "dispatch/MainQueue.h"

namespace hvk {

namespace {
using MaintenancePublisher = AnyPublisher<std::vector<MaintenanceResponse>, Never>;

bool blocksTheApp(const MaintenanceResponse& message) {
    return message.maintenanceActive.value_or(false) && !message.systemAvailable;
}
} // namespace

StartupCheckResults MaintenanceCheck::run(std::function<void()> onRestart, std::function<void()> onContinue) const {
    auto& appCore = AppCore::shared();
    auto answer = appCore.response(*URL::parse("//startup/fetchMaintenanceInfo"));
    const MaintenancePublisher* messages = nullptr;
    if (answer)
        if (auto* data = answer->as<ModularResponse::data>())
            messages = std::any_cast<MaintenancePublisher>(&data->value);
    if (!messages)
        return passingStartupCheckAnswer();

    std::weak_ptr<AppCore> core = AppCore::sharedPointer();
    return messages->setFailureType<StartupCheckErrorCase>().flatMap(
        [core, onRestart, onContinue](const std::vector<MaintenanceResponse>& list) -> StartupCheckResults {
            if (list.empty())
                return passingStartupCheckAnswer();
            for (const auto& message : list) {
                if (!blocksTheApp(message))
                    continue;
                auto model = std::make_shared<MaintenanceViewModel>(
                    message.systemAvailable, message.maintenanceTitle, message.maintenanceText,
                    message.maintenanceTitleAndText, onContinue);
                return blockingStartupCheckAnswer(
                    onSceneWillEnterForeground(AnyView(MaintenanceView{model}), onRestart));
            }
            std::vector<MaintenanceResponse> active;
            for (const auto& message : list)
                if (message.maintenanceActive.value_or(false))
                    active.push_back(message);
            auto scheduler = core.lock() ? core.lock()->mainScheduler() : MainQueue::scheduler();
            scheduler->schedule([core, active] {
                if (auto appCore = core.lock())
                    appCore->maintenanceResponses = active;
            });
            return passingStartupCheckAnswer();
        });
}

} // namespace hvk
