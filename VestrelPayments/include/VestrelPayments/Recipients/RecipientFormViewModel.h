#pragma once
// The recipient of a payment: account and reference, name and address (each in a view model of
// its own), the beneficiary's bank, the scanned QR bill it came from and the payment kind its
// account implies, with the checks that decide whether it can be used and the look-ups of its
// bank. The recipient form edits it; the payment wizard then keeps it for the whole payment.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/PaymentType.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Scanner/ScanResults.h"
#include "VestrelPayments/Models/Bodies/Recipients.h"
#include "VestrelPayments/Models/Reference/SwiftSubscriber.h"
#include "VestrelPayments/Recipients/RecipientFormAddressViewModel.h"
#include "VestrelPayments/Recipients/RecipientFormBeneficiaryAccountViewModel.h"
#include "VestrelPayments/Recipients/RecipientLoaders.h"
#include "VestrelPayments/Recipients/RecipientTextFieldTag.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct Payment;

class RecipientFormViewModel : public ObservableObject {
public:
    using BankDataProvider = Provider<SwiftSubscriberRequestBody, SwiftSubscriberData>;
    using RecipientsProvider = Provider<RecipientsRequestBody, RecipientsResponse>;

    /// A new recipient without text (the wizard's own, or one of the given kind).
    explicit RecipientFormViewModel(std::optional<PaymentType> paymentType = std::nullopt,
                                    RecipientLoaders loaders = {});
    /// A new recipient from the search text: an account when it looks like one, else a name.
    RecipientFormViewModel(const std::string& searchText, std::optional<PaymentType> paymentType,
                           RecipientLoaders loaders = {});
    explicit RecipientFormViewModel(const ScannedPayslip& payslip, RecipientLoaders loaders = {});
    explicit RecipientFormViewModel(const Recipient& recipient, RecipientLoaders loaders = {});
    /// From a loaded payment's domestic, orange-slip or international detail; none without one.
    static std::shared_ptr<RecipientFormViewModel> fromPayment(const Payment& payment, RecipientLoaders loaders = {});
    ~RecipientFormViewModel() override;

    const std::shared_ptr<BankDataProvider> bankDataProvider;
    const std::shared_ptr<RecipientsProvider> recipientsProvider;
    /// Replacing it checks and formats the account it holds.
    Published<std::shared_ptr<RecipientFormBeneficiaryAccountViewModel>> beneficiaryAccountViewModel;
    Published<std::shared_ptr<RecipientFormAddressViewModel>> recipientAddressViewModel;
    /// A change of the account may still replace the address.
    Published<bool> shouldUpdateAddress{this, true};
    Published<RecipientTextFieldTag> firstResponderIndex{this, RecipientTextFieldTag::invalid};
    /// Name and address lines of the beneficiary's bank.
    Published<std::vector<std::string>> intermediaryBank{this, {}};
    Published<std::optional<std::int64_t>> bankClearingNumber{this, std::nullopt};
    Published<std::string> bic{this, ""};
    Published<std::optional<Error>> error{this, std::nullopt};
    Published<std::optional<APIError>> bicSwiftError{this, std::nullopt};
    /// True clears the clearing number.
    Published<bool> noBankData{this, false};
    /// Assigning a bill fills the form from it.
    Published<std::optional<ScannedPayslip>> payslip{this, std::nullopt};
    Published<bool> showDataPrefilledFromScannedQRBanner{this, false};
    Published<bool> isBicPartOfSepaPayment{this, false};
    /// Copied into `showDataPrefilledFromScannedQRBanner` on every assignment.
    Published<bool> isScannedQRBill{this, false};
    Published<bool> isLoading{this, false};
    std::optional<Recipient> recipient;
    /// Shown from the wizard's recipient row: no use button, no automatic hand-over.
    bool isUpdatingRecipient = false;
    bool isEditingPayment = false;
    CancellableSet cancellables;
    std::optional<PaymentType> paymentType;
    bool shouldFetchBankInfo = true;
    std::string oldBicValue;

    const RecipientLoaders& loaders() const { return loaders_; }

    std::shared_ptr<RecipientFormBeneficiaryAccountViewModel>
    makeBeneficiaryAccountViewModel(const std::string& accountNumber, const std::optional<std::string>& reference);
    /// Bank lines stay only for a BIC of 8 to 11 characters.
    void resetIntermediaryBankForBicLength();
    /// The recipient's country of an international payment without BIC.
    std::optional<std::string> countryIdWithoutBic() const;
    /// Moves the focus request to the field after the current one.
    void moveToNextField();

    // Checks: computed on every read.
    void updatePaymentType(const std::string& accountNumber);
    bool isAccountAndReferenceValid() const;
    bool isDomesticNonQrIban() const;
    bool isOrangeSlipWithReference() const;
    bool isInternationalSwiftPayment() const;
    bool isSwiftAccountNumberMissing() const;
    bool needsReference() const;
    bool isRecipientCountryMissing() const;
    bool lacksBankData() const;
    bool isPostFinanceOrNoBank() const;
    bool showsBankSection() const;
    bool isRecipientIncomplete() const;
    /// What the wizard reads: the recipient cannot be used yet.
    bool isIncomplete() const { return isRecipientIncomplete(); }
    void bicDidChange();

    // Bank look-ups.
    void fetchBankInfo();
    void lookupBankInfoIfNeeded();
    void lookUpBankByBic();

    // Filling.
    void fillFromRecipient(const Recipient& recipient);
    void fillInternationalAddress(const Recipient& recipient);
    void fillDomesticAddress(const Recipient& recipient);
    void fillAccountFromSearchText(const std::string& text);
    void fillNameFromSearchText(const std::string& text);

private:
    struct ExistingPayment {};
    RecipientFormViewModel(ExistingPayment, RecipientLoaders loaders);

    void installReactions();
    void startSubscriptions();
    void fillFromPayslip(const std::optional<ScannedPayslip>& previous);
    void observeAccountNumber();
    void subscribeToBankData();
    void subscribeToRecipients();
    void observeSubViewModels();
    void observeBic();
    void observeSwiftPayment();
    bool isStillCurrentLookup(const SwiftSubscriberRequestBody& looked) const;

    RecipientLoaders loaders_;
};

} // namespace hvk
