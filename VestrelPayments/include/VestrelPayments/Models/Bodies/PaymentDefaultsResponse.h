#pragma once
// The answer of GET "payments/defaults": the bank's execution-date proposals and limits, the
// customer's payment permissions and the default debit accounts and advices.
#include "VestrelCore/Models/PaymentDetails.h"
#include "foundation/Date.h"
#include "json/Coding.h"

#include <optional>
#include <string>

namespace hvk {

struct PaymentDefaultsResponse {
    struct ExecutionDates {
        Date preferredExecutionDate;
        Date preferredExecutionDateStandingOrder;
        Date lastPossibleExecutionDate;
        Date nextPossibleExecutionDate;
        Date nextPossibleExecutionDateAccountTransfer;
        Date validUntil;
        Date validUntilAccountTransfer;
        std::optional<Date> minPossibleNextExecutionDateStandingOrder;

        using E = ExecutionDates;
        static constexpr auto codingKeys = json::keys(
            json::key("preferredExecutionDate", &E::preferredExecutionDate),
            json::key("preferredExecutionDateStandingOrder", &E::preferredExecutionDateStandingOrder),
            json::key("lastPossibleExecutionDate", &E::lastPossibleExecutionDate),
            json::key("nextPossibleExecutionDate", &E::nextPossibleExecutionDate),
            json::key("nextPossibleExecutionDateAccountTransfer", &E::nextPossibleExecutionDateAccountTransfer),
            json::key("validUntil", &E::validUntil), json::key("validUntilAccountTransfer", &E::validUntilAccountTransfer),
            json::key("minPossibleNextExecutionDateStandingOrder", &E::minPossibleNextExecutionDateStandingOrder));
    };

    struct Permissions {
        std::optional<bool> accountTransferOnlyForSameOwner;
        std::optional<bool> accountTransferWithin24Hours;
        std::optional<bool> canExecutePayments;
        std::optional<bool> expressPaymentsAllowed;

        using P = Permissions;
        static constexpr auto codingKeys =
            json::keys(json::key("accountTransferOnlyForSameOwner", &P::accountTransferOnlyForSameOwner),
                       json::key("accountTransferWithin24Hours", &P::accountTransferWithin24Hours),
                       json::key("canExecutePayments", &P::canExecutePayments),
                       json::key("expressPaymentsAllowed", &P::expressPaymentsAllowed));
    };

    struct DefaultValues {
        std::optional<std::string> accountTransferDefaultDebitAccountId;
        std::optional<std::string> paymentsDefaultDebitAccountId;
        std::optional<DebitAdvice> defaultDebitAdvice;
        std::optional<DebitAdvice> defaultAccountTransferDebitAdvice;

        using V = DefaultValues;
        static constexpr auto codingKeys =
            json::keys(json::key("accountTransferDefaultDebitAccountId", &V::accountTransferDefaultDebitAccountId),
                       json::key("paymentsDefaultDebitAccountId", &V::paymentsDefaultDebitAccountId),
                       json::key("defaultDebitAdvice", &V::defaultDebitAdvice),
                       json::key("defaultAccountTransferDebitAdvice", &V::defaultAccountTransferDebitAdvice));
    };

    ExecutionDates executionDates;
    Permissions permissions;
    DefaultValues defaultValues;

    static constexpr auto codingKeys =
        json::keys(json::key("executionDates", &PaymentDefaultsResponse::executionDates),
                   json::key("permissions", &PaymentDefaultsResponse::permissions),
                   json::key("defaultValues", &PaymentDefaultsResponse::defaultValues));
};

} // namespace hvk
