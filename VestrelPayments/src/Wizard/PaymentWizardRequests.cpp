// The body of each payment kind, built afresh from the wizard and its recipient part at the
// moment of sending.
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "foundation/Calendar.h"

#include <type_traits>
#include <variant>

namespace hvk {

namespace {

using Model = PaymentWizardViewModel;

// Builds the request bodies and the summary from the wizard's present state without changing it.
// paymentRequestBody checks what is missing and picks the maker for the payment kind; each maker
// starts from basePaymentData and adds the fields of its own kind. standingOrderRequestBody wraps
// that result together with the schedule. missingSubmissionData tests the same requirements and
// returns the text for the first one not met, so the two have to stay in step. The makers rely on
// those checks and on the wizard holding a recipient form with its account and address parts.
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
        // The first character finds the count at 0 and opens a line, so back() has one to append
        // to. A message of 80 characters gives lines of 35, 35 and 10.
        if (count++ % 35 == 0)
            lines.emplace_back();
        lines.back().append(character);
    }
    return lines;
}

// Needs a suitable payment type, an empty reference and a debit account whose viewSalaryBooking is
// true. A QR slip is not among the types, so it gets no wage flag although it is sent as a
// domestic body.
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

// Absent means that the choice does not apply, false that it applies and was not made.
std::optional<bool> wagePayment(const Model& model) {
    return isWagePaymentPossible(model) ? std::optional<bool>(model.wagePayment.peek()) : std::nullopt;
}

BasePaymentData basePaymentData(const Model& model, PaymentType type, const std::string& debitAccountId) {
    const auto& amount = model.amountFormatter.peek()->amount.peek();
    BasePaymentData base;
    base.amount = Amount(amount.value_or(Decimal(0)), model.currency.peek().isoCode);
    base.debitAccountId = debitAccountId;
    base.debitAdvice = model.debitAdvice.peek();
    // Account transfers leave signLater unset; the other kinds take it from the configuration.
    if (type != PaymentType::accountTransfer)
        base.signLater = DefaultConfig::shared().signLater();
    // A standing order uses its own preferred date. Either date is cut to the start of its day, so
    // 10 March 14:30 becomes 10 March 00:00 in the current calendar.
    const auto requested = model.isStandingOrder.peek() ? model.preferredExecutionDateStandingOrder.peek()
                                                        : model.executionDate.peek();
    base.executionDate = Calendar::current().startOfDay(requested);
    base.individualReference = individualReference(model);
    base.meta = Meta{model.confirmations.peek()};
    return base;
}

// This and the two helpers after it return references into objects the wizard holds, so they must
// not outlive them, and each pointer on the way has to be set.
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
    // Fixed, not copied from the wizard: dvvInvestment, ipi and postalPayment are sent as account
    // transfers as well.
    body.paymentType = PaymentType::accountTransfer;
    body.basePaymentData = basePaymentData(model, PaymentType::accountTransfer, debit);
    body.beneficiaryAccountId = credit;
    body.creditAdvice = model.creditAdvice.peek();
    // The reference goes out twice, here and inside the base data.
    body.individualReference = individualReference(model);
    body.notification = notificationLines(model.recipientNote.peek());
    body.wagePayment = wagePayment(model);
    return body;
}

DomesticPaymentRequestBody makeDomesticPaymentRequestBody(const Model& model, const std::string& debit) {
    const auto& place = address(model).address.peek();
    DomesticPaymentRequestBody body;
    body.paymentType = PaymentType::domestic;
    // Dereferenced without a test, since paymentRequestBody returns before this call when the
    // number is missing.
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
    // Passed on even when absent; unlike a domestic payment, a slip is not held back for it.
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
    // The whole text becomes one entry and is not cut into lines of 35 as the recipient note is.
    body.bankInstruction =
        description.empty() ? std::vector<std::string>{} : std::vector<std::string>{description};
    body.bankAddress = form.intermediaryBank.peek();
    const auto& bic = form.bic.peek();
    // The field is filled in just for a BIC that was entered.
    if (!bic.empty())
        body.bankBic = uppercasedText(bic);
    body.country = form.countryIdWithoutBic();
    body.charges = model.bankChargeOption.peek();
    body.expressPayment = model.isExpressPayment.peek();
    body.wagePayment = wagePayment(model);
    return body;
}

} // namespace

// The checks run in a fixed order and the first gap wins: with neither debit account nor amount,
// the text asks for the account. No value means that nothing is missing or that the type is
// undefined.
std::optional<std::string> PaymentWizardViewModel::missingSubmissionData() const {
    using enum PaymentType;
    const auto type = paymentType.peek();
    if (type == undefined)
        return std::nullopt; // nothing is offered to send
    if (!fromAccount.peek())
        return L10n::payment_wizard_choose_sender_account();
    // These are the kinds paymentRequestBody sends as account transfers; a kind added there needs
    // its credit account checked here too.
    const bool transfer =
        type == accountTransfer || type == dvvInvestment || type == ipi || type == postalPayment;
    if (transfer && !toAccount.peek())
        return L10n::payment_wizard_choose_receiving_account();
    if (!amountFormatter.peek()->amount.peek())
        return L10n::payment_wizard_incorrect_amount_warning_message();
    // The number is required for the two kinds that makeDomesticPaymentRequestBody serves.
    if ((type == domestic || type == qrPaymentSlip) && !recipientViewModel.peek()->bankClearingNumber.peek())
        return L10n::payment_recipient_iban_no_bank_details();
    return std::nullopt;
}

