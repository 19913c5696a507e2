#pragma once
// The part of a subject's subscriber list that does not depend on its value types: the entries,
// their cancellation and the copy-on-change list. A subject of every value type used to make its
// own copy of this code (its vector, search, erase and reference counts) in every file using it.
#include "reactive/Subscriber.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace hvk::detail {

class SubscriberList {
public:
    /// A subscriber's place in the list; cancelling it takes it out.
    struct Entry : Subscription {
        explicit Entry(std::weak_ptr<const SubscriberList> owner)
            : owner(std::move(owner)) {}
        void cancel() override {
            if (cancelled.exchange(true))
                return;
            if (auto list = owner.lock())
                list->remove(this);
        }
        const std::weak_ptr<const SubscriberList> owner;
        std::atomic<bool> cancelled{false};
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    virtual ~SubscriberList() = default;

    bool hasSubscribers() const {
        std::lock_guard lock(mutex_);
        return list_ && !list_->empty();
    }

protected:
    /// The list to change, under the lock: changed in place unless a delivery holds it (every
    /// other holder took it under the lock), so that n subscribers cost O(n), not O(n^2).
    Entries& ownList() const {
        if (!list_)
            list_ = std::make_shared<Entries>();
        else if (list_.use_count() > 1)
            list_ = std::make_shared<Entries>(*list_);
        else // a delivery that let its snapshot go is done reading it
            std::atomic_thread_fence(std::memory_order_acquire);
        return *list_;
    }
    /// Under the lock: the entries as they are now, for a delivery outside it.
    std::shared_ptr<const Entries> snapshot() const { return list_; }
    /// Under the lock: every entry, the list emptied for good.
    std::shared_ptr<const Entries> takeAll() const { return std::exchange(list_, nullptr); }

    mutable std::mutex mutex_;

private:
    void remove(const Entry* entry) const {
        std::shared_ptr<Entry> gone;
        {
            std::lock_guard lock(mutex_);
            if (!list_)
                return;
            auto& list = ownList();
            auto it = std::find_if(list.begin(), list.end(), [entry](const auto& held) { return held.get() == entry; });
            if (it == list.end())
                return;
            gone = std::move(*it);
            list.erase(it);
        }
        // `gone` goes here, outside the lock: releasing a subscriber may run arbitrary code.
    }

    mutable std::shared_ptr<Entries> list_;
};

} // namespace hvk::detail
