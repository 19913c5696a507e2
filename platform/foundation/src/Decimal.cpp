/*
 * Does decimal arithmetic on values held as a sign, an integer coefficient of at most 38 digits
 * and a power-of-ten exponent, so 123.45 is 12345 with exponent -2. Text and doubles enter through
 * scanText, while sums, products and quotients are collected in a U256. DecimalBuilder::finish
 * then rounds them to the digit limit and hands over to fitExactly, which moves the exponent into
 * range or gives none. Addition, multiplication and division turn none into an exception through
 * orThrow, while parse and dividedBy return it. Comparison and hashing go by value, so 1.5 and
 * 1.50 count as the same.
 */
#include "foundation/Decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <system_error>

namespace hvk {

namespace {

using u128 = Decimal::Coefficient;
using u64 = std::uint64_t;

constexpr std::array<u128, 40> makePowersOfTen() {
    std::array<u128, 40> powers{};
    u128 value = 1;
    // Stops after storing 10^38 at index 38. The multiplication that follows wraps around, which
    // is defined for unsigned values, and its result is not stored.
    for (std::size_t i = 0; i < powers.size() - 1; ++i) {
        powers[i] = value;
        value *= 10;
    }
    // 10^39 does not fit; the last entry saturates and serves only as "more than any coefficient".
    powers.back() = ~u128{0};
    return powers;
}
constexpr auto powersOfTen = makePowersOfTen();
constexpr u128 coefficientLimit = powersOfTen[Decimal::maxDigits]; // 10^38

// Counts how many powers of ten the value reaches: 7 reaches 10^0 and gives 1, 10 also reaches
// 10^1 and gives 2. The bound stops the count at 39, so the index never passes 10^38.
int digitCount(u128 value) noexcept {
    int digits = 0;
    while (digits < Decimal::maxDigits + 1 && value >= powersOfTen[digits])
        ++digits;
    return digits; // 0 for zero
}

// Writes the decimal digits of `value` (at least one) into `out`; returns how many.
int writeDigits(u128 value, char* out) noexcept {
    // Digits come out lowest first and are turned round below. 2^128 has 39 digits, so 40
    // characters are enough here and in the callers' buffers; no terminator is written.
    char reversed[40];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    for (int i = 0; i < count; ++i)
        out[i] = reversed[count - 1 - i];
    return count;
}

// Unsigned 256-bit integer for products and aligned sums before they are rounded to 38 digits.
struct U256 {
    std::array<u64, 4> limb{}; // little-endian

