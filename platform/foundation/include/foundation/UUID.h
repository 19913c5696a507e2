#pragma once
// `UUID`: a 128-bit identifier. Random ones are version 4 from the kernel's CSPRNG.
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

class UUID {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    /// The nil UUID (all zero); use `random()` for a fresh one.
    constexpr UUID() noexcept = default;
    constexpr explicit UUID(const Bytes& bytes) noexcept
        : bytes_(bytes) {}

    /// A version 4, variant 1 UUID. Throws std::system_error when the kernel gives no randomness.
    static UUID random();
    /// Reads the 8-4-4-4-12 hexadecimal form, either case; none for anything else.
    static std::optional<UUID> parse(std::string_view text) noexcept;

    /// Upper-case 8-4-4-4-12 form, e.g. "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
    std::string uuidString() const;
    const Bytes& bytes() const noexcept { return bytes_; }

    friend bool operator==(const UUID&, const UUID&) = default;
    friend auto operator<=>(const UUID&, const UUID&) = default;

private:
    Bytes bytes_{};
};

} // namespace hvk

template <> struct std::hash<hvk::UUID> { std::size_t operator()(const hvk::UUID& uuid) const noexcept; };
