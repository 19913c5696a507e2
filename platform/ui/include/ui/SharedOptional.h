#pragma once
// An optional value that copies share until one of them is changed (copy on write): for the
// large, rarely set parts of an element, which is copied often and whose copies mostly keep them.
#include <memory>
#include <optional>
#include <utility>

namespace hvk {

template <class T> class SharedOptional {
public:
    SharedOptional() noexcept = default;
    SharedOptional(std::nullopt_t) noexcept {} // NOLINT: as std::optional
    SharedOptional(const T& value) : value_(std::make_shared<T>(value)) {} // NOLINT
    SharedOptional(T&& value) : value_(std::make_shared<T>(std::move(value))) {} // NOLINT
    SharedOptional(const std::optional<T>& value) { // NOLINT
        if (value)
            value_ = std::make_shared<T>(*value);
    }
    SharedOptional(std::optional<T>&& value) { // NOLINT
        if (value)
            value_ = std::make_shared<T>(std::move(*value));
    }

    bool has_value() const noexcept { return value_ != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }

    const T& operator*() const { return checked(); }
    const T* operator->() const { return &checked(); }
    const T& value() const { return checked(); }
    // Changing: the value becomes this one's own first.
    T& operator*() { return own(); }
    T* operator->() { return &own(); }
    T& value() { return own(); }

    template <class U> T value_or(U&& fallback) const {
        return value_ ? *value_ : static_cast<T>(std::forward<U>(fallback));
    }
    template <class... Args> T& emplace(Args&&... args) {
        value_ = std::make_shared<T>(std::forward<Args>(args)...);
        return *value_;
    }
    void reset() noexcept { value_.reset(); }
    operator std::optional<T>() const { // NOLINT: reads as the optional it stands for
        return value_ ? std::optional<T>(*value_) : std::nullopt;
    }

    friend bool operator==(const SharedOptional& a, const SharedOptional& b) {
        if (a.value_ == b.value_)
            return true;
        return a.value_ && b.value_ && *a.value_ == *b.value_;
    }
    friend bool operator==(const SharedOptional& a, std::nullopt_t) noexcept { return !a.value_; }
    friend bool operator==(const SharedOptional& a, const T& b) { return a.value_ && *a.value_ == b; }
    // Chosen over std::optional's own comparison with any value, which would take this for a T.
    friend bool operator==(const SharedOptional& a, const std::optional<T>& b) {
        return a.value_ ? b && *a.value_ == *b : !b;
    }

private:
    const T& checked() const {
        if (!value_)
            throw std::bad_optional_access();
        return *value_;
    }
    T& own() {
        if (!value_)
            throw std::bad_optional_access();
        if (value_.use_count() > 1)
            value_ = std::make_shared<T>(*value_);
        return *value_;
    }
    std::shared_ptr<T> value_;
};

} // namespace hvk
