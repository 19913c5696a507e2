/*
 * Identifies a booking by its own id, or by its generated one when it has none.
 */
#include "VestrelAccounts/Models/ScheduledBooking.h"

namespace hvk {

std::string ScheduledBooking::id() const {
    return bookingId ? *bookingId : generatedId.uuidString();
}

} // namespace hvk
