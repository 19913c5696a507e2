#pragma once
// `PaymentWizardViewModel`: the state behind one payment wizard screen. It loads the accounts,
// the contract's switches and the payment defaults, holds what the form edits (accounts, amount
// and currency, execution, notes, further options) and decides what the form shows: which rows,
// which of them are editable, which banners, and whether the payment can be submitted.
//
//     auto model = std::make_shared<PaymentWizardViewModel>(
//         std::make_shared<RecipientFormViewModel>(PaymentType::domestic),
//         std::make_shared<StandingOrdersViewModel>());
//
// Everything runs on the main queue; the loaders deliver there.
#include "VestrelCore/Configuration/ProfileParameters.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/BankChargesOption.h"
#include "VestrelCore/Models/Payment.h"
#include "VestrelCore/Models/PaymentDetails.h"
#include "VestrelCore/Models/PaymentType.h"
#include "VestrelCore/Models/RetirementLimitsResponse.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelPayments/Models/Bodies/PaymentDefaultsResponse.h"
#include "VestrelPayments/Models/Bodies/PaymentRequestBody.h"
#include "VestrelPayments/Models/Orders/SubmitPaymentResponse.h"
#include "VestrelPayments/Models/Reference/Currency.h"
#include "VestrelPayments/Recipients/RecipientFormViewModel.h"
#include "VestrelPayments/StandingOrders/StandingOrdersViewModel.h"
#include "VestrelPayments/Summary/PaymentSummaryData.h"
#include "dispatch/Scheduler.h"
#include "foundation/Date.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"
#include "ui/Binding.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

class AmountFormatter;
struct VeslApiPaymentsProtocol;

class PaymentWizardViewModel final : public ObservableObject {
public:
    using ProfileParameters = contract::ProfileParameters;
    using TenantOrderedFirst = contract::TenantOrderedFirst;
    using Account = std::shared_ptr<const AccountProtocol>;
    using Accounts = std::vector<Account>;
    using AccountsProvider = Provider<Void, Accounts>;
    using ProfileProvider = Provider<Void, ProfileParameters>;
    using PaymentDefaultsProvider = Provider<Void, PaymentDefaultsResponse>;
    /// A body with the identifier of the payment it changes; none: a new payment.
    using PaymentRequest = std::pair<PaymentRequestBody, std::optional<PaymentIdentifier>>;
    using PaymentProvider = Provider<PaymentRequest, SubmitPaymentResponse>;
    using AuthoriseProvider = Provider<PaymentIdentifier, AuthorisePaymentResponse>;
    /// (payment id, order id).
    using OrderIds = std::pair<std::string, std::string>;
    using PaymentDetailsProvider = Provider<OrderIds, Payment>;
    using DeletePaymentProvider = Provider<OrderIds, Void>;
    /// Input: the credit account's id.
    using RetirementLimitsProvider = Provider<std::string, RetirementLimitsResponse>;
    /// Input: a currency's ISO code; output: the ids of the accounts that may pay in it.
    using CurrencyAccountsProvider = Provider<std::string, CurrencyEligibleAccountsResponse>;

    /// An order that exists on the back-end, opened to change, approve or delete it.
    struct ExistingOrder {
        std::string paymentId;
        std::optional<std::string> orderId;
        bool isStandingOrder = false;
        std::string title;
        std::optional<std::string> approver;
        bool isPaymentToAuthorise = false;
    };

    /// Where the loads go: the route "//accounts/data", the contract call and the payments client
    /// of the container unless given (tests give their own), delivered on the main queue unless a
    /// scheduler is given.
    struct Services {
        std::function<AnyPublisher<Accounts, Error>()> accounts;
        std::function<AnyPublisher<ProfileParameters, Error>()> profile;
        std::shared_ptr<const VeslApiPaymentsProtocol> payments;
        SchedulerPtr scheduler;
        /// Now, for the dates the defaults do not give.
        std::function<Date()> now;
        /// The routes "//accounts/retirementLimits" and "//accounts/currencyAccounts" unless given.
        std::function<AnyPublisher<RetirementLimitsResponse, Error>(const std::string&)> retirementLimits;
        std::function<AnyPublisher<CurrencyEligibleAccountsResponse, Error>(const std::string&)>
            currencyAccounts;
        /// The deletion loader the screens share; none: one of its own.
        std::shared_ptr<DeletePaymentProvider> deletePayment;
    };

