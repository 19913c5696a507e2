/*
 * Keeps one search hit as plain values and derives from it a smaller key for telling hits apart in
 * lists and hashed containers. The key's equality, order and hash read the same three texts, so
 * they agree with one another. The entry's own equality covers all its fields instead, so a hit
 * whose content changed can keep its key and still compare unequal.
 */
#pragma once
// `PaymentSearchEntry`: one hit of a payment search. Decoded only. Its identity keeps payment id,
// order id and beneficiary account apart, so that ("12", "3") and ("1", "23") never meet.
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/Hasher.h"
#include "VestrelCore/Models/PaymentDetails.h"
#include "VestrelPayments/Models/Orders/FieldOrderDecoding.h"
#include "foundation/Date.h"
#include "json/Coding.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct PaymentSearchEntry {
    /// The hit's identity in lists: the three texts side by side, compared field by field.
    struct ID {
        // The declaration order is also the sort order: paymentId decides first, then orderId,
        // then beneficiaryAccount. Texts are compared, not numbers, so "10" sorts before "9", and
        // ("1", "23") comes before ("12", "3") because "1" is a prefix of "12".
        std::string paymentId;
        std::string orderId;
        std::string beneficiaryAccount;

        friend bool operator==(const ID&, const ID&) = default;
        friend auto operator<=>(const ID&, const ID&) = default;
    };

    Amount amount;
    std::string beneficiaryAccount;
    std::vector<std::string> beneficiaryAddress; // address lines
    std::optional<std::string> creatorId;
    AccountInfo debitAccount;
    Date executionDate;
    std::optional<std::string> individualReference;
    std::optional<std::string> intermediaryAccount;
    std::optional<std::string> notification;
    std::string orderId;
    std::string paymentId;
    std::optional<std::string> paymentState; // the state's name
    std::int64_t paymentStateId = 0;         // the state's number

    // Filled by position. All three members are strings, so reordering them in ID alone would
    // still compile and put texts in the wrong fields. The result owns copies and stays usable
    // after the entry is gone.
    ID id() const { return {paymentId, orderId, beneficiaryAccount}; }

    friend bool operator==(const PaymentSearchEntry&, const PaymentSearchEntry&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("amount", &PaymentSearchEntry::amount),
                   json::key("beneficiaryAccount", &PaymentSearchEntry::beneficiaryAccount),
                   json::key("beneficiaryAddress", &PaymentSearchEntry::beneficiaryAddress),
                   json::key("creatorId", &PaymentSearchEntry::creatorId),
                   json::key("debitAccount", &PaymentSearchEntry::debitAccount),
                   json::key("executionDate", &PaymentSearchEntry::executionDate),
                   json::key("individualReference", &PaymentSearchEntry::individualReference),
                   json::key("intermediaryAccount", &PaymentSearchEntry::intermediaryAccount),
                   json::key("notification", &PaymentSearchEntry::notification),
                   json::key("orderId", &PaymentSearchEntry::orderId),
                   json::key("paymentId", &PaymentSearchEntry::paymentId),
                   json::key("paymentState", &PaymentSearchEntry::paymentState),
                   json::key("paymentStateId", &PaymentSearchEntry::paymentStateId));
};

} // namespace hvk

template <> struct std::hash<hvk::PaymentSearchEntry::ID> {
    // Equal ids must give equal hashes, so only fields that ID's operator== compares may go in
    // here. Leaving out a field added to ID would stay correct and only cost more collisions,
    // which operator== then settles.
    std::size_t operator()(const hvk::PaymentSearchEntry::ID& id) const noexcept {
        return hvk::Hasher()
            .combine(id.paymentId)
            .combine(id.orderId)
            .combine(id.beneficiaryAccount)
            .finalize();
    }
};

template <>
struct hvk::json::Coding<hvk::PaymentSearchEntry>
    : hvk::payments_coding::FieldOrderDecoding<hvk::PaymentSearchEntry> {};
