#pragma once
// `PaymentRowKey`: the identity of a row in the payment lists, the payment id and the order id
// kept apart, so that ("12", "3") and ("1", "23") stay two rows although their `rowId` texts agree.
#include "VestrelCore/Models/Hasher.h"

#include <compare>
#include <cstddef>
#include <functional>
#include <string>

namespace hvk {

struct PaymentRowKey {
    std::string paymentId;
    std::string orderId;

    friend bool operator==(const PaymentRowKey&, const PaymentRowKey&) = default;
    friend auto operator<=>(const PaymentRowKey&, const PaymentRowKey&) = default;
};

} // namespace hvk

template <> struct std::hash<hvk::PaymentRowKey> {
    std::size_t operator()(const hvk::PaymentRowKey& key) const noexcept {
        return hvk::Hasher().combine(key.paymentId).combine(key.orderId).finalize();
    }
};
