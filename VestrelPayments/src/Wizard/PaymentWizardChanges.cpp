// What follows a change of one field of the wizard: each reaction runs after the new value is
// stored, in the order the form relies on (a pending confirmation is dropped before anything that
// depends on the changed value runs).
#include "WizardTitle.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"

namespace hvk {

std::string payment_wizard::newOrderTitle(PaymentType type) {
    switch (type) {
    case PaymentType::accountTransfer:
        return L10n::payment_wizard_account_transfer_title();
    case PaymentType::domestic:
        return L10n::payment_wizard_domestic_payment_title();
    case PaymentType::international:
        return L10n::payment_wizard_international_payment_title();
    default:
        return L10n::payment_wizard_new_transfer_dialog_heading();
    }
}

void PaymentWizardViewModel::observeFieldChanges() {
    // Which currencies an account transfer may take follows its two accounts.
    toAccount.setDidSet([this](const Account&) { allowedCurrencyCodes(); });
    fromAccount.setDidSet([this](const Account&) {
        allowedCurrencyCodes();
        resetConfirmationState();
        checkDebitAccountCurrency();
    });
    recipientViewModel.setDidSet([this](const std::shared_ptr<RecipientFormViewModel>&) { observeRecipient(); });
    isCurrencySupported.setDidSet([this](const bool&) {
        if (!isCurrencySupported.peek())
            setDefaultCurrency();
    });
    executionDate.setDidSet([this](const Date&) {
        resetConfirmationState();
        if (!isInstantPayment.peek() && !isStandingOrder.peek())
            userSelectedExecutionDate = executionDate.peek();
    });
    isStandingOrder.setDidSet([this](const bool&) {
        resetConfirmationState();
        resetExecutionDate(isStandingOrder.peek());
        updateExpressPaymentOption();
    });
    isExpressPayment.setDidSet([this](const bool&) {
        resetConfirmationState();
        if (isExpressPayment.peek())
            executionDate = now();
    });
    isInstantPayment.setDidSet([this](const bool&) {
        error = std::nullopt;
        allowCurrencyPicker = true;
        instantPaymentCurrencyChanged = false;
        resetConfirmationState();
        if (!isInstantPayment.peek()) {
            resetExecutionDate(false);
            return;
        }
        executionDate = now();
        instantPaymentCurrencyChanged = currency.peek().isoCode != "CHF";
        // Instant payments go in francs only.
        currency = Currency::swissFranc();
        applyCurrencyChange();
        allowCurrencyPicker = false;
    });
    const auto clearPendingConfirmation = [this] { resetConfirmationState(); };
    note.setDidSet([clearPendingConfirmation](const std::string&) { clearPendingConfirmation(); });
    recipientNote.setDidSet([clearPendingConfirmation](const std::string&) { clearPendingConfirmation(); });
    descriptionForBank.setDidSet([clearPendingConfirmation](const std::string&) { clearPendingConfirmation(); });
    debitAdvice.setDidSet([clearPendingConfirmation](const DebitAdvice&) { clearPendingConfirmation(); });
    creditAdvice.setDidSet([clearPendingConfirmation](const CreditAdvice&) { clearPendingConfirmation(); });
    wagePayment.setDidSet([clearPendingConfirmation](const bool&) { clearPendingConfirmation(); });
    bankChargeOption.setDidSet([clearPendingConfirmation](const BankChargesOption&) { clearPendingConfirmation(); });
    paymentType.setDidSet([this](const PaymentType&) {
        if (!isUpdatingPayment)
            title = payment_wizard::newOrderTitle(paymentType.peek());
    });
}

void PaymentWizardViewModel::resetExecutionDate(bool standingOrder) {
    if (standingOrder)
        executionDate = preferredExecutionDateStandingOrder.peek();
    else if (isInstantPaymentNotApplicable())
        executionDate = preferredExecutionDate.peek();
    else
        executionDate = userSelectedExecutionDate.peek();
}

void PaymentWizardViewModel::updateExpressPaymentOption() {
    if (isStandingOrder.peek()) {
        expressPaymentOptionAvailable = false;
        isExpressPayment = false;
        return;
    }
    expressPaymentOptionAvailable = expressPaymentsAllowed.peek();
}

void PaymentWizardViewModel::setDefaultCurrency() {
    currency = paymentType.peek() == PaymentType::international ? Currency::euro() : Currency::swissFranc();
    applyCurrencyChange();
}

} // namespace hvk
