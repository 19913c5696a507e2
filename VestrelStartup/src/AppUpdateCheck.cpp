#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/Storage/PersistenceKeys.h"
#include "VestrelCore/UI/AppUpdateView.h"
#include "VestrelStartup/StartupChecks.h"
#include "foundation/Calendar.h"

namespace hvk {

namespace {
using AppUpdatePublisher = AnyPublisher<std::optional<AppUpdateCheckData>, Never>;
const std::string optionalUpdateShownDateKey(PersistenceKeys::optionalAppUpdateCheckShownDate);
} // namespace

AppUpdateCheck::AppUpdateCheck(UserDefaults defaults, std::function<Date()> now)
    : defaults_(std::move(defaults))
    , now_(now ? std::move(now) : std::function<Date()>(&Date::now)) {}

std::string AppUpdateCheck::optionalAppUpdateCheckDisplayDate() const {
    return defaults_.string(optionalUpdateShownDateKey).value_or("");
}

bool AppUpdateCheck::isOptionalHintDue() const {
    const auto& calendar = Calendar::current();
    const Date skipped = isoDayDate(optionalAppUpdateCheckDisplayDate(), calendar).value_or(Date::distantPast());
    return !calendar.isDateInToday(skipped, now_());
}

StartupCheckResults AppUpdateCheck::run(std::function<void()> onRestart, std::function<void()> onContinue) const {
    auto answer = AppCore::shared().response(*URL::parse("//startup/fetchAppUpdateData"));
    const AppUpdatePublisher* updates = nullptr;
    if (answer)
        if (auto* data = answer->as<ModularResponse::data>())
            updates = std::any_cast<AppUpdatePublisher>(&data->value);
    if (!updates)
        return passingStartupCheckAnswer();

    auto check = *this;
    return updates->setFailureType<StartupCheckErrorCase>().flatMap(
        [check, onRestart, onContinue](const std::optional<AppUpdateCheckData>& data) -> StartupCheckResults {
            if (!data || !data->optionalUpdate)
                return passingStartupCheckAnswer();
            if (!*data->optionalUpdate) {
                AnyView screen(AppUpdateView(AppUpdateCheckData{false, std::nullopt},
                                             [](const std::optional<std::string>&) {}));
                return blockingStartupCheckAnswer(onSceneWillEnterForeground(screen, onRestart));
            }
            if (!check.isOptionalHintDue())
                return passingStartupCheckAnswer();
            auto skip = [check, onContinue](const std::optional<std::string>&) {
                check.defaults_.set(PropertyValue(isoDayText(check.now_(), Calendar::current())),
                                    optionalUpdateShownDateKey);
                if (onContinue)
                    onContinue();
            };
            NonBlockingStartupCheckResult result{
                std::nullopt, AnyView(AppUpdateView(AppUpdateCheckData{true, std::nullopt}, skip))};
            return Just(std::vector<NonBlockingStartupCheckResult>{result}).setFailureType<StartupCheckErrorCase>();
        });
}

} // namespace hvk
