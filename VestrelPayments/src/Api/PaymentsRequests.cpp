/*
 * Turns each payments and standing-order call into a URLRequest and sends nothing itself. A
 * builder names its path parts, method and query, paymentsRequest joins them to the base, and
 * withJSONBody adds a body where the call has one. The same path often serves several calls that
 * differ in method or query, so those two are part of what a call means. Ids that go into the path
 * pass through paymentsPathId, which throws on an empty one.
 */
#include "VestrelPayments/Api/PaymentsRequests.h"

#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelPayments/Api/PaymentsAnswers.h"

#include <string>

namespace hvk {

namespace {

// An empty query returns the request as built, with nothing added to its URL.
URLRequest paymentsRequest(const URL& base, std::initializer_list<PathPart> parts, URLRequestMethod method,
                           const QueryParameters& query = {}) {
    auto request = makeRequest(appendingPathParts(base, parts), method, "");
    return query.empty() ? request : addingQueryParameters(request, query);
}

// An empty id would leave an empty segment and name the list or no order at all: the call fails
// before anything is sent.
PathPart paymentsPathId(std::string_view id) {
    // The exception leaves the builder in place of a request, so each caller that puts an id in
    // the path must expect it.
    if (id.empty())
        throw Error(InvalidPathSegmentError{std::string(id)});
    return PathPart::id(id);
}

// Travels beside the payment id, which is in the path, so that a call names the pair. Unlike the
// path id it is not checked here: an empty one is passed on as it is.
QueryParameters paymentsOrderQuery(std::string_view orderId) {
    return {{"orderId", std::string(orderId)}};
}

QueryParameters paymentsSortQuery(std::string_view sortingType, std::string_view sortOrder) {
    return {{"sortingType", std::string(sortingType)}, {"sortOrder", std::string(sortOrder)}};
}

} // namespace

// VeslApiPayments::submitPayment builds this same request to find the cached answer it drops;
// another path or query here would change which entry that is.
URLRequest PaymentsRequests::accounts(const URL& base) {
    return paymentsRequest(base, {"accounts"}, URLRequestMethod::get);
}

// Submitting and updating share the path payments: POST makes a payment, PUT changes the one its
// body names.
URLRequest PaymentsRequests::submitPayment(const URL& base, const PaymentRequestBody& body) {
    return withJSONBody(paymentsRequest(base, {"payments"}, URLRequestMethod::post), body);
}

URLRequest PaymentsRequests::updatePayment(const URL& base, const UpdatePaymentRequestBody& body) {
    return withJSONBody(paymentsRequest(base, {"payments"}, URLRequestMethod::put), body);
}

// Goes to makeRequest directly, because paymentsRequest has no parameter to hand reload on.
URLRequest PaymentsRequests::paymentDefaults(const URL& base, bool reload) {
    return makeRequest(appendingPathParts(base, {"payments", "defaults"}), URLRequestMethod::get, "", reload);
}

URLRequest PaymentsRequests::currencies(const URL& base, PaymentType paymentType) {
    return paymentsRequest(base, {"payments", "currencies"}, URLRequestMethod::get,
                           {{"paymentType", std::string(json::rawValue(paymentType))}});
}

URLRequest PaymentsRequests::countries(const URL& base) {
    return paymentsRequest(base, {"payments", "countries"}, URLRequestMethod::get);
}

// A lookup sent as POST, since its criteria travel in the body.
URLRequest PaymentsRequests::recipients(const URL& base, const RecipientsRequestBody& body) {
    return withJSONBody(paymentsRequest(base, {"payments", "recipients"}, URLRequestMethod::post), body);
}

// The state in the query is what separates this list from cancelledPayments, which has the same
// path and method.
URLRequest PaymentsRequests::pendingPayments(const URL& base) {
    return paymentsRequest(base, {"payments"}, URLRequestMethod::get, {{"state", "PENDING"}});
}

// GET on this path lists what waits for approval; approvePayments uses PUT on the same path to
// approve.
URLRequest PaymentsRequests::paymentsToApprove(const URL& base, std::string_view sortingType,
                                               std::string_view sortOrder) {
    return paymentsRequest(base, {"payments", "approve"}, URLRequestMethod::get,
                           paymentsSortQuery(sortingType, sortOrder));
}

URLRequest PaymentsRequests::payment(const URL& base, std::string_view paymentId, std::string_view orderId) {
    return paymentsRequest(base, {"payments", paymentsPathId(paymentId)}, URLRequestMethod::get,
                           paymentsOrderQuery(orderId));
}

// Same URL as payment for the same ids; only the method tells deleting from reading.
URLRequest PaymentsRequests::deletePayment(const URL& base, std::string_view paymentId,
                                           std::string_view orderId) {
    return paymentsRequest(base, {"payments", paymentsPathId(paymentId)}, URLRequestMethod::delete_,
                           paymentsOrderQuery(orderId));
}

URLRequest PaymentsRequests::cancelledPayments(const URL& base) {
    return paymentsRequest(base, {"payments"}, URLRequestMethod::get, {{"state", "CANCELLED"}});
}

// Both counts come from one path and differ in the type parameter: toSign true asks for
// PAYMENTS_TO_SIGN, false for PAYMENTS_TO_APPROVE.
URLRequest PaymentsRequests::counter(const URL& base, bool toSign) {
    return paymentsRequest(base, {"contract", "counters"}, URLRequestMethod::get,
                           {{"type", toSign ? "PAYMENTS_TO_SIGN" : "PAYMENTS_TO_APPROVE"}});
}

URLRequest PaymentsRequests::approvePayments(const URL& base, const AuthorisePaymentRequestBody& body) {
    return withJSONBody(paymentsRequest(base, {"payments", "approve"}, URLRequestMethod::put), body);
}

// The id sits between two fixed segments: for PAY-000045 the path ends in
// payments/instant/PAY-000045/state.
URLRequest PaymentsRequests::instantPaymentState(const URL& base, std::string_view paymentId,
                                                 std::string_view orderId) {
    return paymentsRequest(base, {"payments", "instant", paymentsPathId(paymentId), "state"},
                           URLRequestMethod::get, paymentsOrderQuery(orderId));
}

URLRequest PaymentsRequests::standingOrders(const URL& base) {
    return paymentsRequest(base, {"standing-orders"}, URLRequestMethod::get);
}

URLRequest PaymentsRequests::standingOrder(const URL& base, std::string_view paymentId,
                                           std::string_view orderId) {
    return paymentsRequest(base, {"standing-orders", paymentsPathId(paymentId)}, URLRequestMethod::get,
                           paymentsOrderQuery(orderId));
}

URLRequest PaymentsRequests::deleteStandingOrder(const URL& base, std::string_view paymentId,
                                                 std::string_view orderId) {
    return paymentsRequest(base, {"standing-orders", paymentsPathId(paymentId)}, URLRequestMethod::delete_,
                           paymentsOrderQuery(orderId));
}

URLRequest PaymentsRequests::submitStandingOrder(const URL& base, const StandingOrderRequestBody& body) {
    return withJSONBody(paymentsRequest(base, {"standing-orders"}, URLRequestMethod::post), body);
}

// No id in the path: the order to change is named inside the body, so paymentsPathId does not
// check it.
URLRequest PaymentsRequests::updateStandingOrder(const URL& base,
                                                 const StandingOrderUpdateRequestBody& body) {
    return withJSONBody(paymentsRequest(base, {"standing-orders"}, URLRequestMethod::put), body);
}

// A POST whose data is all in the query. The counter goes out as decimal text under the key
// VeslApi defines; callers give the same counter to searchBody for a search of pending payments.
URLRequest PaymentsRequests::rebuildPaymentsSearchIndex(const URL& base, std::int64_t counter) {
    return paymentsRequest(
        base, {"payments", "search", "index"}, URLRequestMethod::post,
        {{"paymentState", "PENDING"},
         {std::string(VeslApi::SearchPendingPaymentsCounter::key), std::to_string(counter)}});
}

URLRequest PaymentsRequests::searchPayments(const URL& base, const PaymentSearchBody& body) {
    return withJSONBody(paymentsRequest(base, {"payments", "search"}, URLRequestMethod::post), body);
}

URLRequest PaymentsRequests::banks(const URL& base) {
    return paymentsRequest(base, {"payments", "banks"}, URLRequestMethod::get);
}

URLRequest PaymentsRequests::swiftSubscriber(const URL& base, const SwiftSubscriberRequestBody& body) {
    return withJSONBody(paymentsRequest(base, {"swift", "subscriber"}, URLRequestMethod::post), body);
}

URLRequest PaymentsRequests::recurringEvents(const URL& base,
                                             const StandingOrderRecurringEventsRequest& body) {
    return withJSONBody(
        paymentsRequest(base, {"standing-orders", "recurring-events"}, URLRequestMethod::post), body);
}

// Here approve stands where standingOrder puts a payment id, and the query carries the sorting
// instead of an order id.
URLRequest PaymentsRequests::standingOrdersToApprove(const URL& base, std::string_view sortingType,
                                                     std::string_view sortOrder) {
    return paymentsRequest(base, {"standing-orders", "approve"}, URLRequestMethod::get,
                           paymentsSortQuery(sortingType, sortOrder));
}

URLRequest PaymentsRequests::approveStandingOrders(const URL& base, const AuthorisePaymentRequestBody& body) {
    return withJSONBody(paymentsRequest(base, {"standing-orders", "approve"}, URLRequestMethod::put), body);
}

// Wraps the two loose arguments in the body type, so callers need not know its shape.
URLRequest PaymentsRequests::convertCurrency(const URL& base, const Amount& amount,
                                             std::string_view currency) {
    return withJSONBody(paymentsRequest(base, {"currencies", "convert"}, URLRequestMethod::post),
                        CurrenciesConvertRequestBody{amount, std::string(currency)});
}

// The order id is itself the path segment here, not a query value, so an empty one throws.
URLRequest PaymentsRequests::cancellablePayments(const URL& base, std::string_view orderId) {
    return paymentsRequest(base, {"cancellable-payments", paymentsPathId(orderId)}, URLRequestMethod::get);
}

URLRequest PaymentsRequests::cancelPayments(const URL& base, const CancellablePaymentsRequestBody& body) {
    return withJSONBody(paymentsRequest(base, {"cancel-payments"}, URLRequestMethod::post), body);
}

// Gives the body for one search. Pending is sent as PENDING with the counter, so with counter 5
// the body carries 5; any other state is sent as CANCELLED and leaves the counter as the body type
// sets it.
PaymentSearchBody PaymentsRequests::searchBody(std::optional<std::string> query, PaymentStateType state,
                                               std::int64_t counter) {
    const bool pending = state == PaymentStateType::pending;
    PaymentSearchBody body;
    body.query = std::move(query);
    body.paymentState = pending ? "PENDING" : "CANCELLED";
    if (pending)
        body.searchPendingPaymentsCounter = counter;
    // Hits are asked for by execution date in ascending order, whatever the query.
    body.sortField = "executionDate";
    body.sortOrder = "ASC";
    return body;
}

} // namespace hvk