    static U256 from(u128 value) noexcept {
        U256 r;
        r.limb[0] = static_cast<u64>(value);
        r.limb[1] = static_cast<u64>(value >> 64);
        return r;
    }
    static U256 product(u128 a, u128 b) noexcept {
        const u64 a0 = static_cast<u64>(a), a1 = static_cast<u64>(a >> 64);
        const u64 b0 = static_cast<u64>(b), b1 = static_cast<u64>(b >> 64);
        U256 r;
        // Schoolbook multiplication in base 2^64: each partial product fits 128 bits and is added
        // at the limb where its weight begins. The two middle products share limb 1, and addAt
        // carries upwards from there.
        r.addAt(static_cast<u128>(a0) * b0, 0);
        r.addAt(static_cast<u128>(a0) * b1, 1);
        r.addAt(static_cast<u128>(a1) * b0, 1);
        r.addAt(static_cast<u128>(a1) * b1, 2);
        return r;
    }
    void addAt(u128 value, int at) noexcept {
        u128 carry = value;
        for (int i = at; i < 4 && carry != 0; ++i) {
            const u128 sum = static_cast<u128>(limb[i]) + static_cast<u64>(carry);
            limb[i] = static_cast<u64>(sum);
            // The upper half of the carry is at most 2^64 - 1 and the sum adds at most 1, so the
            // new carry cannot overflow. A carry past the top limb would be lost, so callers keep
            // totals below 2^256.
            carry = (carry >> 64) + (sum >> 64);
        }
    }
    void add(const U256& other) noexcept {
        u64 carry = 0;
        for (int i = 0; i < 4; ++i) {
            const u128 sum = static_cast<u128>(limb[i]) + other.limb[i] + carry;
            limb[i] = static_cast<u64>(sum);
            carry = static_cast<u64>(sum >> 64);
        }
    }
    void subtract(const U256& other) noexcept { // requires *this >= other
        u64 borrow = 0;
        for (int i = 0; i < 4; ++i) {
            const u128 lhs = limb[i];
            // With a full limb and a borrow this reaches 2^64, which is why it is held in 128
            // bits. The wrapped difference below still has the right low 64 bits.
            const u128 rhs = static_cast<u128>(other.limb[i]) + borrow;
            limb[i] = static_cast<u64>(lhs - rhs);
            borrow = lhs < rhs ? 1 : 0;
        }
    }
    void multiplySmall(u64 factor) noexcept { // caller keeps the product below 2^256
        u128 carry = 0;
        for (auto& word : limb) {
            const u128 t = static_cast<u128>(word) * factor + carry;
            word = static_cast<u64>(t);
            carry = t >> 64;
        }
    }
    // Multiplies in chunks of 10^19, the largest power of ten that fits one limb. For n = 40 that
    // is 10^19 twice and then 10^2.
    void multiplyPow10(int n) noexcept {
        for (; n >= 19; n -= 19)
            multiplySmall(static_cast<u64>(powersOfTen[19]));
        if (n > 0)
            multiplySmall(static_cast<u64>(powersOfTen[n]));
    }
    u64 divideSmall(u64 divisor) noexcept { // returns the remainder
        u128 rest = 0;
        for (int i = 3; i >= 0; --i) {
            // Long division from the top limb down. The remainder stays below the divisor, so each
            // partial quotient fits in 64 bits.
            const u128 current = (rest << 64) | limb[i];
            limb[i] = static_cast<u64>(current / divisor);
            rest = current % divisor;
        }
        return static_cast<u64>(rest);
    }
    bool isZero() const noexcept { return (limb[0] | limb[1] | limb[2] | limb[3]) == 0; }
    // A value with anything in the upper two limbs is at least 2^128 and so above every 128-bit
    // limit.
    bool lessThan(u128 value) const noexcept { return limb[2] == 0 && limb[3] == 0 && low128() < value; }
    u128 low128() const noexcept { return (static_cast<u128>(limb[1]) << 64) | limb[0]; }
    friend int compare(const U256& a, const U256& b) noexcept {
        for (int i = 3; i >= 0; --i)
            if (a.limb[i] != b.limb[i])
                return a.limb[i] < b.limb[i] ? -1 : 1;
        return 0;
    }
};

// Whether dropping digits moves the kept part one unit away from zero. `roundDigit` is the
// highest dropped digit, `sticky` whether anything below it was not zero.
bool roundsAway(RoundingMode mode, bool negative, int roundDigit, bool sticky, bool keptIsOdd) noexcept {
    const bool inexact = roundDigit != 0 || sticky;
    switch (mode) {
    case RoundingMode::down:
        return false;
    case RoundingMode::up:
        return inexact;
    // Ties go away from zero for both signs, so 2.5 becomes 3 and -2.5 becomes -3. The sticky flag
    // cannot change a decision made on the round digit alone.
    case RoundingMode::plain:
        return roundDigit >= 5;
    case RoundingMode::bankers:
        // Ties go to the even neighbour: 2.5 stays 2 and 3.5 becomes 4. With 2.51 the sticky flag
        // shows that it is more than a tie, so it becomes 3.
        return roundDigit > 5 || (roundDigit == 5 && (sticky || keptIsOdd));
    case RoundingMode::floor:
        return negative && inexact;
    case RoundingMode::ceiling:
        return !negative && inexact;
    }
    return false;
}

// (r * 10 + digit) divided by `divisor` without leaving 128 bits: r < divisor < 2^127.
int longDivisionStep(u128& rest, int digit, u128 divisor) noexcept {
    u128 accumulated = 0;
    int quotientDigit = 0;
    for (int i = 0; i < 10; ++i) {
        accumulated += rest;
        if (accumulated >= divisor) {
            accumulated -= divisor;
            ++quotientDigit;
        }
    }
    accumulated += static_cast<unsigned>(digit);
    // A loop and not a single test, because a small divisor such as 1 can go into the added digit
    // several times.
    while (accumulated >= divisor) {
        accumulated -= divisor;
        ++quotientDigit;
    }
    rest = accumulated;
    return quotientDigit;
}

// The digits of a decimal text, before rounding and range checks.
struct ParsedText {
    bool negative = false;
    u128 coefficient = 0; // at most 38 significant digits
    long long exponent = 0;
    int roundDigit = 0; // first digit past the 38th
    bool sticky = false;
};

// Reads an optional sign, digits with an optional point, and an optional exponent. Both "5." and
// ".5" pass, but a lone point, an "e" without digits, blanks and trailing characters give none.
// Digits past the 38th survive as the round digit and the sticky flag, so the caller can still
// round correctly.
std::optional<ParsedText> scanText(std::string_view text) noexcept {
    ParsedText parsed;
    std::size_t pos = 0;
    const auto isDigit = [&](std::size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        parsed.negative = text[pos++] == '-';

    int significant = 0;
    long long dropped = 0;
    const auto takeDigit = [&](int digit) {
        // Leading zeros use up none of the 38 places, but the loops below still count those after
        // the point. "0.05" thus gives coefficient 5 with two fraction digits.
        if (significant == 0 && digit == 0)
            return; // leading zero
        if (significant < Decimal::maxDigits) {
            parsed.coefficient = parsed.coefficient * 10 + static_cast<unsigned>(digit);
            ++significant;
            return;
        }
        if (dropped == 0)
            parsed.roundDigit = digit;
        else if (digit != 0)
            parsed.sticky = true;
        ++dropped;
    };

    std::size_t integerDigits = 0;
    while (isDigit(pos)) {
        takeDigit(text[pos++] - '0');
        ++integerDigits;
    }
    long long fractionDigits = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (isDigit(pos)) {
            takeDigit(text[pos++] - '0');
            ++fractionDigits;
        }
    }
    if (integerDigits == 0 && fractionDigits == 0)
        return std::nullopt;

    long long exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            negativeExponent = text[pos++] == '-';
        if (!isDigit(pos))
            return std::nullopt;
        // Saturate: anything this large is out of range anyway, and the sum below cannot overflow.
        constexpr long long exponentCap = 1'000'000'000'000LL;
        while (isDigit(pos)) {
            exponent = std::min(exponentCap, exponent * 10 + (text[pos++] - '0'));
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (pos != text.size())
        return std::nullopt;

    // Each fraction digit lowers the exponent and each digit left out of the coefficient raises
    // it. "123.45e3" gives 12345 with exponent 3 - 2 = 1.
    parsed.exponent = exponent - fractionDigits + dropped;
    return parsed;
}

} // namespace

// Turns wide intermediate results into values: rounds to the digit count and into the range.
struct DecimalBuilder {
    // Does no checking: the exponent must already be in range and the coefficient below 10^38.
    static constexpr Decimal make(u128 coefficient, long long exponent, bool negative) noexcept {
        return Decimal(coefficient, static_cast<std::int32_t>(exponent), negative);
    }

