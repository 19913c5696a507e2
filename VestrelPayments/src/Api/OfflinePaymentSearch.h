#pragma once
// The demo bank's payment search: the payments of the list searched (planned or cancelled, as the
// customer left them) whose recipient, reference, recipient account or amount contains the query,
// each with the state its list row shows, sorted by execution day.
#include "VestrelCore/Models/Payment.h"
#include "VestrelPayments/Models/Bodies/PaymentRequestBody.h"
#include "VestrelPayments/Models/Lists/PaymentSummary.h"
#include "VestrelPayments/Models/Search/PaymentSearchResponse.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk::offlinedemo {

/// `rows`: the list searched; `shipped`: the shipped hits, which carry what a list row does not
/// (reference, recipient account, debit account); `details`: a payment's details where the demo
/// knows them. No query (or an empty one) finds every row.
PaymentSearchResponse
searchHits(const std::vector<PaymentSummary>& rows, const PaymentSearchResponse& shipped,
           const std::function<std::optional<Payment>(const PaymentIdentifier&)>& details,
           const std::optional<std::string>& query);

} // namespace hvk::offlinedemo
