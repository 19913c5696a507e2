// Rows of the transactions list compare by everything they show and open, so that a long list
// rebuilds only the rows that changed, and a changed record is never shown stale.
#include "VestrelAccounts/Transactions/TransactionListRow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace transaction_list_row_equality_tests {

TransactionListItem rowOf() {
    Transaction t;
    t.id = "TX-1";
    t.description = "Miete";
    t.amount = Amount(Decimal(2150), "CHF");
    Transaction::TransactionPayment payment;
    payment.paymentId = "PAY-1";
    payment.paymentCharges = std::vector<Transaction::PaymentCharges>{{Amount(Decimal(5), "CHF"), "Spesen", {}, "C1"}};
    t.transactionPayment = payment;
    Transaction::TransactionBooking booking;
    booking.bookingId = "B-1";
    booking.balance = Amount(Decimal(100), "CHF");
    booking.type = BookingType::debit;
    t.transactionBooking = booking;
    return TransactionListItem{std::make_shared<const Transaction>(t), TransactionsStatus::PROCESSED, false};
}

/// The row's transaction, made its own to change.
Transaction& edit(TransactionListItem& row) {
    auto copy = std::make_shared<Transaction>(*row.transaction);
    row.transaction = copy;
    return *copy;
}

TEST(TransactionListRowEquality, AnyFieldOfTheRecordOrOfTheRowMakesRowsDiffer) {
    EXPECT_TRUE(rowOf() == rowOf());
    const std::vector<std::pair<const char*, std::function<void(TransactionListItem&)>>> changes{
        {"description", [](auto& r) { edit(r).description = "Miete Januar"; }},
        {"amount", [](auto& r) { edit(r).amount = Amount(Decimal(2151), "CHF"); }},
        {"notification", [](auto& r) { edit(r).notification = std::vector<std::string>{"x"}; }},
        {"balance", [](auto& r) { edit(r).transactionBooking->balance = Amount(Decimal(99), "CHF"); }},
        {"booking type", [](auto& r) { edit(r).transactionBooking->type = BookingType::credit; }},
        {"no booking", [](auto& r) { edit(r).transactionBooking.reset(); }},
        {"charge line",
         [](auto& r) { (*edit(r).transactionPayment->paymentCharges)[0].chargesText = "Fee"; }},
        {"no charges", [](auto& r) { edit(r).transactionPayment->paymentCharges.reset(); }},
        {"area", [](auto& r) { edit(r).transactionPayment->transactionArea = TransactionArea::other; }},
        {"status", [](auto& r) { r.transactionStatus = TransactionsStatus::PENDING; }},
        {"balance shown", [](auto& r) { r.showBalance = true; }},
    };
    for (const auto& [name, change] : changes) {
        auto row = rowOf();
        change(row);
        EXPECT_FALSE(row == rowOf()) << name;
    }
    // The record's own equality looks at its identity only: the rows must not.
    auto renamed = rowOf();
    edit(renamed).description = "Other";
    EXPECT_TRUE(*renamed.transaction == *rowOf().transaction);
}

} // namespace transaction_list_row_equality_tests
} // namespace hvk
