#pragma once
// Shows the app's store review requests on the device page: each one as the system's rating
// prompt on the screen, and all of them in the panel's log (also for pages that connect later).
// What the user picks in the prompt stays on the page: the app never learns it.
#include <cstdint>
#include <string>

namespace hvk {

class BrowserHost;

/// `appName` is the name the prompt asks about. The host must live as long as requests come.
void connectStoreReview(BrowserHost& host, std::string appName);

/// {"t":"store-review","number":N,"appName":"...","requestedAt":"<ISO 8601>"}
std::string storeReviewPromptMessage(std::int64_t number, const std::string& appName,
                                     const std::string& requestedAt);

} // namespace hvk
