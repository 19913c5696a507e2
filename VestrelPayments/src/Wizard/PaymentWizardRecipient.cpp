// The recipient part's rows that reach the wizard. They follow the part the wizard holds now: a
// loaded order or a replaced account part gets its own subscriptions.
#include "VestrelCore/Extensions/IbanChecks.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "dispatch/MainQueue.h"

namespace hvk {

// Ties the wizard to the recipient form it holds at the moment and copies a scanned payslip into
// the amount, currency and note. Subscriptions to the form and to its account part are kept in two
// separate sets, so a replaced account part renews its own set and leaves the form's alone.
// observeRecipient runs again for each newly assigned form and first drops both sets, so a former
// form no longer reaches the wizard.
void PaymentWizardViewModel::observeRecipient() {
    recipientCancellables_.clear();
    accountPartCancellables_.clear();
    const auto queue = services_.scheduler ? services_.scheduler : MainQueue::scheduler();
    const auto& recipient = recipientViewModel.peek();
    recipient->beneficiaryAccountViewModel.publisher()
        .sink([this, queue](const std::shared_ptr<RecipientFormBeneficiaryAccountViewModel>& part) {
            // Dropped before the null check, so a removed part also stops reporting.
            accountPartCancellables_.clear();
            if (!part)
                return;
            part->accountNumber.publisher()
                .receiveOn(queue)
                .sink([this](const std::string& number) {
                    auto& form = *recipientViewModel.peek();
                    if (!isValidIban(number) && form.isScannedQRBill.peek())
                        form.isScannedQRBill = false;
                })
                .store(accountPartCancellables_);
            part->reference.publisher()
                .sink([this](const std::string& reference) {
                    // Also when it was off: the assignment drops a pending confirmation.
                    if (!reference.empty())
                        wagePayment = false;
                })
                .store(accountPartCancellables_);
        })
        .store(recipientCancellables_);
    recipient->bankClearingNumber.publisher()
        .dropFirst()
        .sink([this](const std::optional<std::int64_t>&) {
            if (submissionProblem.peek())
                submissionProblem = std::nullopt;
        })
        .store(recipientCancellables_);
    // No dropFirst here: a payslip the form already carries is applied too.
    recipient->payslip.publisher()
        .receiveOn(queue)
        .sink([this](const std::optional<ScannedPayslip>& payslip) {
            if (payslip)
                applyPayslip(*payslip);
        })
        .store(recipientCancellables_);
    recipient->recipientAddressViewModel.publisher()
        .dropFirst()
        .receiveOn(queue)
        .sink([this](const std::shared_ptr<RecipientFormAddressViewModel>&) { objectWillChange().send(); })
        .store(recipientCancellables_);
}

void PaymentWizardViewModel::applyPayslip(const ScannedPayslip& payslip) {
    recipientNote = payslip.unstructuredMessage.value_or("");
    // The currency is settled before the amount is formatted.
    currency = Currency(payslip.currency, "", CurrenciesStore::shared().decimals(payslip.currency), 9999);
    applyCurrencyChange();
    auto& formatter = *amountFormatter.peek();
    // An absent or zero amount clears both number and text, leaving the field empty instead of
    // showing 0; 25.50 is stored and formatted.
    if (!payslip.amount || *payslip.amount == Decimal(0)) {
        formatter.amount = std::nullopt;
        formatter.value = "";
        return;
    }
    formatter.amount = payslip.amount;
    formatter.applyFormatting(false);
}

} // namespace hvk
