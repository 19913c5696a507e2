// An order that exists on the back-end: loaded once its defaults and the accounts are there, it
// overwrites what the defaults gave; deleting it closes the wizard.
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelCore/Models/OptionalBox.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "dispatch/MainQueue.h"

#include <algorithm>
#include <numeric>

namespace hvk {

namespace {

// Loads an existing payment or standing order into the wizard's fields and passes on its deletion.
// loadExistingOrder gives the ids to one of two detail providers, whose answer returns through the
// subscriptions of observeExistingOrder to a fill overload; both overloads go through fillOrder,
// which calls applyPaymentOptions. The accounts are looked up in the accounts provider's output,
// so they have to be there before the answer is filled in. Assigning the fields also runs their
// change handlers, which is why the order of the assignments counts.
std::string joinedLines(const std::optional<std::vector<std::string>>& lines) {
    return lines ? std::accumulate(lines->begin(), lines->end(), std::string()) : std::string();
}

// Gives null when the accounts are not loaded or none has the id; of several with the same id the
// first is taken.
PaymentWizardViewModel::Account accountWithId(const PaymentWizardViewModel::AccountsProvider& provider,
                                              const std::string& id) {
    const auto& accounts = provider.output.peek();
    if (!accounts)
        return nullptr;
    const auto match =
        std::find_if(accounts->begin(), accounts->end(),
                     [&](const PaymentWizardViewModel::Account& one) { return one->id() == id; });
    return match == accounts->end() ? nullptr : *match;
}

// The pointer leads into the box itself, so it lasts no longer than the payment it was taken from.
// Null for an empty box lets the cases below test it in one expression.
template <class T> const T* detailOf(const OptionalBox<T>& box) {
    return box ? &*box : nullptr;
}

} // namespace

void PaymentWizardViewModel::observeExistingOrder() {
    paymentDetailsProvider->output.publisher()
        .sink([this](const std::optional<Payment>& payment) {
            if (payment)
                fill(*payment);
        })
        .store(cancellables);
    // Taken from the queue once the loader stored the answer, so that emptying it sticks.
    const auto queue = services_.scheduler ? services_.scheduler : MainQueue::scheduler();
    deletePaymentProvider->output.publisher()
        .dropFirst()
        .receiveOn(queue)
        .sink([this](const std::optional<Void>& deleted) {
            // Emptying the output below sends an empty value through this same subscription, which
            // ends here.
            if (!deleted)
                return;
            deletePaymentProvider->output = std::nullopt;
            deletePaymentProvider->error = std::nullopt;
            shouldDismiss = true;
        })
        .store(cancellables);
    const auto& part = *standingOrdersViewModel.peek();
    part.standingOrderDetailsProvider->output.publisher()
        .sink([this](const std::optional<StandingOrderResponse>& standingOrder) {
            if (standingOrder)
                fill(*standingOrder);
        })
        .store(cancellables);
    // The closure keeps its own copy of the provider pointer, so it clears the one that answered
    // even if the wizard holds another standing order part by then.
    part.deleteStandingOrderProvider->output.publisher()
        .dropFirst()
        .receiveOn(queue)
        .sink([this, deletion = part.deleteStandingOrderProvider](const std::optional<Void>& deleted) {
            if (!deleted)
                return;
            deletion->output = std::nullopt;
            deletion->error = std::nullopt;
            shouldDismiss = true;
        })
        .store(cancellables);
}

void PaymentWizardViewModel::loadExistingOrder() {
    if (existingOrderRequested_ || !paymentId)
        return;
    // Set before the input, so a repeated call sends no second request.
    existingOrderRequested_ = true;
    const OrderIds ids{*paymentId, orderId.value_or("")};
    if (existingIsStandingOrder_)
        standingOrdersViewModel.peek()->standingOrderDetailsProvider->input = ids;
    else
        paymentDetailsProvider->input = ids;
}

void PaymentWizardViewModel::fill(const Payment& payment) {
    fillOrder(payment);
    objectWillChange().send();
}

void PaymentWizardViewModel::fill(const StandingOrderResponse& standingOrder) {
    fillOrder(standingOrder.payment());
    auto& part = *standingOrdersViewModel.peek();
    part.paymentState = standingOrder.paymentState;
    // This runs the handler that moves the execution date to the standing order's preferred one.
    // The loaded schedule is applied afterwards, so it comes on top of whatever the handler
    // changed.
    isStandingOrder = true;
    part.apply(standingOrder.standingOrderData);
    // A standing order without an amount comes from the other system and stays read-only.
    if (isStandingOrderFromTrevimax) {
        editable = false;
        amountEditable = false;
    }
    objectWillChange().send();
}

void PaymentWizardViewModel::fillOrder(const Payment& payment) {
    paymentId = payment.paymentId;
    orderId = payment.orderId;
    editable = payment.editable.value_or(false);
    deletable = payment.deletable.value_or(false);
    paymentType = payment.paymentType;
    paymentState = payment.paymentState;
    // Both flags have to allow it: a missing amount flag counts as yes, a missing editable flag as
    // no, so with editable absent the amount is locked even if its own flag is true.
    amountEditable = editable && payment.amountEditable.value_or(true);
    isCancelAllowed = payment.isCancelAllowed;

    // Needs the payment type stored above. It comes before the date and the currency because
    // switching on instant or express payment sets the date to now, and instant payment also sets
    // francs; the order's own values must be written last.
    applyPaymentOptions(payment);
    executionDate = payment.executionDate.value_or(preferredExecutionDate.peek());
    amountFormatter.peek()->amount = payment.amount ? payment.amount->value : Decimal(0);
    amountFormatter.peek()->applyFormatting(false);
    fromAccount = accountWithId(*accountsProvider, payment.debitAccountId);
    resetConfirmationState();
    checkDebitAccountCurrency();
    const std::string code = payment.amount ? payment.amount->currency : "CHF";
    currency = Currency(code, "", CurrenciesStore::shared().decimals(code), 9999);
    applyCurrencyChange();
    isStandingOrderFromTrevimax = !payment.amount;
    const RecipientLoaders loaders{services_.payments,
                                   services_.scheduler ? services_.scheduler : MainQueue::scheduler()};
    // Without a recipient in the payment the present form stays. Assigning a new one makes
    // observeRecipient subscribe to it.
    if (auto recipient = RecipientFormViewModel::fromPayment(payment, loaders))
        recipientViewModel = std::move(recipient);
    recipientViewModel.peek()->isEditingPayment = true;
}

void PaymentWizardViewModel::applyPaymentOptions(const Payment& payment) {
    using enum PaymentType;
    switch (paymentType.peek()) {
    case domestic:
    case qrPaymentSlip: {
        const auto* detail = detailOf(payment.domesticPayment);
        debitAdvice = detail && detail->debitAdvice ? *detail->debitAdvice : DebitAdvice::none;
        wagePayment = detail && detail->wagePayment.value_or(false);
        note = detail ? detail->individualReference.value_or("") : "";
        // The lines are joined without a separator, so a message that notificationLines cut at 35
        // characters comes back in one piece.
        recipientNote = detail ? joinedLines(detail->notification) : "";
        isInstantPayment = detail && detail->isInstantPayment.value_or(false);
        isInstantPaymentAvailable = detail && detail->isInstantPaymentAvailable.value_or(false);
        return;
    }
    case international: {
        const auto* detail = detailOf(payment.internationalPayment);
        wagePayment = detail && detail->wagePayment.value_or(false);
        note = detail ? detail->individualReference.value_or("") : "";
        recipientNote = detail ? joinedLines(detail->notification) : "";
        descriptionForBank = detail ? joinedLines(detail->bankInstruction) : "";
        bankChargeOption = detail ? detail->charges : BankChargesOption::split;
        isExpressPayment = detail && detail->expressPayment;
        debitAdvice = detail && detail->debitAdvice ? *detail->debitAdvice : DebitAdvice::none;
        return;
    }
    case orangePaymentSlip:
    case redPaymentSlip: {
        const auto* detail = detailOf(payment.orangePayment);
        debitAdvice = detail && detail->debitAdvice ? *detail->debitAdvice : DebitAdvice::none;
        note = detail ? detail->individualReference.value_or("") : "";
        return;
    }
    // All options keep their present values.
    case undefined:
        return;
    // The remaining kinds, such as dvvInvestment and postalPayment, share the account transfer
    // detail below.
    default:
        break;
    }
    const auto* detail = detailOf(payment.accountTransferPayment);
    debitAdvice = detail && detail->debitAdvice ? *detail->debitAdvice : DebitAdvice::none;
    creditAdvice = detail && detail->creditAdvice ? *detail->creditAdvice : CreditAdvice::none;
    wagePayment = detail && detail->wagePayment.value_or(false);
    note = detail ? detail->individualReference.value_or("") : "";
    recipientNote = detail ? joinedLines(detail->notification) : "";
    // An account-transfer entry has chosen its credit account already.
    if (!accountNumber)
        toAccount = detail ? accountWithId(*accountsProvider, detail->beneficiaryAccountId) : nullptr;
}

// Both ids are required here, whereas loading sends an empty order id if there is none. The
// outcome arrives in the subscriptions set up by observeExistingOrder.
void PaymentWizardViewModel::deletePayment() {
    if (!paymentId || !orderId)
        return;
    const OrderIds ids{*paymentId, *orderId};
    if (isStandingOrder.peek())
        standingOrdersViewModel.peek()->deleteStandingOrderProvider->input = ids;
    else
        deletePaymentProvider->input = ids;
}

} // namespace hvk
