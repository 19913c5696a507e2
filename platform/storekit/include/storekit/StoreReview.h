#pragma once
// The device's store review prompt. The app asks for it over one of its scenes; the device shows
// its own rating prompt (or, as a real device may, nothing) and never tells the app what the user
// did. The device's side registers a presenter; every request is also kept in order, for the
// device's log. Called on the main queue.
#include "foundation/Date.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hvk {

class Scene;

struct StoreReviewRequest {
    /// 1 for the first request of the process, then counting up.
    std::int64_t number = 0;
    Date requestedAt;
};

class StoreReviewController {
public:
    StoreReviewController() = delete;

    /// Asks the device to show its rating prompt over `scene`; nothing comes back.
    static void requestReview(const Scene& scene);

    using Presenter = std::function<void(const StoreReviewRequest& request)>;
    /// The device's side: shows each request from now on (one presenter; none: requests are only
    /// recorded). Returns the presenter it replaces.
    static Presenter setPresenter(Presenter presenter);
    /// The requests of this process, oldest first.
    static std::vector<StoreReviewRequest> requests();
    /// Forgets the requests and the presenter (tests).
    static void reset();
};

} // namespace hvk