    // None when the rounded value is too large for the exponent range. Values too small for it
    // round to the smallest exponent, possibly to zero.
    static std::optional<Decimal> finish(U256 coefficient, long long exponent, bool negative, int roundDigit,
                                         bool sticky, RoundingMode mode = RoundingMode::bankers,
                                         int digits = Decimal::maxDigits) noexcept {
        // A U256 has at most 78 digits, so from this far down nothing can reach even the round
        // digit. Skipping ahead also bounds the loop below. The sticky flag keeps the value
        // inexact, so rounding up can still give one unit at the smallest exponent.
        if (exponent < Decimal::minExponent - 80) { // every digit lies below the rounding position
            sticky = sticky || roundDigit != 0 || !coefficient.isZero();
            roundDigit = 0;
            coefficient = U256{};
            exponent = Decimal::minExponent;
        }
        const u128 limit = powersOfTen[digits];
        // Drops one digit per pass until the coefficient fits and the exponent is high enough. The
        // previous round digit joins the sticky flag before it is replaced. With two digits
        // wanted, 12345 becomes 1234, 123 and then 12, with round digit 3, sticky set and the
        // exponent raised by 3.
        while (!coefficient.lessThan(limit) || (exponent < Decimal::minExponent)) {
            sticky = sticky || roundDigit != 0;
            roundDigit = static_cast<int>(coefficient.divideSmall(10));
            ++exponent;
        }
        u128 kept = coefficient.low128();
        if (roundsAway(mode, negative, roundDigit, sticky, (kept & 1) != 0)) {
            ++kept;
            // Rounding up a row of nines adds a digit: with two digits, 99 becomes 100, which is
            // stored as 10 with the exponent one higher. The division is exact.
            if (kept == limit) {
                kept /= 10;
                ++exponent;
            }
        }
        return fitExactly(kept, exponent, negative);
    }