    /// An account transfer to an own account: the credit account's id, the amount and whether it
    /// repeats come with the entry.
    struct AccountTransferEntry {
        Decimal amount;
        std::string accountNumber;
        bool isStandingOrder = false;
    };

    /// A new payment for the recipient part (its kind decides the payment kind; none: an account
    /// transfer) with the standing-order part.
    PaymentWizardViewModel(std::shared_ptr<RecipientFormViewModel> recipientViewModel,
                           std::shared_ptr<StandingOrdersViewModel> standingOrdersViewModel, Services services = {});
    /// An existing order: the defaults, then the accounts, then the order itself fill the form.
    PaymentWizardViewModel(ExistingOrder order,
                           std::shared_ptr<StandingOrdersViewModel> standingOrdersViewModel,
                           Services services = {});
    /// An account transfer entered elsewhere: a new payment, then the credit account to preselect,
    /// whether it repeats and the amount.
    PaymentWizardViewModel(AccountTransferEntry entry,
                           std::shared_ptr<RecipientFormViewModel> recipientViewModel,
                           std::shared_ptr<StandingOrdersViewModel> standingOrdersViewModel,
                           Services services = {});
    ~PaymentWizardViewModel() override;

    const std::shared_ptr<AccountsProvider> accountsProvider;
    const std::shared_ptr<ProfileProvider> profileProvider;
    const std::shared_ptr<PaymentDefaultsProvider> paymentDefaultsProvider;
    /// POST "payments" for a new payment, PUT "payments" for one with an identifier.
    const std::shared_ptr<PaymentProvider> paymentProvider;
    const std::shared_ptr<AuthoriseProvider> authorisePaymentProvider;
    const std::shared_ptr<AuthoriseProvider> authoriseStandingOrderProvider;
    const std::shared_ptr<PaymentDetailsProvider> paymentDetailsProvider;
    const std::shared_ptr<DeletePaymentProvider> deletePaymentProvider;
    const std::shared_ptr<RetirementLimitsProvider> retirementLimitsProvider;
    const std::shared_ptr<CurrencyAccountsProvider> currencyAccountsProvider;

    Published<Account> toAccount{this, nullptr};
    Published<Account> fromAccount{this, nullptr};
    Published<Currency> currency;
    Published<bool> isStandingOrder{this, false};
    Published<Date> executionDate;
    Published<Date> preferredExecutionDate;
    Published<Date> preferredExecutionDateStandingOrder;
    Published<Date> firstPossibleExecutionDate;
    Published<Date> lastPossibleExecutionDate;
    /// The last date that applied to a plain one-off payment; switching instant payment off
    /// returns to it.
    Published<Date> userSelectedExecutionDate;
    Published<std::string> note{this, ""};
    Published<std::string> recipientNote{this, ""};
    Published<std::string> descriptionForBank{this, ""};
    Published<bool> isSubmitted{this, false};
    Published<bool> isAuthorised{this, false};
    Published<bool> transactionSigningRequired{this, false};
    Published<bool> signingValidated{this, false};
    Published<bool> showPaymentConfirmedView{this, false};
    /// What the user accepted after the back-end asked; the next request carries them.
    Published<std::vector<PaymentConfirmationCode>> confirmations{this, {}};
    Published<DebitAdvice> debitAdvice{this, DebitAdvice::none};
    Published<CreditAdvice> creditAdvice{this, CreditAdvice::none};
    Published<bool> wagePayment{this, false};
    Published<bool> isLoading{this, false};
    Published<bool> expressPaymentsAllowed{this, false};
    Published<bool> expressPaymentOptionAvailable{this, false};
    Published<bool> isExpressPayment{this, false};
    Published<bool> isInstantPayment{this, false};
    Published<BankChargesOption> bankChargeOption{this, BankChargesOption::split};
    Published<bool> showDeletionAlert{this, false};
    Published<std::optional<Error>> error{this, std::nullopt};
    Published<std::optional<APIError>> apiError{this, std::nullopt};
    Published<std::shared_ptr<RecipientFormViewModel>> recipientViewModel;
    Published<std::shared_ptr<StandingOrdersViewModel>> standingOrdersViewModel;
    Published<std::shared_ptr<AmountFormatter>> amountFormatter;
    Published<bool> shouldDismiss{this, false};
    Published<PaymentType> paymentType{this, PaymentType::undefined};
    Published<bool> showRecipient{this, false};
    Published<bool> isCurrencySupported{this, true};
    Published<TenantOrderedFirst> accountOrderFirst{this, TenantOrderedFirst::credit};
    Published<bool> showWithdrawalFeeWarning{this, false};
    Published<bool> showInstantPaymentWarning{this, false};
    Published<bool> proceedWithWithdrawalFee{this, false};
    Published<bool> proceedWithInstantPayment{this, false};
    Published<bool> showInvalidQRFileBanner{this, false};
    Published<bool> showCurrencyPicker{this, false};
    Published<bool> allowCurrencyPicker{this, true};
    Published<bool> showInvalidAmountBanner{this, false};
    Published<bool> shouldDisableAuthorisePaymentButton{this, false};
    /// Setting it to true also clears `showAdjustedDebitAccountBanner`.
    Published<bool> showCurrencyMismatchInfoBanner{this, false};
    Published<bool> showAdjustedDebitAccountBanner{this, false};
    Published<bool> instantPaymentCurrencyChanged{this, false};
    Published<std::optional<RetirementLimitsResponse>> retirementLimits{this, std::nullopt};
    Published<bool> retirementLimitsZeroRemainingAmountBanner{this, false};
    Published<bool> retirementLimitsRemainingAmountBanner{this, false};
    Published<bool> isCancelAllowed{this, false};
    /// Why the last tap on the main button sent nothing (no account, amount or clearing number);
    /// none once a request goes out or the form changes.
    Published<std::optional<std::string>> submissionProblem{this, std::nullopt};

