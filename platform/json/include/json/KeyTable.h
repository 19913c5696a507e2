#pragma once
// `KeyTable`: finds a key among a model's fixed key names with one hashed probe (rarely two)
// instead of comparing it with every name. Built at compile time from the names.
#include "json/Reader.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace hvk::json::detail {

template <std::size_t N> class KeyTable {
public:
    constexpr explicit KeyTable(const std::array<std::string_view, N>& names)
        : names_(names) {
        // A repeated name lands after its first in the same probe chain, so the first is found.
        for (std::size_t i = 0; i < N; ++i) {
            std::size_t slot = hash(names[i]) & mask;
            while (slots_[slot] != 0)
                slot = (slot + 1) & mask;
            slots_[slot] = static_cast<std::uint16_t>(i + 1);
        }
    }

    /// The index of the name equal to `key`; N when there is none.
    std::size_t find(std::string_view key) const noexcept {
        for (std::size_t slot = hash(key) & mask;; slot = (slot + 1) & mask) {
            const std::size_t entry = slots_[slot];
            if (entry == 0)
                return N;
            if (sameText(names_[entry - 1], key))
                return entry - 1;
        }
    }

    /// Whether the name number `index` (below N) equals `key`.
    bool matches(std::size_t index, std::string_view key) const noexcept {
        return sameText(names_[index], key);
    }

private:
    static constexpr std::size_t slotCount = std::bit_ceil(N * 4 < 8 ? std::size_t(8) : N * 4);
    static constexpr std::size_t mask = slotCount - 1;
    static_assert(N < 0xFFFF, "too many keys");

    static constexpr std::size_t hash(std::string_view key) noexcept {
        if (key.empty())
            return 0;
        const auto at = [&](std::size_t i) {
            return static_cast<std::size_t>(static_cast<unsigned char>(key[i]));
        };
        return key.size() * 37 + at(0) * 5 + at(key.size() - 1) * 11 + at(key.size() / 2) * 3;
    }

    std::array<std::string_view, N> names_;
    std::array<std::uint16_t, slotCount> slots_{};
};

} // namespace hvk::json::detail
