/*
 * Assembles the payment's summary record from the current state of the wizard model, changing
 * nothing in the model. The paying side is one of the user's accounts; the receiving side depends
 * on the payment type and is either the typed recipient or another own account. Both sides are
 * worked out first, and the remaining fields are filled in only when both exist.
 */
#include "WizardSummaryData.h"

#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelPayments/Recipients/RecipientFormAddressViewModel.h"
#include "VestrelPayments/Recipients/RecipientFormBeneficiaryAccountViewModel.h"
#include "VestrelPayments/Recipients/RecipientFormViewModel.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"

#include <algorithm>
#include <cctype>

namespace hvk {

namespace {

// Works byte by byte, so the length never changes: "ch93 0076" becomes "CH93 0076". The lambda
// takes unsigned char because std::toupper is undefined for negative char values.
std::string upperSummaryText(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::optional<AccountDetails> ownAccount(const PaymentWizardViewModel::Account& account) {
    if (!account)
        return std::nullopt;
    return AccountDetails{.name = account->accountOwnerName(), .type = account->displayCategory()};
}

// Picks the receiving side by payment type. An empty result makes wizardSummaryData return no
// record at all.
std::optional<AccountDetails> beneficiary(const PaymentWizardViewModel& model) {
    using enum PaymentType;
    switch (model.paymentType.peek()) {
    case domestic:
    case international:
    case orangePaymentSlip:
    case qrPaymentSlip:
    case redPaymentSlip: {
        const auto& recipient = *model.recipientViewModel.peek();
        const auto& address = *recipient.recipientAddressViewModel.peek();
        // The name's source follows the address model's own flag, not the payment type switched on
        // above.
        auto name = address.isInternationalPayment ? address.beneficiaryName.peek() : address.address.peek().name;
        auto account = upperSummaryText(recipient.beneficiaryAccountViewModel.peek()->accountNumber.peek());
        if (name.empty() || account.empty())
            return std::nullopt;
        // For a typed recipient the type field carries the account number in upper case, whereas
        // ownAccount puts the account's display category there.
        return AccountDetails{.name = std::move(name), .type = std::move(account)};
    }
    case accountTransfer:
    case dvvInvestment:
    case ipi:
    case postalPayment:
        return ownAccount(model.toAccount.peek());
    // An undefined type has no receiving side, so it ends in the empty result below.
    case undefined:
        break;
    }
    return std::nullopt;
}

} // namespace

std::optional<PaymentSummaryData> wizardSummaryData(const PaymentWizardViewModel& model) {
    auto to = beneficiary(model);
    auto from = ownAccount(model.fromAccount.peek());
    if (!to || !from)
        return std::nullopt;
    const auto& amount = model.amountFormatter.peek()->amount.peek();
    PaymentSummaryData data;
    data.toAccount = std::move(*to);
    data.fromAccount = std::move(*from);
    // A missing amount is recorded as zero in the chosen currency.
    data.amount = Amount(amount.value_or(Decimal(0)), model.currency.peek().isoCode);
    data.paymentType = model.paymentType.peek();
    data.executionDate = model.executionDate.peek();
    // Standing orders get their repetition with the standing-order editor.
    data.nextExecution = model.nextExecutionDateDisplay;
    data.isUpdating = model.isUpdatingPayment;
    // Read for every payment type, account transfers included, so the recipient model and its
    // account model must exist even when beneficiary() did not use them.
    const auto& reference = model.recipientViewModel.peek()->beneficiaryAccountViewModel.peek()->reference.peek();
    if (!reference.empty())
        data.referenceNumber = reference;
    // Holds only when signing is required and has also been validated; either one alone gives
    // false.
    data.isTransactionSigning = model.transactionSigningRequired.peek() && model.signingValidated.peek();
    data.isAuthorised = model.isAuthorised.peek();
    data.showPaymentConfirmed = model.showPaymentConfirmedView.peek();
    data.paymentState = model.paymentState;
    data.isInstantPayment = model.isInstantPayment.peek();
    data.paymentId = model.paymentId;
    data.orderId = model.orderId;
    return data;
}

} // namespace hvk
