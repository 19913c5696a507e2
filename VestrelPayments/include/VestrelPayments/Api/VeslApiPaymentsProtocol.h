#pragma once
// The payments calls of the e-banking back-end, as far as this build makes them.
#include "VestrelCore/Models/Payment.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "reactive/AnyPublisher.h"

#include <string>

namespace hvk {

struct VeslApiPaymentsProtocol : virtual VeslApiBaseProtocol {
    /// GET "payments/<paymentId>?orderId=<orderId>" on the current-version base. The payment id
    /// is one path segment; "." and ".." fail with `InvalidPathSegmentError` before anything is sent.
    virtual AnyPublisher<Payment, Error> getPayment(std::string paymentId, std::string orderId) const = 0;
};

} // namespace hvk
