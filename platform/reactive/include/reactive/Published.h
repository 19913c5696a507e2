#pragma once
// Observable state of view models.
//
// `Published<T>` announces an assignment before it stores it (will-set): its publisher, and
// the owner's `objectWillChange`, deliver while the property still holds the old value.
// Every assignment is delivered, also of an equal value. Its publisher gives the current
// value on subscription, then every assignment. Use from the main queue.
//
//     class CounterModel : public ObservableObject {
//     public:
//         Published<int> count{this, 0};
//     };
#include "reactive/AnyPublisher.h"
#include "reactive/Subjects.h"
#include "reactive/detail/SubjectCore.h"

namespace hvk {

using ObservableObjectPublisher = PassthroughSubject<Void, Never>;

/// A type whose published properties announce every change on `objectWillChange()`,
/// before the change is stored.
class ObservableObject {
public:
    ObservableObject() = default;
    ObservableObject(const ObservableObject&) = delete;
    ObservableObject& operator=(const ObservableObject&) = delete;
    virtual ~ObservableObject() = default;

    const ObservableObjectPublisher& objectWillChange() const noexcept { return objectWillChange_; }

private:
    ObservableObjectPublisher objectWillChange_;
};

template <class T> class Published {
public:
    explicit Published(T initial)
        : Published(nullptr, std::move(initial)) {}
    /// A property of `owner`, announced on its `objectWillChange()`.
    Published(ObservableObject* owner, T initial)
        : owner_(owner)
        , value_(initial)
        , core_(std::make_shared<detail::SubjectCore<T, Never>>(std::move(initial))) {}

    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    Published& operator=(T value) {
        set(std::move(value));
        return *this;
    }
    void set(T value) {
        if (owner_)
            owner_->objectWillChange().send();
        core_->deliver(value);
        core_->store(value);
        auto old = std::exchange(value_, std::move(value));
        if (didSet_)
            didSet_(old);
    }

    const T& value() const noexcept { return value_; }
    const T& get() const noexcept { return value_; }
    operator const T&() const noexcept { return value_; } // NOLINT: reads like the property itself
    const T* operator->() const noexcept { return &value_; }

    /// The current value first, then every assignment.
    AnyPublisher<T, Never> publisher() const { return AnyPublisher<T, Never>(core_); }

    /// Runs after every assignment is stored, with the previous value.
    void setDidSet(std::function<void(const T& oldValue)> didSet) { didSet_ = std::move(didSet); }

private:
    ObservableObject* owner_;
    T value_;
    std::shared_ptr<detail::SubjectCore<T, Never>> core_;
    std::function<void(const T&)> didSet_;
};

} // namespace hvk
