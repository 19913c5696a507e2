/*
 * Draws one transaction as a list row and decides when two rows count as the same. The body stacks
 * the description, the date with the amount, and on request the balance, then wraps them in a link
 * to the details unless the booking is pending. The comparisons below serve the item's own
 * equality and, through sameRowContent, the code that keeps held rows across answers and renders.
 * They must therefore notice whatever the row or its details could show.
 */
#include "VestrelAccounts/Transactions/TransactionListRow.h"

#include "VestrelAccounts/Transactions/TransactionDetailsView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "ui/Views.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace hvk {

namespace {

AnyView rowAmount(const Amount& amount, const Color& negative, const Color& positive) {
    return AnyView(AmountView(amount.value, amount.currency, false, true, false, false, negative, positive))
        .font(Typography::bodyMediumM());
}

AnyView balanceLine(const Amount& balance) {
    auto amount = rowAmount(balance, ColorAssets::semanticNegative500(), ColorAssets::typographyTextSecondary());
    // A balance of -12.50 gets the tinted background; zero does not, even if it carries a minus
    // sign.
    if (balance.value.isNegative() && !balance.value.isZero())
        amount = amount.padding(2)
                     .background(ColorAssets::semanticNegative500().opacity(0.15))
                     .cornerRadius(4, RoundedCornerStyle::continuous);
    return HStack({.alignment = VAlign::top},
                  {Text(L10n::accounts_basic_financial_overview_total_balance_label()), Spacer(), amount})
        .foregroundColor(ColorAssets::typographyTextSecondary())
        .accessibilityIdentifier("transaction_row_balance");
}

} // namespace

AnyView TransactionListItem::body(ViewContext& cx) const {
    // Without a transaction the row is an empty view, and nothing below has to check the pointer
    // again.
    if (!transaction)
        return AnyView();
    const auto& transaction = *this->transaction;
    std::vector<AnyView> lines;
    if (transaction.description && !transaction.description->empty())
        // The text keeps the text colour inside the link too.
        lines.push_back(Text(*transaction.description)
                            .font(Typography::bodyMediumM())
                            .foregroundColor(ColorAssets::typographyText())
                            .lineLimit(2));
    const auto& booking = transaction.transactionBooking;
    std::vector<AnyView> dateAndAmount;
    if (booking && booking->bookingDate)
        dateAndAmount.push_back(Text(dayMonthYearText(*booking->bookingDate)));
    // Added even without a date, so that the amount stays at the trailing edge.
    dateAndAmount.push_back(Spacer());
    if (const auto amount = transaction.signedAmount())
        dateAndAmount.push_back(rowAmount(*amount, ColorAssets::typographyText(), ColorAssets::typographyText()));
    lines.push_back(HStack({.alignment = VAlign::top}, std::move(dateAndAmount))
                        .foregroundColor(ColorAssets::typographyTextSecondary()));
    // The line needs both the list's wish to show balances and a booking that has one; otherwise
    // it leaves no gap.
    if (showBalance && booking && booking->balance)
        lines.push_back(balanceLine(*booking->balance));
    auto content = VStack({.alignment = HAlign::leading, .spacing = 5}, std::move(lines)).padding(Edges::vertical, 5);

    // Pending bookings have no details yet.
    if (transactionStatus == TransactionsStatus::PENDING)
        return content;
    // The details get the list's presentation level and app state, wherever the link pushes them.
    auto navigation = cx.environmentObjectToActOn<NavigationModel>().shared_from_this();
    // The app core may be absent here, so the link below passes it on only if there is one.
    auto appCore = cx.environmentValues().object<AppCore>();
    // The link may open its details after body has returned, so the closure holds its own values:
    // the item's transaction handle, not the local reference, and an owning pointer to the
    // navigation model.
    return NavigationLink(content, [transaction = this->transaction, navigation, appCore] {
        auto details =
            drillDownContext(AnyView(TransactionDetailsView(*transaction)), DrillDownContext::details)
                .environmentObject(navigation);
        return appCore ? details.environmentObject(appCore) : details;
    });
}

namespace {

bool rowSameCharges(const std::optional<std::vector<Transaction::PaymentCharges>>& a,
                 const std::optional<std::vector<Transaction::PaymentCharges>>& b) {
    // Two absent lists are equal, but an absent list differs from an empty one.
    if (!a || !b)
        return a.has_value() == b.has_value();
    // Charges are compared in order, so the same charges in another order count as a change.
    return std::ranges::equal(*a, *b, [](const auto& x, const auto& y) {
        return std::tie(x.amount, x.chargesText, x.chargesTextMiddle, x.id) ==
               std::tie(y.amount, y.chargesText, y.chargesTextMiddle, y.id);
    });
}

bool rowSamePayment(const std::optional<Transaction::TransactionPayment>& a,
                 const std::optional<Transaction::TransactionPayment>& b) {
    if (!a || !b)
        return a.has_value() == b.has_value();
    // The list of charges is walked only when the plain fields agree.
    return std::tie(a->sanityValue, a->paymentId, a->paymentType, a->isWagePayment, a->charges, a->transactionArea) ==
               std::tie(b->sanityValue, b->paymentId, b->paymentType, b->isWagePayment, b->charges, b->transactionArea) &&
           rowSameCharges(a->paymentCharges, b->paymentCharges);
}

bool rowSameBooking(const std::optional<Transaction::TransactionBooking>& a,
                 const std::optional<Transaction::TransactionBooking>& b) {
    // Two absent bookings are equal; a booking that is present differs from an absent one even if
    // its fields are all unset.
    if (!a || !b)
        return a.has_value() == b.has_value();
    // The balance counts even when the list hides it, so a row with a new balance is never taken
    // for the old one.
    return std::tie(a->sanityValue, a->balance, a->bookingAmount, a->bookingDate, a->bookingId, a->type, a->valueDate) ==
           std::tie(b->sanityValue, b->balance, b->bookingAmount, b->bookingDate, b->bookingId, b->type, b->valueDate);
}

} // namespace

// The status and the balance flag belong to the item, not to the transaction, and both change what
// body builds, so they are checked first.
bool operator==(const TransactionListItem& a, const TransactionListItem& b) {
    if (a.transactionStatus != b.transactionStatus || a.showBalance != b.showBalance)
        return false;
    // Covers two items over the same object, without reading its fields, and two items without a
    // transaction. Past this line, an item without one differs from the other.
    if (a.transaction == b.transaction)
        return true;
    return a.transaction && b.transaction && sameRowContent(*a.transaction, *b.transaction);
}

// Callers that get true go on using the old transaction, from which the details are opened as
// well. That is why fields the row does not draw, such as notification and senderAddress, count
// too. A field added to Transaction has to be added here or in a helper above, or a change in it
// alone would go unnoticed.
bool sameRowContent(const Transaction& x, const Transaction& y) {
    return std::tie(x.sanityValue, x.amount, x.description, x.documentId, x.id, x.notification, x.originId,
                    x.price, x.senderAddress, x.tradeId, x.ultimateDebtor) ==
               std::tie(y.sanityValue, y.amount, y.description, y.documentId, y.id, y.notification,
                        y.originId, y.price, y.senderAddress, y.tradeId, y.ultimateDebtor) &&
           rowSamePayment(x.transactionPayment, y.transactionPayment) &&
           rowSameBooking(x.transactionBooking, y.transactionBooking);
}

} // namespace hvk