    /// The user approves a payment that somebody else entered.
    bool shouldAuthorisePayment = false;
    bool hasPaymentConfirmationError = false;
    std::string title;
    std::optional<std::string> paymentId;
    std::optional<std::string> orderId;
    bool editable = true;
    bool amountEditable = true;
    bool deletable = false;
    std::optional<PaymentState> paymentState;
    bool isStandingOrderFromTrevimax = false;
    std::string withdrawalFeeMessage;
    std::string instantPaymentMessage;
    std::optional<std::string> approver;
    std::optional<std::string> nextExecutionDateDisplay;
    Account adjustedDebitAccount;
    /// An existing payment is being changed; fixed at construction.
    const bool isUpdatingPayment;
    /// Published, as the instant-payment row appears when the profile or the loaded order says so.
    Published<bool> instantPaymentSupported{this, false};
    Published<bool> isInstantPaymentAvailable{this, false};
    /// The id of the credit account an account-transfer entry preselects.
    std::optional<std::string> accountNumber;

    // The form's rules.
    /// Editable, not an orange payment slip, not being approved.
    bool isFormEditable() const;
    /// The same with `amountEditable`.
    bool isAmountEditable() const;
    /// The form is read-only: the complement of `isFormEditable()`.
    bool isReadOnly() const { return !isFormEditable(); }
    /// A new order holds what the user would lose by closing the wizard: an amount, a note or a
    /// scanned bill's data.
    bool hasUnsentEntries() const;

    /// The accounts offered for debiting, in the provider's order.
    Accounts debitAccounts() const;
    /// The accounts offered for crediting an account transfer, in the provider's order.
    Accounts creditAccounts() const;
    bool isSupportedByWizard() const;
    bool isOneOffInternational() const;
    bool isInstantPaymentNotApplicable() const;
    bool isNoteSectionHidden() const;
    bool hasIbanBeneficiaryAccount() const;
    bool isSepaCheckHidden() const;
    bool passesSepaCheck() const;
    bool showsStandingOrderPause() const;
    bool hasInvalidStandingOrderDetails() const;
    bool isSubmitButtonDisabled() const;
    bool isPaymentCompleted() const;
    std::string submitButtonTitle() const;
    bool showsNonEditableWarning() const;
    /// The non-editable banner's text: the standing order's own reason when it gives one.
    std::string nonEditableWarningText() const;
    std::string nonEditableStandingOrderMessage() const;
    /// What the success screen shows; none when the parties cannot be named.
    std::optional<PaymentSummaryData> paymentSummaryData() const;
    std::string invalidAmountMessage() const;
    bool isWagePaymentAvailable() const;

