#pragma once
// `PaymentType`: the kind of a payment as the back-end spells it. `PaymentState`: the back-end's
// numeric state of a payment with its name; the payments feature interprets the number.
#include "VestrelCore/Models/Hasher.h"
#include "json/Coding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

enum class PaymentType {
    accountTransfer,
    domestic,
    dvvInvestment,
    international,
    ipi,
    orangePaymentSlip,
    postalPayment,
    qrPaymentSlip,
    redPaymentSlip,
    undefined,
};

struct PaymentState {
    std::int64_t id = 0;
    std::string name;

    friend bool operator==(const PaymentState&, const PaymentState&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("id", &PaymentState::id), json::key("name", &PaymentState::name));
};

} // namespace hvk

// "undefined" is the one raw value in lower case; matching is exact.
template <> struct hvk::json::RawValues<hvk::PaymentType> {
    using enum hvk::PaymentType;
    static constexpr std::array cases{
        std::pair{accountTransfer, std::string_view("ACCOUNT_TRANSFER")},
        std::pair{domestic, std::string_view("DOMESTIC")},
        std::pair{dvvInvestment, std::string_view("DVV_INVESTMENT")},
        std::pair{international, std::string_view("INTERNATIONAL")},
        std::pair{ipi, std::string_view("IPI")},
        std::pair{orangePaymentSlip, std::string_view("ORANGE_PAYMENT_SLIP")},
        std::pair{postalPayment, std::string_view("POSTAL_PAYMENT")},
        std::pair{qrPaymentSlip, std::string_view("QR_PAYMENT_SLIP")},
        std::pair{redPaymentSlip, std::string_view("RED_PAYMENT_SLIP")},
        std::pair{undefined, std::string_view("undefined")},
    };
};

template <> struct std::hash<hvk::PaymentState> {
    std::size_t operator()(const hvk::PaymentState& state) const noexcept {
        return hvk::Hasher().combine(state.id).combine(state.name).finalize();
    }
};
