#pragma once
// Scheduled bookings of an account. A booking without `bookingId` still needs a list identity
// that holds while it is shown: it is made once per decoded (or built) value and kept by copies.
#include "VestrelCore/Models/Amount.h"
#include "foundation/Date.h"
#include "foundation/UUID.h"
#include "json/CodingKeys.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct ScheduledBooking {
    std::string sanityValue;
    std::optional<Amount> balance;
    std::optional<Amount> bookingAmount;
    std::optional<std::string> description;
    std::optional<std::string> bookingId;
    std::optional<std::string> type;
    std::optional<Date> valueDate;

    /// `bookingId`, else the identity generated for this value.
    std::string id() const;

    /// The coded fields; the generated identity takes no part.
    friend bool operator==(const ScheduledBooking& a, const ScheduledBooking& b) {
        return a.sanityValue == b.sanityValue && a.balance == b.balance &&
               a.bookingAmount == b.bookingAmount && a.description == b.description &&
               a.bookingId == b.bookingId && a.type == b.type && a.valueDate == b.valueDate;
    }

    /// Made once for this value; not coded.
    UUID generatedId = UUID::random();

    static constexpr auto codingKeys = json::keys(
        json::key("sanityValue", &ScheduledBooking::sanityValue),
        json::key("balance", &ScheduledBooking::balance),
        json::key("bookingAmount", &ScheduledBooking::bookingAmount),
        json::key("description", &ScheduledBooking::description),
        json::key("bookingId", &ScheduledBooking::bookingId), json::key("type", &ScheduledBooking::type),
        json::key("valueDate", &ScheduledBooking::valueDate));
};

struct ScheduledBookingsResponse {
    std::vector<ScheduledBooking> scheduledBookings;

    friend bool operator==(const ScheduledBookingsResponse&, const ScheduledBookingsResponse&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("scheduledBookings", &ScheduledBookingsResponse::scheduledBookings));
};

} // namespace hvk
