// The look-up of the beneficiary's bank: a Swiss or Liechtenstein IBAN of a domestic payment
// among the bank's known recipients, any other IBAN and the BIC of a SWIFT payment among the
// SWIFT subscribers. An answer, or a failure, that comes for an account or BIC the form no
// longer holds is dropped: it would describe another bank than the one entered.
#include "VestrelCore/Extensions/IbanChecks.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelPayments/Recipients/RecipientFormViewModel.h"
#include "VestrelPayments/Recipients/RecipientTexts.h"

namespace hvk {

// Only hands the account over: nothing comes back here, the answer arrives in the sinks of
// subscribeToBankData or subscribeToRecipients.
void RecipientFormViewModel::fetchBankInfo() {
    const std::string account = beneficiaryAccountViewModel.peek()->accountNumber.peek();
    // An account still being typed leaves both inputs untouched, so a provider can still hold an
    // earlier account; the sinks compare the two for that reason.
    if (!isValidIban(account))
        return;
    if (paymentType == PaymentType::domestic) {
        RecipientsRequestBody body;
        // Keeping the blanks does no harm to the later comparison, as isCurrent runs query and
        // field through normalizedIban.
        body.query = uppercasedAscii(account); // blanks kept
        body.paymentType = PaymentType::domestic;
        recipientsProvider->input = body;
        return;
    }
    bankDataProvider->input = SwiftSubscriberRequestBody{.iban = account, .bic = std::nullopt};
}

// Setting shouldFetchBankInfo to false skips exactly one look-up: the flag is true again
// afterwards, whichever way this call went.
void RecipientFormViewModel::lookupBankInfoIfNeeded() {
    if (shouldFetchBankInfo)
        fetchBankInfo();
    shouldFetchBankInfo = true;
}

void RecipientFormViewModel::lookUpBankByBic() {
    // Lengths 8 and 11 are both inside the range; a shorter or longer text sends nothing and
    // leaves the provider's last input in place.
    const auto length = characterCount(bic.peek());
    if (length < 8 || length > 11)
        return;
    if (!isInternationalSwiftPayment())
        return;
    // The empty IBAN marks a look-up by BIC. isStillCurrentLookup and the error sink both tell the
    // two kinds apart by it, so it must stay empty here.
    bankDataProvider->input = SwiftSubscriberRequestBody{.iban = "", .bic = bic.peek()};
}

// Compares the last request with what the form holds now. Example: eight characters were sent and
// one is then deleted; seven start no new look-up, the input still holds eight, the texts differ
// and the late answer is dropped.
bool RecipientFormViewModel::isStillCurrentLookup(const SwiftSubscriberRequestBody& looked) const {
    if (looked.iban.empty())
        return looked.bic.value_or("") == bic.peek();
    // Switching to an account number let go of the IBAN's bank: the text may still read the same.
    if (isInternationalSwiftPayment())
        return false;
    return normalizedIban(looked.iban) == normalizedIban(beneficiaryAccountViewModel.peek()->accountNumber.peek());
}

void RecipientFormViewModel::subscribeToBankData() {
    const auto alive = lifetime();
    bankDataProvider->output.publisher()
        .sink([this, alive](const std::optional<SwiftSubscriberData>& answer) {
            // The callback holds a plain this, so the lifetime check has to come before any member
            // is touched.
            if (!alive.lock() || !answer)
                return;
            if (const auto& looked = bankDataProvider->input.peek(); looked && !isStillCurrentLookup(*looked))
                return;
            // An answer without address lines counts as no bank found; the BIC and the bank lines
            // stay as they were.
            if (answer->address.empty()) {
                noBankData = true;
            } else {
                bic = answer->bic;
                intermediaryBank = removingEmptyLines(answer->address);
                // Raised only when the bank takes part in SEPA and the account is entered as a
                // SWIFT payment; isRecipientIncomplete then holds the form back.
                isBicPartOfSepaPayment = answer->sepa && beneficiaryAccountViewModel.peek()->isSwiftPayment.peek();
            }
            error = std::nullopt;
            bicSwiftError = std::nullopt;
        })
        .store(cancellables);
    bankDataProvider->error.publisher()
        .sink([this, alive](const std::optional<Error>& failure) {
            if (!alive.lock() || !failure)
                return;
            const auto& looked = bankDataProvider->input.peek();
            if (looked && !isStillCurrentLookup(*looked))
                return;
            // A failed BIC look-up is kept apart in bicSwiftError, a failed IBAN look-up goes to
            // error. Only the latter is read by isRecipientIncomplete.
            if (looked && looked->iban.empty()) {
                isBicPartOfSepaPayment = false;
                if (const auto* apiError = failure->as<APIError>())
                    bicSwiftError = *apiError;
                else
                    bicSwiftError = std::nullopt;
            } else {
                error = *failure;
            }
            // The lines of the bank found before must not stand beside a failure.
            intermediaryBank = std::vector<std::string>{};
            if (paymentType == PaymentType::international)
                noBankData = true;
        })
        .store(cancellables);
    bankDataProvider->isLoading.publisher()
        .sink([this, alive](const bool& loading) {
            if (alive.lock())
                isLoading = loading;
        })
        .store(cancellables);
}

void RecipientFormViewModel::subscribeToRecipients() {
    const auto alive = lifetime();
    // With no input or no query there is nothing to compare, and the answer passes. It reads
    // members through this, so the callers test the lifetime first.
    const auto isCurrent = [this] {
        const auto& looked = recipientsProvider->input.peek();
        return !looked || !looked->query ||
               normalizedIban(*looked->query) ==
                   normalizedIban(beneficiaryAccountViewModel.peek()->accountNumber.peek());
    };
    recipientsProvider->output.publisher()
        .sink([this, alive, isCurrent](const std::optional<RecipientsResponse>& answer) {
            // An empty list of recipients changes nothing, not even an error already shown.
            if (!alive.lock() || !answer || answer->recipients.empty() || !isCurrent())
                return;
            // Several recipients may match; the first one fills the form.
            const Recipient& first = answer->recipients.front();
            recipient = first;
            bankClearingNumber = first.bankClearingNumber;
            intermediaryBank = first.intermediaryBank;
            error = std::nullopt;
            bicSwiftError = std::nullopt;
        })
        .store(cancellables);
    recipientsProvider->error.publisher()
        .sink([this, alive, isCurrent](const std::optional<Error>& failure) {
            if (!alive.lock() || !failure || !isCurrent())
                return;
            error = *failure;
            intermediaryBank = std::vector<std::string>{};
        })
        .store(cancellables);
    recipientsProvider->isLoading.publisher()
        .sink([this, alive](const bool& loading) {
            if (alive.lock())
                isLoading = loading;
        })
        .store(cancellables);
}

} // namespace hvk
