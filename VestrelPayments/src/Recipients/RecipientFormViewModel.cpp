#include "VestrelPayments/Recipients/RecipientFormViewModel.h"

namespace hvk {

std::string RecipientFormAddressViewModel::recipientName() const {
    return isInternationalPayment ? beneficiaryName.get() : address->name;
}

RecipientFormViewModel::RecipientFormViewModel(std::optional<PaymentType> paymentType)
    : paymentType(paymentType)
    , recipientAddressViewModel(this, std::make_shared<RecipientFormAddressViewModel>(
                                          paymentType == PaymentType::international))
    , beneficiaryAccountViewModel(this, std::make_shared<RecipientFormBeneficiaryAccountViewModel>()) {}

bool RecipientFormViewModel::isIncomplete() const {
    const auto blank = [](const std::string& text) { return text.find_first_not_of(" \t\n") == std::string::npos; };
    return blank(recipientAddressViewModel.get()->recipientName()) ||
           blank(beneficiaryAccountViewModel.get()->accountNumber.get());
}

} // namespace hvk
