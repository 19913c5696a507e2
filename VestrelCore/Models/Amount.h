#pragma once
// `Amount`: a sum of money with the ISO code of its currency. Decoding rounds the value to the
// currency's fraction digits from the shared currency table and keeps the value as sent beside it,
// so that sums of costs are formed exactly and rounded once, where they are shown; values made in
// code stay as given.
// `NullableAmount` may lack value and currency and is never rounded. `Balance` is a plain
// value with a currency.
#include "VestrelCore/Models/Hasher.h"
#include "foundation/Decimal.h"
#include "json/Coding.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace hvk {

struct Amount {
    Decimal value;
    std::string currency;

    Amount() = default;
    Amount(Decimal value, std::string currency)
        : value(value)
        , currency(std::move(currency)) {}

    /// The value as a currency text in the user's locale, the ISO code where the locale puts the
    /// currency sign, cut (not rounded) to the currency's fraction digits; "" when it cannot be made.
    std::string description() const;

    /// The value as the back-end sent it, before decoding rounded it; `value` for an amount made
    /// in code or whose value was replaced since.
    const Decimal& exactValue() const noexcept {
        return decoded_ && decoded_->rounded == value ? decoded_->exact : value;
    }
    /// An amount as decoding makes it: `exact` rounded to the currency's digits, kept as `exactValue`.
    static Amount decoded(Decimal exact, std::string currency);

    /// 1.5 equals 1.50; the currency text must match exactly. The unrounded value is not compared.
    friend bool operator==(const Amount& a, const Amount& b) {
        return a.value == b.value && a.currency == b.currency;
    }

private:
    struct Decoded {
        Decimal exact;
        Decimal rounded;
    };
    std::optional<Decoded> decoded_;
};

struct NullableAmount {
    std::optional<Decimal> value;
    std::optional<std::string> currency;

    /// None without a value; without a currency (or with "") two fraction digits and no code.
    std::optional<std::string> formattedText() const;

    friend bool operator==(const NullableAmount&, const NullableAmount&) = default;

    static constexpr auto codingKeys = json::keys(json::key("value", &NullableAmount::value),
                                                  json::key("currency", &NullableAmount::currency));
};

/// A balance as the back-end sends it, exact like every sum of money here.
struct Balance {
    Decimal value;
    std::string currency;

    static constexpr auto codingKeys =
        json::keys(json::key("value", &Balance::value), json::key("currency", &Balance::currency));
};

/// The rounding of decoding: to `digits` fraction digits, halves away from zero, only when the
/// value has more; a value with fewer digits keeps them. A negative count rounds nothing.
Decimal roundedToCurrencyDigits(const Decimal& value, int digits);

} // namespace hvk

template <> struct std::hash<hvk::Amount> {
    std::size_t operator()(const hvk::Amount& amount) const noexcept {
        return hvk::Hasher().combine(amount.value).combine(amount.currency).finalize();
    }
};

/// {"value": number, "currency": text}, both required; the value is rounded on decoding and
/// written exactly as stored.
template <> struct hvk::json::Coding<hvk::Amount> {
    static hvk::Amount decode(Reader& reader);
    static void encode(Writer& writer, const hvk::Amount& amount);
};
