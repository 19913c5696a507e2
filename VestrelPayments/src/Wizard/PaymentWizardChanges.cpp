// What follows a change of one field of the wizard: each reaction runs after the new value is
// stored, in the order the form relies on (a pending confirmation is dropped before anything that
// depends on the changed value runs).
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "WizardTitle.h"
#include "dispatch/MainQueue.h"
#include "foundation/Calendar.h"

namespace hvk {

// Registers what happens when a wizard field is assigned and holds the helpers for currency,
// execution date, amount ceiling and retirement limits that the handlers share. Handlers read
// stored values with peek and assign other fields, so one change can run further handlers:
// switching on a standing order assigns the execution date, whose own handler then runs. The
// amount ceiling is settled in updateAmountLimits, where retirement limits go before the
// recipient's instant payment limit. Those limits arrive later than the account change that asks
// for them, through observeRetirementLimits, which then refreshes banners and ceiling.
std::string payment_wizard::newOrderTitle(PaymentType type) {
    switch (type) {
    case PaymentType::accountTransfer:
        return L10n::payment_wizard_account_transfer_title();
    case PaymentType::domestic:
        return L10n::payment_wizard_domestic_payment_title();
    case PaymentType::international:
        return L10n::payment_wizard_international_payment_title();
    default:
        return L10n::payment_wizard_new_transfer_dialog_heading();
    }
}

void PaymentWizardViewModel::observeFieldChanges() {
    // Which currencies an account transfer may take follows its two accounts.
    toAccount.setDidSet([this](const Account&) {
        if (submissionProblem.peek())
            submissionProblem = std::nullopt;
        allowedCurrencyCodes();
        applyCreditAccountChange();
    });
    fromAccount.setDidSet([this](const Account&) {
        if (submissionProblem.peek())
            submissionProblem = std::nullopt;
        allowedCurrencyCodes();
        resetConfirmationState();
        checkDebitAccountCurrency();
    });
    recipientViewModel.setDidSet(
        [this](const std::shared_ptr<RecipientFormViewModel>&) { observeRecipient(); });
    isCurrencySupported.setDidSet([this](const bool&) {
        if (!isCurrencySupported.peek())
            setDefaultCurrency();
    });
    executionDate.setDidSet([this](const Date&) {
        // The ceiling depends on the year of the date, so it is worked out again; without
        // retirement limits the call leaves the present ceiling as it is.
        applyPillar3aMaximum(executionDate.peek());
        resetConfirmationState();
        // A new standing order starts on the date; a loaded one keeps its own first date.
        auto& part = *standingOrdersViewModel.peek();
        if (isStandingOrder.peek() && !part.updatingStandingOrder)
            part.eventRangeBeginDate = executionDate.peek();
        // Dates set while either mode is on are not remembered. With 10 March chosen, switching to
        // instant payment moves the date to now, yet 10 March stays stored and resetExecutionDate
        // can bring it back.
        if (!isInstantPayment.peek() && !isStandingOrder.peek())
            userSelectedExecutionDate = executionDate.peek();
    });
    isStandingOrder.setDidSet([this](const bool&) {
        resetConfirmationState();
        standingOrdersViewModel.peek()->isStandingOrder = isStandingOrder.peek();
        resetExecutionDate(isStandingOrder.peek());
        updateExpressPaymentOption();
        updateAmountLimits();
    });
    isExpressPayment.setDidSet([this](const bool&) {
        resetConfirmationState();
        if (isExpressPayment.peek())
            executionDate = now();
    });
    isInstantPayment.setDidSet([this](const bool&) {
        error = std::nullopt;
        allowCurrencyPicker = true;
        instantPaymentCurrencyChanged = false;
        resetConfirmationState();
        updateAmountLimits();
        if (!isInstantPayment.peek()) {
            resetExecutionDate(false);
            return;
        }
        executionDate = now();
        // Compared before the assignment below overwrites the currency: from EUR the flag becomes
        // true, from CHF it stays false.
        instantPaymentCurrencyChanged = currency.peek().isoCode != "CHF";
        // Instant payments go in francs only.
        currency = Currency::swissFranc();
        applyCurrencyChange();
        allowCurrencyPicker = false;
    });
    const auto clearPendingConfirmation = [this] { resetConfirmationState(); };
    note.setDidSet([clearPendingConfirmation](const std::string&) { clearPendingConfirmation(); });
    recipientNote.setDidSet([clearPendingConfirmation](const std::string&) { clearPendingConfirmation(); });
    descriptionForBank.setDidSet(
        [clearPendingConfirmation](const std::string&) { clearPendingConfirmation(); });
    debitAdvice.setDidSet([clearPendingConfirmation](const DebitAdvice&) { clearPendingConfirmation(); });
    creditAdvice.setDidSet([clearPendingConfirmation](const CreditAdvice&) { clearPendingConfirmation(); });
    wagePayment.setDidSet([clearPendingConfirmation](const bool&) { clearPendingConfirmation(); });
    bankChargeOption.setDidSet(
        [clearPendingConfirmation](const BankChargesOption&) { clearPendingConfirmation(); });
    standingOrdersViewModel.setDidSet(
        [clearPendingConfirmation](const std::shared_ptr<StandingOrdersViewModel>&) {
            clearPendingConfirmation();
        });
    paymentType.setDidSet([this](const PaymentType&) {
        CurrenciesStore::shared().loadDecimals();
        if (!isUpdatingPayment)
            title = payment_wizard::newOrderTitle(paymentType.peek());
    });
}

// Chooses between three dates: the preferred one for standing orders, the general preferred one
// when isInstantPaymentNotApplicable holds, and otherwise the date last remembered by the
// execution date handler. Every branch assigns the date, so that handler runs and drops a pending
// confirmation.
void PaymentWizardViewModel::resetExecutionDate(bool standingOrder) {
    if (standingOrder)
        executionDate = preferredExecutionDateStandingOrder.peek();
    else if (isInstantPaymentNotApplicable())
        executionDate = preferredExecutionDate.peek();
    else
        executionDate = userSelectedExecutionDate.peek();
}

// A standing order cannot be express: the option is withdrawn and a choice already made is
// cleared. Switching back restores the option if expressPaymentsAllowed permits it, but not the
// earlier choice.
void PaymentWizardViewModel::updateExpressPaymentOption() {
    if (isStandingOrder.peek()) {
        expressPaymentOptionAvailable = false;
        isExpressPayment = false;
        return;
    }
    expressPaymentOptionAvailable = expressPaymentsAllowed.peek();
}

void PaymentWizardViewModel::setInitialCurrency() {
    const auto& payslip = recipientViewModel.peek()->payslip.peek();
    if (!payslip) {
        setDefaultCurrency();
        return;
    }
    currency = Currency(payslip->currency, "", CurrenciesStore::shared().decimals(payslip->currency), 9999);
    applyCurrencyChange();
}

void PaymentWizardViewModel::setDefaultCurrency() {
    currency = paymentType.peek() == PaymentType::international ? Currency::euro() : Currency::swissFranc();
    applyCurrencyChange();
}

void PaymentWizardViewModel::applyCreditAccountChange() {
    // Cleared first so that the banners and the ceiling below are not computed from the former
    // account's limits. With none present both banners go off and the ceiling falls back to the
    // instant payment limit or to none.
    retirementLimits = std::nullopt;
    updateZeroRemainingAmountBanner();
    updateRemainingAmountBanner();
    updateAmountLimits();
    resetConfirmationState();
    applyPillar3aCurrencyRule();
    loadRetirementLimits(toAccount.peek());
}

void PaymentWizardViewModel::applyPillar3aCurrencyRule() {
    const auto& to = toAccount.peek();
    // The rule holds for account transfers into a pillar 3a account alone; an empty credit account
    // ends here before it is dereferenced.
    if (paymentType.peek() != PaymentType::accountTransfer || !to || !to->isPillar3aAccount())
        return;
    allowCurrencyPicker = false;
    currency = Currency::swissFranc();
    applyCurrencyChange();
}

void PaymentWizardViewModel::loadRetirementLimits(const Account& account) {
    if (account && account->isPillar3aAccount() && !account->id().empty())
        retirementLimitsProvider->input = account->id();
}

void PaymentWizardViewModel::observeRetirementLimits() {
    const auto queue = services_.scheduler ? services_.scheduler : MainQueue::scheduler();
    retirementLimitsProvider->output.publisher()
        .receiveOn(queue)
        .sink([this](const std::optional<RetirementLimitsResponse>& limits) {
            // An empty output does not erase limits already held; applyCreditAccountChange does
            // that.
            if (!limits)
                return;
            // Stored first, because the three updates read it back with peek.
            retirementLimits = limits;
            updateZeroRemainingAmountBanner();
            updateRemainingAmountBanner();
            updateAmountLimits();
        })
        .store(cancellables);
    // A standing order's first execution decides which year's limit applies.
    standingOrdersViewModel.peek()
        ->eventRangeBeginDate.publisher()
        .sink([this](const Date& begin) { applyPillar3aMaximum(begin); })
        .store(cancellables);
}

namespace {
// A missing remaining amount counts as 0, so limits that lack it show the zero banner.
Decimal remainingValue(const RetirementLimitsResponse& limits) {
    return limits.remainingAmount ? limits.remainingAmount->value : Decimal(0);
}
} // namespace

// Zero lights this banner, an amount above zero the other one, and a negative amount neither.
// Without limits both are off.
void PaymentWizardViewModel::updateZeroRemainingAmountBanner() {
    const auto& limits = retirementLimits.peek();
    retirementLimitsZeroRemainingAmountBanner = limits && remainingValue(*limits) == Decimal(0);
}

void PaymentWizardViewModel::updateRemainingAmountBanner() {
    const auto& limits = retirementLimits.peek();
    retirementLimitsRemainingAmountBanner = limits && remainingValue(*limits) > Decimal(0);
}

// Returns true when it has set a ceiling; false means that the formatter was left untouched and
// the caller has to decide.
bool PaymentWizardViewModel::applyPillar3aMaximum(Date date) {
    const auto& limits = retirementLimits.peek();
    if (!limits || paymentType.peek() != PaymentType::accountTransfer)
        return false;
    const auto& calendar = Calendar::current();
    const bool thisYear = calendar.component(CalendarComponent::year, date) ==
                          calendar.component(CalendarComponent::year, now());
    // With 2000 remaining and a maximum of 7000, a date in the current year is capped at 2000 and
    // one in another year at 7000.
    const auto& limit = thisYear ? limits->remainingAmount : limits->maximumAmount;
    if (!limit)
        return false;
    amountFormatter.peek()->maxValue = limit->value;
    return true;
}

void PaymentWizardViewModel::updateAmountLimits() {
    if (applyPillar3aMaximum(executionDate.peek()))
        return;
    auto& formatter = *amountFormatter.peek();
    // Clearing matters here: a ceiling left from an instant payment or a former account would
    // otherwise stay in force.
    if (isStandingOrder.peek() || !isInstantPayment.peek()) {
        formatter.maxValue = std::nullopt;
        return;
    }
    const auto& recipient = recipientViewModel.peek()->recipient;
    formatter.maxValue = recipient && !recipient->instantPaymentLimits.empty()
                             ? std::optional<Decimal>(recipient->instantPaymentLimits.front().value)
                             : std::nullopt;
}

// Reads the limits without touching the formatter. The retirement maximum goes first and applies
// whatever the execution date is; the form is passed in, so it need not be the one the wizard
// holds.
std::optional<Decimal> PaymentWizardViewModel::maximumAmount(const RecipientFormViewModel& form) const {
    const auto& limits = retirementLimits.peek();
    if (paymentType.peek() == PaymentType::accountTransfer && limits && limits->maximumAmount)
        return limits->maximumAmount->value;
    if (form.recipient && !form.recipient->instantPaymentLimits.empty())
        return form.recipient->instantPaymentLimits.front().value;
    return std::nullopt;
}

} // namespace hvk
