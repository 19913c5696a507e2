#pragma once
// The payments calls of the e-banking back-end: entering, changing, deleting and approving
// payments and standing orders, their lists, reference data, the recipient and payment searches
// and the cancellation of an order's payments. Paths are relative to the current-version base.
// Every id is sent as one path segment (escaped); an id "." or ".." fails the call with
// `InvalidPathSegmentError` and nothing is sent. A body that does not encode fails the call with
// its `EncodingError` and nothing is sent.
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/Payment.h"
#include "VestrelCore/Models/PaymentType.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelPayments/Models/Bodies/CurrenciesConvertRequestBody.h"
#include "VestrelPayments/Models/Bodies/PaymentDefaultsResponse.h"
#include "VestrelPayments/Models/Bodies/PaymentRequestBody.h"
#include "VestrelPayments/Models/Bodies/Recipients.h"
#include "VestrelPayments/Models/Bodies/StandingOrderRecurringEvents.h"
#include "VestrelPayments/Models/Bodies/StandingOrderRequestBody.h"
#include "reactive/AnyPublisher.h"

#include <optional>
#include <string>

namespace hvk {

// The answers and the remaining arguments are the payments models.
struct SubmitPaymentResponse;
struct AuthorisePaymentResponse;
struct CancellablePaymentsResponse;
struct CancellablePaymentsRequestBody;
struct PaymentExecutionStateResponse;
class StandingOrderResponse;
struct PaymentsResponse;
struct PaymentsToAuthoriseResponse;
struct StandingOrdersToAuthoriseResponse;
struct StandingOrdersSummaryResponse;
struct PaymentSearchResponse;
struct BanksResponse;
struct CounterResponse;
struct CountriesResponse;
struct CurrenciesConvertResponse;
struct PaymentsCurrenciesResponse;
struct SwiftSubscriberRequestBody;
struct SwiftSubscriberResponse;
enum class PaymentStateType;

struct VeslApiPaymentsProtocol : virtual VeslApiBaseProtocol {
    /// POST "payments" with the carried body alone. Drops the cached answer of GET "accounts" at
    /// the call, whatever comes of the payment.
    virtual AnyPublisher<SubmitPaymentResponse, Error> submitPayment(const PaymentRequestBody& body) const = 0;
    /// PUT "payments".
    virtual AnyPublisher<SubmitPaymentResponse, Error> updatePayment(const UpdatePaymentRequestBody& body) const = 0;
    /// GET "payments/defaults"; `reload` ignores a cached answer.
    virtual AnyPublisher<PaymentDefaultsResponse, Error> getPaymentDefaults(bool reload) const = 0;
    /// GET "payments/currencies?paymentType=<raw value>".
    virtual AnyPublisher<PaymentsCurrenciesResponse, Error> getCurrencies(PaymentType paymentType) const = 0;
    /// GET "payments/countries".
    virtual AnyPublisher<CountriesResponse, Error> getCountries() const = 0;
    /// POST "payments/recipients".
    virtual AnyPublisher<RecipientsResponse, Error> searchRecipients(const RecipientsRequestBody& body) const = 0;
    /// GET "payments?state=PENDING".
    virtual AnyPublisher<PaymentsResponse, Error> getPendingPayments() const = 0;
    /// GET "payments/approve?sortOrder=&sortingType=".
    virtual AnyPublisher<PaymentsToAuthoriseResponse, Error> getPaymentsToApprove(std::string sortingType,
                                                                                 std::string sortOrder) const = 0;
    /// The same by execution date, ascending: the to-authorise screen's order.
    AnyPublisher<PaymentsToAuthoriseResponse, Error> getPaymentsToApprove() const {
        return getPaymentsToApprove("EXECUTION_DATE", "ASC");
    }
    /// GET "payments/<paymentId>?orderId=<orderId>".
    virtual AnyPublisher<Payment, Error> getPayment(std::string paymentId, std::string orderId) const = 0;
    /// DELETE "payments/<paymentId>?orderId=<orderId>"; one empty value.
    virtual AnyPublisher<Void, Error> deletePayment(std::string paymentId, std::string orderId) const = 0;
    /// GET "payments?state=CANCELLED".
    virtual AnyPublisher<PaymentsResponse, Error> getCancelledPayments() const = 0;
    /// GET "contract/counters?type=PAYMENTS_TO_SIGN" when `toSign`, else "PAYMENTS_TO_APPROVE".
    virtual AnyPublisher<CounterResponse, Error> getCounter(bool toSign) const = 0;
    /// PUT "payments/approve".
    virtual AnyPublisher<AuthorisePaymentResponse, Error>
    approvePayments(const AuthorisePaymentRequestBody& body) const = 0;
    /// GET "payments/instant/<paymentId>/state?orderId=<orderId>".
    virtual AnyPublisher<PaymentExecutionStateResponse, Error> getInstantPaymentState(std::string paymentId,
                                                                                     std::string orderId) const = 0;
    /// GET "standing-orders".
    virtual AnyPublisher<StandingOrdersSummaryResponse, Error> getStandingOrders() const = 0;
    /// GET "standing-orders/<paymentId>?orderId=<orderId>".
    virtual AnyPublisher<StandingOrderResponse, Error> getStandingOrder(std::string paymentId,
                                                                        std::string orderId) const = 0;
    /// DELETE "standing-orders/<paymentId>?orderId=<orderId>"; one empty value.
    virtual AnyPublisher<Void, Error> deleteStandingOrder(std::string paymentId, std::string orderId) const = 0;
    /// POST "standing-orders" with the carried body alone.
    virtual AnyPublisher<SubmitPaymentResponse, Error>
    submitStandingOrder(const StandingOrderRequestBody& body) const = 0;
    /// PUT "standing-orders".
    virtual AnyPublisher<SubmitPaymentResponse, Error>
    updateStandingOrder(const StandingOrderUpdateRequestBody& body) const = 0;
    /// POST "payments/search/index?paymentState=PENDING&searchPendingPaymentsCounter=<n>" without a
    /// body; the counter goes up by one at the call and <n> is its new value.
    virtual AnyPublisher<Void, Error> rebuildPaymentsSearchIndex() const = 0;
    /// POST "payments/search": the state's payments matching `query`, sorted by execution date; a
    /// pending search sends the current counter.
    virtual AnyPublisher<PaymentSearchResponse, Error> searchPayments(std::optional<std::string> query,
                                                                      PaymentStateType state) const = 0;
    /// GET "payments/banks".
    virtual AnyPublisher<BanksResponse, Error> getBanks() const = 0;
    /// POST "swift/subscriber".
    virtual AnyPublisher<SwiftSubscriberResponse, Error>
    getSwiftSubscriber(const SwiftSubscriberRequestBody& body) const = 0;
    /// POST "standing-orders/recurring-events".
    virtual AnyPublisher<StandingOrderRecurringEventsResponse, Error>
    getRecurringEvents(const StandingOrderRecurringEventsRequest& body) const = 0;
    /// GET "standing-orders/approve?sortOrder=&sortingType=".
    virtual AnyPublisher<StandingOrdersToAuthoriseResponse, Error>
    getStandingOrdersToApprove(std::string sortingType, std::string sortOrder) const = 0;
    /// The same by execution date, ascending.
    AnyPublisher<StandingOrdersToAuthoriseResponse, Error> getStandingOrdersToApprove() const {
        return getStandingOrdersToApprove("EXECUTION_DATE", "ASC");
    }
    /// PUT "standing-orders/approve".
    virtual AnyPublisher<AuthorisePaymentResponse, Error>
    approveStandingOrders(const AuthorisePaymentRequestBody& body) const = 0;
    /// POST "currencies/convert" with {"amountFrom", "conversionCurrency"}.
    virtual AnyPublisher<CurrenciesConvertResponse, Error> convertCurrency(Amount amount,
                                                                           std::string currency) const = 0;
    /// GET "cancellable-payments/<orderId>".
    virtual AnyPublisher<CancellablePaymentsResponse, Error> getCancellablePayments(std::string orderId) const = 0;
    /// POST "cancel-payments"; one empty value.
    virtual AnyPublisher<Void, Error> cancelPayments(const CancellablePaymentsRequestBody& body) const = 0;
};

} // namespace hvk
