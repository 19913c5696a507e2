/*
 * Delivers named notifications to registered callbacks, synchronously on the posting thread. The
 * registrations live in a state that the center shares and tokens refer to weakly, so a token may
 * outlive its center. A token ends its registration by id.
 */
#include "foundation/NotificationCenter.h"

#include <algorithm>
#include <utility>

namespace hvk {

struct NotificationCenterState {
    struct Observer {
        std::uint64_t id;
        std::string name;
        // Shared, so a snapshot does not copy the callback itself, and a callback that removes its
        // own observer stays alive until its call returns.
        std::shared_ptr<const NotificationCenter::Callback> callback;
    };
    std::mutex mutex;
    // Starts at 1 because a token uses 0 for "no registration". Ids are not reused, so an old id
    // cannot match a newer observer.
    std::uint64_t nextId = 1;
    std::vector<Observer> observers;

    void remove(std::uint64_t id) {
        std::lock_guard lock(mutex);
        std::erase_if(observers, [id](const Observer& o) { return o.id == id; });
    }
    bool isRegistered(std::uint64_t id) {
        std::lock_guard lock(mutex);
        return std::any_of(observers.begin(), observers.end(),
                           [id](const Observer& o) { return o.id == id; });
    }
};

ObserverToken::ObserverToken(ObserverToken&& other) noexcept
    : state_(std::move(other.state_))
    , id_(std::exchange(other.id_, 0)) {}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept {
    // Without this test, assigning a token to itself would end its registration in reset().
    if (this != &other) {
        reset();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void ObserverToken::reset() {
    if (id_ == 0)
        return;
    // Once the state is gone, lock() gives null and there is nothing left to remove.
    if (auto state = state_.lock())
        state->remove(id_);
    id_ = 0;
    state_.reset();
}

NotificationCenter::NotificationCenter()
    : state_(std::make_shared<NotificationCenterState>()) {}

NotificationCenter& NotificationCenter::default_() {
    static NotificationCenter center;
    return center;
}

ObserverToken NotificationCenter::addObserver(std::string name, Callback callback) {
    std::lock_guard lock(state_->mutex);
    const std::uint64_t id = state_->nextId++;
    state_->observers.push_back({id, std::move(name), std::make_shared<const Callback>(std::move(callback))});
    return ObserverToken(state_, id);
}

void NotificationCenter::post(const Notification& notification) {
    // Deliver from a snapshot so observers may add or remove observers while being called; one
    // removed during this delivery is not called any more.
    std::vector<NotificationCenterState::Observer> snapshot;
    {
        std::lock_guard lock(state_->mutex);
        // An observer with an empty name gets every notification; the others need an exact match.
        for (const auto& observer : state_->observers)
            if (observer.name.empty() || observer.name == notification.name)
                snapshot.push_back(observer);
    }
    for (const auto& observer : snapshot) {
        // isRegistered releases the mutex before the callback runs, so the callback can itself
        // add, remove or post without deadlock.
        if (state_->isRegistered(observer.id) && *observer.callback)
            (*observer.callback)(notification);
    }
}

void NotificationCenter::post(std::string name, std::map<std::string, std::any> userInfo) {
    post(Notification{std::move(name), std::move(userInfo)});
}

} // namespace hvk
