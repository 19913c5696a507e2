/*
 * Turns the backend's update and maintenance answers into results a login or start-up flow can act
 * on. ZezizodAppUpdateHandler::handle() and versionStep() call each other: a request for version
 * data leads to the update check, evaluate() either ends the chain with a failure or lets it go
 * on, and the step in the answer is handled in turn. ZezizodMaintenanceCheck stands apart from
 * that chain, reduces the served messages to at most two and hides request errors from its caller.
 * Both classes take the client and the clock through their constructors.
 */
#include "VestrelAuthenticationCore/ZezizodChecks.h"

#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelCore/Storage/PersistenceKeys.h"
#include "di/Container.h"
#include "foundation/Calendar.h"

#include <algorithm>
#include <cctype>

namespace hvk {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char can hold.
std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

using StepResult = AnyPublisher<std::optional<NextAuthStep>, ZezizodAPIError>;

StepResult deliverStep(std::optional<NextAuthStep> step) {
    return Just(step).setFailureType<ZezizodAPIError>();
}

} // namespace

ZezizodAppUpdateHandler::ZezizodAppUpdateHandler()
    : ZezizodAppUpdateHandler(Container::shared().resolve<ZezizodProtocol>(), UserDefaults::standard(),
                              DeviceInfo::current(), &Date::now) {}

// An empty clock function is replaced by Date::now, since calling an empty std::function throws.
ZezizodAppUpdateHandler::ZezizodAppUpdateHandler(std::shared_ptr<const ZezizodProtocol> zezizod, UserDefaults defaults,
                                                 DeviceInfo device, std::function<Date()> now)
    : zezizod_(std::move(zezizod))
    , defaults_(std::move(defaults))
    , device_(std::move(device))
    , now_(now ? std::move(now) : std::function<Date()>(&Date::now)) {}

std::string ZezizodAppUpdateHandler::optionalAppUpdateCheckDisplayDate() const {
    return defaults_.string(std::string(PersistenceKeys::optionalAppUpdateCheckShownDate)).value_or("");
}

bool ZezizodAppUpdateHandler::isOptionalUpdateDue() const {
    const auto& calendar = Calendar::current();
    // When the stored text yields no date, distantPast stands in. That is not today, so the update
    // counts as due.
    const Date shown = isoDayDate(optionalAppUpdateCheckDisplayDate(), calendar).value_or(Date::distantPast());
    return !calendar.isDateInToday(shown, now_());
}

// The order decides which result wins: a required update first, then an optional one that is due,
// and only then the general temporary error. Only the first error's code is compared with
// UPDATE_REQUIRED.
std::optional<ZezizodAPIError> ZezizodAppUpdateHandler::evaluate(const AppUpdateZezizodResponse& answer) const {
    const bool hasErrors = answer.errors && !answer.errors->empty();
    if (hasErrors && answer.errors->front().code == "UPDATE_REQUIRED")
        return ZezizodAPIError::appUpdate();
    if (answer.data && answer.data->attributes.optionalUpdate && isOptionalUpdateDue())
        return ZezizodAPIError::appUpdate(answer.data->attributes);
    if (hasErrors)
        return ZezizodAPIError(ZezizodAPIError::Case::technicalTemporary);
    return std::nullopt;
}

// No step, or a step not named here, passes through unchanged.
StepResult ZezizodAppUpdateHandler::handle(std::optional<NextAuthStep> step) const {
    if (!step)
        return deliverStep(std::nullopt);
    if (*step == NextAuthStep::APP_VERSION_DATA_REQUIRED)
        return versionStep();
    // The step in this answer goes straight to the caller and is not handled again.
    if (*step == NextAuthStep::CONTINUE_REQUIRED)
        return zezizod_->appUpdateCheckContinue().map(
            [](const ZezizodAuthenticationResponse& answer) { return answer.nextAuthStep(); });
    return deliverStep(step);
}

StepResult ZezizodAppUpdateHandler::versionStep() const {
    // The callback holds a copy of the handler, so it does not depend on this object still
    // existing when the answer arrives.
    auto handler = *this;
    return zezizod_->appUpdateCheck(lowercased(device_.os), device_.appVersion)
        .flatMap([handler](const AppUpdateZezizodResponse& answer) -> StepResult {
            if (auto failure = handler.evaluate(answer))
                return Fail<std::optional<NextAuthStep>>(*failure);
            return handler.handle(answer.nextAuthStep());
        });
}

ZezizodMaintenanceCheck::ZezizodMaintenanceCheck()
    : ZezizodMaintenanceCheck(Container::shared().resolve<ZezizodProtocol>(), &Date::now) {}

ZezizodMaintenanceCheck::ZezizodMaintenanceCheck(std::shared_ptr<const ZezizodProtocol> zezizodClient,
                                                 std::function<Date()> now)
    : zezizodClient_(std::move(zezizodClient))
    , now_(now ? std::move(now) : std::function<Date()>(&Date::now)) {}

std::vector<MaintenanceResponse> ZezizodMaintenanceCheck::responses(const MaintenanceZezizodResponse& answer, Date now) {
    std::vector<MaintenanceZezizodResponseDataAttributes> messages;
    if (answer.data)
        for (const auto& element : *answer.data)
            messages.push_back(element.attributes);
    // Newest start first; messages with the same start keep the order in which they were served.
    std::stable_sort(messages.begin(), messages.end(),
                     [](const auto& a, const auto& b) { return a.validFrom > b.validFrom; });
    auto build = [now](const MaintenanceZezizodResponseDataAttributes& message) {
        return MaintenanceResponse{isBetween(now, message.validFrom, message.validTo), message.systemAvailable,
                                   L10n::startup_maintenance_title(), message.text, message.text};
    };
    // The newest message that reports the system unavailable is returned alone, whatever its
    // period. Whether now lies in that period is told by the first member of the response.
    auto unavailable = std::find_if(messages.begin(), messages.end(), [](const auto& m) { return !m.systemAvailable; });
    if (unavailable != messages.end())
        return {build(*unavailable)};
    std::vector<MaintenanceResponse> result;
    // With available messages starting on days 1, 5 and 9, the result holds those of days 9 and 5.
    for (std::size_t index = 0; index < messages.size() && index < 2; ++index)
        result.push_back(build(messages[index]));
    return result;
}

AnyPublisher<std::vector<MaintenanceResponse>, Never> ZezizodMaintenanceCheck::maintenanceResponses() const {
    // Copied so that the callback needs no access to this object; the clock is read when the
    // answer arrives, not when the request is made.
    auto now = now_;
    return zezizodClient_->maintenanceMessage()
        .map([now](const MaintenanceZezizodResponse& answer) { return responses(answer, now()); })
        .replaceError({});
}

} // namespace hvk