    // Moves the exponent into range without changing the value; none when that is impossible.
    static std::optional<Decimal> fitExactly(u128 coefficient, long long exponent, bool negative) noexcept {
        // Zero fits at any exponent, so it is clamped instead of refused, and it loses its sign.
        // Results such as 0 * -1 depend on this.
        if (coefficient == 0) {
            return make(0, std::clamp<long long>(exponent, Decimal::minExponent, Decimal::maxExponent),
                        false);
        }
        // Trades exponent for trailing zeros: 5 at two above the maximum becomes 500 at the
        // maximum. It stops at 38 digits, so even a huge exponent takes few passes.
        while (exponent > Decimal::maxExponent && coefficient < powersOfTen[Decimal::maxDigits - 1]) {
            coefficient *= 10;
            --exponent;
        }
        // The reverse trade works only while the last digit is zero. Results from finish are never
        // below the minimum here, so this serves callers that come directly, such as parse.
        while (exponent < Decimal::minExponent && coefficient % 10 == 0) {
            coefficient /= 10;
            ++exponent;
        }
        if (exponent > Decimal::maxExponent || exponent < Decimal::minExponent)
            return std::nullopt;
        return make(coefficient, exponent, negative);
    }

    static Decimal orThrow(std::optional<Decimal> value) {
        if (!value)
            throw std::overflow_error("Decimal result out of range");
        return *value;
    }

    // Adds or, with negateB set, subtracts by flipping the sign of b. The operand with the larger
    // exponent is scaled to the smaller one: 1.5 + 0.25 becomes 150 + 25 at exponent -2, giving
    // 1.75.
    static std::optional<Decimal> add(const Decimal& a, const Decimal& b, bool negateB) noexcept {
        const bool bNegative = b.negative_ != negateB;
        const bool aIsLarger = a.exponent_ >= b.exponent_;
        const Decimal& x = aIsLarger ? a : b; // larger exponent
        const Decimal& y = aIsLarger ? b : a;
        const bool xNegative = aIsLarger ? a.negative_ : bNegative;
        const bool yNegative = aIsLarger ? bNegative : a.negative_;
        const long long shift = static_cast<long long>(x.exponent_) - y.exponent_;

        // This check also keeps the sum within 256 bits: at most 77 digits plus a 38-digit operand
        // stay below 2^256. A zero x may pass with any shift, since scaling leaves it zero.
        if (x.coefficient_ != 0 && digitCount(x.coefficient_) + shift >= 78) {
            // y is below a tenth of the result's last kept digit, so rounding gives x back.
            return x.negative_ == xNegative ? x : -x;
        }
        U256 aligned = U256::from(x.coefficient_);
        aligned.multiplyPow10(static_cast<int>(shift));
        const U256 other = U256::from(y.coefficient_);
        bool negative = xNegative;
        // Equal signs add the magnitudes. Otherwise the smaller is taken from the larger, as
        // subtract requires, and the larger one gives the sign.
        if (xNegative == yNegative) {
            aligned.add(other);
        } else if (compare(aligned, other) >= 0) {
            aligned.subtract(other);
        } else {
            U256 difference = other;
            difference.subtract(aligned);
            aligned = difference;
            negative = yNegative;
        }
        return finish(aligned, y.exponent_, negative, 0, false);
    }

