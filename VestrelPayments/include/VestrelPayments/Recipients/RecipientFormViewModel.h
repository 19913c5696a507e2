#pragma once
// The recipient part of the payment wizard: who receives a domestic or international payment
// (name and address) and the account it goes to. The wizard reads the name, the account number
// and whether the data are complete; the recipient form itself fills them.
#include "VestrelCore/Models/Address.h"
#include "VestrelCore/Models/PaymentType.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

class RecipientFormAddressViewModel : public ObservableObject {
public:
    explicit RecipientFormAddressViewModel(bool isInternationalPayment = false)
        : isInternationalPayment(isInternationalPayment) {}

    Published<std::string> beneficiaryName{this, ""};
    Published<Address> address{this, Address{}};
    Published<bool> addressIsIncorrect{this, false};
    /// An international recipient is named by `beneficiaryName`, a domestic one by the address.
    bool isInternationalPayment = false;

    /// The name the wizard shows for the recipient.
    std::string recipientName() const;
};

class RecipientFormBeneficiaryAccountViewModel : public ObservableObject {
public:
    /// As typed by the user.
    Published<std::string> accountNumber{this, ""};
    /// The payment reference; a referenced payment is never a wage payment.
    Published<std::string> reference{this, ""};
};

class RecipientFormViewModel : public ObservableObject {
public:
    /// A recipient for a payment of `paymentType`; none: the wizard decides (an account transfer).
    explicit RecipientFormViewModel(std::optional<PaymentType> paymentType = std::nullopt);

    const std::optional<PaymentType> paymentType;

    Published<std::shared_ptr<RecipientFormAddressViewModel>> recipientAddressViewModel;
    Published<std::shared_ptr<RecipientFormBeneficiaryAccountViewModel>> beneficiaryAccountViewModel;
    Published<bool> showDataPrefilledFromScannedQRBanner{this, false};

    bool isEditingPayment = false;
    bool isUpdatingRecipient = false;

    /// True while the data are missing or invalid for the payment kind: no name, or no account
    /// number.
    bool isIncomplete() const;
};

} // namespace hvk
