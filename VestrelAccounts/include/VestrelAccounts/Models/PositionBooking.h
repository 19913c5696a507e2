#pragma once
// The bookings of one custody position. A booking's price is a percentage or a sum of money,
// as its calculation type says; readers see it only as `PriceData`.
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/CalculationType.h"
#include "foundation/Date.h"
#include "foundation/Decimal.h"
#include "json/CodingKeys.h"
#include "json/Containers.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class PriceData {
public:
    virtual ~PriceData() = default;
    virtual Decimal value() const = 0;
    /// None for a percentage.
    virtual std::optional<std::string> currency() const = 0;
};

/// {"price": {"value", "currency"}}, read from the booking's own object.
struct AmountPrice final : PriceData {
    Amount price;

    AmountPrice() = default;
    explicit AmountPrice(Amount price)
        : price(std::move(price)) {}
    Decimal value() const override { return price.value; }
    std::optional<std::string> currency() const override { return price.currency; }

    static constexpr auto codingKeys = json::keys(json::key("price", &AmountPrice::price));
};

/// {"price": number}, read from the booking's own object.
struct PercentPrice final : PriceData {
    Decimal price;

    PercentPrice() = default;
    explicit PercentPrice(Decimal price)
        : price(price) {}
    Decimal value() const override { return price; }
    std::optional<std::string> currency() const override { return std::nullopt; }

    static constexpr auto codingKeys = json::keys(json::key("price", &PercentPrice::price));
};

/// Decodable only. `id`, `calculationType` and `price` are strict; a malformed value of any other
/// field leaves that field absent and the booking still decodes.
struct Booking {
    std::string id;
    CalculationType calculationType{};
    std::optional<Date> closingDate;
    std::optional<Date> bookingDate;
    std::optional<std::string> description;
    std::optional<Amount> profit;
    std::optional<std::int64_t> stock;
    std::shared_ptr<const PriceData> price; // PercentPrice for PERCENT, AmountPrice otherwise

    static Booking decode(const json::Decoder& decoder);
};

struct PositionBookingsResponse {
    std::vector<Booking> bookings;

    static constexpr auto codingKeys = json::keys(json::key("bookings", &PositionBookingsResponse::bookings));
};

} // namespace hvk
