#include "VestrelInAppRating/InAppRatingModule.h"

#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/Networking/LiveOnlyApiClient.h"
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
    const bool plus = text.starts_with('+');
    if (plus)
        text.remove_prefix(1);
    const auto digits = !plus && text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || digits.front() < '0' || digits.front() > '9')
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void runRatingAction(const std::string& action, std::int64_t points) {
    // Made at registration; made here only when a route comes first (tests).
    auto manager = InAppRatingManager::makeShared();
    if (action == "reward")
        manager->reward(points);
    else if (action == "penalize")
        manager->penalize(points);
    else if (action == "review")
        manager->requestReviewIfNeeded();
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
    actionQueue()->schedule([action = std::move(action), amount, done = std::move(done)]() mutable {
        InAppRatingDataProvider::shared()->isInAppRatingEnabled(
            [action = std::move(action), amount, done = std::move(done)](bool enabled) mutable {
                // Back on the rating's queue, so score changes and reviews run one at a time.
                actionQueue()->schedule(
                    [action = std::move(action), amount, enabled, done = std::move(done)] {
                        if (enabled)
                            runRatingAction(action, amount);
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
    return ratingWholeNumber(found->second).value_or(1);
}

SchedulerPtr InAppRatingModule::actionQueue() {
    static const SchedulerPtr queue = DispatchQueue::make("in-app-rating");
    return queue;
}

void InAppRatingModule::registerDependencies() {
    auto& container = Container::shared();
    container.register_<InAppRatingStorageProtocol>([] { return std::make_shared<InAppRatingStorage>(); })
        .scope(Scope::cached);
    // No offline answers: offline, the call goes to the demonstration back-end.
    registerLiveOnlyApiClient<VeslInAppRatingProtocol, VeslApiInAppRating>(container);
    const auto manager = InAppRatingManager::makeShared();
    manager->storage()->resetRatingScoreIfVersionChanged(DefaultConfig::shared().inAppRatingConfig(),
                                                         shortVersion());
}

} // namespace hvk