    // Two 38-digit coefficients give a product below 10^76, so it is exact before rounding.
    // Trailing zeros stay: 1.5 * 0.2 is 30 at exponent -2, or 0.30.
    static std::optional<Decimal> multiply(const Decimal& a, const Decimal& b) noexcept {
        return finish(U256::product(a.coefficient_, b.coefficient_),
                      static_cast<long long>(a.exponent_) + b.exponent_, a.negative_ != b.negative_, 0,
                      false);
    }

    // Long division, one decimal digit at a time; a zero divisor gives none. For 1 / 8 the steps
    // yield 0, 1, 2 and 5, the last three after the point, so the result is 125 at exponent -3.
    static std::optional<Decimal> divide(const Decimal& a, const Decimal& b, int digits) noexcept {
        if (b.coefficient_ == 0)
            return std::nullopt;
        const bool negative = a.negative_ != b.negative_;
        long long exponent = static_cast<long long>(a.exponent_) - b.exponent_;
        if (a.coefficient_ == 0)
            return fitExactly(0, exponent, false);

        const u128 divisor = b.coefficient_;
        char dividendDigits[40];
        const int dividendCount = writeDigits(a.coefficient_, dividendDigits);
        U256 quotient;
        int quotientDigits = 0;
        u128 rest = 0;
        const auto step = [&](int digit) {
            const int q = longDivisionStep(rest, digit, divisor);
            quotient.multiplySmall(10);
            quotient.addAt(static_cast<unsigned>(q), 0);
            // Leading zeros are not counted, so the precision is measured from the first nonzero
            // quotient digit.
            if (quotientDigits > 0 || q != 0)
                ++quotientDigits;
        };
        for (int i = 0; i < dividendCount; ++i)
            step(dividendDigits[i] - '0');
        // Continue past the point until exact or one digit beyond the precision, for rounding.
        while (rest != 0 && quotientDigits <= digits) {
            step(0);
            --exponent;
        }
        // A rest that is not zero goes in as the sticky flag. Without it, a quotient cut off right
        // after a 5 would be taken for an exact tie.
        return finish(quotient, exponent, negative, 0, rest != 0, RoundingMode::bankers, digits);
    }