std::optional<StandingOrderRequestBody> PaymentWizardViewModel::standingOrderRequestBody() const {
    // The payment's own checks apply, so a gap there yields no standing order either.
    auto payment = paymentRequestBody();
    if (!payment)
        return std::nullopt;
    // Moved in one branch below; std::visit calls the visitor once, for the alternative held.
    auto schedule = standingOrdersViewModel.peek()->currentStandingOrderData();
    return std::visit(
        [&schedule](const auto& kind) -> StandingOrderRequestBody {
            using Kind = std::decay_t<decltype(kind)>;
            const auto type = kind.body.paymentType;
            // The branch is chosen at compile time by the alternative's type. The last else takes
            // whatever is not named before it, so a new alternative would be treated as
            // international.
            if constexpr (std::is_same_v<Kind, PaymentRequestBody::accountTransfer>)
                return StandingOrderRequestBody::accountTransfer{{type, kind.body, std::move(schedule)}};
            else if constexpr (std::is_same_v<Kind, PaymentRequestBody::domestic>)
                return StandingOrderRequestBody::domestic{{type, kind.body, std::move(schedule)}};
            else if constexpr (std::is_same_v<Kind, PaymentRequestBody::orange>)
                return StandingOrderRequestBody::orange{{type, kind.body, std::move(schedule)}};
            else
                return StandingOrderRequestBody::international{{type, kind.body, std::move(schedule)}};
        },
        payment->value());
}

std::optional<PaymentSummaryData> PaymentWizardViewModel::paymentSummaryData() const {
    using enum PaymentType;
    const auto type = paymentType.peek();
    std::optional<AccountDetails> to;
    if (type == domestic || type == international || type == orangePaymentSlip || type == qrPaymentSlip ||
        type == redPaymentSlip) {
        const auto& place = address(*this);
        // The name comes from a separate field for international payments. If it or the account
        // number is empty there is no recipient, and the method returns nothing.
        const auto name =
            place.isInternationalPayment ? place.beneficiaryName.peek() : place.address.peek().name;
        const auto number = uppercasedText(beneficiaryAccount(*this).accountNumber.peek());
        if (!name.empty() && !number.empty())
            to = AccountDetails{name, number};
    } else if (type != undefined) {
        if (const auto& account = toAccount.peek())
            to = AccountDetails{account->accountOwnerName(), account->displayCategory()};
    }
    const auto& from = fromAccount.peek();
    if (!to || !from)
        return std::nullopt;
    const auto& part = *standingOrdersViewModel.peek();
    const bool standingOrder = isStandingOrder.peek();
    PaymentSummaryData data;
    data.toAccount = std::move(*to);
    data.fromAccount = AccountDetails{from->accountOwnerName(), from->displayCategory()};
    data.amount = Amount(amountFormatter.peek()->amount.peek().value_or(Decimal(0)), currency.peek().isoCode);
    data.paymentType = type;
    // Keeps the time of day, unlike the date in the request body.
    data.executionDate = requestedExecutionDate();
    if (standingOrder)
        data.repetition = localizedTitle(part.repetition.peek());
    data.nextExecution = standingOrder ? part.nextExecutionDateDisplay : nextExecutionDateDisplay;
    data.isUpdating = isUpdatingPayment;
    data.referenceNumber = beneficiaryAccount(*this).reference.peek();
    // Both are needed: signing that was required but not validated yet reports false.
    data.isTransactionSigning = transactionSigningRequired.peek() && signingValidated.peek();
    data.isAuthorised = isAuthorised.peek();
    data.showPaymentConfirmed = showPaymentConfirmedView.peek();
    data.paymentState = paymentState;
    data.isInstantPayment = isInstantPayment.peek();
    data.paymentId = paymentId;
    data.orderId = orderId;
    return data;
}

Date PaymentWizardViewModel::requestedExecutionDate() const {
    return isStandingOrder.peek() ? preferredExecutionDateStandingOrder.peek() : executionDate.peek();
}

// The requirements are tested before a maker is called, so a gap yields no body rather than a
// partly filled one. An undefined type also gives none.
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
        // Guards the dereference in makeDomesticPaymentRequestBody.
        if (!recipientViewModel.peek()->bankClearingNumber.peek())
            return std::nullopt;
        return PaymentRequestBody(PaymentRequestBody::domestic{makeDomesticPaymentRequestBody(*this, debit)});
    case international:
        return PaymentRequestBody(
            PaymentRequestBody::international{makeInternationalPaymentRequestBody(*this, debit)});
    // Red slips travel in the orange body, with the type set to orange.
    case orangePaymentSlip:
    case redPaymentSlip:
        return PaymentRequestBody(PaymentRequestBody::orange{makeOrangeSlipPaymentRequestBody(*this, debit)});
    case undefined:
        break;
    }
    return std::nullopt;
}

} // namespace hvk
