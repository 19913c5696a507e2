// How the recipient form fills itself: from a chosen earlier recipient, from the text typed into
// the recipient search (as an account or as a name), and on every change of the account.
#include "VestrelCore/Extensions/IbanChecks.h"
#include "VestrelCore/Extensions/IbanInputPatterns.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelPayments/Recipients/RecipientFormViewModel.h"
#include "VestrelPayments/Recipients/RecipientTexts.h"

namespace hvk {

namespace {

// An absent line and an empty one are treated alike.
bool hasText(const std::optional<std::string>& line) { return line && !line->empty(); }

} // namespace

// The bank comes first and the address last. With a payslip present the address is left alone, and
// so is the permission to replace it.
void RecipientFormViewModel::fillFromRecipient(const Recipient& chosen) {
    recipient = chosen;
    // Bank lines stored with the recipient are used as they are, without a lookup; empty ones
    // among them are dropped.
    if (!chosen.intermediaryBank.empty())
        intermediaryBank = removingEmptyLines(chosen.intermediaryBank);
    else
        fetchBankInfo();
    // A recipient without a BIC empties the field, whereas a missing clearing number below leaves
    // the present one in place.
    bic = chosen.bic.value_or("");
    if (chosen.bankClearingNumber)
        bankClearingNumber = chosen.bankClearingNumber;
    if (payslip.peek())
        return;
    if (paymentType == PaymentType::international)
        fillInternationalAddress(chosen);
    else
        fillDomesticAddress(chosen);
    // Withdrawn only after the fill, because both fill functions read it. It is granted again when
    // the account is found incomplete, see observeAccountNumber.
    shouldUpdateAddress = false;
}

void RecipientFormViewModel::fillInternationalAddress(const Recipient& chosen) {
    const auto& lines = chosen.beneficiary;
    // One line with text is enough; a recipient whose four lines are all empty must not wipe what
    // the form holds.
    if (!lines || !(hasText(lines->name) || hasText(lines->street) || hasText(lines->supplement) ||
                    hasText(lines->location)))
        return;
    if (!shouldUpdateAddress.peek())
        return;
    const auto& address = recipientAddressViewModel.peek();
    address->beneficiaryAddress = *lines;
    // Computed after the new lines are stored, so it judges them and not the former address. The
    // payment decides which of the two address forms has to be complete.
    address->addressIsIncorrect = !(address->isInternationalPayment ? address->isUnstructuredAddressComplete()
                                                                     : address->isStructuredAddressComplete());
    address->fillUnstructuredFields();
}

void RecipientFormViewModel::fillDomesticAddress(const Recipient& chosen) {
    if (!chosen.beneficiaryAddress)
        return;
    const auto& address = recipientAddressViewModel.peek();
    // An incomplete address is always completed; a complete one is replaced only while allowed.
    if (address->isStructuredAddressComplete() && !shouldUpdateAddress.peek())
        return;
    address->address = chosen.beneficiaryAddress->filled(address->address.peek());
}

void RecipientFormViewModel::fillAccountFromSearchText(const std::string& text) {
    using Tag = RecipientTextFieldTag;
    // The focus goes to what is still to be filled: a whole IBAN or a name leads to the name
    // field, the beginning of an account to the account field. With no payment type yet, three
    // leading digits count as an IBAN field entry, not as a SWIFT number.
    if (isValidIban(text) || isRecipientNameInput(text))
        firstResponderIndex = Tag::nameField;
    else if (containsCountryCheckDigits(text))
        firstResponderIndex = Tag::accountNumberField;
    else if (startsWithThreeDigits(text))
        firstResponderIndex =
            paymentType == PaymentType::international ? Tag::swiftAccountNumberField : Tag::accountNumberField;
    // Not part of the chain above: a QR-IBAN needs its reference first, so this overrides the name
    // field chosen for a valid IBAN.
    if (isQrIban(text))
        firstResponderIndex = Tag::referenceField;
    recipientAddressViewModel.peek()->accountNumber = text;
    if (!paymentType)
        updatePaymentType(text);
    // Only a partial account headed for the IBAN field is grouped here. A complete IBAN is passed
    // on as typed and gets its groups from the check below.
    const std::string account = firstResponderIndex.peek() == Tag::accountNumberField
                                    ? uppercasedAscii(insertingSeparator(removingSpaces(text), 4, " "))
                                    : text;
    beneficiaryAccountViewModel = makeBeneficiaryAccountViewModel(account, std::string());
    // The constructor stores the account without running the handlers, so the check has to be
    // called by hand; true asks it to format as well.
    beneficiaryAccountViewModel.peek()->accountNumberChanged(true);
}

void RecipientFormViewModel::fillNameFromSearchText(const std::string& text) {
    // An empty text replaces the account model and thereby drops an earlier account and reference.
    // It has to precede the next line, as it may set the focus itself.
    fillAccountFromSearchText(std::string());
    firstResponderIndex = RecipientTextFieldTag::nameField;
    const auto& address = recipientAddressViewModel.peek();
    address->beneficiaryName = text;
    address->addressIsIncorrect = !(address->isInternationalPayment ? address->isUnstructuredAddressComplete()
                                                                     : address->isStructuredAddressComplete());
    // The name is kept in the free lines and in the postal address. Each is copied, changed and
    // stored whole, which leaves its other parts as they were.
    BeneficiaryAddress lines = address->beneficiaryAddress.peek();
    lines.name = text;
    address->beneficiaryAddress = lines;
    Address postal = address->address.peek();
    postal.name = text;
    address->address = postal;
}

void RecipientFormViewModel::observeAccountNumber() {
    // Held weakly: the subscription belongs to the form and should not keep an account model alive
    // after the form has replaced it. It follows just the model present now, so a new one needs a
    // new call.
    std::weak_ptr<RecipientFormBeneficiaryAccountViewModel> observed = beneficiaryAccountViewModel.peek();
    beneficiaryAccountViewModel.peek()
        ->accountNumber.publisher()
        .sink([this, alive = lifetime(), observed](const std::string&) {
            const auto account = observed.lock();
            if (!alive.lock() || !account)
                return;
            // Delivered before the new text is stored: this reads the account as it was.
            if (account->accountNumber.peek().empty())
                account->reference = std::string();
            // Since the old text is read, the address is released for replacement by the first
            // change after an incomplete account, not by the change that makes it incomplete.
            if (!account->isAccountNumberComplete())
                shouldUpdateAddress = true;
            const auto& address = recipientAddressViewModel.peek();
            address->isInternationalPayment = paymentType == PaymentType::international;
            // A country already given is kept; only a missing one is taken from the selection, and
            // it stays empty when nothing is selected.
            if (!address->address.peek().country.empty())
                return;
            Address withCountry = address->address.peek();
            const auto& selected = address->selectedCountry.peek();
            withCountry.country = selected ? selected->isoCode : std::string();
            address->address = withCountry;
        })
        .store(cancellables);
}

} // namespace hvk
