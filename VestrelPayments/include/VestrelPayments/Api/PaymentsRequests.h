#pragma once
// How each payments call is put on the wire: method, path under the given base, query, cache
// policy and body. Each function builds one request and sends nothing. Ids go into the path as
// one segment each (`PathPart::id`): building throws `InvalidPathSegmentError` for "", "." and "..";
// a body that does not encode throws its `EncodingError`.
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/PaymentType.h"
#include "foundation/URL.h"
#include "net/URLRequest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

struct PaymentRequestBody;
struct StandingOrderRequestBody;
struct UpdatePaymentRequestBody;
struct StandingOrderUpdateRequestBody;
struct AuthorisePaymentRequestBody;
struct StandingOrderRecurringEventsRequest;
struct RecipientsRequestBody;
struct CancellablePaymentsRequestBody;
struct SwiftSubscriberRequestBody;
struct PaymentSearchBody;
enum class PaymentStateType;

struct PaymentsRequests {
    PaymentsRequests() = delete;

    /// GET "accounts": the request whose cached answer a new payment drops.
    static URLRequest accounts(const URL& base);

    static URLRequest submitPayment(const URL& base, const PaymentRequestBody& body);
    static URLRequest updatePayment(const URL& base, const UpdatePaymentRequestBody& body);
    static URLRequest paymentDefaults(const URL& base, bool reload);
    static URLRequest currencies(const URL& base, PaymentType paymentType);
    static URLRequest countries(const URL& base);
    static URLRequest recipients(const URL& base, const RecipientsRequestBody& body);
    static URLRequest pendingPayments(const URL& base);
    static URLRequest paymentsToApprove(const URL& base, std::string_view sortingType, std::string_view sortOrder);
    /// GET "payments/<paymentId>" with the query item "orderId".
    static URLRequest payment(const URL& base, std::string_view paymentId, std::string_view orderId);
    static URLRequest deletePayment(const URL& base, std::string_view paymentId, std::string_view orderId);
    static URLRequest cancelledPayments(const URL& base);
    static URLRequest counter(const URL& base, bool toSign);
    static URLRequest approvePayments(const URL& base, const AuthorisePaymentRequestBody& body);
    static URLRequest instantPaymentState(const URL& base, std::string_view paymentId, std::string_view orderId);
    static URLRequest standingOrders(const URL& base);
    static URLRequest standingOrder(const URL& base, std::string_view paymentId, std::string_view orderId);
    static URLRequest deleteStandingOrder(const URL& base, std::string_view paymentId, std::string_view orderId);
    static URLRequest submitStandingOrder(const URL& base, const StandingOrderRequestBody& body);
    static URLRequest updateStandingOrder(const URL& base, const StandingOrderUpdateRequestBody& body);
    /// POST "payments/search/index" with "paymentState" = "PENDING" and the counter given.
    static URLRequest rebuildPaymentsSearchIndex(const URL& base, std::int64_t counter);
    static URLRequest searchPayments(const URL& base, const PaymentSearchBody& body);
    static URLRequest banks(const URL& base);
    static URLRequest swiftSubscriber(const URL& base, const SwiftSubscriberRequestBody& body);
    static URLRequest recurringEvents(const URL& base, const StandingOrderRecurringEventsRequest& body);
    static URLRequest standingOrdersToApprove(const URL& base, std::string_view sortingType,
                                              std::string_view sortOrder);
    static URLRequest approveStandingOrders(const URL& base, const AuthorisePaymentRequestBody& body);
    static URLRequest convertCurrency(const URL& base, const Amount& amount, std::string_view currency);
    static URLRequest cancellablePayments(const URL& base, std::string_view orderId);
    static URLRequest cancelPayments(const URL& base, const CancellablePaymentsRequestBody& body);

    /// The search body of a state: pending carries `counter`, cancelled none; sorted by
    /// execution date, ascending.
    static PaymentSearchBody searchBody(std::optional<std::string> query, PaymentStateType state,
                                        std::int64_t counter);
};

} // namespace hvk
