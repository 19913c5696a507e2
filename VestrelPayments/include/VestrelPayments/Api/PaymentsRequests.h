#pragma once
// How each payments call is put on the wire: method, path under the given base, query and cache
// policy. Each function builds one request and sends nothing. Ids go into the path as one segment
// each (`PathPart::id`); building throws `InvalidPathSegmentError` for "." and "..".
#include "foundation/URL.h"
#include "net/URLRequest.h"

#include <string_view>

namespace hvk {

struct PaymentsRequests {
    PaymentsRequests() = delete;

    /// GET "payments/<paymentId>" with the query item "orderId".
    static URLRequest payment(const URL& base, std::string_view paymentId, std::string_view orderId);
};

} // namespace hvk
