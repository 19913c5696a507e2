/*
 * Turns each payments call that returns a publisher into an immediate named failure, through one
 * shared template that wraps the call's name in an error value. An override picks the template's
 * result type, passes its own name as a literal and ignores its arguments. The server
 * configuration is the exception: it is no publisher, so it answers a null pointer instead of an
 * error. Nothing here holds state, so a derived double adds whatever recording or answers it needs
 * and leaves the other calls failing.
 */
#pragma once
// A payments client for route and screen tests: every call fails with `UnexpectedPaymentsCall`
// naming it, so a test overrides only the calls it expects.
#include "VestrelPayments/Api/PaymentsAnswers.h"
#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"
#include "reactive/Sources.h"

#include <memory>
#include <string>

namespace hvk::paymentstest {

// This is the value carried inside `Error`. It holds the name as its own string, so it does not
// depend on the lifetime of the pointer passed to `unexpected`.
struct UnexpectedPaymentsCall {
    std::string call;
    // For `getBanks` this reads "The test did not expect the payments call getBanks", which leads
    // straight to the override a test has to add.
    std::string description() const { return "The test did not expect the payments call " + call; }
};

// The overrides are neither final nor private, so a derived double can replace them one by one.
// They are all const, so a double that records calls needs mutable members or state behind a
// pointer. Because each is marked `override`, a changed signature in the protocol stops the build
// here instead of leaving a call without its failure.
struct UnexpectedPayments : VeslApiPaymentsProtocol {
    // `T` appears only in the result, so the compiler cannot deduce it and each caller has to name
    // it. The name is a plain literal that nothing checks against the calling method: rename both
    // together, or the failure points at the wrong call.
    template <class T> static AnyPublisher<T, Error> unexpected(const char* call) {
        return Fail<T>(Error(UnexpectedPaymentsCall{call}));
    }

