/*
 * Each overriding call notes its arguments, where it has any, and then returns the next publisher
 * of the `PendingCalls` member kept for that answer. A test calls the screen's code, reads the
 * request vectors and answers through the same member, so it decides when and in what order the
 * lists arrive. The calls are const in the interface, which is why the members they change are
 * mutable.
 */
#pragma once
// A payments client for the list screens: the list, standing-order, search, to-approve and
// cancellation calls answer what the test sends into their subjects, recording what they were
// asked; every other call fails as in `UnexpectedPayments`.
#include "Api/ControllablePayments.h"

#include <string>
#include <utility>
#include <vector>

namespace hvk::paymentstest {

struct ListsPayments : UnexpectedPayments {
    // The query stays optional here, so a test can tell a search without a query from a search for
    // an empty text.
    struct Search {
        std::optional<std::string> query;
        PaymentStateType state;
    };

    mutable PendingCalls<PaymentsResponse> pending;
    mutable PendingCalls<PaymentsResponse> cancelled;
    mutable PendingCalls<Void> indexRebuilds;
    mutable PendingCalls<PaymentSearchResponse> searches;
    mutable std::vector<Search> searchRequests;
    mutable PendingCalls<PaymentsToAuthoriseResponse> toApprove;
    mutable PendingCalls<StandingOrdersToAuthoriseResponse> standingToApprove;
    // Shared by the payments and the standing-orders call: entries stand in call order over both,
    // sorting type first and sort order second, and do not tell which of the two calls added them.
    mutable std::vector<std::pair<std::string, std::string>> toApproveSorting;
    mutable PendingCalls<StandingOrdersSummaryResponse> standingOrders;
    mutable PendingCalls<CancellablePaymentsResponse> cancellable;
    mutable std::vector<std::string> cancellableRequests;
    mutable PendingCalls<Void> cancellations;
    mutable std::vector<CancellablePaymentsRequestBody> cancellationRequests;

    AnyPublisher<PaymentsResponse, Error> getPendingPayments() const override { return pending.next(); }
    AnyPublisher<PaymentsResponse, Error> getCancelledPayments() const override { return cancelled.next(); }
    AnyPublisher<Void, Error> rebuildPaymentsSearchIndex() const override { return indexRebuilds.next(); }
    AnyPublisher<PaymentSearchResponse, Error> searchPayments(std::optional<std::string> query,
                                                              PaymentStateType state) const override {
        // Recorded when the call is made, not when its publisher is subscribed to, so a search
        // whose result is dropped still leaves an entry.
        searchRequests.push_back({std::move(query), state});
        return searches.next();
    }
    AnyPublisher<PaymentsToAuthoriseResponse, Error>
    getPaymentsToApprove(std::string sortingType, std::string sortOrder) const override {
        toApproveSorting.emplace_back(std::move(sortingType), std::move(sortOrder));
        return toApprove.next();
    }
    AnyPublisher<StandingOrdersToAuthoriseResponse, Error>
    getStandingOrdersToApprove(std::string sortingType, std::string sortOrder) const override {
        toApproveSorting.emplace_back(std::move(sortingType), std::move(sortOrder));
        return standingToApprove.next();
    }
    AnyPublisher<StandingOrdersSummaryResponse, Error> getStandingOrders() const override {
        return standingOrders.next();
    }
    AnyPublisher<CancellablePaymentsResponse, Error>
    getCancellablePayments(std::string orderId) const override {
        cancellableRequests.push_back(std::move(orderId));
        return cancellable.next();
    }
    AnyPublisher<Void, Error> cancelPayments(const CancellablePaymentsRequestBody& body) const override {
        cancellationRequests.push_back(body);
        return cancellations.next();
    }
};

} // namespace hvk::paymentstest
