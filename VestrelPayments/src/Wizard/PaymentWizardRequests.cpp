// The body of each payment kind, built afresh from the wizard and its recipient part at the
// moment of sending.
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "foundation/Calendar.h"

namespace hvk {

namespace {

using Model = PaymentWizardViewModel;

std::optional<std::string> individualReference(const Model& model) {
    const auto& note = model.note.peek();
    return note.empty() ? std::nullopt : std::optional<std::string>(note);
}

/// The message cut into lines of 35 characters; none for an empty message.
std::optional<std::vector<std::string>> notificationLines(const std::string& message) {
    if (message.empty())
        return std::nullopt;
    std::vector<std::string> lines;
    std::size_t count = 0;
    for (const auto character : characters(message)) {
        if (count++ % 35 == 0)
            lines.emplace_back();
        lines.back().append(character);
    }
    return lines;
}

bool isWagePaymentPossible(const Model& model) {
    using enum PaymentType;
    const auto type = model.paymentType.peek();
    if (type != domestic && type != international && type != accountTransfer)
        return false;
    if (!model.recipientViewModel.peek()->beneficiaryAccountViewModel.peek()->reference.peek().empty())
        return false;
    const auto& from = model.fromAccount.peek();
    return from && from->viewSalaryBooking();
}

std::optional<bool> wagePayment(const Model& model) {
    return isWagePaymentPossible(model) ? std::optional<bool>(model.wagePayment.peek()) : std::nullopt;
}

BasePaymentData basePaymentData(const Model& model, PaymentType type, const std::string& debitAccountId) {
    const auto& amount = model.amountFormatter.peek()->amount.peek();
    BasePaymentData base;
    base.amount = Amount(amount.value_or(Decimal(0)), model.currency.peek().isoCode);
    base.debitAccountId = debitAccountId;
    base.debitAdvice = model.debitAdvice.peek();
    if (type != PaymentType::accountTransfer)
        base.signLater = DefaultConfig::shared().signLater();
    base.executionDate = Calendar::current().startOfDay(model.executionDate.peek());
    base.individualReference = individualReference(model);
    base.meta = Meta{model.confirmations.peek()};
    return base;
}

const RecipientFormViewModel& recipient(const Model& model) {
    return *model.recipientViewModel.peek();
}
const RecipientFormBeneficiaryAccountViewModel& beneficiaryAccount(const Model& model) {
    return *recipient(model).beneficiaryAccountViewModel.peek();
}
const RecipientFormAddressViewModel& address(const Model& model) {
    return *recipient(model).recipientAddressViewModel.peek();
}

AccountTransferRequestBody makeAccountTransferRequestBody(const Model& model, const std::string& debit,
                                                          const std::string& credit) {
    AccountTransferRequestBody body;
    body.paymentType = PaymentType::accountTransfer;
    body.basePaymentData = basePaymentData(model, PaymentType::accountTransfer, debit);
    body.beneficiaryAccountId = credit;
    body.creditAdvice = model.creditAdvice.peek();
    body.individualReference = individualReference(model);
    body.notification = notificationLines(model.recipientNote.peek());
    body.wagePayment = wagePayment(model);
    return body;
}

DomesticPaymentRequestBody makeDomesticPaymentRequestBody(const Model& model, const std::string& debit) {
    const auto& place = address(model).address.peek();
    DomesticPaymentRequestBody body;
    body.paymentType = PaymentType::domestic;
    body.bankClearingNumber = *recipient(model).bankClearingNumber.peek();
    body.basePaymentData = basePaymentData(model, PaymentType::domestic, debit);
    body.beneficiaryAccount = uppercasedText(beneficiaryAccount(model).accountNumber.peek());
    body.beneficiaryAddress = PaymentAddressRequestBody{place.name,    place.street, place.streetNumber,
                                                        place.zipCode, place.city,   place.country};
    body.individualReference = individualReference(model);
    body.notification = notificationLines(model.recipientNote.peek());
    body.referenceNumber = uppercasedText(beneficiaryAccount(model).reference.peek());
    body.wagePayment = wagePayment(model);
    body.instantPayment = model.isInstantPayment.peek();
    return body;
}

OrangeSlipPaymentRequestBody makeOrangeSlipPaymentRequestBody(const Model& model, const std::string& debit) {
    OrangeSlipPaymentRequestBody body;
    body.paymentType = PaymentType::orangePaymentSlip;
    body.bankClearingNumber = recipient(model).bankClearingNumber.peek();
    body.basePaymentData = basePaymentData(model, PaymentType::orangePaymentSlip, debit);
    body.beneficiaryAccount = uppercasedText(beneficiaryAccount(model).accountNumber.peek());
    body.beneficiaryAddress = address(model).address.peek();
    body.individualReference = individualReference(model);
    body.referenceNumber = beneficiaryAccount(model).reference.peek(); // as entered
    return body;
}

InternationalPaymentRequestBody makeInternationalPaymentRequestBody(const Model& model,
                                                                    const std::string& debit) {
    const auto& form = recipient(model);
    const auto& description = model.descriptionForBank.peek();
    InternationalPaymentRequestBody body;
    body.paymentType = PaymentType::international;
    body.basePaymentData = basePaymentData(model, PaymentType::international, debit);
    body.beneficiaryAccount = uppercasedText(beneficiaryAccount(model).accountNumber.peek());
    body.beneficiaryAddress = address(model).beneficiaryAddress.peek();
    body.individualReference = individualReference(model);
    body.notification = notificationLines(model.recipientNote.peek());
    body.bankInstruction =
        description.empty() ? std::vector<std::string>{} : std::vector<std::string>{description};
    body.bankAddress = form.intermediaryBank.peek();
    const auto& bic = form.bic.peek();
    if (!bic.empty())
        body.bankBic = uppercasedText(bic);
    body.country = form.countryIdWithoutBic();
    body.charges = model.bankChargeOption.peek();
    body.expressPayment = model.isExpressPayment.peek();
    body.wagePayment = wagePayment(model);
    return body;
}

} // namespace

std::optional<PaymentRequestBody> PaymentWizardViewModel::paymentRequestBody() const {
    using enum PaymentType;
    const auto& from = fromAccount.peek();
    // A payment without an amount, or a domestic one without the bank's clearing number, would
    // be sent as 0: it is not built at all.
    if (!from || !amountFormatter.peek()->amount.peek())
        return std::nullopt;
    const auto debit = from->id();
    switch (paymentType.peek()) {
    case accountTransfer:
    case dvvInvestment:
    case ipi:
    case postalPayment: {
        const auto& to = toAccount.peek();
        if (!to)
            return std::nullopt;
        return PaymentRequestBody(
            PaymentRequestBody::accountTransfer{makeAccountTransferRequestBody(*this, debit, to->id())});
    }
    case domestic:
    case qrPaymentSlip:
        if (!recipientViewModel.peek()->bankClearingNumber.peek())
            return std::nullopt;
        return PaymentRequestBody(PaymentRequestBody::domestic{makeDomesticPaymentRequestBody(*this, debit)});
    case international:
        return PaymentRequestBody(
            PaymentRequestBody::international{makeInternationalPaymentRequestBody(*this, debit)});
    case orangePaymentSlip:
    case redPaymentSlip:
        return PaymentRequestBody(PaymentRequestBody::orange{makeOrangeSlipPaymentRequestBody(*this, debit)});
    case undefined:
        break;
    }
    return std::nullopt;
}

} // namespace hvk