    /// A scanned bill, or a recipient account that is a QR-IBAN.
    bool isQrBillPayment() const;
    /// The ISO codes the currency picker may offer, none for no restriction: francs and euros for
    /// a QR bill; for an account transfer the credit account's and `account`'s (else the debit
    /// account's) currencies, and `allowCurrencyPicker` set to whether there are at least two.
    std::optional<std::vector<std::string>> allowedCurrencyCodes(const Account& account = nullptr);
    void openCurrencyPicker();
    /// Reads `currency`; a write sets it, then `applyCurrencyChange()`.
    Binding<Currency> currencySelection();
    void applyCurrencyChange();
    void checkDebitAccountCurrency();
    void adoptAdjustedDebitAccount();
    void adoptAccountCurrency(const Account& account);
    void resetConfirmationState();
    /// The date a one-off payment, a standing order or an instant payment switched off returns to.
    void resetExecutionDate(bool isStandingOrder);
    void updateExpressPaymentOption();
    /// Euro for an international payment, else Swiss franc.
    void setDefaultCurrency();
    /// A scanned bill's currency, else the default one.
    void setInitialCurrency();
    /// An account-transfer entry's credit account; never the debit account as well.
    void preselectCreditAccount(const Accounts& accounts);
    /// A pillar 3a credit account is paid in francs only.
    void applyPillar3aCurrencyRule();
    void loadRetirementLimits(const Account& account);
    /// The pillar 3a limit of the date's year as the amount's maximum; false when none applies.
    bool applyPillar3aMaximum(Date date);
    void updateZeroRemainingAmountBanner();
    void updateRemainingAmountBanner();
    void updateAmountLimits();
    /// The amount's maximum when the amount input is made.
    std::optional<Decimal> maximumAmount(const RecipientFormViewModel& recipient) const;
    void applyPaymentDefaults(const PaymentDefaultsResponse& defaults, const Accounts& debitAccounts);
    /// Approves the existing order when `shouldAuthorisePayment`, else sends the order's body
    /// (new: POST, with both ids: PUT). Nothing while the previous request is under way or once
    /// the order went through, so a second tap never sends it twice; nothing without the
    /// accounts the kind needs.
    void submit();
    void authorisePayment();
    /// The body `submit()` sends for the current state; none without the accounts it needs.
    std::optional<PaymentRequestBody> paymentRequestBody() const;
    /// The same wrapped as a standing order with the standing-order part's schedule.
    std::optional<StandingOrderRequestBody> standingOrderRequestBody() const;
    /// The identifier of the open order when both ids are known.
    std::optional<PaymentIdentifier> paymentIdentifier() const;
    /// Takes a field the back-end corrected and the confirmation it asks for.
    void applyCorrections(const APIError& error);
    /// A loaded payment overwrites the kind, dates, amount, currency, debit account, options and
    /// recipient.
    void fill(const Payment& payment);
    void fill(const StandingOrderResponse& standingOrder);
    void applyPaymentOptions(const Payment& payment);
    /// Deletes the open order; nothing without both its ids.
    void deletePayment();
    void collectConfirmation(const APIError& error);

    CancellableSet cancellables;

private:
    PaymentWizardViewModel(bool updating, std::shared_ptr<RecipientFormViewModel> recipientViewModel,
                           std::shared_ptr<StandingOrdersViewModel> standingOrdersViewModel,
                           Services services);
    /// What both initialisers end with.
    void start();
    void observeExistingOrder();
    void loadExistingOrder();
    void observeChanges();
    void observeRecipient();
    void applyPayslip(const ScannedPayslip& payslip);
    /// What a loaded payment and a loaded standing order's payment fill alike.
    void fillOrder(const Payment& payment);
    void observeCurrencyAccounts();
    void observeRetirementLimits();
    /// What follows a change of the credit account.
    void applyCreditAccountChange();
    /// The date the order is sent for: a standing order's preferred first date, else the
    /// execution date.
    Date requestedExecutionDate() const;
    /// Says why nothing can be sent; none when the order can be built.
    std::optional<std::string> missingSubmissionData() const;
    /// What follows a change of a single field, in a fixed order.
    void observeFieldChanges();
    void observePaymentSubmission();
    void observeAuthorisation();
    void handleSubmitted();
    void handleAuthorised();
    void resetProviders();
    void setNextExecutionDateDisplay(Date date);
    Date now() const;
    /// A request was handed to a loader and its answer has not arrived.
    bool sending_ = false;
    bool existingOrderRequested_ = false;
    CancellableSet recipientCancellables_;
    CancellableSet accountPartCancellables_;
    bool existingIsStandingOrder_ = false;

    Services services_;
};

} // namespace hvk
