#pragma once
// The module of the host "in-app-rating": actions only, never a view or data. Each route starts
// its work and returns at once; the work first reads the contract's flag `inAppRatingEnabled`
// with its own GET "contract" and does nothing when the flag is not true.
//
//   route                                   action
//   "//in-app-rating/reward?points=N"       score + N (1 without a whole number N)
//   "//in-app-rating/penalize?points=N"     score - |N|
//   "//in-app-rating/review"                the store review prompt, when the rule allows it
//
// Only the last path component counts; any other path does nothing after the contract call.
#include "VestrelCore/App/Modular.h"
#include "dispatch/Scheduler.h"

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace hvk {

struct InAppRatingModule {
    static constexpr std::string_view host = "in-app-rating";

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}

    /// The route's work; `done` runs when it has ended (with or without an action), on the
    /// rating's background queue. Nothing runs for another host.
    static void handle(const URL& url, std::function<void()> done = nullptr);
    /// The query item "points" as a whole decimal number in the 64-bit range; 1 otherwise.
    static std::int64_t points(const URL& url);
    /// The serial queue on which the actions run, one at a time.
    static SchedulerPtr actionQueue();
    /// Ends the queue as the app exits: the action that runs finishes first (also one whose
    /// contract answer has just come), and none runs afterwards.
    static void endWork();
};

} // namespace hvk
