/*
 * Checks and formats a recipient's account number and reference as they change. A store to the
 * account runs a handler that either accepts the text as the last valid one, looking up the bank
 * once it is complete, or puts earlier text back. These corrections are stores too, so the last
 * valid text must be recorded before the account is rewritten. In SWIFT mode for an international
 * payment the number is free text and skips the checks. The edit function changes no state: it
 * works out the text and cursor the field should show, and the account changes only when that text
 * is stored.
 */
#include "VestrelPayments/Recipients/RecipientFormBeneficiaryAccountViewModel.h"

#include "VestrelCore/Extensions/IbanChecks.h"
#include "VestrelCore/Extensions/IbanInputPatterns.h"
#include "VestrelCore/Extensions/PaymentReferenceChecks.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/UI/IbanFormatter.h"
#include "VestrelPayments/Recipients/RecipientFormViewModel.h"
#include "VestrelPayments/Recipients/RecipientTexts.h"
#include "ui/Element.h"

#include <memory>
#include <utility>

namespace hvk {

namespace {

// Splits by characters, not bytes: "12345" with a count of 2 returns "12" and leaves "345" in
// rest. The remainder is appended, so rest must point to an empty string; a text no longer than
// count leaves it untouched.
std::string firstCharacters(const std::string& text, std::size_t count, std::string* rest) {
    const auto parts = characters(text);
    std::string head;
    for (std::size_t i = 0; i < parts.size(); ++i)
        (i < count ? head : *rest) += parts[i];
    return head;
}

} // namespace

RecipientFormBeneficiaryAccountViewModel::RecipientFormBeneficiaryAccountViewModel() { installReactions(); }

// A non-empty account also sets previousAccountNumberValue, which makes isAccountNumberComplete
// judge it; an empty one sets nothing. The parameters hide the members of the same name, hence the
// this-> throughout.
RecipientFormBeneficiaryAccountViewModel::RecipientFormBeneficiaryAccountViewModel(
    std::string accountNumber, std::string reference, bool isUpdatingRecipient,
    std::optional<PaymentType> paymentType, std::function<void()> clearRecipient,
    std::function<void()> lookupBankInfoIfNeeded, bool showNoBankError, bool isSwiftPayment) {
    // Given values are stored without running the change handlers.
    if (!accountNumber.empty())
        previousAccountNumberValue = accountNumber;
    this->accountNumber = std::move(accountNumber);
    this->reference = std::move(reference);
    this->isUpdatingRecipient = isUpdatingRecipient;
    this->paymentType = paymentType;
    // An empty function is not taken over, so the member keeps what it has. The callbacks are
    // called without a test, and calling an empty std::function throws.
    if (clearRecipient)
        this->clearRecipient = std::move(clearRecipient);
    if (lookupBankInfoIfNeeded)
        this->lookupBankInfoIfNeeded = std::move(lookupBankInfoIfNeeded);
    this->showNoBankError = showNoBankError;
    this->isSwiftPayment = isSwiftPayment;
    // Has to come after the stores above: with the handlers in place, a given account could
    // already start a lookup.
    installReactions();
}

// Entering SWIFT mode forgets the last valid IBAN. After a switch back, the text is therefore
// checked anew instead of passing as unchanged.
void RecipientFormBeneficiaryAccountViewModel::installReactions() {
    accountNumber.setDidSet([this](const std::string& previous) { accountNumberDidChange(previous); });
    isSwiftPayment.setDidSet([this](const bool&) {
        if (isSwiftPayment.peek())
            setLastValidAccountNumberValue("");
    });
}

// Emptying the value does not take the edited flag back. After the user clears the field, refused
// input is thus still replaced, now by the empty text.
void RecipientFormBeneficiaryAccountViewModel::setLastValidAccountNumberValue(std::string text) {
    if (!text.empty())
        accountNumberEdited = true;
    lastValidAccountNumberValue_ = std::move(text);
}

bool RecipientFormBeneficiaryAccountViewModel::hasOrangeSlipReference() const {
    return paymentType == PaymentType::orangePaymentSlip && !reference.get().empty();
}

// An unset payment type passes the first test too, since an empty optional differs from every
// value.
bool RecipientFormBeneficiaryAccountViewModel::usesCreditorReference() const {
    const std::string& account = accountNumber.get();
    return paymentType != PaymentType::international && isValidIban(account) && !isQrIban(account);
}

// With no previous value the account counts as complete, even if it is empty; a caller about to
// act on the result must test for text itself, as acceptAccountNumber does. Otherwise the country
// decides: a valid CH IBAN completes a domestic payment but not an international one, and a valid
// DE IBAN the reverse.
bool RecipientFormBeneficiaryAccountViewModel::isAccountNumberComplete() const {
    if (!previousAccountNumberValue)
        return true;
    const std::string& account = accountNumber.get();
    // A QR-IBAN counts only with correct check digits: it is an IBAN like any other.
    if (paymentType == PaymentType::international)
        return isValidIban(account) && !hasSwissCountryPrefix(account);
    return isValidIban(account) && hasSwissCountryPrefix(account);
}

// Looks at the prefix only, so it holds as soon as the country is typed, well before the IBAN is
// complete.
bool RecipientFormBeneficiaryAccountViewModel::isSwissIbanForInternationalPayment() const {
    return hasSwissCountryPrefix(accountNumber.get()) && paymentType == PaymentType::international;
}

// Holds for empty text as well, since that has no Swiss prefix.
bool RecipientFormBeneficiaryAccountViewModel::isForeignIbanForDomesticPayment() const {
    return !hasSwissCountryPrefix(accountNumber.get()) && paymentType == PaymentType::domestic;
}

void RecipientFormBeneficiaryAccountViewModel::accountNumberDidChange(const std::string& previous) {
    // A free account number is never refused or looked up here. Recording the current text instead
    // of the former one only marks that a value has been entered.
    if (isSwiftPayment.peek() && paymentType == PaymentType::international) {
        previousAccountNumberValue = accountNumber.peek();
        return;
    }
    // Kept for rejectAccountNumber, which compares the lengths before and after to tell typing
    // from deleting.
    previousAccountNumberValue = previous;
    accountNumberChanged(false);
}

void RecipientFormBeneficiaryAccountViewModel::accountNumberChanged(bool shouldFormat) {
    // Emptying the field is always accepted and takes the chosen recipient with it.
    if (accountNumber.peek().empty()) {
        setLastValidAccountNumberValue("");
        clearRecipient();
        return;
    }
    const auto candidate = normalizedIban(accountNumber.peek());
    // Compared in normalised form, so a change of spacing alone stops here: "CH930076" after "CH93
    // 0076" is no new account. This also ends the round when a handler's own rewrite comes back
    // in.
    if (candidate == normalizedIban(lastValidAccountNumberValue_))
        return;
    if (isIbanInputPrefix(candidate))
        acceptAccountNumber(true, shouldFormat);
    else
        rejectAccountNumber();
}

void RecipientFormBeneficiaryAccountViewModel::acceptAccountNumber(bool lookUpBank, bool format) {
    // Recorded before the regrouping below, which stores the account again; a nested check then
    // finds equal text and stops.
    setLastValidAccountNumberValue(accountNumber.peek());
    if (format && characterCount(accountNumber.peek()) >= 4) {
        const auto normalized = normalizedIban(accountNumber.peek());
        if (isValidIban(normalized) || isQrIban(normalized) || isIbanInputPrefix(normalized))
            accountNumber = insertingSeparator(normalized, 4, " "); // normalised: upper case already
    }
    // The test for text is needed because an account without a previous value counts as complete
    // even when empty.
    if (isAccountNumberComplete() && !accountNumber.peek().empty() && lookUpBank)
        lookupBankInfoIfNeeded();
}

// Undoes refused input in steps. An edited account returns to the last accepted text. Otherwise a
// deletion stays, a single character typed into an empty field is removed, and a longer paste into
// an empty field is left: "1" becomes "", while "12345" remains.
void RecipientFormBeneficiaryAccountViewModel::rejectAccountNumber() {
    if (accountNumberEdited || !lastValidAccountNumberValue_.empty()) {
        accountNumber = lastValidAccountNumberValue_;
        return;
    }
    const auto typed = normalizedIban(accountNumber.peek());
    const auto previous = normalizedIban(previousAccountNumberValue.value_or(""));
    // Text that became shorter, or kept its length, is not undone; otherwise the user could not
    // delete from an account that was never valid.
    if (characterCount(previous) >= characterCount(typed))
        return;
    // Several characters at once into an empty field (a paste) stay, and count as incomplete.
    if (characterCount(typed) == 1 || !previous.empty())
        accountNumber = previous;
}

void RecipientFormBeneficiaryAccountViewModel::toggleSwiftPayment(RecipientFormViewModel& form) {
    isSwiftPayment = !isSwiftPayment.peek();
    // After the switch is published: the focus moves to the field of the new mode.
    form.loaders().scheduler->schedule([this, alive = lifetime(), form = &form, formAlive = form.lifetime()] {
        if (!alive.lock() || !formAlive.lock())
            return;
        // The mode is read when the task runs, not when it was scheduled, so two quick taps end on
        // the field of the final mode. Both models are held weakly until then, as either may be
        // gone.
        form->firstResponderIndex = isSwiftPayment.peek() ? RecipientTextFieldTag::swiftAccountNumberField
                                                          : RecipientTextFieldTag::accountNumberField;
        formatAccountNumberForMode();
    });
    // Bank lines found for the old mode take the BIC and the SEPA warning with them. With no bank
    // lines the BIC is left as it is.
    if (!form.intermediaryBank.peek().empty()) {
        form.intermediaryBank = std::vector<std::string>{};
        form.bic = std::string();
        form.isBicPartOfSepaPayment = false;
    }
    // Back in IBAN mode with a complete account, no new input is needed, so the form moves on and
    // the lookup is started directly.
    if (isAccountNumberComplete() && !isSwiftPayment.peek()) {
        form.moveToNextField();
        lookupBankInfoIfNeeded();
    }
}

// SWIFT mode shows the bare number and IBAN mode groups of four: "CH9300762" and "CH93 0076 2".
// The store runs the change handler, so in IBAN mode the text is checked as well.
void RecipientFormBeneficiaryAccountViewModel::formatAccountNumberForMode() {
    const auto compact = removingSpaces(accountNumber.peek());
    if (isSwiftPayment.peek()) {
        accountNumber = compact;
        return;
    }
    accountNumber = insertingSeparator(normalizedIban(compact), 4, " ");
}

// Fills up to 27 characters from the left, so 25 characters get two zeros. The guard also keeps
// the unsigned subtraction from wrapping for longer text, which stays as it is.
void RecipientFormBeneficiaryAccountViewModel::padReferenceWithZeros() {
    const auto count = characterCount(reference.peek());
    if (count <= 26)
        reference = std::string(27 - count, '0') + reference.peek();
}

void RecipientFormBeneficiaryAccountViewModel::formatReference() {
    // Old spaces go first, or they would be counted as characters and end up inside the new
    // groups.
    reference = removingSpaces(reference.peek());
    if (usesCreditorReference() && characterCount(reference.peek()) >= 5) {
        reference = insertingSeparator(reference.peek(), 4, " ");
        return;
    }
    if (!(isQrIban(accountNumber.peek()) || hasOrangeSlipReference()))
        return;
    // An empty reference must stay empty; padding would turn it into 27 zeros.
    if (reference.peek().empty())
        return;
    // The padded text is grouped as two characters and then fives: "1234" becomes "00 00000 00000
    // 00000 00000 01234".
    padReferenceWithZeros();
    std::string rest;
    const auto head = firstCharacters(reference.peek(), 2, &rest);
    reference = rest.empty() ? head : head + " " + insertingSeparator(rest, 5, " ");
    // Leaving the field again with the same reference starts no second lookup; spacing does not
    // count as a change.
    const bool changed = removingSpaces(oldReferenceValue) != removingSpaces(reference.peek());
    oldReferenceValue = reference.peek();
    const bool valid = isValidPaymentReference(reference.peek());
    if (hasOrangeSlipReference() && valid && changed)
        lookupBankInfoIfNeeded();
    // Forgetting an invalid reference makes the next valid one count as changed, even if it equals
    // one looked up before.
    if (!valid)
        oldReferenceValue.clear();
}

TextChangeResult RecipientFormBeneficiaryAccountViewModel::accountNumberTextChange(const std::string& text,
                                                                                   NSRange range,
                                                                                   const std::string& replacement,
                                                                                   bool isPaste) const {
    // A mark copied along with an IBAN would stand as a character of its own: it would shift
    // the groups and keep the account from ever being valid.
    const auto cleaned = removingFormatCharacters(replacement);
    const auto edited = applyEdit(text, TextEdit{range.location, range.location + range.length, cleaned});
    if (!edited) // a range the field cannot have: the edit is refused
        return {text, utf16Length(text)};
    // Judged on the text before the edit, so the key that completes the country code and check
    // digits is still shown as typed and grouping begins with the next one. A paste into an empty
    // field has no such text, so the pasted part is judged instead.
    const bool formats =
        containsCountryCheckDigits(text) || (isPaste && text.empty() && containsCountryCheckDigits(cleaned));
    std::vector<CompositeFormatter::Element> chain;
    if (formats)
        chain.push_back(std::make_shared<IbanFormatter>(" "));
    const CompositeFormatter formatter(chain);
    const CompositeFormatter unformatter(chain);
    // Old separators are removed before new ones are set, so an insertion shifts the groups: "CH93
    // 0076" with a 1 before the second group becomes "CH93 1007 6".
    const auto shown = formatter.format(unformatter.unformat(edited->text));
    const int index = cursorPosition(range, cleaned, edited->text, formatter, &unformatter);
    // The index counts characters while the field expects UTF-16 units, hence the conversion
    // against the text as shown.
    return {shown, utf16Offset(shown, index)};
}

} // namespace hvk
