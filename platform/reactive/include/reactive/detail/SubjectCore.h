#pragma once
// The subscriber list behind subjects and published values. Safe to send to, subscribe to and
// cancel from several threads: a delivery runs over a snapshot of the list, which a change then
// copies, and no lock is held while a subscriber runs.
#include "reactive/AnyPublisher.h"
#include "reactive/detail/SubscriberList.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <utility>

namespace hvk::detail {

template <class O, class F>
class SubjectCore final : public PublisherBase<O, F>,
                          public SubscriberList,
                          public std::enable_shared_from_this<SubjectCore<O, F>> {
public:
    /// With a current value, every new subscriber gets it first.
    explicit SubjectCore(std::optional<O> current = std::nullopt)
        : current_(std::move(current)) {}

    void subscribe(SubscriberPtr<O, F> subscriber) const override {
        std::shared_ptr<Entry> conduit = newShared<Conduit, Entry>(
            std::weak_ptr<const SubscriberList>(this->shared_from_this()), subscriber);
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
        std::shared_ptr<const Entries> list;
        {
            std::lock_guard lock(mutex_);
            if (completion_)
                return;
            list = snapshot();
        }
        if (!list)
            return;
        for (const auto& entry : *list)
            if (!entry->cancelled.load(std::memory_order_acquire))
                static_cast<const Conduit&>(*entry).downstream->receiveValue(value);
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
        std::shared_ptr<const Entries> list;
        {
            std::lock_guard lock(mutex_);
            if (completion_)
                return;
            completion_ = completion;
            list = takeAll();
        }
        if (!list)
            return;
        for (const auto& entry : *list)
            if (!entry->cancelled.exchange(true))
                static_cast<const Conduit&>(*entry).downstream->receiveCompletion(completion);
    }

private:
    // Every entry of this subject's list is one of these.
    struct Conduit final : Entry {
        Conduit(std::weak_ptr<const SubscriberList> owner, SubscriberPtr<O, F> downstream)
            : Entry(std::move(owner))
            , downstream(std::move(downstream)) {}
        const SubscriberPtr<O, F> downstream;
    };

    mutable std::optional<O> current_;
    mutable const O* source_ = nullptr;
    mutable std::optional<Completion<F>> completion_;
};

} // namespace hvk::detail