    // A null pointer is the only sign here that the call was not expected. Code under test that
    // reads the configuration needs an override that returns a real one, or has to cope with null.
    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    // Four calls share this result type: submitting and updating, for payments and for standing
    // orders. The type alone cannot tell which one a test hit, so the literal has to.
    AnyPublisher<SubmitPaymentResponse, Error> submitPayment(const PaymentRequestBody&) const override {
        return unexpected<SubmitPaymentResponse>("submitPayment");
    }
    AnyPublisher<SubmitPaymentResponse, Error> updatePayment(const UpdatePaymentRequestBody&) const override {
        return unexpected<SubmitPaymentResponse>("updatePayment");
    }
    AnyPublisher<PaymentDefaultsResponse, Error> getPaymentDefaults(bool) const override {
        return unexpected<PaymentDefaultsResponse>("getPaymentDefaults");
    }
    AnyPublisher<PaymentsCurrenciesResponse, Error> getCurrencies(PaymentType) const override {
        return unexpected<PaymentsCurrenciesResponse>("getCurrencies");
    }
    AnyPublisher<CountriesResponse, Error> getCountries() const override {
        return unexpected<CountriesResponse>("getCountries");
    }
    AnyPublisher<RecipientsResponse, Error> searchRecipients(const RecipientsRequestBody&) const override {
        return unexpected<RecipientsResponse>("searchRecipients");
    }
    AnyPublisher<PaymentsResponse, Error> getPendingPayments() const override {
        return unexpected<PaymentsResponse>("getPendingPayments");
    }
    // The two strings have no names here and share one type, so swapping them in an override still
    // compiles. Take their order from the protocol when overriding.
    AnyPublisher<PaymentsToAuthoriseResponse, Error> getPaymentsToApprove(std::string, std::string) const override {
        return unexpected<PaymentsToAuthoriseResponse>("getPaymentsToApprove");
    }
    AnyPublisher<Payment, Error> getPayment(std::string, std::string) const override {
        return unexpected<Payment>("getPayment");
    }
    // A successful delete carries no data, so its result is `Void`. It still has to fail here, or
    // a delete nobody expected would pass unnoticed.
    AnyPublisher<Void, Error> deletePayment(std::string, std::string) const override {
        return unexpected<Void>("deletePayment");
    }
    AnyPublisher<PaymentsResponse, Error> getCancelledPayments() const override {
        return unexpected<PaymentsResponse>("getCancelledPayments");
    }
    AnyPublisher<CounterResponse, Error> getCounter(bool) const override {
        return unexpected<CounterResponse>("getCounter");
    }
    // `approveStandingOrders` has the same request and result types, so only the literal tells the
    // two approvals apart.
    AnyPublisher<AuthorisePaymentResponse, Error> approvePayments(const AuthorisePaymentRequestBody&) const override {
        return unexpected<AuthorisePaymentResponse>("approvePayments");
    }
    AnyPublisher<PaymentExecutionStateResponse, Error> getInstantPaymentState(std::string, std::string) const override {
        return unexpected<PaymentExecutionStateResponse>("getInstantPaymentState");
    }
    AnyPublisher<StandingOrdersSummaryResponse, Error> getStandingOrders() const override {
        return unexpected<StandingOrdersSummaryResponse>("getStandingOrders");
    }
    AnyPublisher<StandingOrderResponse, Error> getStandingOrder(std::string, std::string) const override {
        return unexpected<StandingOrderResponse>("getStandingOrder");
    }
    AnyPublisher<Void, Error> deleteStandingOrder(std::string, std::string) const override {
        return unexpected<Void>("deleteStandingOrder");
    }
    AnyPublisher<SubmitPaymentResponse, Error> submitStandingOrder(const StandingOrderRequestBody&) const override {
        return unexpected<SubmitPaymentResponse>("submitStandingOrder");
    }
    AnyPublisher<SubmitPaymentResponse, Error> updateStandingOrder(const StandingOrderUpdateRequestBody&) const override {
        return unexpected<SubmitPaymentResponse>("updateStandingOrder");
    }
    AnyPublisher<Void, Error> rebuildPaymentsSearchIndex() const override {
        return unexpected<Void>("rebuildPaymentsSearchIndex");
    }
    // Both arguments are ignored, so a search without a text fails just like one with a text.
    AnyPublisher<PaymentSearchResponse, Error> searchPayments(std::optional<std::string>,
                                                              PaymentStateType) const override {
        return unexpected<PaymentSearchResponse>("searchPayments");
    }
    AnyPublisher<BanksResponse, Error> getBanks() const override { return unexpected<BanksResponse>("getBanks"); }
    AnyPublisher<SwiftSubscriberResponse, Error> getSwiftSubscriber(const SwiftSubscriberRequestBody&) const override {
        return unexpected<SwiftSubscriberResponse>("getSwiftSubscriber");
    }
    AnyPublisher<StandingOrderRecurringEventsResponse, Error>
    getRecurringEvents(const StandingOrderRecurringEventsRequest&) const override {
        return unexpected<StandingOrderRecurringEventsResponse>("getRecurringEvents");
    }
    AnyPublisher<StandingOrdersToAuthoriseResponse, Error> getStandingOrdersToApprove(std::string,
                                                                                     std::string) const override {
        return unexpected<StandingOrdersToAuthoriseResponse>("getStandingOrdersToApprove");
    }
    AnyPublisher<AuthorisePaymentResponse, Error>
    approveStandingOrders(const AuthorisePaymentRequestBody&) const override {
        return unexpected<AuthorisePaymentResponse>("approveStandingOrders");
    }
    AnyPublisher<CurrenciesConvertResponse, Error> convertCurrency(Amount, std::string) const override {
        return unexpected<CurrenciesConvertResponse>("convertCurrency");
    }
    AnyPublisher<CancellablePaymentsResponse, Error> getCancellablePayments(std::string) const override {
        return unexpected<CancellablePaymentsResponse>("getCancellablePayments");
    }
    AnyPublisher<Void, Error> cancelPayments(const CancellablePaymentsRequestBody&) const override {
        return unexpected<Void>("cancelPayments");
    }
};

} // namespace hvk::paymentstest
