/*
 * Turns a route into at most one rating action. Handling starts on the serial action queue, asks
 * the data provider for the contract's flag, and comes back to the same queue with the answer, so
 * the actions themselves do not overlap. The action name and points are taken from the URL before
 * the first step and travel along in the closures. Registration has to come before the routes,
 * because it supplies the storage and the API client they resolve.
 */
#include "VestrelInAppRating/InAppRatingModule.h"

#include "InAppRatingActionQueue.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/Networking/LiveOnlyApiClient.h"
#include "VestrelCore/Networking/MutedLogger.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelInAppRating/InAppRatingDataProvider.h"
#include "VestrelInAppRating/InAppRatingManager.h"
#include "VestrelInAppRating/InAppRatingStorage.h"
#include "VestrelInAppRating/VeslInAppRatingProtocol.h"
#include "di/Container.h"
#include "dispatch/DispatchQueue.h"

#include <charconv>
#include <string>
#include <utility>

namespace hvk {

namespace {

/// An optional sign, then one or more decimal digits and nothing else, within the range.
std::optional<std::int64_t> ratingWholeNumber(std::string_view text) {
    // from_chars takes a minus but no plus, so the plus is removed by hand.
    const bool plus = text.starts_with('+');
    if (plus)
        text.remove_prefix(1);
    // After a plus no minus is skipped, so "+-5" leaves "-5", whose front is no digit, and is
    // refused.
    const auto digits = !plus && text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || digits.front() < '0' || digits.front() > '9')
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use: "5x" ends early and is refused, as is
    // 9223372036854775808, one past the range.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Ended by the app as it exits, and at the latest when this goes.
const std::shared_ptr<InAppRatingActionQueue>& ratingQueue() {
    static const auto queue = std::make_shared<InAppRatingActionQueue>(DispatchQueue::make("in-app-rating"));
    return queue;
}

/// What the action did, for the debug output.
std::string runRatingAction(const std::string& action, std::int64_t points) {
    // Made at registration; made here only when a route comes first (tests).
    auto manager = InAppRatingManager::makeShared();
    if (action == "reward") {
        manager->reward(points);
        return "reward done";
    }
    if (action == "penalize") {
        manager->penalize(points);
        return "penalize done";
    }
    if (action == "review")
        return manager->requestReviewIfNeeded() ? "review asked for the store's prompt" : "review not due";
    return "no such action";
}

} // namespace

std::optional<ModularResponse> InAppRatingModule::response(const URL& url, const std::any&) {
    handle(url);
    return std::nullopt;
}

bool InAppRatingModule::canHandle(const URL& url, const std::any&) {
    return url.host() == host;
}

void InAppRatingModule::handle(const URL& url, std::function<void()> done) {
    if (url.host() != host)
        return;
    auto action = url.lastPathComponent();
    const auto amount = points(url);
    // Mutable, so that the action name and done are moved on to the next step; in a constant
    // closure std::move would copy them.
    actionQueue()->schedule([action = std::move(action), amount, done = std::move(done)]() mutable {
        InAppRatingDataProvider::shared()->isInAppRatingEnabled(
            [action = std::move(action), amount, done = std::move(done)](bool enabled) mutable {
                // Back on the rating's queue, so score changes and reviews run one at a time.
                actionQueue()->schedule([action = std::move(action), amount, enabled,
                                         done = std::move(done)] {
                    const auto outcome = enabled
                                             ? runRatingAction(action, amount)
                                             : action + " skipped: the contract does not allow the rating";
                    debugDiagnostic([&] { return "in-app rating: " + outcome; });
                    if (done)
                        done();
                });
            });
    });
}

std::int64_t InAppRatingModule::points(const URL& url) {
    const auto query = queryParameters(url);
    const auto found = query.find("points");
    if (found == query.end())
        return 1;
    // "points=0" stays 0, while a bare "points=" holds no number and counts as 1.
    return ratingWholeNumber(found->second).value_or(1);
}

SchedulerPtr InAppRatingModule::actionQueue() {
    return ratingQueue();
}

void InAppRatingModule::endWork() {
    // Lasting: nothing clears the end again, so routes handled later do no work and their done is
    // not called.
    ratingQueue()->end();
}

void InAppRatingModule::registerDependencies() {
    auto& container = Container::shared();
    container.register_<InAppRatingStorageProtocol>([] { return std::make_shared<InAppRatingStorage>(); })
        .scope(Scope::cached);
    // No offline answers: offline, the call goes to the demonstration back-end.
    registerLiveOnlyApiClient<VeslInAppRatingProtocol, VeslApiInAppRating>(container);
    // Comes after the storage is registered, because making the manager resolves it. A second
    // registration gets the manager made before, with its first storage, which uses the same
    // defaults keys.
    const auto manager = InAppRatingManager::makeShared();
    manager->storage()->resetRatingScoreIfVersionChanged(DefaultConfig::shared().inAppRatingConfig(),
                                                         shortVersion());
}

} // namespace hvk
