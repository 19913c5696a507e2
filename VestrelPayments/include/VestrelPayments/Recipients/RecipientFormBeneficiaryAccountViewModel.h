#pragma once
// The account and reference of a payment's recipient as the user types them. The account field
// takes what can still become an IBAN, grouped in fours while typing, and brings back the last
// accepted text otherwise; in SWIFT mode (international payments) it takes any account number.
// The reference is a creditor, QR or slip reference, formatted when its field loses the focus.
#include "VestrelCore/Models/PaymentType.h"
#include "VestrelCore/UI/CursorPositionCalculator.h"
#include "VestrelCore/UI/TextChange.h"
#include "reactive/Published.h"

#include <functional>
#include <optional>
#include <string>

namespace hvk {

class RecipientFormViewModel;

class RecipientFormBeneficiaryAccountViewModel : public ObservableObject, public CursorPositionCalculator {
public:
    RecipientFormBeneficiaryAccountViewModel();
    RecipientFormBeneficiaryAccountViewModel(std::string accountNumber, std::string reference,
                                             bool isUpdatingRecipient, std::optional<PaymentType> paymentType,
                                             std::function<void()> clearRecipient,
                                             std::function<void()> lookupBankInfoIfNeeded, bool showNoBankError,
                                             bool isSwiftPayment);

    /// As in the field (IBAN with or without blanks, or a free account number in SWIFT mode).
    Published<std::string> accountNumber{this, ""};
    Published<std::string> reference{this, ""};
    Published<bool> isSwiftPayment{this, false};
    std::optional<std::string> previousAccountNumberValue;
    /// A non-empty text also marks the account as edited.
    const std::string& lastValidAccountNumberValue() const { return lastValidAccountNumberValue_; }
    void setLastValidAccountNumberValue(std::string text);
    bool accountNumberEdited = false;
    std::optional<PaymentType> paymentType;
    bool isUpdatingRecipient = false;
    std::string oldReferenceValue;
    std::function<void()> clearRecipient = [] {};
    std::function<void()> lookupBankInfoIfNeeded = [] {};
    bool showNoBankError = false;

    bool hasOrangeSlipReference() const;
    bool usesCreditorReference() const;
    /// Nothing typed yet, or a valid IBAN of the kind's countries (CH and LI for all but
    /// international payments, any other country for those).
    bool isAccountNumberComplete() const;
    bool isSwissIbanForInternationalPayment() const;
    bool isForeignIbanForDomesticPayment() const;

    /// Checks the account text; `shouldFormat` also regroups an accepted IBAN in fours.
    void accountNumberChanged(bool shouldFormat);
    void acceptAccountNumber(bool lookUpBank, bool format);
    void rejectAccountNumber();
    void toggleSwiftPayment(RecipientFormViewModel& recipientFormViewModel);
    void formatAccountNumberForMode();
    /// Left-pads a QR or slip reference of at most 26 characters with zeros to 27.
    void padReferenceWithZeros();
    void formatReference();
    /// The account field's edit hook: the text to show and the caret (UTF-16 units).
    TextChangeResult accountNumberTextChange(const std::string& text, NSRange range, const std::string& replacement,
                                             bool isPaste) const;

private:
    void accountNumberDidChange(const std::string& previous);
    void installReactions();

    std::string lastValidAccountNumberValue_;
};

} // namespace hvk
