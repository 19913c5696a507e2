#pragma once
// `Decimal`: exact base-10 number for money and quantities, up to 38 significant digits.
//
// A value is sign, coefficient (at most 38 digits) and exponent in [minExponent, maxExponent].
// The exponent is kept as the text gave it, so "1.50" prints as "1.50" but equals 1.5.
// Results that need more than 38 digits are rounded half to even. Operations whose result lies
// beyond the exponent range throw std::overflow_error; division and remainder by zero throw
// std::domain_error (`dividedBy` reports both as none instead). Zero is never negative.
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace hvk {

enum class RoundingMode {
    plain,   // halves away from zero
    down,    // toward zero
    up,      // away from zero
    bankers, // halves to even
    floor,   // toward negative infinity
    ceiling, // toward positive infinity
};

class Decimal {
public:
    __extension__ using Coefficient = unsigned __int128; // 38 digits need more than 64 bits

    static constexpr int maxDigits = 38;
    static constexpr int minExponent = -128;
    static constexpr int maxExponent = 127;

    constexpr Decimal() noexcept = default;

    // Any integer converts exactly (64-bit integers need at most 20 digits).
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
             !std::same_as<T, char16_t> && !std::same_as<T, char32_t> &&
             !std::same_as<T, wchar_t>) constexpr Decimal(T value) noexcept // NOLINT: implicit, integers are
                                                                            // exact decimals
    {
        if constexpr (std::is_signed_v<T>) {
            negative_ = value < 0;
            // Negate in unsigned arithmetic so the minimum value does not overflow.
            auto magnitude = static_cast<std::make_unsigned_t<T>>(value);
            if (negative_)
                magnitude = static_cast<std::make_unsigned_t<T>>(0u - magnitude);
            coefficient_ = magnitude;
        } else {
            coefficient_ = value;
        }
    }

    /// Parses [+-]digits[.digits][(e|E)[+-]digits], the JSON number grammar plus a leading '+',
    /// leading zeros, and a point with digits on one side only ("12." and ".5", as typed input).
    /// None for anything else (empty, blanks, ".", "1e", "NaN", "inf", "--1", "0x1") and for
    /// values outside the exponent range. More than 38 significant digits round half to even.
    static std::optional<Decimal> parse(std::string_view text) noexcept;

    /// The double's shortest round-trip text, read as a decimal. Throws std::domain_error for NaN
    /// and infinities, std::overflow_error beyond the range; tiny values round toward zero.
    static Decimal fromDouble(double value);

    /// 10 raised to `exponent`; throws std::overflow_error outside the exponent range.
    static Decimal pow10(int exponent);

    /// Builds sign * coefficient * 10^exponent, rounding to 38 digits; throws std::overflow_error
    /// beyond the range.
    static Decimal fromParts(bool negative, Coefficient coefficient, int exponent);

    /// Plain positional text, never exponent notation: "1500", "0.0015", "-0.05", "1.50".
    std::string description() const;

    bool isZero() const noexcept { return coefficient_ == 0; }
    bool isNegative() const noexcept { return negative_; }
    /// -1, 0 or 1.
    int sign() const noexcept { return coefficient_ == 0 ? 0 : (negative_ ? -1 : 1); }
    Coefficient coefficient() const noexcept { return coefficient_; }
    int exponent() const noexcept { return exponent_; }
    /// Digits after the decimal point as stored: the negated exponent (negative for 15e1).
    int scale() const noexcept { return -exponent_; }

    Decimal abs() const noexcept;
    Decimal operator-() const noexcept;
    Decimal operator+() const noexcept { return *this; }

    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator*(const Decimal& other) const;
    /// Quotient to 38 significant digits, half to even; an exact quotient keeps the smallest
    /// exponent it needs (1 / 4 is 0.25). Throws std::domain_error when `divisor` is zero.
    Decimal operator/(const Decimal& divisor) const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& divisor) { return *this = *this / divisor; }

    /// Like `/` but with `significantDigits` (1 to 38) and none for a zero divisor or overflow.
    std::optional<Decimal> dividedBy(const Decimal& divisor,
                                     int significantDigits = maxDigits) const noexcept;

    /// Exact remainder of the division truncated toward zero; it takes the dividend's sign.
    /// Throws std::domain_error when `divisor` is zero.
    Decimal remainder(const Decimal& divisor) const;

    /// Rounds to `scale` fraction digits (negative: to tens, hundreds, ...). The result has exactly
    /// that exponent ("1.5" to 2 gives "1.50") unless padding would pass 38 digits or the range.
    Decimal rounded(int scale, RoundingMode mode) const;

    /// Nearest double (correctly rounded from the exact value).
    double doubleValue() const noexcept;
    /// Integer part (toward zero), saturated to the range of long long.
    long long intValue() const noexcept;

    /// Equal values give equal hashes whatever their exponents.
    std::size_t hashValue() const noexcept;

    friend bool operator==(const Decimal& a, const Decimal& b) noexcept { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept {
        return compare(a, b) <=> 0;
    }

    friend std::ostream& operator<<(std::ostream& out, const Decimal& value);

private:
    friend struct DecimalBuilder;
    constexpr Decimal(Coefficient coefficient, std::int32_t exponent, bool negative) noexcept
        : coefficient_(coefficient)
        , exponent_(exponent)
        , negative_(negative && coefficient != 0) {}

    static int compare(const Decimal& a, const Decimal& b) noexcept;

    Coefficient coefficient_ = 0;
    std::int32_t exponent_ = 0;
    bool negative_ = false;
};

} // namespace hvk

template <> struct std::hash<hvk::Decimal> {
    std::size_t operator()(const hvk::Decimal& value) const noexcept { return value.hashValue(); }
};
