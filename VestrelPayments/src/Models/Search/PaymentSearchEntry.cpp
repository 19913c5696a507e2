/*
 * Binds the payment search types to the generic model decoder. An entry can be decoded into a new
 * object or over an existing one, a response only into a new one.
 */
#include "VestrelPayments/Models/Search/PaymentSearchEntry.h"

#include "VestrelPayments/Models/Search/PaymentSearchResponse.h"

namespace hvk {

PaymentSearchEntry json::Coding<PaymentSearchEntry>::decode(Reader& reader) {
    return detail::decodeModel<PaymentSearchEntry>(reader);
}

void json::Coding<PaymentSearchEntry>::decodeInto(Reader& reader, PaymentSearchEntry& out) {
    detail::decodeModelInto(reader, out);
}

PaymentSearchResponse json::Coding<PaymentSearchResponse>::decode(Reader& reader) {
    return detail::decodeModel<PaymentSearchResponse>(reader);
}

} // namespace hvk
