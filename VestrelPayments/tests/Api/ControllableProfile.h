#pragma once
// A profile client whose default-accounts calls answer what the test sends into their subjects,
// recording the changes asked for; every other call fails.
#include "Api/ControllablePayments.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelCore/Profile/tests/UnusedProfileApi.h"

#include <string>
#include <utility>
#include <vector>

namespace hvk::paymentstest {

struct ControllableProfile final : profiletest::UnusedProfileApi {
    mutable PendingCalls<DefaultAccountsResponse> defaultAccounts;
    mutable PendingCalls<Void> changes;
    mutable std::vector<std::pair<PaymentType, std::string>> changeRequests;

    AnyPublisher<DefaultAccountsResponse, Error> getDefaultAccounts() const override {
        return defaultAccounts.next();
    }
    AnyPublisher<Void, Error> setDefaultAccount(PaymentType paymentType,
                                                const std::string& accountId) const override {
        changeRequests.emplace_back(paymentType, accountId);
        return changes.next();
    }

    Error unexpectedCall(std::string_view) const override { return Error(UnexpectedPaymentsCall{"profile"}); }
};

} // namespace hvk::paymentstest
