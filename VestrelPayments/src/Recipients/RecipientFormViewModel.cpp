/*
 * Holds the state of the recipient form and fills it from typed search text, a scanned bill, a
 * stored recipient or an existing payment. Each of these ways first runs the ExistingPayment
 * constructor, which builds the providers and the account and address view models and installs the
 * didSet reactions. The fields are filled next, with the payment kind settled before an account
 * view model is made from it, and startSubscriptions then connects the parts. Callbacks that could
 * outlive the form check its lifetime token before they touch it.
 */
#include "VestrelPayments/Recipients/RecipientFormViewModel.h"

#include "VestrelCore/Extensions/IbanChecks.h"
#include "VestrelCore/Extensions/IbanInputPatterns.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Models/Payment.h"
#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"
#include "VestrelPayments/Recipients/RecipientTexts.h"
#include "reactive/Sources.h"

#include <chrono>
#include <utility>

namespace hvk {

namespace {

// Looks the client up at each call rather than when the provider is built, so a client registered
// later is still found. If there is none, the caller gets a publisher that fails with the general
// API error.
template <class Output, class Call>
AnyPublisher<Output, Error> withClient(const RecipientLoaders& loaders, Call call) {
    const auto client = loaders.client();
    if (!client)
        return Fail<Output>(Error(APIError::general()));
    return call(*client);
}

// The provider keeps its own copy of the loaders. The inner lambda may hold the body by reference
// because withClient runs it before returning.
std::shared_ptr<RecipientFormViewModel::BankDataProvider> makeBankDataProvider(const RecipientLoaders& loaders) {
    using P = RecipientFormViewModel::BankDataProvider;
    return std::make_shared<P>(loaders.configuration<P::Configuration>(),
                               [loaders](const SwiftSubscriberRequestBody& body) {
                                   return withClient<SwiftSubscriberData>(
                                       loaders, [&](const VeslApiPaymentsProtocol& api) {
                                           return api.getSwiftSubscriber(body).map(
                                               [](const SwiftSubscriberResponse& response) {
                                                   return response.swiftSubscriber;
                                               });
                                       });
                               });
}

std::shared_ptr<RecipientFormViewModel::RecipientsProvider> makeRecipientsProvider(const RecipientLoaders& loaders) {
    using P = RecipientFormViewModel::RecipientsProvider;
    return std::make_shared<P>(loaders.configuration<P::Configuration>(), [loaders](const RecipientsRequestBody& body) {
        return withClient<RecipientsResponse>(
            loaders, [&](const VeslApiPaymentsProtocol& api) { return api.searchRecipients(body); });
    });
}

std::string textOrEmpty(const std::optional<std::string>& text) { return text.value_or(""); }
const std::string& textOrEmpty(const std::string& text) { return text; }

} // namespace

RecipientFormViewModel::RecipientFormViewModel(std::optional<PaymentType> paymentType, RecipientLoaders loaders)
    : RecipientFormViewModel(std::string(), paymentType, std::move(loaders)) {}

// The common base of the other constructors and of fromPayment. It installs the reactions but
// starts no subscription, so whoever uses it has to call startSubscriptions after filling the
// fields.
RecipientFormViewModel::RecipientFormViewModel(ExistingPayment, RecipientLoaders loaders)
    : bankDataProvider(makeBankDataProvider(loaders))
    , recipientsProvider(makeRecipientsProvider(loaders))
    , beneficiaryAccountViewModel(this, std::make_shared<RecipientFormBeneficiaryAccountViewModel>())
    , recipientAddressViewModel(this, std::make_shared<RecipientFormAddressViewModel>(loaders))
    , loaders_(std::move(loaders)) {
    installReactions();
}

RecipientFormViewModel::RecipientFormViewModel(const std::string& searchText, std::optional<PaymentType> kind,
                                               RecipientLoaders loaders)
    : RecipientFormViewModel(ExistingPayment{}, std::move(loaders)) {
    paymentType = kind;
    const auto compact = removingSpaces(searchText);
    // The tests run on the text without spaces, while the fill gets the text as typed. Account
    // forms are tried first, so a text that would also pass as a name counts as an account; a text
    // that passes neither test fills nothing.
    if (isIbanInputPrefix(compact) || isValidIban(compact) || isQrIban(compact) ||
        containsCountryCheckDigits(compact) || startsWithThreeDigits(compact))
        fillAccountFromSearchText(searchText);
    else if (isRecipientNameInput(searchText))
        fillNameFromSearchText(searchText);
    recipientAddressViewModel.peek()->isInternationalPayment = paymentType == PaymentType::international;
    startSubscriptions();
}

RecipientFormViewModel::RecipientFormViewModel(const ScannedPayslip& scanned, RecipientLoaders loaders)
    : RecipientFormViewModel(ExistingPayment{}, std::move(loaders)) {
    // The bill is the starting value: its filling reaction is for later assignments.
    payslip.setDidSet(nullptr);
    payslip = scanned;
    payslip.setDidSet([this](const std::optional<ScannedPayslip>& previous) { fillFromPayslip(previous); });
    const auto& address = recipientAddressViewModel.peek();
    address->accountNumber = scanned.accountNumber;
    // A clearing number that does not parse is skipped and leaves the form's value as it was.
    if (scanned.clearingNumber)
        if (auto number = clearingNumberValue(*scanned.clearingNumber))
            bankClearingNumber = *number;
    address->showUnstructuredAddressError = scanned.hasCombinedAddress;
    // The kind must be settled before the account view model is made, because
    // makeBeneficiaryAccountViewModel reads paymentType for its arguments.
    updatePaymentType(scanned.accountNumber);
    beneficiaryAccountViewModel = makeBeneficiaryAccountViewModel(scanned.accountNumber, scanned.reference);
    address->isInternationalPayment = paymentType == PaymentType::international;
    address->address = scanned.recipientAddress;
    showDataPrefilledFromScannedQRBanner = true;
    isScannedQRBill = true;
    startSubscriptions();
}

RecipientFormViewModel::RecipientFormViewModel(const Recipient& stored, RecipientLoaders loaders)
    : RecipientFormViewModel(ExistingPayment{}, std::move(loaders)) {
    // Cleared before the fields are assigned: the assignments to bic and to the account view model
    // below run reactions, and the stored bank data is to stand without a new look-up.
    shouldFetchBankInfo = false;
    intermediaryBank = removingEmptyLines(stored.intermediaryBank);
    bankClearingNumber = stored.bankClearingNumber;
    bic = stored.bic.value_or("");
    const auto& address = recipientAddressViewModel.peek();
    address->address = stored.beneficiaryAddress.value_or(Address::empty);
    address->beneficiaryAddress = stored.beneficiary.value_or(BeneficiaryAddress::empty);
    address->addressIsIncorrect = !(address->isInternationalPayment ? address->isUnstructuredAddressComplete()
                                                                     : address->isStructuredAddressComplete());
    const auto account = stored.accountNumber.value_or("");
    updatePaymentType(account);
    beneficiaryAccountViewModel = makeBeneficiaryAccountViewModel(account, std::nullopt);
    address->accountNumber = account;
    address->isInternationalPayment = paymentType == PaymentType::international;
    fillFromRecipient(stored);
    startSubscriptions();
    address->fillUnstructuredFields();
}

// Picks the first detail present in the order domestic, orange, international, and returns null if
// the payment has none. The three pointers look into the caller's payment and are used no longer
// than this call.
std::shared_ptr<RecipientFormViewModel> RecipientFormViewModel::fromPayment(const Payment& payment,
                                                                            RecipientLoaders loaders) {
    const DomesticPayment* domestic = payment.domesticPayment ? &*payment.domesticPayment : nullptr;
    const OrangePayment* orange = payment.orangePayment ? &*payment.orangePayment : nullptr;
    const InternationalPayment* international = payment.internationalPayment ? &*payment.internationalPayment : nullptr;
    if (!domestic && !orange && !international)
        return nullptr;
    auto form = std::shared_ptr<RecipientFormViewModel>(new RecipientFormViewModel(ExistingPayment{}, std::move(loaders)));
    // The detail describes the bank already: the look-up the account would start is skipped.
    form->shouldFetchBankInfo = false;
    const auto& address = form->recipientAddressViewModel.peek();
    // Shared by domestic and orange payments, whose details have the same field names. A missing
    // bank address, beneficiary address or account becomes an empty value, and the kind is derived
    // before the account view model that needs it.
    const auto fillSwiss = [&](const auto& detail) {
        form->intermediaryBank = removingEmptyLines(detail.bankAddress.value_or(std::vector<std::string>{}));
        address->address = detail.beneficiaryAddress.value_or(Address::empty);
        const std::string account = textOrEmpty(detail.beneficiaryAccount);
        form->updatePaymentType(account);
        form->beneficiaryAccountViewModel = form->makeBeneficiaryAccountViewModel(account, detail.referenceNumber);
        address->accountNumber = account;
        address->isInternationalPayment = form->paymentType == PaymentType::international;
    };
    if (domestic) {
        fillSwiss(*domestic);
        // Kept, so that a changed payment is not sent to clearing number 0.
        form->bankClearingNumber = domestic->bankClearingNumber;
    } else if (orange) {
        fillSwiss(*orange);
    } else {
        form->intermediaryBank = removingEmptyLines(international->bankAddress);
        form->bic = international->bankBic.value_or("");
        address->beneficiaryAddress = international->beneficiaryAddress;
        address->addressIsIncorrect = !(address->isInternationalPayment ? address->isUnstructuredAddressComplete()
                                                                         : address->isStructuredAddressComplete());
        address->countryId = international->country;
        form->updatePaymentType(international->beneficiaryAccount);
        form->beneficiaryAccountViewModel =
            form->makeBeneficiaryAccountViewModel(international->beneficiaryAccount, std::nullopt);
        address->accountNumber = international->beneficiaryAccount;
        address->fillUnstructuredFields();
        address->isInternationalPayment = form->paymentType == PaymentType::international;
    }
    form->shouldFetchBankInfo = false;
    form->startSubscriptions();
    // The bank lines are optional in a loaded payment (a domestic order keeps only its clearing
    // number): without them the recipient could never be used again, so the bank is looked up
    // from the account as for a typed one.
    if (form->intermediaryBank.peek().empty())
        form->fetchBankInfo();
    return form;
}

// Ends the subscriptions while the members they use still exist; this body runs before the members
// are destroyed.
RecipientFormViewModel::~RecipientFormViewModel() { cancellables.clear(); }

void RecipientFormViewModel::installReactions() {
    // Replacing the account view model counts as a change of account, and the new one is told at
    // once. Code that puts in an account with known bank data therefore has to clear
    // shouldFetchBankInfo first.
    beneficiaryAccountViewModel.setDidSet([this](const std::shared_ptr<RecipientFormBeneficiaryAccountViewModel>&) {
        if (const auto& account = beneficiaryAccountViewModel.peek())
            account->accountNumberChanged(true);
    });
    // The previous text is stored before bicDidChange runs, and observeBic later compares against
    // it.
    bic.setDidSet([this](const std::string& previous) {
        oldBicValue = previous;
        bicDidChange();
    });
    noBankData.setDidSet([this](const bool&) {
        if (noBankData.peek())
            bankClearingNumber = std::nullopt;
    });
    isScannedQRBill.setDidSet([this](const bool&) { showDataPrefilledFromScannedQRBanner = isScannedQRBill.peek(); });
    payslip.setDidSet([this](const std::optional<ScannedPayslip>& previous) { fillFromPayslip(previous); });
}

// Call this after the account view model has its final value: observeSubViewModels and
// observeSwiftPayment subscribe to the one in place at this moment and do not follow a later
// replacement.
void RecipientFormViewModel::startSubscriptions() {
    observeAccountNumber();
    subscribeToBankData();
    subscribeToRecipients();
    observeSubViewModels();
    observeBic();
    observeSwiftPayment();
}

std::shared_ptr<RecipientFormBeneficiaryAccountViewModel>
RecipientFormViewModel::makeBeneficiaryAccountViewModel(const std::string& accountNumber,
                                                        const std::optional<std::string>& reference) {
    // The two callbacks below may be run by an account view model that outlives the form, as it is
    // shared. Each locks this token first and touches the form only if it still exists.
    const auto alive = lifetime();
    // Both closing flags need the international kind: an account that starts with three digits,
    // such as 123456, sets the last one for an international payment and leaves it false for a
    // domestic one.
    return std::make_shared<RecipientFormBeneficiaryAccountViewModel>(
        accountNumber, reference.value_or(""), isUpdatingRecipient, paymentType,
        [this, alive] {
            if (alive.lock() && recipient)
                recipient.reset();
        },
        [this, alive] {
            if (alive.lock())
                lookupBankInfoIfNeeded();
        },
        noBankData.peek() && paymentType == PaymentType::international,
        startsWithThreeDigits(accountNumber) && paymentType == PaymentType::international);
}

// Takes the new bill from the property, as the argument is the previous one. An absent bill
// empties the reference and the account.
void RecipientFormViewModel::fillFromPayslip(const std::optional<ScannedPayslip>&) {
    const std::optional<ScannedPayslip> scanned = payslip.peek();
    const auto& account = beneficiaryAccountViewModel.peek();
    account->reference = scanned ? scanned->reference.value_or("") : std::string();
    const std::string previousAccount = account->accountNumber.peek();
    account->accountNumber = scanned ? scanned->accountNumber : std::string();
    // Spaces do not count: going from CH12 3456 to CH123456 keeps the address and clearing number,
    // while a different account replaces the address.
    if (removingSpaces(previousAccount) != removingSpaces(account->accountNumber.peek())) {
        const auto& address = recipientAddressViewModel.peek();
        address->address = scanned ? scanned->recipientAddress : Address::empty;
        if (scanned && scanned->clearingNumber)
            if (auto number = clearingNumberValue(*scanned->clearingNumber))
                bankClearingNumber = *number;
        address->showUnstructuredAddressError = scanned && scanned->hasCombinedAddress;
    }
    if (scanned)
        isScannedQRBill = true;
}

void RecipientFormViewModel::observeSubViewModels() {
    const auto& account = beneficiaryAccountViewModel.peek();
    const auto& address = recipientAddressViewModel.peek();
    // Turns a change in a child view model into a change of the form, so views that watch just the
    // form refresh too.
    const auto announce = [this, alive = lifetime()](const auto&) {
        if (alive.lock())
            objectWillChange().send();
    };
    account->reference.publisher()
        .combineLatest(account->accountNumber.publisher(), account->isSwiftPayment.publisher())
        .sink(announce)
        .store(cancellables);
    address->beneficiaryName.publisher()
        .combineLatest(address->beneficiaryStreet.publisher(), address->beneficiaryLocation.publisher(),
                       address->address.publisher())
        .sink(announce)
        .store(cancellables);
}

void RecipientFormViewModel::observeBic() {
    // Waits until the BIC has been left alone for 300 milliseconds, so fast typing leads to one
    // look-up instead of one per key. If the last assignment repeated the same text, old and new
    // are equal and nothing is looked up.
    bic.publisher()
        .debounce(std::chrono::milliseconds(300), loaders_.scheduler)
        .sink([this, alive = lifetime()](const std::string& value) {
            if (!alive.lock() || value == oldBicValue)
                return;
            lookUpBankByBic();
            resetIntermediaryBankForBicLength();
        })
        .store(cancellables);
}

void RecipientFormViewModel::observeSwiftPayment() {
    beneficiaryAccountViewModel.peek()
        ->isSwiftPayment.publisher()
        .sink([this, alive = lifetime()](const bool&) {
            if (alive.lock())
                noBankData = false;
        })
        .store(cancellables);
}

// A BIC of 8 to 11 characters keeps the bank lines, both ends included; with 7 or 12 they are
// cleared.
void RecipientFormViewModel::resetIntermediaryBankForBicLength() {
    const auto length = characterCount(bic.peek());
    if (length < 8 || length > 11)
        intermediaryBank = std::vector<std::string>{};
}

std::optional<std::string> RecipientFormViewModel::countryIdWithoutBic() const {
    if (!bic.get().empty())
        return std::nullopt;
    return recipientAddressViewModel.get()->countryId.get();
}

// Steps through the fields in order. A domestic form goes from account to reference if one is
// needed, then to name, zip code and location; an international form that starts at the swift
// account goes on to BIC, name, street, zip code and location. After location the value is
// invalid, and calling again from there changes nothing.
void RecipientFormViewModel::moveToNextField() {
    using Tag = RecipientTextFieldTag;
    switch (firstResponderIndex.peek()) {
    case Tag::invalid:
        return;
    case Tag::accountNumberField:
        firstResponderIndex = needsReference() ? Tag::referenceField : Tag::nameField;
        return;
    case Tag::swiftAccountNumberField:
        firstResponderIndex = Tag::swiftBICField;
        return;
    case Tag::swiftBICField:
    case Tag::referenceField:
        firstResponderIndex = Tag::nameField;
        return;
    case Tag::nameField:
        firstResponderIndex = paymentType == PaymentType::international ? Tag::streetField : Tag::zipCodeField;
        return;
    case Tag::zipCodeField:
        firstResponderIndex = Tag::locationField;
        return;
    case Tag::streetField:
        firstResponderIndex = Tag::zipCodeField;
        return;
    case Tag::locationField:
        firstResponderIndex = Tag::invalid;
        return;
    }
}

} // namespace hvk
