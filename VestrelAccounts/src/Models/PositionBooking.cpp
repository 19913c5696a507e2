#include "VestrelAccounts/Models/PositionBooking.h"

#include "json/Coding.h"
#include "json/DecodingError.h"

namespace hvk {

namespace {

// The lenient fields: whatever cannot be read is left out, and the booking still decodes.
template <class T>
std::optional<T> decodeLeniently(const json::KeyedDecodingContainer& container, std::string_view key) {
    try {
        return container.decodeIfPresent<T>(key);
    } catch (const DecodingError&) {
        return std::nullopt;
    }
}

} // namespace

Booking Booking::decode(const json::Decoder& decoder) {
    const auto container = decoder.container();
    Booking booking;
    booking.id = container.decode<std::string>("id");
    booking.calculationType = container.decode<CalculationType>("calculationType");
    booking.closingDate = decodeLeniently<Date>(container, "closingDate");
    booking.bookingDate = decodeLeniently<Date>(container, "bookingDate");
    booking.description = decodeLeniently<std::string>(container, "description");
    booking.profit = decodeLeniently<Amount>(container, "profit");
    booking.stock = decodeLeniently<std::int64_t>(container, "stock");
    // The price model reads its "price" from the booking's own object.
    if (booking.calculationType == CalculationType::PERCENT)
        booking.price = std::make_shared<const PercentPrice>(decoder.decode<PercentPrice>());
    else
        booking.price = std::make_shared<const AmountPrice>(decoder.decode<AmountPrice>());
    return booking;
}

} // namespace hvk
