#pragma once
// The rows of the details of one transaction: what kind of transaction it is
// (`TransactionDetailsType`), one label and value row (`TransactionDetailItem`) and the rows in
// display order (`TransactionDetails`). Rows whose value is absent are kept; the screen leaves
// them out.
#include "VestrelAccounts/Transactions/Transaction.h"
#include "foundation/UUID.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace hvk {

/// What the details of a transaction are built from, with the booking direction.
class TransactionDetailsType {
public:
    /// A payment booking (area "PAYMENT").
    struct payment {
        BookingType bookingType;
        friend bool operator==(const payment&, const payment&) = default;
    };
    /// A stock-exchange booking (area "STOCKEXCHANGE").
    struct stockExchangeOrder {
        BookingType bookingType;
        friend bool operator==(const stockExchangeOrder&, const stockExchangeOrder&) = default;
    };
    /// Any other area.
    struct other {
        BookingType bookingType;
        friend bool operator==(const other&, const other&) = default;
    };
    /// Not enough data to classify: nothing is shown.
    struct none {
        friend bool operator==(const none&, const none&) = default;
    };
    using Case = std::variant<payment, stockExchangeOrder, other, none>;

    TransactionDetailsType() = default;
    TransactionDetailsType(Case value) // NOLINT: a case is a type
        : case_(value) {}
    TransactionDetailsType(payment value) // NOLINT
        : case_(value) {}
    TransactionDetailsType(stockExchangeOrder value) // NOLINT
        : case_(value) {}
    TransactionDetailsType(other value) // NOLINT
        : case_(value) {}
    TransactionDetailsType(none value) // NOLINT
        : case_(value) {}
    /// `none` without an area or a booking type; else by the area, with the booking type.
    explicit TransactionDetailsType(const Transaction& transaction);

    const Case& value() const noexcept { return case_; }
    template <class C> bool is() const noexcept { return std::holds_alternative<C>(case_); }
    /// The booking direction; none for `none`.
    std::optional<BookingType> bookingType() const;

    friend bool operator==(const TransactionDetailsType&, const TransactionDetailsType&) = default;

private:
    Case case_ = none{};
};

/// One row of the details.
struct TransactionDetailItem {
    enum class TransactionDetailItemType {
        /// A label with a text value.
        label,
        /// The row that says the payment was an instant payment.
        instantPaymentToggle
    };

    /// Drawn when the row is built.
    UUID id = UUID::random();
    /// Localized.
    std::string label;
    /// Absent when the transaction or the payment lacks it.
    std::optional<std::string> value;
    TransactionDetailItemType transactionDetailItemType = TransactionDetailItemType::label;
};

struct TransactionDetails {
    TransactionDetailsType type;
    /// In display order.
    std::vector<TransactionDetailItem> details;
};

} // namespace hvk
