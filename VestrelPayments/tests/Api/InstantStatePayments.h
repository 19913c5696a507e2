#pragma once
// A payments client whose instant-payment state call answers what the test sends into its
// subjects, recording the ids it was asked for; every other call fails as in `UnexpectedPayments`.
#include "Api/ControllablePayments.h"

#include <string>
#include <utility>
#include <vector>

namespace hvk::paymentstest {

struct InstantStatePayments : UnexpectedPayments {
    mutable PendingCalls<PaymentExecutionStateResponse> states;
    mutable std::vector<std::pair<std::string, std::string>> stateRequests;

    AnyPublisher<PaymentExecutionStateResponse, Error>
    getInstantPaymentState(std::string paymentId, std::string orderId) const override {
        stateRequests.emplace_back(std::move(paymentId), std::move(orderId));
        return states.next();
    }
};

} // namespace hvk::paymentstest
