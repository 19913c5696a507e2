#pragma once
// The recipient search (POST "payments/recipients"): the request, every criterion optional and
// left out when absent, and the answer, the customer's earlier recipients that meet it.
#include "VestrelCore/Models/Address.h"
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/PaymentType.h"
#include "json/Coding.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct RecipientsRequestBody {
    std::optional<std::int64_t> bankClearingNumber;
    std::optional<std::string> bic;
    std::optional<std::vector<PaymentType>> filterByPaymentType;
    std::optional<PaymentType> paymentType;
    std::optional<std::string> postCheckNumber;
    std::optional<std::string> query;
    std::optional<std::string> referenceNumber;

    using R = RecipientsRequestBody;
    static constexpr auto codingKeys =
        json::keys(json::key("bankClearingNumber", &R::bankClearingNumber), json::key("bic", &R::bic),
                   json::key("filterByPaymentType", &R::filterByPaymentType),
                   json::key("paymentType", &R::paymentType), json::key("postCheckNumber", &R::postCheckNumber),
                   json::key("query", &R::query), json::key("referenceNumber", &R::referenceNumber));
};

/// A recipient's identity as a list element: its account, the full texts of both addresses and
/// the JSON text of its intermediary bank, kept apart so that no two different recipients share
/// one (a joined text would make "AB" + "C" and "A" + "BC" equal).
struct RecipientId {
    std::string accountNumber;
    std::string beneficiaryText;
    std::string beneficiaryAddressText;
    std::string intermediaryBankJSON;

    friend bool operator==(const RecipientId&, const RecipientId&) = default;
};

/// One earlier recipient, as the search answers it. Two recipients are the same when account,
/// clearing number, BIC and payment kind agree; names and addresses do not count.
struct Recipient {
    std::optional<std::string> accountNumber;
    std::optional<std::int64_t> bankClearingNumber;
    std::optional<BeneficiaryAddress> beneficiary;
    std::optional<Address> beneficiaryAddress;
    std::optional<std::string> bic;
    std::optional<bool> chwAccount;
    std::vector<std::string> intermediaryBank;
    PaymentType paymentType = PaymentType::undefined;
    std::optional<std::string> postCheckNumber;
    bool instantPaymentAvailable = false;
    std::vector<Amount> instantPaymentLimits;

    static constexpr auto codingKeys =
        json::keys(json::key("accountNumber", &Recipient::accountNumber),
                   json::key("bankClearingNumber", &Recipient::bankClearingNumber),
                   json::key("beneficiary", &Recipient::beneficiary),
                   json::key("beneficiaryAddress", &Recipient::beneficiaryAddress), json::key("bic", &Recipient::bic),
                   json::key("chwAccount", &Recipient::chwAccount),
                   json::key("intermediaryBank", &Recipient::intermediaryBank),
                   json::key("paymentType", &Recipient::paymentType),
                   json::key("postCheckNumber", &Recipient::postCheckNumber),
                   json::key("instantPaymentAvailable", &Recipient::instantPaymentAvailable),
                   json::key("instantPaymentLimits", &Recipient::instantPaymentLimits));

    RecipientId id() const;

    friend bool operator==(const Recipient& a, const Recipient& b) {
        return a.accountNumber == b.accountNumber && a.bankClearingNumber == b.bankClearingNumber && a.bic == b.bic &&
               a.paymentType == b.paymentType;
    }
};

struct RecipientsResponse {
    std::vector<Recipient> recipients;

    static constexpr auto codingKeys = json::keys(json::key("recipients", &RecipientsResponse::recipients));
};

} // namespace hvk

template <> struct std::hash<hvk::RecipientId> {
    std::size_t operator()(const hvk::RecipientId& id) const noexcept;
};

/// Over the four fields of the equality, so equal recipients hash alike.
template <> struct std::hash<hvk::Recipient> {
    std::size_t operator()(const hvk::Recipient& recipient) const noexcept;
};
