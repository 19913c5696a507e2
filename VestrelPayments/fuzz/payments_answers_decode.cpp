// The payments calls' answers decoded into their models. The first byte picks the answer, the rest
// is the JSON text. Decoding the text must agree with decoding its free-form value (the same model,
// or the same kind of error).
#include "VestrelPayments/Models/Bodies/PaymentDefaultsResponse.h"
#include "VestrelPayments/Models/Bodies/Recipients.h"
#include "VestrelPayments/Models/Bodies/StandingOrderRecurringEvents.h"
#include "VestrelPayments/Models/Lists/PaymentsListResponses.h"
#include "VestrelPayments/Models/Orders/CancellablePayments.h"
#include "VestrelPayments/Models/Orders/PaymentExecutionStateResponse.h"
#include "VestrelPayments/Models/Orders/StandingOrderResponse.h"
#include "VestrelPayments/Models/Orders/SubmitPaymentResponse.h"
#include "VestrelPayments/Models/Reference/BanksResponse.h"
#include "VestrelPayments/Models/Reference/CounterResponse.h"
#include "VestrelPayments/Models/Reference/CountriesResponse.h"
#include "VestrelPayments/Models/Reference/CurrenciesConvertResponse.h"
#include "VestrelPayments/Models/Reference/PaymentsCurrenciesResponse.h"
#include "VestrelPayments/Models/Reference/SwiftSubscriber.h"
#include "VestrelPayments/Models/Search/PaymentSearchResponse.h"
#include "json/DecodingAgreement.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using hvk::decoding_agreement::Encodable;

// Fixes what is the same for all answers, the `Encodable::no` setting and the name of this target,
// so that each case gives only its type and its name.
template <class T> void check(std::string_view text, const char* model) {
    hvk::decoding_agreement::check<T, Encodable::no>(text, "payments_answers_decode", model);
}

} // namespace

// The entry point that libFuzzer calls once for each input. It keeps no state between calls, so an
// input gives the same result when it is run again alone.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no byte to pick an answer, and `size - 1` would wrap round to the largest
    // `size_t`.
    if (size == 0)
        return 0;
    // A view into the fuzzer's buffer, without a copy and without a terminating zero. An input of
    // one byte gives an empty text, which is still checked.
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // Byte 41 gives 41 % 20 = 1 and picks `AuthorisePaymentResponse`. Changing the divisor or the
    // order of the cases changes which answer a stored input reaches: with 21, byte 20 would move
    // from case 0 to the default.
    switch (data[0] % 20) {
    // The name is a plain string that the compiler does not compare with the type, so both have to
    // be changed together.
    case 0: check<hvk::SubmitPaymentResponse>(text, "SubmitPaymentResponse"); break;
    case 1: check<hvk::AuthorisePaymentResponse>(text, "AuthorisePaymentResponse"); break;
    case 2: check<hvk::PaymentDefaultsResponse>(text, "PaymentDefaultsResponse"); break;
    case 3: check<hvk::RecipientsResponse>(text, "RecipientsResponse"); break;
    case 4: check<hvk::PaymentsResponse>(text, "PaymentsResponse"); break;
    case 5: check<hvk::PaymentsToAuthoriseResponse>(text, "PaymentsToAuthoriseResponse"); break;
    case 6: check<hvk::StandingOrdersToAuthoriseResponse>(text, "StandingOrdersToAuthoriseResponse"); break;
    case 7: check<hvk::StandingOrdersSummaryResponse>(text, "StandingOrdersSummaryResponse"); break;
    case 8: check<hvk::CancellablePaymentsResponse>(text, "CancellablePaymentsResponse"); break;
    case 9: check<hvk::PaymentExecutionStateResponse>(text, "PaymentExecutionStateResponse"); break;
    case 10: check<hvk::StandingOrderResponse>(text, "StandingOrderResponse"); break;
    case 11: check<hvk::BanksResponse>(text, "BanksResponse"); break;
    case 12: check<hvk::CounterResponse>(text, "CounterResponse"); break;
    case 13: check<hvk::CountriesResponse>(text, "CountriesResponse"); break;
    case 14: check<hvk::CurrenciesConvertResponse>(text, "CurrenciesConvertResponse"); break;
    case 15: check<hvk::PaymentsCurrenciesResponse>(text, "PaymentsCurrenciesResponse"); break;
    case 16: check<hvk::SwiftSubscriberResponse>(text, "SwiftSubscriberResponse"); break;
    case 17: check<hvk::PaymentSearchResponse>(text, "PaymentSearchResponse"); break;
    case 18: check<hvk::StandingOrderRecurringEventsResponse>(text, "StandingOrderRecurringEventsResponse"); break;
    // Reached by remainder 19 alone. If the divisor grows without a new case, the added remainder
    // also lands here and decodes as `Payment`.
    default: check<hvk::Payment>(text, "Payment"); break;
    }
    return 0;
}
