#pragma once
// How a signing or web-login screen was opened, and what the push listener shows.
#include "VestrelOneApp/Models/FuturaeSessionInfo.h"

#include <variant>

namespace hvk {

enum class SigningType {
    /// By an in-app flow (a payment or another back-end request that needs a signature).
    inAppFromPayment,
    /// By the QR scan.
    inAppFromQRCode,
    /// By the push listener, for a push message.
    pushNotification,
};

/// Two values are equal when they are the same case; the sessions are not compared.
class NotificationType {
public:
    /// A session of type payment, mdm or generic waits to be approved or rejected.
    struct signing {
        FuturaeSessionInfo session;
    };
    /// A session of type login (an e-banking web login) waits.
    struct webLogin {
        FuturaeSessionInfo session;
    };
    /// The SDK reported that the push message has expired.
    struct expired {};
    using Value = std::variant<signing, webLogin, expired>;

    template <class Case>
    requires std::is_constructible_v<Value, Case> NotificationType(Case value) // NOLINT: a case converts
        : value_(std::move(value)) {}

    const Value& value() const { return value_; }
    template <class Case> bool is() const { return std::holds_alternative<Case>(value_); }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }
    /// The session of `signing` or `webLogin`; null for `expired`.
    const FuturaeSessionInfo* session() const;

    friend bool operator==(const NotificationType& a, const NotificationType& b) {
        return a.value_.index() == b.value_.index();
    }

private:
    Value value_;
};

} // namespace hvk

template <> struct std::hash<hvk::NotificationType> {
    std::size_t operator()(const hvk::NotificationType& type) const noexcept { return type.value().index(); }
};