    // The result is exact and takes the sign of the dividend, so -7 by 3 leaves -1. Both
    // coefficients are treated as if brought to the smaller of the two exponents.
    static Decimal remainder(const Decimal& a, const Decimal& b) {
        if (b.coefficient_ == 0)
            throw std::domain_error("Decimal remainder by zero");
        const int exponent = std::min(a.exponent_, b.exponent_);
        u128 rest = 0;
        if (a.exponent_ >= b.exponent_) {
            // Scaling the dividend could overflow, so its extra zeros are fed through the division
            // step and the quotient digits ignored. For 7 by 0.4, 7 % 4 leaves 3, and one zero
            // turns that into 30 % 4 = 2, meaning 0.2.
            rest = a.coefficient_ % b.coefficient_;
            for (int i = 0; i < a.exponent_ - b.exponent_; ++i)
                longDivisionStep(rest, 0, b.coefficient_);
        } else {
            const int shift = b.exponent_ - a.exponent_;
            // This test also protects the other branch: there the shift is a valid table index and
            // the scaled divisor stays below 10^38. For 7.5 by 2 it computes 75 % 20 = 15, or 1.5.
            if (digitCount(b.coefficient_) + shift > Decimal::maxDigits) {
                rest = a.coefficient_; // the aligned divisor exceeds any 38-digit dividend
            } else {
                rest = a.coefficient_ % (b.coefficient_ * powersOfTen[shift]);
            }
        }
        return make(rest, exponent, a.negative_);
    }
};

std::optional<Decimal> Decimal::parse(std::string_view text) noexcept {
    auto parsed = scanText(text);
    if (!parsed)
        return std::nullopt;
    u128 coefficient = parsed->coefficient;
    long long exponent = parsed->exponent;
    if (roundsAway(RoundingMode::bankers, parsed->negative, parsed->roundDigit, parsed->sticky,
                   (coefficient & 1) != 0)) {
        // Thirty-eight nines rounded up reach 10^38, one digit too many, and become 10^37 with the
        // exponent one higher.
        if (++coefficient == coefficientLimit) {
            coefficient /= 10;
            ++exponent;
        }
    }
    // Text whose value lies below the exponent range gives none unless trailing zeros can absorb
    // the difference; it is not rounded towards zero as finish would do.
    return DecimalBuilder::fitExactly(coefficient, exponent, parsed->negative);
}

// Goes through the shortest text that reads back as the same double, so 0.1 becomes exactly 1 at
// exponent -1 and not its long binary expansion. Values too large throw, while those too small are
// rounded, possibly to zero.
Decimal Decimal::fromDouble(double value) {
    if (!std::isfinite(value))
        throw std::domain_error("Decimal from a non-finite double");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const auto parsed = scanText(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
    return DecimalBuilder::orThrow(DecimalBuilder::finish(U256::from(parsed->coefficient), parsed->exponent,
                                                          parsed->negative, parsed->roundDigit,
                                                          parsed->sticky));
}

Decimal Decimal::pow10(int exponent) {
    if (exponent < minExponent)
        throw std::overflow_error("Decimal power of ten out of range");
    // Exponents up to 37 above the maximum still work, because fitExactly can pad the 1 with that
    // many zeros.
    return DecimalBuilder::orThrow(DecimalBuilder::fitExactly(1, exponent, false));
}

// The coefficient may use all 128 bits; anything beyond 38 digits is rounded with ties to even.
Decimal Decimal::fromParts(bool negative, Coefficient coefficient, int exponent) {
    return DecimalBuilder::orThrow(
        DecimalBuilder::finish(U256::from(coefficient), exponent, negative, 0, false));
}

// Writes plain notation without an exponent and keeps the stored scale, so 150 at exponent -2
// reads 1.50.
std::string Decimal::description() const {
    char digits[40];
    const int count = writeDigits(coefficient_, digits);
    std::string text;
    text.reserve(static_cast<std::size_t>(count) + static_cast<std::size_t>(std::abs(exponent_)) + 3);
    if (negative_)
        text += '-';
    // Zero shows its scale too: exponent -2 gives 0.00, while a positive exponent adds no further
    // zeros.
    if (coefficient_ == 0) {
        text += '0';
        if (exponent_ < 0)
            text.append(1, '.').append(static_cast<std::size_t>(-exponent_), '0');
        return text;
    }
    if (exponent_ >= 0) {
        text.append(digits, static_cast<std::size_t>(count));
        text.append(static_cast<std::size_t>(exponent_), '0');
        return text;
    }
    const int fraction = -exponent_;
    // The point falls inside the digits when there are more of them than fraction places: 12345 at
    // -2 gives 123.45. Otherwise zeros fill the gap, so 5 at -3 gives 0.005.
    if (count > fraction) {
        text.append(digits, static_cast<std::size_t>(count - fraction));
        text += '.';
        text.append(digits + (count - fraction), static_cast<std::size_t>(fraction));
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(fraction - count), '0');
        text.append(digits, static_cast<std::size_t>(count));
    }
    return text;
}

Decimal Decimal::abs() const noexcept {
    return Decimal(coefficient_, exponent_, false);
}
Decimal Decimal::operator-() const noexcept {
    return Decimal(coefficient_, exponent_, !negative_);
}

Decimal Decimal::operator+(const Decimal& other) const {
    return DecimalBuilder::orThrow(DecimalBuilder::add(*this, other, false));
}
Decimal Decimal::operator-(const Decimal& other) const {
    return DecimalBuilder::orThrow(DecimalBuilder::add(*this, other, true));
}
Decimal Decimal::operator*(const Decimal& other) const {
    return DecimalBuilder::orThrow(DecimalBuilder::multiply(*this, other));
}
Decimal Decimal::operator/(const Decimal& divisor) const {
    // Checked here because divide reports a zero divisor as none, which orThrow would turn into an
    // overflow error.
    if (divisor.isZero())
        throw std::domain_error("Decimal division by zero");
    return DecimalBuilder::orThrow(DecimalBuilder::divide(*this, divisor, maxDigits));
}

std::optional<Decimal> Decimal::dividedBy(const Decimal& divisor, int significantDigits) const noexcept {
    // The digit count indexes the table of powers, so it is clamped to 1 through 38.
    return DecimalBuilder::divide(*this, divisor, std::clamp(significantDigits, 1, maxDigits));
}

Decimal Decimal::remainder(const Decimal& divisor) const {
    return DecimalBuilder::remainder(*this, divisor);
}

// The scale counts places after the point, and a negative one rounds to tens, hundreds and so on.
// Widening before negating keeps the smallest int from overflowing.
Decimal Decimal::rounded(int scale, RoundingMode mode) const {
    long long target = std::max<long long>(-static_cast<long long>(scale), minExponent);
    if (coefficient_ == 0)
        return Decimal(0, static_cast<std::int32_t>(std::min<long long>(target, maxExponent)), false);
    if (exponent_ >= target) {
        // Pad with zeros as far as 38 digits allow; the value stays exact.
        const long long room = maxDigits - digitCount(coefficient_);
        // With 1.5 and scale 3 the shift is 2, giving 1500 at exponent -3. If there is too little
        // room, the result has fewer places than asked for.
        const long long shift = std::min<long long>(exponent_ - target, room);
        return Decimal(coefficient_ * powersOfTen[shift], static_cast<std::int32_t>(exponent_ - shift),
                       negative_);
    }
    const long long dropped = target - exponent_;
    u128 kept = 0;
    int roundDigit = 0;
    // These starting values hold when more than 38 digits are dropped: the whole value is then
    // below a tenth of the target unit, so the round digit is 0 and just the sticky flag is set.
    bool sticky = coefficient_ != 0;
    if (dropped <= maxDigits) {
        // At least one digit is dropped here, so the index dropped - 1 is valid. For 2.345 at
        // scale 2, kept is 234 and the round digit 5 with nothing below it, so ties to even give
        // 2.34.
        kept = coefficient_ / powersOfTen[dropped];
        const u128 rest = coefficient_ % powersOfTen[dropped];
        roundDigit = static_cast<int>(rest / powersOfTen[dropped - 1]);
        sticky = rest % powersOfTen[dropped - 1] != 0;
    }
    if (roundsAway(mode, negative_, roundDigit, sticky, (kept & 1) != 0))
        ++kept;
    return DecimalBuilder::orThrow(DecimalBuilder::fitExactly(kept, target, negative_));
}

// Builds text such as -12345e-2 and lets from_chars find the nearest double. That rounds once,
// where converting the coefficient and then scaling it could round twice.
double Decimal::doubleValue() const noexcept {
    char buffer[64];
    char* end = buffer;
    if (negative_)
        *end++ = '-';
    end += writeDigits(coefficient_, end);
    *end++ = 'e';
    end = std::to_chars(end, buffer + sizeof buffer, exponent_).ptr;
    double value = 0;
    std::from_chars(buffer, end, value); // in range: |value| < 1e166
    return value;
}

// Cuts off the fraction towards zero and saturates at the limits of long long.
long long Decimal::intValue() const noexcept {
    u128 magnitude = 0;
    if (exponent_ >= 0) {
        // More than 20 integer digits exceed any long long, so the product is not computed.
        // Otherwise a nonzero coefficient has an exponent of at most 19, and a zero one uses index
        // 0 when its exponent is large.
        if (coefficient_ != 0 && digitCount(coefficient_) + exponent_ > 20) {
            magnitude = ~u128{0};
        } else {
            magnitude = coefficient_ * powersOfTen[exponent_ > 20 ? 0 : exponent_];
        }
    } else if (-exponent_ <= maxDigits) {
        magnitude = coefficient_ / powersOfTen[-exponent_];
    }
    // The negative limit is 2^63 itself, so LLONG_MIN is returned directly and the negation below
    // cannot overflow.
    const u128 limit = negative_ ? static_cast<u128>(LLONG_MAX) + 1 : static_cast<u128>(LLONG_MAX);
    if (magnitude >= limit)
        return negative_ ? LLONG_MIN : LLONG_MAX;
    const auto value = static_cast<long long>(magnitude);
    return negative_ ? -value : value;
}

std::size_t Decimal::hashValue() const noexcept {
    if (coefficient_ == 0)
        return 0;
    u128 coefficient = coefficient_;
    int exponent = exponent_;
    // Trailing zeros are removed so that values that compare as equal hash alike: 150 at -2 and 15
    // at -1 both end as 15 at -1. Zero must return earlier, or this loop would not end.
    while (coefficient % 10 == 0) {
        coefficient /= 10;
        ++exponent;
    }
    std::size_t seed = std::hash<u64>{}(static_cast<u64>(coefficient));
    const auto mix = [&seed](std::size_t value) {
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    mix(std::hash<u64>{}(static_cast<u64>(coefficient >> 64)));
    mix(std::hash<int>{}(exponent));
    mix(negative_ ? 1 : 0);
    return seed;
}

int Decimal::compare(const Decimal& a, const Decimal& b) noexcept {
    const int signA = a.sign(), signB = b.sign();
    if (signA != signB)
        return signA < signB ? -1 : 1;
    if (signA == 0)
        return 0;
    int magnitude = 0;
    // Digit count plus exponent gives the position of the leading digit: 3 for 123.45 and 0 for
    // 0.999. Different positions settle the order without any scaling.
    const int adjustedA = digitCount(a.coefficient_) + a.exponent_;
    const int adjustedB = digitCount(b.coefficient_) + b.exponent_;
    if (adjustedA != adjustedB) {
        magnitude = adjustedA < adjustedB ? -1 : 1;
    } else {
        // Same leading position, so the shifted coefficient has no more digits than the other.
        u128 x = a.coefficient_, y = b.coefficient_;
        // With equal positions the exponents differ by exactly the difference in digit counts, at
        // most 37, so the index is valid and the product stays below 10^38. For 1.5 and 1.50, 15
        // becomes 150 and they match.
        if (a.exponent_ > b.exponent_)
            x *= powersOfTen[a.exponent_ - b.exponent_];
        else
            y *= powersOfTen[b.exponent_ - a.exponent_];
        magnitude = x == y ? 0 : (x < y ? -1 : 1);
    }
    // Of two negative values the one with the larger magnitude is the smaller.
    return signA > 0 ? magnitude : -magnitude;
}

std::ostream& operator<<(std::ostream& out, const Decimal& value) {
    return out << value.description();
}

} // namespace hvk
