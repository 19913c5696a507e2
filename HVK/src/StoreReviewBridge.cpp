/*
 * Sends store review requests to the page in two forms: a one-time prompt message for each new
 * request, and a panel state that lists them all. connectStoreReview first publishes the requests
 * already recorded, then installs a presenter that posts the prompt and rebuilds the log whenever
 * a request reaches it. The presenter keeps a reference to the host and its own copy of the app
 * name.
 */
#include "StoreReviewBridge.h"

#include "foundation/ISO8601DateFormatter.h"
#include "shell/BrowserHost.h"
#include "storekit/StoreReview.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <utility>

namespace hvk {

namespace {

std::string storeReviewTime(Date date) {
    return ISO8601DateFormatter::internetDateTime().string(date);
}

std::string storeReviewLogMessage(const std::vector<StoreReviewRequest>& requests) {
    JSONValue::Array entries;
    entries.reserve(requests.size());
    for (const auto& request : requests)
        entries.push_back(JSONValue::object({
            {"number", JSONValue::number(std::to_string(request.number))},
            {"requestedAt", JSONValue::string(storeReviewTime(request.requestedAt))},
        }));
    return JSONEncoder().encode(JSONValue::object(
        {{"t", JSONValue::string("store-review-log")}, {"requests", JSONValue::array(entries)}}));
}

} // namespace

std::string storeReviewPromptMessage(std::int64_t number, const std::string& appName,
                                     const std::string& requestedAt) {
    return JSONEncoder().encode(JSONValue::object({
        {"t", JSONValue::string("store-review")},
        {"number", JSONValue::number(std::to_string(number))},
        {"appName", JSONValue::string(appName)},
        {"requestedAt", JSONValue::string(requestedAt)},
    }));
}

void connectStoreReview(BrowserHost& host, std::string appName) {
    // Published before any presenter call, so the state exists from the start; with no requests
    // yet it carries an empty list.
    host.setPanelState("store-review-log", storeReviewLogMessage(StoreReviewController::requests()));
    StoreReviewController::setPresenter(
        [&host, appName = std::move(appName)](const StoreReviewRequest& request) {
            host.postPanelMessage(
                storeReviewPromptMessage(request.number, appName, storeReviewTime(request.requestedAt)));
            // The log is encoded afresh from the controller's full list, so it does not depend on
            // what was sent before.
            host.setPanelState("store-review-log", storeReviewLogMessage(StoreReviewController::requests()));
        });
}

} // namespace hvk
