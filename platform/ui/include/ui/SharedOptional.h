#pragma once
// An optional value that copies share until one of them is changed (copy on write): for the
// large, rarely set parts of an element, which is copied often and whose copies mostly keep them.
// One pointer to the value and its count: an element holds several of these.
#include <atomic>
#include <cstddef>
#include <optional>
#include <utility>

namespace hvk {

template <class T> class SharedOptional {
public:
    SharedOptional() noexcept = default;
    SharedOptional(std::nullopt_t) noexcept {} // NOLINT: as std::optional
    // NOLINTNEXTLINE: as std::optional
    SharedOptional(const T& value)
        : box_(new Box(value)) {}
    // NOLINTNEXTLINE: as std::optional
    SharedOptional(T&& value)
        : box_(new Box(std::move(value))) {}
    SharedOptional(const std::optional<T>& value) { // NOLINT
        if (value)
            box_ = new Box(*value);
    }
    SharedOptional(std::optional<T>&& value) { // NOLINT
        if (value)
            box_ = new Box(std::move(*value));
    }
    SharedOptional(const SharedOptional& other) noexcept
        : box_(other.box_) {
        if (box_)
            box_->count.fetch_add(1, std::memory_order_relaxed);
    }
    SharedOptional(SharedOptional&& other) noexcept
        : box_(std::exchange(other.box_, nullptr)) {}
    SharedOptional& operator=(const SharedOptional& other) noexcept {
        SharedOptional(other).swap(*this);
        return *this;
    }
    SharedOptional& operator=(SharedOptional&& other) noexcept {
        SharedOptional(std::move(other)).swap(*this);
        return *this;
    }
    ~SharedOptional() { release(); }

    bool has_value() const noexcept { return box_ != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }

    const T& operator*() const { return checked(); }
    const T* operator->() const { return &checked(); }
    const T& value() const { return checked(); }
    // Changing: the value becomes this one's own first.
    T& operator*() { return own(); }
    T* operator->() { return &own(); }
    T& value() { return own(); }

    template <class U> T value_or(U&& fallback) const {
        return box_ ? box_->value : static_cast<T>(std::forward<U>(fallback));
    }
    template <class... Args> T& emplace(Args&&... args) {
        auto* made = new Box(std::forward<Args>(args)...);
        release();
        box_ = made;
        return box_->value;
    }
    void reset() noexcept { release(); }
    operator std::optional<T>() const { // NOLINT: reads as the optional it stands for
        return box_ ? std::optional<T>(box_->value) : std::nullopt;
    }
    void swap(SharedOptional& other) noexcept { std::swap(box_, other.box_); }

    friend bool operator==(const SharedOptional& a, const SharedOptional& b) {
        if (a.box_ == b.box_)
            return true;
        return a.box_ && b.box_ && a.box_->value == b.box_->value;
    }
    friend bool operator==(const SharedOptional& a, std::nullopt_t) noexcept { return !a.box_; }
    friend bool operator==(const SharedOptional& a, const T& b) { return a.box_ && a.box_->value == b; }
    // Chosen over std::optional's own comparison with any value, which would take this for a T.
    friend bool operator==(const SharedOptional& a, const std::optional<T>& b) {
        return a.box_ ? b && a.box_->value == *b : !b;
    }

private:
    struct Box {
        template <class... Args>
        explicit Box(Args&&... args)
            : value(std::forward<Args>(args)...) {}
        std::atomic<std::size_t> count{1}; // the copies that share it
        T value;
    };
    const T& checked() const {
        if (!box_)
            throw std::bad_optional_access();
        return box_->value;
    }
    T& own() {
        if (!box_)
            throw std::bad_optional_access();
        if (box_->count.load(std::memory_order_acquire) > 1) {
            auto* mine = new Box(std::as_const(box_->value));
            release();
            box_ = mine;
        }
        return box_->value;
    }
    void release() noexcept {
        if (auto* box = std::exchange(box_, nullptr);
            box && box->count.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete box;
    }
    Box* box_ = nullptr;
};

} // namespace hvk
