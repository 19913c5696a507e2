/*
 * Drives a payment form from its first load up to submission, by connecting loaders, form fields
 * and two sub-models through subscriptions. Free functions turn the injected services into
 * loaders, with the container or DataURL as fallback, and construction ends in start(), which
 * subscribes before it loads. For a new order the accounts trigger the payment defaults, which
 * then choose the debit account and the dates; for an existing order both load side by side and
 * the order follows once both have arrived. Loader failures meet in one error field, whose hook
 * corrects the form and publishes the API error. The remaining methods derive from this state what
 * the screen may show, edit and submit.
 */
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"

#include "SignatureRequest.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/IbanChecks.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelCore/Networking/HttpStatusCode.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"
#include "WizardTitle.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "foundation/Calendar.h"

#include <algorithm>
#include <array>
#include <utility>

namespace hvk {

namespace {

using Account = PaymentWizardViewModel::Account;
using Accounts = PaymentWizardViewModel::Accounts;
using ProfileParameters = contract::ProfileParameters;
using TenantOrderedFirst = contract::TenantOrderedFirst;
using payment_wizard::isSignatureRequest;

template <class Provider> typename Provider::Configuration configurationOn(const SchedulerPtr& scheduler) {
    typename Provider::Configuration configuration;
    // A null scheduler leaves the one from the provider's default configuration in force.
    if (scheduler)
        configuration.scheduler = scheduler;
    return configuration;
}

std::shared_ptr<PaymentWizardViewModel::AccountsProvider>
makeAccountsProvider(const PaymentWizardViewModel::Services& services) {
    using P = PaymentWizardViewModel::AccountsProvider;
    // Without an accounts service the loader is built from DataURL and takes no scheduler from the
    // services.
    if (!services.accounts)
        return std::make_shared<P>(DataURL::Accounts::data());
    return std::make_shared<P>(configurationOn<P>(services.scheduler),
                               [load = services.accounts](const Void&) { return load(); });
}

std::shared_ptr<PaymentWizardViewModel::ProfileProvider>
makeProfileProvider(const PaymentWizardViewModel::Services& services) {
    using P = PaymentWizardViewModel::ProfileProvider;
    // The service is copied into the loader, so the provider does not depend on the caller's
    // Services object, which the constructor moves from.
    auto load = services.profile;
    if (!load)
        load = [] {
            // The container is asked inside the loader and not while the provider is built, so the
            // registration has to exist only by the time of the first load.
            return Container::shared()
                .resolve<VeslApiProfileProtocol>()
                ->getContract()
                .map([](const ContractResponse& contract) { return contract.profileParameters; });
        };
    return std::make_shared<P>(configurationOn<P>(services.scheduler), [load](const Void&) { return load(); });
}

std::shared_ptr<PaymentWizardViewModel::PaymentDefaultsProvider>
makeDefaultsProvider(const PaymentWizardViewModel::Services& services) {
    using P = PaymentWizardViewModel::PaymentDefaultsProvider;
    return std::make_shared<P>(configurationOn<P>(services.scheduler), [payments = services.payments](const Void&) {
        // The choice between the injected client and the container is made anew at each load; an
        // injected client wins.
        auto client = payments ? payments : Container::shared().resolve<VeslApiPaymentsProtocol>();
        return client->getPaymentDefaults(false);
    });
}

std::shared_ptr<PaymentWizardViewModel::PaymentProvider>
makePaymentProvider(const PaymentWizardViewModel::Services& services) {
    using P = PaymentWizardViewModel::PaymentProvider;
    return std::make_shared<P>(
        configurationOn<P>(services.scheduler),
        [payments = services.payments](const PaymentWizardViewModel::PaymentRequest& request) {
            auto client = payments ? payments : Container::shared().resolve<VeslApiPaymentsProtocol>();
            const auto& [body, identifier] = request;
            // The identifier alone decides between creating and changing. A request of {body,
            // none} is submitted as a new payment; {body, id} sends the same body as an update,
            // with the payment type read from that body.
            if (!identifier)
                return client->submitPayment(body);
            return client->updatePayment(UpdatePaymentRequestBody(body.paymentType(), body, *identifier));
        });
}

// The constructor calls this twice, with false and with true. That gives payments and standing
// orders separate loaders with their own loading flag and error, although both take the same kind
// of identifier.
std::shared_ptr<PaymentWizardViewModel::AuthoriseProvider>
makeAuthoriseProvider(const PaymentWizardViewModel::Services& services, bool standingOrders) {
    using P = PaymentWizardViewModel::AuthoriseProvider;
    return std::make_shared<P>(
        configurationOn<P>(services.scheduler),
        [payments = services.payments, standingOrders](const PaymentIdentifier& identifier) {
            auto client = payments ? payments : Container::shared().resolve<VeslApiPaymentsProtocol>();
            const AuthorisePaymentRequestBody body(identifier);
            return standingOrders ? client->approveStandingOrders(body) : client->approvePayments(body);
        });
}

std::shared_ptr<PaymentWizardViewModel::PaymentDetailsProvider>
makeDetailsProvider(const PaymentWizardViewModel::Services& services) {
    using P = PaymentWizardViewModel::PaymentDetailsProvider;
    return std::make_shared<P>(configurationOn<P>(services.scheduler),
                               [payments = services.payments](const PaymentWizardViewModel::OrderIds& ids) {
                                   auto client = payments
                                                     ? payments
                                                     : Container::shared().resolve<VeslApiPaymentsProtocol>();
                                   // The pair is positional: swapping first and second compiles if
                                   // both have the same type, so callers must keep the order that
                                   // getPayment() and deletePayment() share.
                                   return client->getPayment(ids.first, ids.second);
                               });
}

std::shared_ptr<PaymentWizardViewModel::DeletePaymentProvider>
makeDeleteProvider(const PaymentWizardViewModel::Services& services) {
    using P = PaymentWizardViewModel::DeletePaymentProvider;
    // An injected provider is handed back as it is, shared with whoever supplied it, and keeps its
    // own configuration; the scheduler from the services is not applied to it.
    if (services.deletePayment)
        return services.deletePayment;
    return std::make_shared<P>(configurationOn<P>(services.scheduler),
                               [payments = services.payments](const PaymentWizardViewModel::OrderIds& ids) {
                                   auto client = payments
                                                     ? payments
                                                     : Container::shared().resolve<VeslApiPaymentsProtocol>();
                                   return client->deletePayment(ids.first, ids.second);
                               });
}

std::shared_ptr<PaymentWizardViewModel::RetirementLimitsProvider>
makeRetirementLimitsProvider(const PaymentWizardViewModel::Services& services) {
    using P = PaymentWizardViewModel::RetirementLimitsProvider;
    if (!services.retirementLimits)
        return std::make_shared<P>(DataURL::Accounts::retirementLimits());
    // The service function itself is the loader here, so it receives the provider's input directly
    // instead of being wrapped in a lambda.
    return std::make_shared<P>(configurationOn<P>(services.scheduler), services.retirementLimits);
}

// The input of this provider is an ISO currency code, set by checkDebitAccountCurrency(); the
// answer is handled in observeCurrencyAccounts().
std::shared_ptr<PaymentWizardViewModel::CurrencyAccountsProvider>
makeCurrencyAccountsProvider(const PaymentWizardViewModel::Services& services) {
    using P = PaymentWizardViewModel::CurrencyAccountsProvider;
    if (!services.currencyAccounts)
        return std::make_shared<P>(DataURL::Accounts::currencyAccounts());
    return std::make_shared<P>(configurationOn<P>(services.scheduler), services.currencyAccounts);
}

// Together with isRecipientKind() this splits the types that can be submitted: these need two
// different accounts of the customer, the others a complete recipient form. A type in neither set,
// such as orangePaymentSlip, keeps the submit button disabled.
bool isAccountTransferKind(PaymentType type) {
    using enum PaymentType;
    return type == accountTransfer || type == dvvInvestment || type == ipi || type == postalPayment;
}

bool isRecipientKind(PaymentType type) {
    using enum PaymentType;
    return type == domestic || type == international || type == qrPaymentSlip || type == redPaymentSlip;
}

// Two missing accounts do not count as the same one, so an empty form is not treated as a transfer
// from an account to itself.
bool sameAccount(const Account& a, const Account& b) { return a && b && a->id() == b->id(); }

} // namespace

// Shared groundwork of the other constructors; it loads nothing itself. Members are initialised in
// the order the class declares them, not in the order of this list. So services_, which takes over
// the services by move, must be declared after the members built from them, and executionDate
// before the dates that copy it.
PaymentWizardViewModel::PaymentWizardViewModel(bool updating,
                                               std::shared_ptr<RecipientFormViewModel> recipient,
                                               std::shared_ptr<StandingOrdersViewModel> standingOrders,
                                               Services services)
    : accountsProvider(makeAccountsProvider(services))
    , profileProvider(makeProfileProvider(services))
    , paymentDefaultsProvider(makeDefaultsProvider(services))
    , paymentProvider(makePaymentProvider(services))
    , authorisePaymentProvider(makeAuthoriseProvider(services, false))
    , authoriseStandingOrderProvider(makeAuthoriseProvider(services, true))
    , paymentDetailsProvider(makeDetailsProvider(services))
    , deletePaymentProvider(makeDeleteProvider(services))
    , retirementLimitsProvider(makeRetirementLimitsProvider(services))
    , currencyAccountsProvider(makeCurrencyAccountsProvider(services))
    , currency(this, Currency::swissFranc())
    , executionDate(this, services.now ? services.now() : Date::now())
    , preferredExecutionDate(this, executionDate.peek())
    , preferredExecutionDateStandingOrder(this, executionDate.peek())
    , firstPossibleExecutionDate(this, executionDate.peek())
    , lastPossibleExecutionDate(this, executionDate.peek())
    , userSelectedExecutionDate(this, executionDate.peek())
    , recipientViewModel(this, recipient ? recipient : std::make_shared<RecipientFormViewModel>())
    , standingOrdersViewModel(this,
                              standingOrders ? standingOrders : std::make_shared<StandingOrdersViewModel>())
    , amountFormatter(this, nullptr)
    , isUpdatingPayment(updating)
    , services_(std::move(services)) {
    // This works in one direction: raising the mismatch banner takes down the other one, but not
    // the reverse. adoptAdjustedDebitAccount() therefore lowers the mismatch banner itself.
    showCurrencyMismatchInfoBanner.setDidSet([this](const bool&) {
        if (showCurrencyMismatchInfoBanner.peek())
            showAdjustedDebitAccountBanner = false;
    });
    // The flag follows the list, so emptying the list is what clears it. resetConfirmationState()
    // uses the flag as its guard and relies on this hook to reset it.
    confirmations.setDidSet([this](const std::vector<PaymentConfirmationCode>&) {
        hasPaymentConfirmationError = !confirmations.peek().empty();
    });
    // A back-end error first takes down the banners it replaces, then corrects the form, and only
    // then is it the error the screen shows.
    error.setDidSet([this](const std::optional<Error>&) {
        const auto& current = error.peek();
        // Only API errors go on from here. A cleared error or another kind of failure leaves the
        // banners, the form and apiError untouched.
        if (!current || !current->is<APIError>())
            return;
        // A copy, so that the failure stays intact even if one of the steps below assigns the
        // error again.
        const APIError failure = *current->as<APIError>();
        showCurrencyMismatchInfoBanner = false;
        showAdjustedDebitAccountBanner = false;
        showInstantPaymentWarning = false;
        applyCorrections(failure);
        apiError = failure;
    });
}

PaymentWizardViewModel::PaymentWizardViewModel(std::shared_ptr<RecipientFormViewModel> recipient,
                                               std::shared_ptr<StandingOrdersViewModel> standingOrders,
                                               Services services)
    : PaymentWizardViewModel(false, std::move(recipient), std::move(standingOrders), std::move(services)) {
    const auto& form = *recipientViewModel.peek();
    // A form that does not know its payment type yet starts as an account transfer.
    paymentType = form.paymentType.value_or(PaymentType::accountTransfer);
    const auto& payslip = form.payslip.peek();
    // The message of a scanned payslip prefills the note to the recipient; without a payslip or a
    // message it starts empty.
    recipientNote = payslip ? payslip->unstructuredMessage.value_or("") : "";
    title = payment_wizard::newOrderTitle(paymentType.peek());
    auto& part = *standingOrdersViewModel.peek();
    part.updatingStandingOrder = false;
    part.onSelectedSectionValue = [this] { resetConfirmationState(); }; // taken back by the destructor
    // No payslip amount becomes 0 and not an absent value; hasUnsentEntries() treats that 0 as
    // nothing entered.
    const auto amount = payslip && payslip->amount ? *payslip->amount : Decimal(0);
    // The formatter must be in place before start(), because observeChanges() subscribes to the
    // object held at that moment. A formatter assigned later would not be observed by those
    // subscriptions.
    amountFormatter = std::make_shared<AmountFormatter>(amount, currency.peek().decimalPlaces, std::nullopt,
                                                        std::nullopt, std::nullopt, maximumAmount(form));
    setInitialCurrency();
    start();
}

// The delegated constructor has already run start(), so the subscriptions are live while these
// values are set. accountNumber has to be there when the defaults arrive, since
// preselectCreditAccount() looks up the credit account with it.
PaymentWizardViewModel::PaymentWizardViewModel(AccountTransferEntry entry,
                                               std::shared_ptr<RecipientFormViewModel> recipient,
                                               std::shared_ptr<StandingOrdersViewModel> standingOrders,
                                               Services services)
    : PaymentWizardViewModel(std::move(recipient), std::move(standingOrders), std::move(services)) {
    accountNumber = std::move(entry.accountNumber);
    isStandingOrder = entry.isStandingOrder;
    // The amount goes into the existing formatter instead of a new one, because the subscriptions
    // are attached to that object.
    amountFormatter.peek()->amount = entry.amount;
    amountFormatter.peek()->applyFormatting(false);
}

// The null recipient makes the base constructor create an empty form, and the amount starts
// absent; both wait for the order's details.
PaymentWizardViewModel::PaymentWizardViewModel(ExistingOrder order,
                                               std::shared_ptr<StandingOrdersViewModel> standingOrders,
                                               Services services)
    : PaymentWizardViewModel(true, nullptr, std::move(standingOrders), std::move(services)) {
    paymentId = std::move(order.paymentId);
    orderId = std::move(order.orderId);
    title = std::move(order.title);
    approver = std::move(order.approver);
    shouldAuthorisePayment = order.isPaymentToAuthorise;
    amountFormatter = std::make_shared<AmountFormatter>(std::nullopt, currency.peek().decimalPlaces);
    // This flag and isEditingPayment below must be set before start(): when both are true,
    // applyPaymentDefaults() leaves the execution date alone instead of replacing the order's date
    // with a proposal.
    standingOrdersViewModel.peek()->updatingStandingOrder = true;
    recipientViewModel.peek()->isEditingPayment = true;
    existingIsStandingOrder_ = order.isStandingOrder;
    start();
}

// Subscribing comes before loading, so that an answer which arrives at once still finds its
// handler.
void PaymentWizardViewModel::start() {
    observeChanges();
    observeFieldChanges();
    observePaymentSubmission();
    observeAuthorisation();
    if (isUpdatingPayment)
        observeExistingOrder();
    checkDebitAccountCurrency();
    updateAmountLimits();
    applyPillar3aCurrencyRule();
    profileProvider->reload(false);
    accountsProvider->reload(false);
    // Only an existing order asks for the defaults here, alongside the accounts. For a new order
    // the accounts subscription asks for them, so that the debit accounts are known when the
    // defaults are applied.
    if (isUpdatingPayment)
        paymentDefaultsProvider->reload(false);
}

// An update never installed this hook, so it leaves whatever hook the shared part holds.
PaymentWizardViewModel::~PaymentWizardViewModel() {
    // The standing-order part is shared with the route; its hook must not outlive this model.
    if (!isUpdatingPayment)
        standingOrdersViewModel.peek()->onSelectedSectionValue = nullptr;
}

// An injected clock wins, as it does for the initial dates in the constructor, so validity checks
// and initial dates share one source of time.
Date PaymentWizardViewModel::now() const { return services_.now ? services_.now() : Date::now(); }

// The sinks capture this and are held in cancellables; they must not outlive the model. Each of
// the first two takes its own new value from the argument and peeks only at the other loader's
// output, so whichever answer arrives second starts loadExistingOrder().
void PaymentWizardViewModel::observeChanges() {
    // Once the accounts are there the defaults follow; they choose the debit account among them.
    accountsProvider->output.publisher()
        .sink([this](const std::optional<Accounts>& accounts) {
            if (!accounts)
                return;
            // An existing order loads once both its defaults and the accounts are there.
            if (!isUpdatingPayment)
                paymentDefaultsProvider->reload(false);
            else if (paymentDefaultsProvider->output.peek())
                loadExistingOrder();
        })
        .store(cancellables);
    paymentDefaultsProvider->output.publisher()
        .sink([this](const std::optional<PaymentDefaultsResponse>& defaults) {
            if (!defaults)
                return;
            // For an existing order the defaults may arrive before the accounts. debitAccounts()
            // is then empty and the debit account becomes null at this point.
            applyPaymentDefaults(*defaults, debitAccounts());
            if (isUpdatingPayment && accountsProvider->output.peek())
                loadExistingOrder();
        })
        .store(cancellables);
    profileProvider->output.publisher()
        .sink([this](const std::optional<ProfileParameters>& profile) {
            if (!profile)
                return;
            // A profile without a stated preference lists credit accounts first.
            accountOrderFirst = profile->tenantOrderedFirst.value_or(TenantOrderedFirst::credit);
            instantPaymentSupported = profile->actInstPayment;
        })
        .store(cancellables);
    // A publisher tells the new flag before it is stored: each loader's latest flag is kept here.
    const auto& part = *standingOrdersViewModel.peek();
    // The ten entries start as false and match the ten loaders listed below; a further loader
    // needs a larger array, or its index would run past the end. The loaders for retirement limits
    // and currency accounts are not in the list, so they do not turn on the loading state.
    auto flags = std::make_shared<std::array<bool, 10>>();
    // Each sink captures its own index by value as this counter advances, from 0 for the accounts
    // to 9 for the standing orders. The array itself is shared between the sinks.
    std::size_t slot = 0;
    for (auto* flag :
         {&accountsProvider->isLoading, &profileProvider->isLoading, &paymentDefaultsProvider->isLoading,
          &paymentProvider->isLoading, &authorisePaymentProvider->isLoading,
          &authoriseStandingOrderProvider->isLoading, &paymentDetailsProvider->isLoading,
          &deletePaymentProvider->isLoading, &part.standingOrderDetailsProvider->isLoading,
          &part.standingOrdersProvider->isLoading})
        flag->publisher()
            .sink([this, flags, at = slot++](const bool& loading) {
                (*flags)[at] = loading;
                // One busy loader is enough. If the accounts (0) finish while the defaults (2)
                // still load, the state stays true until entry 2 turns false as well.
                const bool any = std::find(flags->begin(), flags->end(), true) != flags->end();
                // Assigned only when the result changes, so observers are not told the same state
                // again with each loader.
                if (isLoading.peek() != any)
                    isLoading = any;
            })
            .store(cancellables);
    const auto failed = [this](const std::optional<Error>& failure) {
        // A signature request arrives as an error but is no failure to show, so it stops here. An
        // empty value does pass, and clears the shared error.
        if (failure && isSignatureRequest(*failure))
            return;
        error = failure; // a back-end error reaches `apiError` through the error's own handling
    };
    for (auto* failure : {&accountsProvider->error, &profileProvider->error, &paymentDefaultsProvider->error})
        failure->publisher().sink(failed).store(cancellables);
    // An order's refusal may clear its loader's error again (a confirmation shown as a warning):
    // taken from the queue, once the loader has stored it, so that clearing sticks.
    const auto queue = services_.scheduler ? services_.scheduler : MainQueue::scheduler();
    for (auto* failure :
         {&paymentProvider->error, &authorisePaymentProvider->error, &authoriseStandingOrderProvider->error,
          &paymentDetailsProvider->error, &deletePaymentProvider->error,
          &part.standingOrderDetailsProvider->error, &part.standingOrdersProvider->error})
        failure->publisher().receiveOn(queue).sink(failed).store(cancellables);

    const auto& formatter = amountFormatter.peek();
    formatter->amount.publisher()
        .sink([this](const std::optional<Decimal>&) {
            // A problem reported for the earlier amount, and confirmations asked for it, no longer
            // apply once the amount changes. Both are dropped before the new amount is validated.
            if (submissionProblem.peek())
                submissionProblem = std::nullopt;
            resetConfirmationState();
            amountFormatter.peek()->validateAmount();
        })
        .store(cancellables);
    formatter->isInvalidAmount.publisher()
        .sink([this](const bool& invalid) {
            // An invalid amount raises the banner only once the formatter says an amount is set.
            // isSubmitButtonDisabled() looks at isInvalidAmount alone, so the button can be
            // disabled without a banner.
            showInvalidAmountBanner = invalid && amountFormatter.peek()->isAmountSet.peek();
        })
        .store(cancellables);
    // A new limit is checked at once, except where instant payment cannot apply.
    const auto limitChanged = [this](const std::optional<Decimal>&) {
        if (!isInstantPaymentNotApplicable())
            amountFormatter.peek()->validateAmount();
    };
    // The limits are taken from the queue so that the new limit is already stored when
    // validateAmount() reads it.
    formatter->minValue.publisher().receiveOn(queue).sink(limitChanged).store(cancellables);
    formatter->maxValue.publisher().receiveOn(queue).sink(limitChanged).store(cancellables);
    currency.publisher()
        .sink([this](const Currency& chosen) {
            // This adapts only the number of decimals. Cutting an amount that is already there is
            // the work of applyCurrencyChange().
            amountFormatter.peek()->fixedDecimalPlaces = static_cast<int>(chosen.decimalPlaces);
        })
        .store(cancellables);
    observeRetirementLimits();
    observeCurrencyAccounts();
    observeRecipient();
}

bool PaymentWizardViewModel::isFormEditable() const {
    return editable && paymentType.get() != PaymentType::orangePaymentSlip && !shouldAuthorisePayment;
}

bool PaymentWizardViewModel::hasUnsentEntries() const {
    // An update, a submitted order or a locked form never counts as having unsent entries,
    // whatever its fields hold.
    if (isUpdatingPayment || isSubmitted.peek() || !isFormEditable())
        return false;
    // Prefilled values count like typed ones: a message taken from a payslip is enough to return
    // true.
    const auto& amount = amountFormatter.peek()->amount.peek();
    // A text that reads as no amount is typed all the same: it is not dropped without asking.
    return (amount && *amount != Decimal(0)) || amountFormatter.peek()->inputProblem.peek().has_value() ||
           !note.peek().empty() || !recipientNote.peek().empty() ||
           recipientViewModel.peek()->isScannedQRBill.peek();
}

// The amount has its own switch, apart from the rest of the form, so either can be locked while
// the other stays open. Orange slips and orders to approve lock both.
bool PaymentWizardViewModel::isAmountEditable() const {
    return amountEditable && paymentType.get() != PaymentType::orangePaymentSlip && !shouldAuthorisePayment;
}

// Which permission counts depends on the payment type, so the result can change with the type
// while the accounts stay the same. The loader's order is kept, which matters because
// applyPaymentDefaults() falls back to the first entry. Until the accounts have loaded the list is
// empty.
Accounts PaymentWizardViewModel::debitAccounts() const {
    Accounts result;
    const auto& accounts = accountsProvider->output.get();
    if (!accounts)
        return result;
    const bool transfer = paymentType.get() == PaymentType::accountTransfer;
    for (const auto& account : *accounts)
        if (transfer ? account->canDebitAccountTransfer() : account->canDebitPayment())
            result.push_back(account);
    return result;
}

Accounts PaymentWizardViewModel::creditAccounts() const {
    Accounts result;
    if (const auto& accounts = accountsProvider->output.get())
        std::copy_if(accounts->begin(), accounts->end(), std::back_inserter(result),
                     [](const Account& account) { return account->canCreditAccountTransfer(); });
    return result;
}

// This is not the set that can be submitted: orangePaymentSlip and undefined are included here but
// keep the submit button disabled, while qrPaymentSlip and redPaymentSlip are the other way round.
bool PaymentWizardViewModel::isSupportedByWizard() const {
    using enum PaymentType;
    const auto type = paymentType.get();
    return type == accountTransfer || type == domestic || type == international || type == orangePaymentSlip ||
           type == undefined;
}

bool PaymentWizardViewModel::isOneOffInternational() const {
    return !isStandingOrder.get() && paymentType.get() == PaymentType::international;
}

bool PaymentWizardViewModel::isInstantPaymentNotApplicable() const {
    // These kinds rule out instant payment for new and existing orders alike, before any
    // availability is looked at.
    const bool excluded =
        isOneOffInternational() || isStandingOrder.get() || paymentType.get() == PaymentType::accountTransfer;
    if (isUpdatingPayment) {
        // While the order can be changed, what counts is whether instant payment is available;
        // once it is read-only, whether the order is in fact an instant one.
        const bool available = editable ? isInstantPaymentAvailable.get() : isInstantPayment.get();
        return !(available && !excluded && instantPaymentSupported.get());
    }
    if (excluded || !instantPaymentSupported.get())
        return true;
    // Only a recipient from the list says whether it takes instant payments.
    const auto& recipient = recipientViewModel.get()->recipient;
    // A recipient typed in by hand therefore never qualifies.
    return !recipient || !recipient->instantPaymentAvailable;
}

bool PaymentWizardViewModel::isNoteSectionHidden() const {
    return isReadOnly() && note.get().empty() && recipientNote.get().empty();
}

bool PaymentWizardViewModel::hasIbanBeneficiaryAccount() const {
    return isValidIban(recipientViewModel.get()->beneficiaryAccountViewModel.get()->accountNumber.get());
}

bool PaymentWizardViewModel::isSepaCheckHidden() const { return paymentType.get() != PaymentType::international; }

// All five conditions must hold. A payment in EUR to a valid IBAN with split charges passes;
// making it express, or adding a text for the bank, fails it. The payment type is not checked
// here, as isSepaCheckHidden() takes care of that.
bool PaymentWizardViewModel::passesSepaCheck() const {
    return hasIbanBeneficiaryAccount() && currency.get().isoCode == "EUR" && !isExpressPayment.get() &&
           descriptionForBank.get().empty() && bankChargeOption.get() == BankChargesOption::split;
}

bool PaymentWizardViewModel::showsStandingOrderPause() const {
    return isStandingOrder.get() && standingOrdersViewModel.get()->updatingStandingOrder && isFormEditable();
}

bool PaymentWizardViewModel::hasInvalidStandingOrderDetails() const {
    const auto& part = *standingOrdersViewModel.get();
    // A count of executions that reads as none is no order to send either.
    const bool unreadCount = part.endOfExecution.get() == ExecutionEnd::executions &&
                             part.numberOfExecutionsProblem.get().has_value();
    // Suspending a standing order excuses invalid details, but not a number of executions that
    // cannot be read.
    return isStandingOrder.get() &&
           ((part.invalidStandingOrderDetails.get() && !part.isStandingOrderSuspended.get()) || unreadCount);
}

// Returns at the first reason found. Orders to approve leave before the account and amount checks,
// while new and changed orders pass through all of them.
bool PaymentWizardViewModel::isSubmitButtonDisabled() const {
    if (shouldDisableAuthorisePaymentButton.get())
        return true;
    // Approving takes the order as it stands: only details that failed to load hold it back.
    if (shouldAuthorisePayment)
        return paymentDetailsProvider->hasError.get() ||
               standingOrdersViewModel.get()->standingOrderDetailsProvider->hasError.get();
    const auto type = paymentType.get();
    if (isAccountTransferKind(type)) {
        const auto& from = fromAccount.get();
        const auto& to = toAccount.get();
        // A transfer needs both sides, and two different ones.
        if (!from || !to || from->id() == to->id())
            return true;
    } else if (isRecipientKind(type)) {
        if (recipientViewModel.get()->isIncomplete() || !fromAccount.get())
            return true;
    } else {
        // Types in neither group, orangePaymentSlip and undefined among them, cannot be submitted.
        return true;
    }
    if (amountFormatter.get()->isInvalidAmount.get() || hasInvalidStandingOrderDetails())
        return true;
    // A warning blocks submission only until the customer agrees to go on; the agreement has no
    // effect unless the warning is shown.
    if (showWithdrawalFeeWarning.get() && !proceedWithWithdrawalFee.get())
        return true;
    return showInstantPaymentWarning.get() && !proceedWithInstantPayment.get();
}

bool PaymentWizardViewModel::isPaymentCompleted() const {
    // Signing completes a payment only when it was required and has been validated; either flag
    // alone is not enough.
    return isSubmitted.get() || isAuthorised.get() || (transactionSigningRequired.get() && signingValidated.get()) ||
           showPaymentConfirmedView.get();
}

std::string PaymentWizardViewModel::submitButtonTitle() const {
    // An update is decided first, so the execution date appears only on the button of a new
    // one-off payment.
    if (isUpdatingPayment) {
        if (shouldAuthorisePayment)
            return isStandingOrder.get() ? L10n::payment_wizard_standing_order_to_authorise_btn_text()
                                         : L10n::payment_wizard_payment_to_authorise_btn_text();
        return L10n::payment_wizard_btn_accept_changes();
    }
    if (isStandingOrder.get())
        return L10n::payment_wizard_standing_order_btn_pay_regularly();
    return L10n::payment_wizard_btn_pay_on_date(dayMonthYearText(executionDate.get()));
}

bool PaymentWizardViewModel::showsNonEditableWarning() const {
    if (isUpdatingPayment && isCancelAllowed.get())
        return false;
    // With no state known the warning shows, even for an order to approve; that exception is
    // tested only afterwards.
    if (!paymentState)
        return true;
    if (shouldAuthorisePayment)
        return false;
    // State 900 keeps the warning away for a standing order, 910 for other payments. The ids are
    // not interchangeable: a standing order in state 910 still gets the warning.
    return paymentState->id != (isStandingOrder.get() ? 900 : 910);
}

std::string PaymentWizardViewModel::nonEditableWarningText() const {
    return nonEditableStandingOrderMessage();
}

std::string PaymentWizardViewModel::nonEditableStandingOrderMessage() const {
    const auto& editability = standingOrdersViewModel.get()->editability.get();
    // A reason given with the editability wins over the general text; it can be absent even when
    // the editability is known.
    if (editability && editability->reasonText)
        return *editability->reasonText;
    return L10n::payment_wizard_warning_message_non_editable_state();
}

// The checks run from the most specific cause to the general one, and the first match decides the
// text.
std::string PaymentWizardViewModel::invalidAmountMessage() const {
    const auto& formatter = *amountFormatter.get();
    // A text that reads as no amount says what is wrong with it.
    if (const auto& problem = formatter.inputProblem.get())
        return numberProblemMessage(*problem, formatter.maximumDecimalPlaces.get());
    // An instant payment is refused above the recipient's limit: the warning names the limit.
    const auto& recipient = recipientViewModel.get()->recipient;
    // Only the first of the recipient's limits is named. A domestic one-off payment that is not
    // sent as instant skips this text, and so does an empty amount field.
    if (recipient && !recipient->instantPaymentLimits.empty() && !isStandingOrder.get() &&
        paymentType.get() == PaymentType::domestic && !formatter.value.get().empty() &&
        isInstantPayment.get())
        return L10n::payment_wizard_instant_payment_incorrect_amount(
            recipient->instantPaymentLimits.front().description());
    const auto& to = toAccount.get();
    const auto& amount = formatter.amount.get();
    // The Pillar 3a text needs an amount above zero; an amount of 0 or none gets the general
    // message.
    if (paymentType.get() == PaymentType::accountTransfer && to && to->isPillar3aAccount() && amount &&
        *amount > Decimal(0))
        return L10n::payment_wizard_pillar3a_amount_warning();
    return L10n::payment_wizard_incorrect_amount_warning_message();
}

bool PaymentWizardViewModel::isWagePaymentAvailable() const {
    using enum PaymentType;
    const auto type = paymentType.get();
    if (type != accountTransfer && type != domestic && type != international)
        return false;
    // A payment reference rules out a wage payment, whichever account is debited.
    if (!recipientViewModel.get()->beneficiaryAccountViewModel.get()->reference.get().empty())
        return false;
    const auto& from = fromAccount.get();
    return from && from->viewSalaryBooking();
}

// A scan is not required: a QR IBAN typed into the account field makes it a QR bill payment too.
bool PaymentWizardViewModel::isQrBillPayment() const {
    const auto& recipient = *recipientViewModel.get();
    return recipient.isScannedQRBill.get() ||
           isQrIban(recipient.beneficiaryAccountViewModel.get()->accountNumber.get());
}

// Besides returning the codes this keeps allowCurrencyPicker up to date, but only for account
// transfers that are not QR bills; the two early returns leave it as it was. No value means that
// no list applies, while an empty list means that neither account has a balance to read a currency
// from.
std::optional<std::vector<std::string>> PaymentWizardViewModel::allowedCurrencyCodes(const Account& account) {
    // A QR bill is paid in francs or euros only, whatever its kind.
    if (isQrBillPayment())
        return std::vector<std::string>{Currency::swissFranc().isoCode, Currency::euro().isoCode};
    if (paymentType.get() != PaymentType::accountTransfer)
        return std::nullopt;
    std::vector<std::string> codes;
    // The account passed in stands in for the debit account, so a caller can ask about one that is
    // not chosen yet; null falls back to the current one.
    for (const auto& side : {toAccount.get(), account ? account : fromAccount.get()}) {
        if (!side || !side->balance())
            continue;
        const auto code = side->balance()->currency;
        // Equal codes are listed once. A CHF account paying into an EUR account gives two codes
        // and opens the choice; two CHF accounts give one code and no choice.
        if (std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    }
    const bool several = codes.size() >= 2;
    if (allowCurrencyPicker.peek() != several)
        allowCurrencyPicker = several;
    return codes;
}

void PaymentWizardViewModel::openCurrencyPicker() {
    if (isFormEditable() && allowCurrencyPicker.get())
        showCurrencyPicker = true;
}

// Choosing a currency goes through this setter so that applyCurrencyChange() always follows. Code
// that assigns the currency directly has to call it itself, as adoptAccountCurrency() does.
Binding<Currency> PaymentWizardViewModel::currencySelection() {
    return Binding<Currency>([this] { return currency.get(); },
                             [this](Currency chosen) {
                                 currency = std::move(chosen);
                                 applyCurrencyChange();
                             });
}

// Must run after the new currency is stored, because the account check and the number of decimals
// both read it.
void PaymentWizardViewModel::applyCurrencyChange() {
    resetConfirmationState();
    checkDebitAccountCurrency();
    auto& formatter = *amountFormatter.peek();
    const auto& amount = formatter.amount.peek();
    if (!amount)
        return;
    const auto decimals = CurrenciesStore::shared().decimals(currency.peek().isoCode);
    // With no decimals allowed, 12.99 becomes 12 and not 13, so a change of currency cannot raise
    // the amount.
    const auto cut = amount->rounded(decimals, RoundingMode::down); // never up
    if (!formatter.isEditing.peek()) {
        formatter.amount = cut;
        formatter.applyFormatting(false);
        return;
    }
    // Being typed (a debit account that comes with the defaults while the customer types): the
    // text stays as typed unless the currency cuts decimals off it, and then shows the cut amount
    // the way it is typed, so that the next key goes after its last digit. Written as a shown
    // amount ("4.00"), the next digit was one decimal too many and was refused: 42 became 4.00.
    if (amount->scale() <= decimals)
        return;
    // The description is searched for a point, which gives way to the formatter's own separator.
    // With a comma as separator, 12.345 cut to two decimals reads "12,34"; a whole number has no
    // point and stays as it is.
    auto text = cut.description();
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, formatter.decimalSeparator());
    // On this path the text is written and then processed through valueChanged(); the amount is
    // not assigned directly as in the branch above.
    formatter.value = std::move(text);
    formatter.valueChanged();
}

// Only editable domestic and international payments are compared. A match, another payment type,
// or a debit account that is missing or has no balance takes both banners down.
void PaymentWizardViewModel::checkDebitAccountCurrency() {
    const auto type = paymentType.peek();
    const bool applies = (type == PaymentType::domestic || type == PaymentType::international) && editable &&
                         !shouldAuthorisePayment;
    const auto& from = fromAccount.peek();
    // Setting the input is the whole request: the banners stay as they are until
    // observeCurrencyAccounts() receives the answer.
    if (applies && from && from->balance() && from->balance()->currency != currency.peek().isoCode) {
        // The accounts that can pay in the currency decide whether another one is offered.
        currencyAccountsProvider->input = currency.peek().isoCode;
        return;
    }
    if (showCurrencyMismatchInfoBanner.peek())
        showCurrencyMismatchInfoBanner = false;
    if (showAdjustedDebitAccountBanner.peek())
        showAdjustedDebitAccountBanner = false;
}

void PaymentWizardViewModel::observeCurrencyAccounts() {
    currencyAccountsProvider->output.publisher()
        .sink([this](const std::optional<CurrencyEligibleAccountsResponse>& eligible) {
            // An empty answer offers nothing, so the banners and the earlier suggestion stay
            // unchanged.
            if (!eligible || eligible->accounts.empty())
                return;
            // Cleared before the search, so that a suggestion for an earlier currency does not
            // survive. Only the first eligible id is looked up; if it is not among the loaded
            // accounts the suggestion stays null and adoptAdjustedDebitAccount() does nothing.
            adjustedDebitAccount = nullptr;
            if (const auto& accounts = accountsProvider->output.peek())
                for (const auto& account : *accounts)
                    if (account->id() == eligible->accounts.front()) {
                        adjustedDebitAccount = account;
                        break;
                    }
            const auto& from = fromAccount.peek();
            // Compared again, because the debit account or the currency may have changed while the
            // request was under way.
            showCurrencyMismatchInfoBanner =
                !from || !from->balance() || from->balance()->currency != currency.peek().isoCode;
        })
        .store(cancellables);
    currencyAccountsProvider->error.publisher()
        .sink([this](const std::optional<Error>& failure) {
            // Not found is read as the answer that no account can pay in this currency, so both
            // banners go. Other failures leave them as they are.
            if (!failure || !failure->is<APIError>() ||
                !HttpStatusCode::isNotFound(failure->as<APIError>()->status))
                return;
            showCurrencyMismatchInfoBanner = false;
            showAdjustedDebitAccountBanner = false;
        })
        .store(cancellables);
}

void PaymentWizardViewModel::adoptAdjustedDebitAccount() {
    if (!adjustedDebitAccount)
        return;
    fromAccount = adjustedDebitAccount;
    resetConfirmationState();
    // Runs after the new account is stored, as it compares that account with the currency.
    checkDebitAccountCurrency();
    showCurrencyMismatchInfoBanner = false;
    // Must come last: the check above takes down both banners when the currencies match, and would
    // remove this one too.
    showAdjustedDebitAccountBanner = true;
}

// Makes the currency of the given account the payment's currency, for account transfers only. A
// Pillar 3a target, or an account without a balance, leaves the currency alone.
void PaymentWizardViewModel::adoptAccountCurrency(const Account& account) {
    const auto& to = toAccount.peek();
    if (paymentType.peek() != PaymentType::accountTransfer || (to && to->isPillar3aAccount()) || !account ||
        !account->balance())
        return;
    const auto code = account->balance()->currency;
    const auto codes = allowedCurrencyCodes(account);
    // For a plain transfer the account's own code is in the list. The test matters for QR bills,
    // whose list is CHF and EUR: a USD account does not change the currency there.
    if (!codes || std::find(codes->begin(), codes->end(), code) == codes->end())
        return;
    currency = Currency(code, "", CurrenciesStore::shared().decimals(code), 9999);
    applyCurrencyChange();
}

void PaymentWizardViewModel::resetConfirmationState() {
    // Without open confirmations nothing is touched. Callers can therefore use this on any change,
    // even each change of the amount, without wiping an unrelated error.
    if (!hasPaymentConfirmationError)
        return;
    error = std::nullopt;
    showWithdrawalFeeWarning = false;
    showInstantPaymentWarning = false;
    proceedWithInstantPayment = false;
    // Emptying the list also clears hasPaymentConfirmationError through the list's hook, so a
    // second call returns at once.
    confirmations = {};
}

// Applies the dates first, then the debit account, and the credit account last, because each step
// reads what the one before has set. The debit list is expected to be filtered already for the
// current payment type.
void PaymentWizardViewModel::applyPaymentDefaults(const PaymentDefaultsResponse& defaults, const Accounts& debit) {
    const bool transfer = paymentType.peek() == PaymentType::accountTransfer;
    const auto& dates = defaults.executionDates;
    // A cached answer outlives its dates: past its validity, or on a later day than it was made
    // for, its proposals may lie in the past. No date before today is offered then.
    const auto current = now();
    const auto today = Calendar::current().startOfDay(current);
    // A proposal for 3 May read on 5 May becomes the start of 5 May; one for 8 May stays.
    const auto notBeforeToday = [&](Date date) { return std::max(date, today); };
    const auto validUntil = transfer ? dates.validUntilAccountTransfer : dates.validUntil;
    // With the 24-hour permission a transfer may start at the present moment; otherwise the
    // proposed next date counts, but no earlier than today.
    if (transfer)
        firstPossibleExecutionDate = defaults.permissions.accountTransferWithin24Hours.value_or(false)
                                         ? current
                                         : notBeforeToday(dates.nextPossibleExecutionDateAccountTransfer);
    else
        firstPossibleExecutionDate = notBeforeToday(dates.nextPossibleExecutionDate);
    // The last date is never before the first, so the range cannot turn upside down when the
    // proposals are old.
    lastPossibleExecutionDate = std::max(dates.lastPossibleExecutionDate, firstPossibleExecutionDate.peek());
    auto& part = *standingOrdersViewModel.peek();
    part.lastPossibleExecutionDate = lastPossibleExecutionDate.peek();
    const auto firstStandingOrderDate = notBeforeToday(dates.minPossibleNextExecutionDateStandingOrder.value_or(current));
    part.setExecutionDateRange(firstStandingOrderDate, lastPossibleExecutionDate.peek());
    // Past its validity the answer's preferred date is raised to the first possible date, and not
    // just to today. With 3 May preferred, 6 May first possible and 5 May today, a stale answer
    // gives 6 May and a valid one 5 May.
    if (current > validUntil) {
        // Stale proposals: the earliest dates that still hold stand in for them.
        preferredExecutionDate = std::max(dates.preferredExecutionDate, firstPossibleExecutionDate.peek());
        preferredExecutionDateStandingOrder = std::max(dates.preferredExecutionDateStandingOrder, firstStandingOrderDate);
    } else {
        preferredExecutionDate = notBeforeToday(dates.preferredExecutionDate);
        preferredExecutionDateStandingOrder = notBeforeToday(dates.preferredExecutionDateStandingOrder);
    }
    // Both flags are set for an existing order, whose own date must not be replaced. For a new
    // one, the date depends on its kind: standing order first, then transfer, then other payments.
    if (!(standingOrdersViewModel.peek()->updatingStandingOrder && recipientViewModel.peek()->isEditingPayment)) {
        if (isStandingOrder.peek())
            executionDate = preferredExecutionDateStandingOrder.peek();
        else if (transfer)
            executionDate = firstPossibleExecutionDate.peek();
        else
            executionDate = preferredExecutionDate.peek();
    }

    const auto& values = defaults.defaultValues;
    const auto& defaultId =
        transfer ? values.accountTransferDefaultDebitAccountId : values.paymentsDefaultDebitAccountId;
    Account chosen;
    if (defaultId) {
        const auto match = std::find_if(debit.begin(), debit.end(),
                                        [&](const Account& account) { return account->id() == *defaultId; });
        if (match != debit.end())
            chosen = *match;
    }
    // Covers both a missing default and one that may not be debited for this payment type. With no
    // debit account at all, the choice stays null and clears the current one.
    if (!chosen && !debit.empty())
        chosen = debit.front();
    fromAccount = chosen;
    resetConfirmationState();
    checkDebitAccountCurrency();
    debitAdvice = (transfer ? values.defaultAccountTransferDebitAdvice : values.defaultDebitAdvice)
                      .value_or(DebitAdvice::auto_);
    expressPaymentsAllowed = defaults.permissions.expressPaymentsAllowed.value_or(false);
    updateExpressPaymentOption();
    // Needs the debit account chosen above, since preselectCreditAccount() compares the two.
    if (const auto& accounts = accountsProvider->output.peek())
        preselectCreditAccount(*accounts);
}

// Looks for the credit account only if an account number was handed over at the start, but
// compares the two sides in either case.
void PaymentWizardViewModel::preselectCreditAccount(const Accounts& accounts) {
    if (accountNumber && !accounts.empty()) {
        const auto& typed =
            recipientViewModel.peek()->beneficiaryAccountViewModel.peek()->accountNumber.peek();
        auto match = std::find_if(accounts.begin(), accounts.end(), [&](const Account& account) {
            return equalsIgnoringTruncation(account->id(), *accountNumber);
        });
        // The second attempt uses the account number in the recipient form, not the one handed
        // over, and requires an exact match with the IBAN. If neither finds an account, the credit
        // side stays as it was.
        if (match == accounts.end())
            match = std::find_if(accounts.begin(), accounts.end(), [&](const Account& account) {
                const auto iban = account->iban();
                return iban && *iban == typed;
            });
        if (match != accounts.end())
            toAccount = *match;
    }
    // When both sides name the same account the credit side wins and the debit side is emptied,
    // which disables the submit button until another account is chosen. The check that follows
    // then finds no debit account and takes the currency banners down.
    if (sameAccount(toAccount.peek(), fromAccount.peek())) {
        fromAccount = nullptr;
        resetConfirmationState();
        checkDebitAccountCurrency();
    }
}

} // namespace hvk
