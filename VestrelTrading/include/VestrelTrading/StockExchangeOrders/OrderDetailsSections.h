#pragma once
// The sections of one stock-exchange order's details: information, security, order, accounts and
// profile, and the account row they share. They hold no state: they read the order and the
// details view model (an environment object where they take one) and decide which rows show;
// the only action is the retry of an account that could not be loaded.
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/StockExchangeOrder.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

/// Owner, category, IBAN (else number) and balance of one account; empty while it is none.
struct OrderDetailsAccountItem {
    std::shared_ptr<const AccountProtocol> account;
    double spacing = 5;

    bool operator==(const OrderDetailsAccountItem&) const = default;
    AnyView body() const;
};

/// The custody account, then the cash account the order debits (a purchase) or credits.
struct OrderDetailsAccountsSection {
    AnyView body(ViewContext& cx) const;
};

/// Security name, order amount (never negative here), business case and state.
struct OrderDetailsInformationSection {
    StockExchangeOrder stockExchangeOrder;
    double itemPadding = 2;

    AnyView body(ViewContext& cx) const;
};

/// Quantity, limit type, rate and trigger limits, indicative order amount (signed) and validity.
struct OrderDetailsOrderSection {
    AnyView body(ViewContext& cx) const;
};

/// Regulatory classification and service type; nothing at all while hidden.
struct OrderDetailsProfileSection {
    StockExchangeOrder stockExchangeOrder;
    bool profileSectionHidden = false;

    AnyView body() const;
};

/// Type, name, ISIN, security number and sustainability rating ("-" without one).
struct OrderDetailsSecuritySection {
    StockExchangeOrder stockExchangeOrder;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
