#pragma once
// The subscriber list behind subjects and published values. Safe to send to, subscribe to and
// cancel from several threads: a delivery runs over a snapshot of the list, which a change then
// copies, and no lock is held while a subscriber runs.
#include "reactive/AnyPublisher.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace hvk::detail {

template <class O, class F>
class SubjectCore final : public PublisherBase<O, F>, public std::enable_shared_from_this<SubjectCore<O, F>> {
public:
    /// With a current value, every new subscriber gets it first.
    explicit SubjectCore(std::optional<O> current = std::nullopt)
        : current_(std::move(current)) {}

    void subscribe(SubscriberPtr<O, F> subscriber) const override {
        auto conduit = newShared<Conduit>(
            std::const_pointer_cast<SubjectCore>(this->shared_from_this()), subscriber);
        subscriber->receiveSubscription(conduit);
        std::optional<Completion<F>> completion;
        std::optional<O> current;
        {
            std::lock_guard lock(mutex_);
            if (completion_) {
                completion = completion_;
            } else if (!conduit->cancelled.load()) {
                ownList().push_back(conduit);
                if (source_)
                    current = *source_;
                else
                    current = current_;
            }
        }
        if (completion) {
            if (!conduit->cancelled.exchange(true))
                subscriber->receiveCompletion(*completion);
        } else if (current && !conduit->cancelled.load()) {
            subscriber->receiveValue(*current);
        }
    }

    /// Delivers `value` to the current subscribers without storing it.
    void deliver(const O& value) const {
        std::shared_ptr<const List> list;
        {
            std::lock_guard lock(mutex_);
            if (completion_)
                return;
            list = list_;
        }
        if (!list)
            return;
        for (const auto& conduit : *list)
            if (!conduit->cancelled.load(std::memory_order_acquire))
                conduit->downstream->receiveValue(value);
    }
    void store(O value) const {
        std::lock_guard lock(mutex_);
        current_ = std::move(value);
    }
    std::optional<O> current() const {
        std::lock_guard lock(mutex_);
        if (source_)
            return *source_;
        return current_;
    }
    /// For an owner that keeps the current value itself (a published property), so that a large
    /// value is held once: new subscribers get `*source`. Null hands them the stored value again.
    void useCurrentFrom(const O* source) const {
        std::lock_guard lock(mutex_);
        source_ = source;
    }
    /// Assigns the owner's kept value under the lock that subscriptions copy it under.
    O exchangeKept(O& kept, O value) const {
        std::lock_guard lock(mutex_);
        return std::exchange(kept, std::move(value));
    }
    void complete(const Completion<F>& completion) const {
        std::shared_ptr<const List> list;
        {
            std::lock_guard lock(mutex_);
            if (completion_)
                return;
            completion_ = completion;
            list = std::exchange(list_, nullptr);
        }
        if (!list)
            return;
        for (const auto& conduit : *list)
            if (!conduit->cancelled.exchange(true))
                conduit->downstream->receiveCompletion(completion);
    }
    bool hasSubscribers() const {
        std::lock_guard lock(mutex_);
        return list_ && !list_->empty();
    }

private:
    struct Conduit final : Subscription {
        Conduit(std::weak_ptr<SubjectCore> core, SubscriberPtr<O, F> downstream)
            : core(std::move(core))
            , downstream(std::move(downstream)) {}
        void cancel() override {
            if (cancelled.exchange(true))
                return;
            if (auto owner = core.lock())
                owner->remove(this);
        }
        std::weak_ptr<SubjectCore> core;
        const SubscriberPtr<O, F> downstream;
        std::atomic<bool> cancelled{false};
    };
    using List = std::vector<std::shared_ptr<Conduit>>;

    void remove(const Conduit* conduit) const {
        std::shared_ptr<Conduit> gone;
        {
            std::lock_guard lock(mutex_);
            if (!list_)
                return;
            auto& list = ownList();
            auto it = std::find_if(list.begin(), list.end(), [conduit](const auto& entry) { return entry.get() == conduit; });
            if (it == list.end())
                return;
            gone = std::move(*it);
            list.erase(it);
        }
        // `gone` goes here, outside the lock: releasing a subscriber may run arbitrary code.
    }

    /// The list to change, under the lock: changed in place unless a delivery holds it (every
    /// other holder took it under the lock), so that n subscribers cost O(n), not O(n^2).
    List& ownList() const {
        if (!list_)
            list_ = newShared<List>();
        else if (list_.use_count() > 1)
            list_ = newShared<List>(*list_);
        else // a delivery that let its snapshot go is done reading it
            std::atomic_thread_fence(std::memory_order_acquire);
        return *list_;
    }

    mutable std::mutex mutex_;
    mutable std::shared_ptr<List> list_;
    mutable std::optional<O> current_;
    mutable const O* source_ = nullptr;
    mutable std::optional<Completion<F>> completion_;
};

} // namespace hvk::detail
