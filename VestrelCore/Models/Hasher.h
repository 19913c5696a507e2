#pragma once
// `Hasher`: feeds the fields of a record one by one into one hash value, so records hash the way
// they compare. Optional fields go in with a present-or-absent marker first.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace hvk {

class Hasher {
public:
    template <class T> Hasher& combine(const T& value) {
        mix(std::hash<T>{}(value));
        return *this;
    }
    template <class T> Hasher& combine(const std::optional<T>& value) {
        mix(value ? 1u : 0u);
        if (value)
            combine(*value);
        return *this;
    }
    std::size_t finalize() const noexcept { return static_cast<std::size_t>(state_); }

private:
    void mix(std::size_t value) noexcept {
        // 64-bit variant of boost::hash_combine's mixing step.
        state_ ^= static_cast<std::uint64_t>(value) + 0x9e3779b97f4a7c15ULL + (state_ << 6) + (state_ >> 2);
    }
    std::uint64_t state_ = 0;
};

} // namespace hvk
