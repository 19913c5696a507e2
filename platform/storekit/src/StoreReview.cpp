/*
 * Keeps the review requests and the presenter in one process-wide state, guarded by a mutex that
 * the static methods share. A request over a window scene is numbered, dated and stored under the
 * lock, then passed to the presenter once the lock is released. Without a presenter it is only
 * stored.
 */
#include "storekit/StoreReview.h"

#include "app/Scene.h"

#include <mutex>
#include <utility>

namespace hvk {

namespace {

struct StoreReviewState {
    std::mutex mutex;
    StoreReviewController::Presenter presenter;
    std::vector<StoreReviewRequest> requests;
};

StoreReviewState& storeReviewState() {
    static StoreReviewState state;
    return state;
}

} // namespace

void StoreReviewController::requestReview(const Scene& scene) {
    // Only a scene with windows can show the prompt; the platform ignores any other.
    if (!scene.isWindowScene())
        return;
    auto& state = storeReviewState();
    StoreReviewRequest request;
    Presenter presenter;
    {
        std::lock_guard lock(state.mutex);
        // An empty list gives 1; reset() clears the list, so numbering starts over.
        request.number = static_cast<std::int64_t>(state.requests.size()) + 1;
        request.requestedAt = Date::now();
        state.requests.push_back(request);
        // A copy, so replacing the presenter meanwhile cannot destroy the one about to run.
        presenter = state.presenter;
    }
    // Outside the lock: the presenter may read the requests.
    if (presenter)
        presenter(request);
}

StoreReviewController::Presenter StoreReviewController::setPresenter(Presenter presenter) {
    auto& state = storeReviewState();
    std::lock_guard lock(state.mutex);
    return std::exchange(state.presenter, std::move(presenter));
}

std::vector<StoreReviewRequest> StoreReviewController::requests() {
    auto& state = storeReviewState();
    std::lock_guard lock(state.mutex);
    return state.requests;
}

void StoreReviewController::reset() {
    auto& state = storeReviewState();
    std::lock_guard lock(state.mutex);
    state.presenter = nullptr;
    state.requests.clear();
}

} // namespace hvk
