/*
 * Reads, writes and formats money amounts, with `CurrenciesStore` supplying the number of decimals
 * for each currency. Decoding goes through `AmountFields` into `Amount::decoded`, which rounds the
 * value and remembers the exact number if rounding changed it. Encoding and display both use the
 * amount's current `value`.
 */
#include "VestrelCore/Models/Amount.h"

#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelCore/Models/CurrencyText.h"

#include <typeinfo>

namespace hvk {

namespace {

// The currency is read before the value, so a record missing both reports the currency.
struct AmountFields {
    std::string currency;
    Decimal value;
    static constexpr auto codingKeys =
        json::keys(json::key("currency", &AmountFields::currency), json::key("value", &AmountFields::value));
};

} // namespace

Decimal roundedToCurrencyDigits(const Decimal& value, int digits) {
    // A negative `digits` turns rounding off, and a value with few enough decimals is returned
    // unchanged. With two digits, 12.3 stays 12.3 while 12.347 becomes 12.35.
    if (digits < 0 || value.scale() <= digits)
        return value;
    return value.rounded(digits, RoundingMode::plain);
}

Amount Amount::decoded(Decimal exact, std::string currency) {
    // Looked up first, because the next statement moves `currency` away.
    const int digits = CurrenciesStore::shared().decimals(currency);
    Amount amount(roundedToCurrencyDigits(exact, digits), std::move(currency));
    if (amount.value != exact)
        amount.decoded_ = Decoded{exact, amount.value};
    return amount;
}

std::string Amount::description() const {
    return currencyText(value, currency, CurrenciesStore::shared().decimals(currency));
}

std::optional<std::string> NullableAmount::formattedText() const {
    if (!value)
        return std::nullopt;
    if (currency && !currency->empty())
        return currencyText(*value, *currency, CurrenciesStore::shared().decimals(*currency));
    // Without a currency there is nothing to look up, so two decimals are used.
    return currencyText(*value, "", 2);
}

} // namespace hvk

namespace hvk::json {

Amount Coding<Amount>::decode(Reader& reader) {
    reader.expect(Reader::Kind::object, typeid(Amount));
    AmountFields fields;
    detail::decodeModelInto(reader, fields);
    return Amount::decoded(fields.value, std::move(fields.currency));
}

void Coding<Amount>::encode(Writer& writer, const Amount& amount) {
    writer.startObject();
    writer.writeKey("value");
    {
        WriterPathScope scope(writer, "value");
        encodeValue(writer, amount.value);
    }
    writer.writeKey("currency");
    {
        WriterPathScope scope(writer, "currency");
        writer.writeString(amount.currency);
    }
    writer.endObject();
}

} // namespace hvk::json
