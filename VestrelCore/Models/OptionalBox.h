#pragma once
// `OptionalBox<T>`: an optional whose value lives on the heap. A record that holds several large
// alternatives of which at most one is ever set pays one pointer for each unset one, instead of
// the full size of every alternative. Reads like `std::optional`; copies are deep.
#include <compare>
#include <memory>
#include <optional>
#include <utility>

namespace hvk {

template <class T> class OptionalBox {
public:
    using value_type = T;

    OptionalBox() noexcept = default;
    OptionalBox(std::nullopt_t) noexcept {}
    OptionalBox(const T& value)
        : value_(std::make_unique<T>(value)) {}
    OptionalBox(T&& value)
        : value_(std::make_unique<T>(std::move(value))) {}
    OptionalBox(const OptionalBox& other)
        : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    OptionalBox(OptionalBox&&) noexcept = default;
    ~OptionalBox() = default;

    OptionalBox& operator=(const OptionalBox& other) {
        if (this != &other)
            assign(other.value_.get());
        return *this;
    }
    OptionalBox& operator=(OptionalBox&&) noexcept = default;
    OptionalBox& operator=(std::nullopt_t) noexcept {
        value_.reset();
        return *this;
    }
    OptionalBox& operator=(const T& value) {
        assign(&value);
        return *this;
    }
    OptionalBox& operator=(T&& value) {
        if (value_)
            *value_ = std::move(value);
        else
            value_ = std::make_unique<T>(std::move(value));
        return *this;
    }

    template <class... Args> T& emplace(Args&&... args) {
        value_.reset();
        value_ = std::make_unique<T>(std::forward<Args>(args)...);
        return *value_;
    }
    void reset() noexcept { value_.reset(); }

    bool has_value() const noexcept { return value_ != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }

    T& operator*() & noexcept { return *value_; }
    const T& operator*() const& noexcept { return *value_; }
    T&& operator*() && noexcept { return std::move(*value_); }
    T* operator->() noexcept { return value_.get(); }
    const T* operator->() const noexcept { return value_.get(); }

    friend bool operator==(const OptionalBox& box, std::nullopt_t) noexcept { return !box.has_value(); }

private:
    void assign(const T* value) {
        if (!value)
            value_.reset();
        else if (value_)
            *value_ = *value;
        else
            value_ = std::make_unique<T>(*value);
    }

    std::unique_ptr<T> value_;
};

} // namespace hvk
