#pragma once
// A pointer to a value that its copies share, with the count in the value's own allocation: one
// pointer in each holder where a shared_ptr takes two. Elements are copied often and each holds
// several shared parts (its lists, its attributes), so the second pointer of each weighed on every
// row of a long list. A watch tells whether the value is still held without holding it.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

namespace hvk::detail {

template <class T> class CountedWatch;

template <class T> class CountedPtr {
public:
    CountedPtr() noexcept = default;
    CountedPtr(std::nullptr_t) noexcept {} // NOLINT: as a shared_ptr
    CountedPtr(const CountedPtr& other) noexcept
        : block_(other.block_) {
        if (block_)
            block_->holders.fetch_add(1, std::memory_order_relaxed);
    }
    CountedPtr(CountedPtr&& other) noexcept
        : block_(std::exchange(other.block_, nullptr)) {}
    CountedPtr& operator=(const CountedPtr& other) noexcept {
        CountedPtr(other).swap(*this);
        return *this;
    }
    CountedPtr& operator=(CountedPtr&& other) noexcept {
        CountedPtr(std::move(other)).swap(*this);
        return *this;
    }
    ~CountedPtr() { release(); }

    template <class... Args> static CountedPtr make(Args&&... args) {
        CountedPtr made;
        made.block_ = new Block(std::forward<Args>(args)...);
        return made;
    }

    T* get() const noexcept { return block_ ? &block_->value : nullptr; }
    T& operator*() const noexcept { return block_->value; }
    T* operator->() const noexcept { return &block_->value; }
    explicit operator bool() const noexcept { return block_ != nullptr; }
    /// How many hold the value (0 for none), as a shared_ptr's count.
    long use_count() const noexcept {
        return block_ ? static_cast<long>(block_->holders.load(std::memory_order_acquire)) : 0;
    }
    void reset() noexcept { CountedPtr().swap(*this); }
    void swap(CountedPtr& other) noexcept { std::swap(block_, other.block_); }
    friend bool operator==(const CountedPtr& a, const CountedPtr& b) noexcept { return a.block_ == b.block_; }
    friend bool operator==(const CountedPtr& a, std::nullptr_t) noexcept { return a.block_ == nullptr; }

private:
    friend class CountedWatch<T>;
    struct Block {
        template <class... Args>
        explicit Block(Args&&... args)
            : value(std::forward<Args>(args)...) {}
        ~Block() {}
        // The holders together count as one watcher: the allocation goes when the last of either
        // goes, the value when the last holder does.
        std::atomic<std::uint32_t> holders{1}, watchers{1};
        // Made as a value of its own, not const: a holder of a const view of it that alone holds
        // it may change it (as one made by make_shared and shared as const).
        union {
            std::remove_const_t<T> value;
        };
    };
    static void unwatch(Block* block) noexcept {
        if (block->watchers.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete block;
    }
    void release() noexcept {
        if (block_ && block_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            using Value = std::remove_const_t<T>;
            block_->value.~Value();
            unwatch(block_);
        }
        block_ = nullptr;
    }
    Block* block_ = nullptr;
};

/// Sees a value of a `CountedPtr` without keeping it: while a watch stands, the value's address is
/// not given to another one, so a watch of the same address is of the very same value.
template <class T> class CountedWatch {
public:
    CountedWatch() noexcept = default;
    explicit CountedWatch(const CountedPtr<T>& held) noexcept
        : block_(held.block_) {
        if (block_)
            block_->watchers.fetch_add(1, std::memory_order_relaxed);
    }
    CountedWatch(const CountedWatch& other) noexcept
        : CountedWatch() {
        *this = other;
    }
    CountedWatch(CountedWatch&& other) noexcept
        : block_(std::exchange(other.block_, nullptr)) {}
    CountedWatch& operator=(const CountedWatch& other) noexcept {
        if (this != &other) {
            if (other.block_)
                other.block_->watchers.fetch_add(1, std::memory_order_relaxed);
            drop();
            block_ = other.block_;
        }
        return *this;
    }
    CountedWatch& operator=(CountedWatch&& other) noexcept {
        if (this != &other) {
            drop();
            block_ = std::exchange(other.block_, nullptr);
        }
        return *this;
    }
    ~CountedWatch() { drop(); }

    bool expired() const noexcept { return !block_ || block_->holders.load(std::memory_order_acquire) == 0; }
    /// Whether `held` holds the very value watched, and it is still held.
    bool watches(const CountedPtr<T>& held) const noexcept {
        return block_ && held.block_ == block_ && !expired();
    }

private:
    void drop() noexcept {
        if (block_)
            CountedPtr<T>::unwatch(std::exchange(block_, nullptr));
    }
    typename CountedPtr<T>::Block* block_ = nullptr;
};

} // namespace hvk::detail
