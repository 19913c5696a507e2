// What the recipient form decides from its state: the payment kind of the account, whether
// account, reference, address and bank make a usable recipient, and which sections it shows.
#include "VestrelCore/Extensions/IbanChecks.h"
#include "VestrelCore/Extensions/IbanInputPatterns.h"
#include "VestrelCore/Extensions/PaymentReferenceChecks.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelPayments/Recipients/RecipientFormViewModel.h"
#include "VestrelPayments/Recipients/RecipientTexts.h"

#include <algorithm>

namespace hvk {

namespace {

// Searching backwards from position 0 can only match at the start, so this is a prefix test.
bool startsRF(const std::string& reference) { return normalizedIban(reference).rfind("RF", 0) == 0; }

// Looks at the shape alone: up to 25 characters pass after normalising, 26 do not, and the check
// digits are not computed.
bool isCreditorReferenceShape(const std::string& reference) {
    return startsRF(reference) && characterCount(normalizedIban(reference)) < 26;
}

// A text that cannot be normalised to a postal account yields no value and so false.
bool isPostalAccountWithCheckDigit(const std::string& account) {
    const auto postal = normalizedPostalAccount(account);
    return postal && isValidModulo10Reference(*postal);
}

} // namespace

void RecipientFormViewModel::updatePaymentType(const std::string& accountNumber) {
    // Cleared first, so that a text matching no branch ends without a payment kind instead of
    // keeping the one of the previous account.
    paymentType.reset();
    // The order decides. Foreign IBANs are taken out here, so the later plain IBAN test is left
    // with those of a Swiss prefix; and three leading digits make a number international before it
    // is ever tried as a postal account.
    if (isValidIban(accountNumber) && !hasSwissCountryPrefix(accountNumber))
        paymentType = PaymentType::international;
    else if (startsWithThreeDigits(accountNumber))
        paymentType = PaymentType::international;
    else if (isValidIban(accountNumber))
        paymentType = PaymentType::domestic;
    else if (characterCount(accountNumber) < 3)
        return;
    else if (isPostalAccountWithCheckDigit(accountNumber))
        paymentType = PaymentType::orangePaymentSlip;
}

bool RecipientFormViewModel::isDomesticNonQrIban() const {
    if (paymentType == PaymentType::international)
        return false;
    const std::string& account = beneficiaryAccountViewModel.get()->accountNumber.get();
    return isValidIban(account) && !isQrIban(account) && hasSwissCountryPrefix(account);
}

// A slip without a reference gives false, and isAccountAndReferenceValid then judges its number as
// an IBAN.
bool RecipientFormViewModel::isOrangeSlipWithReference() const {
    return paymentType == PaymentType::orangePaymentSlip && !beneficiaryAccountViewModel.get()->reference.get().empty();
}

// Reads the payment kind held by the account's own view model, not the paymentType of this form.
bool RecipientFormViewModel::isInternationalSwiftPayment() const {
    const auto& account = *beneficiaryAccountViewModel.get();
    return account.isSwiftPayment.get() && account.paymentType == PaymentType::international;
}

bool RecipientFormViewModel::isSwiftAccountNumberMissing() const {
    return isInternationalSwiftPayment() && beneficiaryAccountViewModel.get()->accountNumber.get().empty();
}

// Goes from the special account kinds to the general one, each branch returning its own rule. A
// SWIFT payment passes without a look at its number; isRecipientIncomplete catches an empty one
// through isSwiftAccountNumberMissing.
bool RecipientFormViewModel::isAccountAndReferenceValid() const {
    if (isInternationalSwiftPayment())
        return true;
    const auto& account = *beneficiaryAccountViewModel.get();
    const std::string& number = account.accountNumber.get();
    const std::string& reference = account.reference.get();
    // The reference is optional for this account, but one that is given must have the RF shape.
    if (isDomesticNonQrIban())
        return isValidIban(number) && (reference.empty() || isCreditorReferenceShape(reference));
    // A QR-IBAN with wrong check digits is no account to pay to.
    if (isQrIban(number))
        return isValidIban(number) && isValidQrReference(reference);
    // What arrives here without being a slip with a reference needs a valid IBAN; its reference is
    // not examined.
    if (!isOrangeSlipWithReference())
        return isValidIban(number);
    return characterCount(number) >= 3 && isPostalAccountWithCheckDigit(number) && isValidPaymentReference(reference);
}

bool RecipientFormViewModel::needsReference() const {
    const auto& account = *beneficiaryAccountViewModel.get();
    const std::string& number = account.accountNumber.get();
    const std::string& reference = account.reference.get();
    if (isDomesticNonQrIban() && !reference.empty() && !isCreditorReferenceShape(reference))
        return true;
    if (isQrIban(number) && !isValidQrReference(reference))
        return true;
    if (isOrangeSlipWithReference() && !isValidPaymentReference(reference))
        return true;
    // For a domestic QR-IBAN the result stays true after a valid reference has been entered.
    return paymentType == PaymentType::domestic && isQrIban(number);
}

bool RecipientFormViewModel::isRecipientCountryMissing() const {
    const auto& address = *recipientAddressViewModel.get();
    // Until the list of countries is there nothing can be chosen from it, so nothing is reported
    // as missing.
    if (!address.countriesProvider->output.get())
        return false;
    if (paymentType == PaymentType::domestic || paymentType == PaymentType::orangePaymentSlip)
        return !address.selectedCountry.get();
    // Either a BIC or a country is enough for an international payment.
    if (paymentType == PaymentType::international)
        return bic.get().empty() && !address.countryId.get();
    return false;
}

bool RecipientFormViewModel::lacksBankData() const {
    if (!beneficiaryAccountViewModel.get()->isAccountNumberComplete())
        return true;
    return noBankData.get() && paymentType == PaymentType::international;
}

// No bank lines give true for every payment kind. The lines themselves are searched for an orange
// slip only, where one match is enough.
bool RecipientFormViewModel::isPostFinanceOrNoBank() const {
    const auto& lines = intermediaryBank.get();
    if (lines.empty())
        return true;
    if (paymentType != PaymentType::orangePaymentSlip)
        return false;
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return containsPostFinance(line); });
}

// One of the three is enough. The section is hidden, for example, for an international IBAN with
// noBankData set and no bank lines, unless the payment is a SWIFT one.
bool RecipientFormViewModel::showsBankSection() const {
    return !lacksBankData() || !isPostFinanceOrNoBank() || isInternationalSwiftPayment();
}

bool RecipientFormViewModel::isRecipientIncomplete() const {
    if (!isAccountAndReferenceValid())
        return true;
    const auto& address = *recipientAddressViewModel.get();
    // The address model's own flag picks the form of address to judge, so it has to agree with the
    // fields on display.
    if (!(address.isInternationalPayment ? address.isUnstructuredAddressComplete()
                                         : address.isStructuredAddressComplete()))
        return true;
    if (isInternationalSwiftPayment() && bic.get().empty())
        return true;
    // This also holds back a payment whose bank look-up failed, since the failure empties the bank
    // lines.
    if (paymentType != PaymentType::orangePaymentSlip && intermediaryBank.get().empty())
        return true;
    if (error.get())
        return true;
    if (paymentType == PaymentType::orangePaymentSlip)
        return true;
    if (isSwiftAccountNumberMissing())
        return true;
    return isBicPartOfSepaPayment.get();
}

// An empty BIC starts no look-up, so no answer would ever lower the flag; left raised, it would
// keep the recipient incomplete.
void RecipientFormViewModel::bicDidChange() {
    if (bic.peek().empty())
        isBicPartOfSepaPayment = false;
}

} // namespace hvk
