#pragma once
// Observable state of view models.
//
// `Published<T>` announces an assignment before it stores it (will-set): its publisher, and
// the owner's `objectWillChange`, deliver while the property still holds the old value.
// Every assignment is delivered, also of an equal value. Its publisher gives the current
// value on subscription, then every assignment. Use from the main queue.
//
// Reading a property tells the reader of the thread, if one is set: the UI layer sets one while
// it builds a view, so that the view depends on the properties it read and on no others.
//
//     class CounterModel : public ObservableObject {
//     public:
//         Published<int> count{this, 0};
//     };
#include "reactive/AnyPublisher.h"
#include "reactive/Subjects.h"
#include "reactive/detail/SubjectCore.h"

#include <memory>
#include <utility>

namespace hvk {

using ObservableObjectPublisher = PassthroughSubject<Void, Never>;
class ObservableObject;

namespace detail {
/// Told of every published property read on its thread while it is the current one.
class PropertyReader {
public:
    virtual void read(const ObservableObject& owner, const void* property) noexcept = 0;

protected:
    ~PropertyReader() = default;
};
inline thread_local PropertyReader* currentPropertyReader = nullptr;
} // namespace detail

/// A type whose published properties announce every change on `objectWillChange()`,
/// before the change is stored.
class ObservableObject {
public:
    ObservableObject() = default;
    ObservableObject(const ObservableObject&) = delete;
    ObservableObject& operator=(const ObservableObject&) = delete;
    virtual ~ObservableObject() = default;

    const ObservableObjectPublisher& objectWillChange() const noexcept { return objectWillChange_; }
    /// While `objectWillChange` delivers: the published property being assigned; null for a
    /// change announced by hand, which may concern anything.
    const void* changingProperty() const noexcept { return changing_; }
    /// Expires with the object: tells a new object made at a gone one's address from it.
    std::weak_ptr<const void> lifetime() const noexcept { return alive_; }

private:
    template <class T> friend class Published;
    void announce(const void* property) {
        const auto* outer = std::exchange(changing_, property);
        objectWillChange_.send();
        changing_ = outer;
    }

    ObservableObjectPublisher objectWillChange_;
    const void* changing_ = nullptr;
    std::shared_ptr<const char> alive_ = detail::newShared<const char>('\0');
};

template <class T> class Published {
public:
    explicit Published(T initial)
        : Published(nullptr, std::move(initial)) {}
    /// A property of `owner`, announced on its `objectWillChange()`.
    Published(ObservableObject* owner, T initial)
        : owner_(owner)
        , value_(std::move(initial))
        , core_(detail::newShared<detail::SubjectCore<T, Never>>()) {
        core_->useCurrentFrom(&value_);
    }
    /// A publisher that outlives the property still gives its last value to new subscribers.
    ~Published() {
        core_->useCurrentFrom(nullptr);
        core_->store(std::move(value_));
    }

    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    Published& operator=(T value) {
        set(std::move(value));
        return *this;
    }
    void set(T value) {
        if (owner_)
            owner_->announce(this);
        core_->deliver(value);
        // The subject hands new subscribers this one value instead of a copy of its own.
        auto old = core_->exchangeKept(value_, std::move(value));
        if (didSet_)
            didSet_(old);
    }

    const T& value() const noexcept {
        noteRead();
        return value_;
    }
    const T& get() const noexcept { return value(); }
    operator const T&() const noexcept { return value(); } // NOLINT: reads like the property itself
    const T* operator->() const noexcept { return &value(); }
    /// The value, read without making the view being built depend on it.
    const T& peek() const noexcept { return value_; }
    /// Makes the view being built depend on the property without reading it: for state that an
    /// owner keeps beside it (a snapshot for other threads) and hands out instead.
    void markRead() const noexcept { noteRead(); }

    /// The current value first, then every assignment.
    AnyPublisher<T, Never> publisher() const { return AnyPublisher<T, Never>(core_); }

    /// Runs after every assignment is stored, with the previous value.
    void setDidSet(std::function<void(const T& oldValue)> didSet) { didSet_ = std::move(didSet); }

private:
    void noteRead() const noexcept {
        if (owner_ && detail::currentPropertyReader)
            detail::currentPropertyReader->read(*owner_, this);
    }

    ObservableObject* owner_;
    T value_;
    std::shared_ptr<detail::SubjectCore<T, Never>> core_;
    std::function<void(const T&)> didSet_;
};

} // namespace hvk
