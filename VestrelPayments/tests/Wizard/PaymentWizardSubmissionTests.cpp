// The wizard's way from the main button to a finished order, against a back-end fake that records
// what it was sent: the body of each kind, one request per tap, the confirmations a refusal asks
// for and the next attempt carries, the fields the back-end corrects, signing, changing an
// existing payment and approving one; and what follows a change of one field, in its order.
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/MultipleMessagesAdditionalInfo.h"
#include "VestrelCore/Scanner/ScanResults.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelPayments/Models/Orders/SubmitPaymentResponse.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "VestrelPayments/tests/Api/PaymentsTestDoubles.h"
#include "VestrelPayments/tests/PickerAccounts.h"
#include "VestrelPayments/tests/PickerTestEnvironment.h"
#include "VestrelPayments/tests/Wizard/WizardTestBackEnd.h"
#include "dispatch/TestScheduler.h"
#include "foundation/ISO8601DateFormatter.h"
#include "reactive/Sources.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace hvk {
namespace {

using namespace wizardtest;
using Model = PaymentWizardViewModel;
using paymentstest::PickerAccount;

TEST_F(PaymentWizardSubmission, EachKindBuildsTheBodyOfItsFamily) {
    struct Case {
        const char* name;
        PaymentType kind;
        std::function<void(Model&)> edit;
        std::vector<std::string> contains;
        std::vector<std::string> lacks;
    };
    const std::string note36(36, 'n');
    const std::vector<Case> cases{
        {"a QR bill goes as a domestic payment, reference upper-cased, no clearing number as 0",
         PaymentType::qrPaymentSlip,
         [](Model& model) {
             model.recipientViewModel.get()->beneficiaryAccountViewModel.get()->reference = "rf18 5390";
         },
         {R"("paymentType":"DOMESTIC","bankClearingNumber":762)",
          R"("beneficiaryAccount":"CH9300762011623852957")", R"("referenceNumber":"RF18 5390")",
          R"("instantPayment":false)", R"("signLater":false)", R"("meta":{"confirmations":[]})"},
         {"individualReference", "notification", "wagePayment"}},
        {"a red slip goes as an orange slip, reference as entered, no clearing number left out",
         PaymentType::redPaymentSlip,
         [](Model& model) {
             model.recipientViewModel.get()->beneficiaryAccountViewModel.get()->reference = "rf18 5390";
             model.recipientViewModel.get()->bankClearingNumber = std::nullopt;
         },
         {R"("paymentType":"ORANGE_PAYMENT_SLIP","basePaymentData")", R"("referenceNumber":"rf18 5390")",
          R"("needsValidation":false)"},
         {"bankClearingNumber", "notification", "instantPayment"}},
        {"an investment goes as an account transfer to the credit account, without signLater",
         PaymentType::ipi,
         [](Model& model) { model.toAccount = PickerAccount::make("B"); },
         {R"("paymentType":"ACCOUNT_TRANSFER")", R"("beneficiaryAccountId":"B")", R"("debitAccountId":"A")",
          R"("amount":{"value":25.50,"currency":"CHF"})"},
         {"signLater"}},
        {"a note of 36 characters gives two lines; the own note goes into both places",
         PaymentType::domestic,
         [note36](Model& model) {
             model.recipientNote = note36;
             model.note = "rent";
         },
         {R"("notification":[")" + std::string(35, 'n') + R"(","n"])",
          R"("individualReference":"rent","meta")", R"(,"individualReference":"rent","notification")"},
         {}},
        {"an international BIC is upper-cased and the country left out",
         PaymentType::international,
         [](Model& model) { model.recipientViewModel.get()->bic = "ubswchzh80a"; },
         {R"("bankBic":"UBSWCHZH80A")", R"("bankInstruction":[])",
          R"("bankAddress":["UBS Switzerland AG","Zurich"])", R"("charges":"SPLIT")",
          R"("expressPayment":false)"},
         {R"("country")"}},
        {"without a BIC the recipient's country goes instead",
         PaymentType::international,
         [](Model& model) {
             model.recipientViewModel.get()->recipientAddressViewModel.get()->countryId = "DE";
             model.descriptionForBank = "urgent";
         },
         {R"("country":"DE")", R"("bankInstruction":["urgent"])"},
         {"bankBic"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = makeModel(c.kind);
        c.edit(*model);
        const auto sent = body(*model);
        for (const auto& part : c.contains)
            EXPECT_NE(sent.find(part), std::string::npos) << part << "\n in " << sent;
        for (const auto& part : c.lacks)
            EXPECT_EQ(sent.find(part), std::string::npos) << part << "\n in " << sent;
    }
}

TEST_F(PaymentWizardSubmission, WithoutTheAccountsTheAmountOrTheClearingNumberNothingIsBuiltOrSent) {
    auto transfer = makeModel(PaymentType::accountTransfer);
    transfer->toAccount = nullptr;
    EXPECT_EQ(body(*transfer), "none");
    auto withoutAmount = makeModel(PaymentType::international);
    withoutAmount->amountFormatter.get()->amount = std::nullopt;
    EXPECT_EQ(body(*withoutAmount), "none") << "never sent as 0";
    auto withoutClearing = makeModel(PaymentType::domestic);
    withoutClearing->recipientViewModel.get()->bankClearingNumber = std::nullopt;
    EXPECT_EQ(body(*withoutClearing), "none") << "never sent to clearing number 0";
    auto domestic = makeModel(PaymentType::domestic);
    domestic->fromAccount = nullptr;
    domestic->submit();
    settle();
    EXPECT_TRUE(backEnd->sent.empty());
    EXPECT_FALSE(domestic->isSubmitted.get());
}

TEST_F(PaymentWizardSubmission, ATapWhileTheOrderIsUnderWayOrAfterItWentThroughSendsNothing) {
    auto model = makeModel(PaymentType::domestic);
    backEnd->answers = {accepted("P-7", "O-7")};
    model->submit();
    model->submit(); // the second tap of a double tap
    settle();
    model->submit(); // after success
    settle();
    ASSERT_EQ(backEnd->sent.size(), 1u);
    EXPECT_TRUE(backEnd->sent.front().starts_with("POST "));
    EXPECT_TRUE(model->isSubmitted.get());
    EXPECT_TRUE(model->shouldDismiss.get());
    EXPECT_EQ(model->paymentId, "P-7");
    EXPECT_EQ(model->orderId, "O-7");
    EXPECT_EQ(model->paymentState, (PaymentState{910, "PENDING"}));
    EXPECT_FALSE(model->paymentProvider->output.get()) << "the loaders are emptied for the next order";
    EXPECT_TRUE(model->isSubmitted.get()) << "emptying the loader does not undo the success";
}

TEST_F(PaymentWizardSubmission, AWithdrawalFeeRefusalBecomesAWarningAndTheNextAttemptCarriesItsConfirmation) {
    auto model = makeModel(PaymentType::domestic);
    backEnd->answers = {refusal("WITHDRAWAL_LIMIT", "A fee of CHF 2 applies"), refusal("WITHDRAWAL_LIMIT"),
                        accepted()};
    model->submit();
    settle();
    EXPECT_TRUE(model->showWithdrawalFeeWarning.get());
    EXPECT_EQ(model->withdrawalFeeMessage, "A fee of CHF 2 applies");
    EXPECT_FALSE(model->error.get()) << "shown as a warning, not as an error";
    EXPECT_FALSE(model->paymentProvider->error.get());
    ASSERT_TRUE(model->apiError.get());
    EXPECT_TRUE(model->hasPaymentConfirmationError);
    EXPECT_TRUE(model->isSubmitButtonDisabled());
    model->proceedWithWithdrawalFee = true;
    EXPECT_FALSE(model->isSubmitButtonDisabled());

    model->submit();
    settle();
    ASSERT_EQ(backEnd->sent.size(), 2u);
    EXPECT_NE(backEnd->sent[1].find(R"("confirmations":["WITHDRAWAL_LIMIT"])"), std::string::npos)
        << backEnd->sent[1];
    EXPECT_EQ(model->confirmations.get().size(), 1u) << "a code is collected once";
    EXPECT_FALSE(model->hasPaymentConfirmationError);

    model->submit();
    settle();
    EXPECT_TRUE(model->isSubmitted.get());
}

TEST_F(PaymentWizardSubmission, ChangingTheAmountAfterARefusalStartsAgainWithoutConfirmations) {
    auto model = makeModel(PaymentType::domestic);
    backEnd->answers = {refusal("PAYMENT_FEES", "Fees apply"), accepted()};
    model->submit();
    settle();
    EXPECT_TRUE(model->error.get()) << "a plain confirmation stays visible as the error";
    EXPECT_EQ(model->confirmations.get(), std::vector{PaymentConfirmationCode::paymentFees});
    model->amountFormatter.get()->amount = Decimal::parse("30");
    EXPECT_TRUE(model->confirmations.get().empty());
    EXPECT_FALSE(model->error.get());
    model->submit();
    settle();
    ASSERT_EQ(backEnd->sent.size(), 2u);
    EXPECT_NE(backEnd->sent[1].find(R"("confirmations":[])"), std::string::npos) << backEnd->sent[1];
}

TEST_F(PaymentWizardSubmission, AnInstantPaymentConfirmationKeepsItsLineBreaksAsXhtml) {
    auto model = makeModel(PaymentType::domestic);
    backEnd->answers = {refusal("CONFIRM_INSTANT_PAYMENT", "Sent at once.<br>Cannot be recalled.<br>")};
    model->submit();
    settle();
    EXPECT_TRUE(model->showInstantPaymentWarning.get());
    EXPECT_EQ(model->instantPaymentMessage, "Sent at once.<br/>Cannot be recalled.<br/>");
    EXPECT_FALSE(model->error.get());
}

TEST_F(PaymentWizardSubmission, ARefusalCorrectsTheFieldItNames) {
    const auto date = *ISO8601DateFormatter::withFractionalSeconds().date("2027-03-01T00:00:00.000Z");
    struct Case {
        const char* name;
        APIError error;
        std::function<void(const Model&)> check;
    };
    const std::vector<Case> cases{
        {"amount", correction("value", "1000.50"),
         [](const Model& model) {
             EXPECT_EQ(model.amountFormatter.get()->amount.get(), Decimal::parse("1000.50"));
         }},
        {"unreadable amount", correction("value", "1'000"),
         [](const Model& model) {
             EXPECT_EQ(model.amountFormatter.get()->amount.get(), Decimal::parse("25.50"));
         }},
        {"currency", correction("currency", "EUR"),
         [](const Model& model) {
             EXPECT_EQ(model.currency.get().isoCode, "EUR");
             EXPECT_EQ(model.currency.get().decimalPlaces, 2);
         }},
        {"date", correction("executionDate", "2027-03-01T00:00:00.000Z"),
         [date](const Model& model) { EXPECT_EQ(model.executionDate.get(), date); }},
        {"date without fractional seconds is not read", correction("executionDate", "2027-03-01T00:00:00Z"),
         [date](const Model& model) { EXPECT_NE(model.executionDate.get(), date); }},
        {"a confirmation answer without its code collects nothing and stays the error",
         [] {
             auto error = refusal("", "Please confirm");
             error.code = std::nullopt;
             return error;
         }(),
         [](const Model& model) {
             EXPECT_TRUE(model.confirmations.get().empty());
             EXPECT_TRUE(model.error.get());
             EXPECT_EQ(model.amountFormatter.get()->amount.get(), Decimal::parse("25.50"));
         }},
        {"only the first additional entry counts", correction("value", "7", true),
         [](const Model& model) {
             EXPECT_EQ(model.amountFormatter.get()->amount.get(), Decimal::parse("7"));
             EXPECT_EQ(model.currency.get().isoCode, "CHF");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = makeModel(PaymentType::domestic);
        backEnd->answers = {c.error};
        model->submit();
        settle();
        c.check(*model);
        EXPECT_EQ(model->apiError.get(), c.error);
    }
}

TEST_F(PaymentWizardSubmission, ABackEndErrorClearsTheBannersThenCorrectsThenBecomesTheShownError) {
    auto model = makeModel(PaymentType::domestic);
    std::vector<std::string> order;
    model->showInstantPaymentWarning = true;
    CancellableSet watching;
    model->showInstantPaymentWarning.publisher()
        .sink([&](const bool& shown) {
            if (!shown)
                order.push_back("banner cleared");
        })
        .store(watching);
    model->amountFormatter.get()
        ->amount.publisher()
        .sink([&](const std::optional<Decimal>& amount) {
            if (amount == Decimal::parse("9"))
                order.push_back("amount corrected, apiError " +
                                std::string(model->apiError.peek() ? "set" : "absent"));
        })
        .store(watching);
    model->apiError.publisher()
        .sink([&](const std::optional<APIError>& error) {
            if (error)
                order.push_back("apiError set");
        })
        .store(watching);
    backEnd->answers = {correction("value", "9")};
    model->submit();
    settle();
    EXPECT_EQ(order, (std::vector<std::string>{"banner cleared", "amount corrected, apiError absent",
                                               "apiError set"}));
}

TEST_F(PaymentWizardSubmission, ASignatureRequestHandsOverToSigningWithoutAnError) {
    auto model = makeModel(PaymentType::domestic);
    auto signature = refusal("SIGNATURE_REQUIRED");
    signature.status = 428;
    backEnd->answers = {signature};
    model->submit();
    settle();
    EXPECT_TRUE(model->transactionSigningRequired.get());
    EXPECT_FALSE(model->error.get());
    EXPECT_FALSE(model->shouldDismiss.get());
    EXPECT_FALSE(model->isPaymentCompleted());
    model->signingValidated = true;
    EXPECT_TRUE(model->shouldDismiss.get());
    EXPECT_TRUE(model->isPaymentCompleted());
}

TEST_F(PaymentWizardSubmission, AnExistingPaymentIsChangedOnlyWithBothIds) {
    auto model = makeModel(PaymentType::domestic);
    model->paymentId = "P-3";
    backEnd->answers = {refusal("X"), accepted()};
    model->submit();
    settle();
    model->orderId = "O-3";
    model->submit();
    settle();
    ASSERT_EQ(backEnd->sent.size(), 2u);
    EXPECT_TRUE(backEnd->sent[0].starts_with("POST ")) << "one id alone makes a new payment";
    EXPECT_TRUE(backEnd->sent[1].starts_with(R"(PUT {"paymentType":"DOMESTIC","payment":{)"))
        << backEnd->sent[1];
    EXPECT_NE(backEnd->sent[1].find(R"("paymentIdentifier":{"id":"P-3","orderId":"O-3"})"),
              std::string::npos);
}

TEST_F(PaymentWizardSubmission, ApprovingNeedsBothIdsAndAnAnswerThatListsThePayment) {
    auto model = makeModel(PaymentType::domestic);
    model->shouldAuthorisePayment = true;
    model->submit();
    settle();
    EXPECT_TRUE(backEnd->sent.empty()) << "no ids, no request";

    model->paymentId = "P-4";
    model->orderId = "O-4";
    backEnd->answers = {AuthorisePaymentResponse{}, APIError::notFound()};
    model->submit();
    settle();
    EXPECT_FALSE(model->isAuthorised.get()) << "an empty list is no approval";
    EXPECT_FALSE(model->shouldDismiss.get());
    model->submit();
    settle();
    EXPECT_TRUE(model->shouldDisableAuthorisePaymentButton.get());
    EXPECT_TRUE(model->isSubmitButtonDisabled());

    auto approved = accepted("P-4", "O-4");
    approved.executionDate = *ISO8601DateFormatter::withFractionalSeconds().date("2027-03-01T10:00:00.000Z");
    backEnd->answers = {AuthorisePaymentResponse{{approved}}};
    model->submit();
    settle();
    ASSERT_EQ(backEnd->sent.size(), 3u);
    EXPECT_EQ(backEnd->sent[2], R"(APPROVE {"payments":[{"id":"P-4","orderId":"O-4"}]})");
    EXPECT_TRUE(model->isAuthorised.get());
    EXPECT_TRUE(model->shouldDismiss.get());
    EXPECT_FALSE(model->shouldDisableAuthorisePaymentButton.get());
    EXPECT_EQ(model->nextExecutionDateDisplay, "Next " + dayMonthYearText(*approved.executionDate));
}

Payment pendingDomesticPayment() {
    Payment payment;
    payment.paymentId = "P-9";
    payment.orderId = "O-9";
    payment.paymentType = PaymentType::domestic;
    payment.paymentState = PaymentState{910, "PENDING"};
    payment.amount = Amount(*Decimal::parse("120.00"), "EUR");
    payment.debitAccountId = "B";
    payment.editable = true;
    payment.deletable = true;
    DomesticPayment detail;
    detail.beneficiaryAccount = "CH9300762011623852957";
    detail.beneficiaryAddress = Address("Anna Muster", "Weg", "1", "3000", "Bern", "CH", false);
    detail.bankAddress = std::vector<std::string>{"UBS Switzerland AG"};
    detail.bankClearingNumber = 762;
    detail.notification = std::vector<std::string>{std::string(35, 'a'), "b"};
    detail.individualReference = "rent";
    payment.domesticPayment = detail; // no debit advice
    return payment;
}

TEST_F(PaymentWizardSubmission, AnOrderToApproveIsHeldBackOnlyByItsDetailsFailingToLoad) {
    const struct {
        const char* name;
        bool isStandingOrder;
        bool loads;
        bool disabled;
    } cases[] = {
        {"a payment whose details came", false, true, false},
        {"a payment whose details failed", false, false, true},
        {"a standing order whose details came", true, true, false},
        {"a standing order whose details failed", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backEnd->stored = std::nullopt;
        backEnd->storedStandingOrder = std::nullopt;
        if (c.loads && c.isStandingOrder)
            backEnd->storedStandingOrder =
                StandingOrderResponse(pendingDomesticPayment(), StandingOrdersResponseData{});
        else if (c.loads)
            backEnd->stored = pendingDomesticPayment();
        Model::ExistingOrder order{.paymentId = "P-9",
                                   .orderId = "O-9",
                                   .isStandingOrder = c.isStandingOrder,
                                   .title = "Payment",
                                   .isPaymentToAuthorise = true};
        auto model = std::make_shared<Model>(order, standingOrderPart(), services());
        settle();
        EXPECT_EQ(model->isSubmitButtonDisabled(), c.disabled);
    }
}

TEST_F(PaymentWizardSubmission, AnOpenedPaymentFillsTheFormAfterTheDefaultsAndIsChangedInPlace) {
    backEnd->defaults.defaultValues.defaultDebitAdvice = DebitAdvice::auto_;
    backEnd->stored = pendingDomesticPayment();
    auto model = openExisting();
    EXPECT_EQ(backEnd->sent, std::vector<std::string>{"GET P-9 O-9"});
    EXPECT_EQ(model->paymentType.get(), PaymentType::domestic);
    EXPECT_EQ(model->title, "Payment") << "an existing order keeps its title";
    EXPECT_EQ(model->debitAdvice.get(), DebitAdvice::none) << "a loaded order without debit advice gets none";
    EXPECT_EQ(model->fromAccount.get()->id(), "B");
    EXPECT_EQ(model->currency.get().isoCode, "EUR");
    EXPECT_EQ(model->amountFormatter.get()->amount.get(), Decimal::parse("120.00"));
    EXPECT_EQ(model->recipientNote.get(), std::string(35, 'a') + "b");
    EXPECT_EQ(model->note.get(), "rent");
    EXPECT_TRUE(model->deletable);
    EXPECT_TRUE(model->recipientViewModel.get()->isEditingPayment);
    EXPECT_EQ(model->submitButtonTitle(), L10n::payment_wizard_btn_accept_changes());

    backEnd->answers = {accepted("P-9", "O-9")};
    model->submit();
    settle();
    ASSERT_EQ(backEnd->sent.size(), 2u);
    EXPECT_TRUE(backEnd->sent[1].starts_with(R"(PUT {"paymentType":"DOMESTIC")")) << backEnd->sent[1];
    // The account as the recipient part holds it, grouped the way it was loaded.
    EXPECT_NE(backEnd->sent[1].find(R"("beneficiaryAccount":"CH93 0076 2011 6238 5295 7")"),
              std::string::npos)
        << backEnd->sent[1];
    EXPECT_NE(backEnd->sent[1].find(R"("paymentIdentifier":{"id":"P-9","orderId":"O-9"})"),
              std::string::npos);
    EXPECT_NE(backEnd->sent[1].find(R"("bankClearingNumber":762)"), std::string::npos)
        << "the stored clearing number is kept";
    EXPECT_TRUE(model->shouldDismiss.get());
}

TEST_F(PaymentWizardSubmission, AnOpenedPaymentWithoutAmountIsCheckedInFrancsAtZero) {
    auto payment = pendingDomesticPayment();
    payment.amount = std::nullopt;
    payment.editable = std::nullopt;
    backEnd->stored = payment;
    auto model = openExisting();
    EXPECT_TRUE(model->isStandingOrderFromTrevimax);
    EXPECT_EQ(model->currency.get().isoCode, "CHF");
    EXPECT_EQ(model->amountFormatter.get()->amount.get(), Decimal(0));
    EXPECT_FALSE(model->editable) << "absent counts as not editable";
    EXPECT_FALSE(model->amountEditable);
}

TEST_F(PaymentWizardSubmission, DeletingNeedsBothIdsAndClosesTheWizard) {
    backEnd->stored = pendingDomesticPayment();
    auto withoutOrder = openExisting(std::nullopt);
    withoutOrder->orderId = std::nullopt; // the loaded order would give one
    withoutOrder->deletePayment();
    settle();
    EXPECT_EQ(std::count_if(backEnd->sent.begin(), backEnd->sent.end(),
                            [](const std::string& call) { return call.starts_with("DELETE"); }),
              0);
    EXPECT_FALSE(withoutOrder->shouldDismiss.get());

    auto model = openExisting();
    model->deletePayment();
    settle();
    EXPECT_EQ(backEnd->sent.back(), "DELETE P-9 O-9");
    EXPECT_TRUE(model->shouldDismiss.get());
    EXPECT_FALSE(model->deletePaymentProvider->output.get()) << "the deletion's answer is emptied";
}

TEST_F(PaymentWizardSubmission, AScannedBillFillsMessageCurrencyAndAmountAndAZeroAmountLeavesItOpen) {
    auto bill = wizardtest::euroBill();
    auto model = std::make_shared<Model>(std::make_shared<RecipientFormViewModel>(bill),
                                         std::make_shared<StandingOrdersViewModel>(), services());
    settle();
    EXPECT_EQ(model->recipientNote.get(), "Invoice 42");
    EXPECT_EQ(model->currency.get().isoCode, "EUR");
    EXPECT_EQ(model->amountFormatter.get()->amount.get(), Decimal::parse("49.90"));

    auto rescanned = bill;
    rescanned.currency = "CHF";
    rescanned.amount = Decimal(0);
    rescanned.unstructuredMessage = std::nullopt;
    model->recipientViewModel.get()->payslip = rescanned;
    settle();
    EXPECT_EQ(model->recipientNote.get(), "");
    EXPECT_EQ(model->currency.get().isoCode, "CHF");
    EXPECT_FALSE(model->amountFormatter.get()->amount.get()) << "a bill of 0 leaves the amount to the payer";
    EXPECT_EQ(model->amountFormatter.get()->value.get(), "");
}

TEST_F(PaymentWizardSubmission, TheWizardFollowsTheRecipientPartItHoldsNow) {
    auto model = makeModel(PaymentType::domestic);
    auto replaced = std::make_shared<RecipientFormViewModel>(PaymentType::domestic);
    model->recipientViewModel = replaced;
    model->wagePayment = true;
    replaced->beneficiaryAccountViewModel.get()->reference = "RF18539007547034";
    EXPECT_FALSE(model->wagePayment.get()) << "a reference on the new part ends the wage payment";
}

TEST_F(PaymentWizardSubmission, InstantPaymentSwitchesToFrancsAfterDroppingAPendingConfirmation) {
    auto model = makeModel(PaymentType::domestic);
    backEnd->answers = {refusal("PAYMENT_FEES")};
    model->submit();
    settle();
    model->currency = Currency::euro();
    ChangeLog log;
    log.watch(model->error, "error", [](const std::optional<Error>& e) { return yesNo(e.has_value()); });
    log.watch(model->allowCurrencyPicker, "picker", yesNo);
    log.watch(model->instantPaymentCurrencyChanged, "switched", yesNo);
    log.watch(model->confirmations, "confirmations",
              [](const std::vector<PaymentConfirmationCode>& codes) { return std::to_string(codes.size()); });
    log.watch(model->executionDate, "date", [](const Date&) { return std::string("now"); });
    log.watch(model->currency, "currency", [](const Currency& c) { return c.isoCode; });

    model->isInstantPayment = true;
    EXPECT_EQ(log.entries, (std::vector<std::string>{"error=no", "picker=yes", "switched=no", "error=no",
                                                     "confirmations=0", "date=now", "switched=yes",
                                                     "currency=CHF", "picker=no"}));
    log.entries.clear();
    model->isInstantPayment = false;
    EXPECT_EQ(log.entries, (std::vector<std::string>{"error=no", "picker=yes", "switched=no", "date=now"}))
        << "switched off: the picker is free again and the date returns";
}

TEST_F(PaymentWizardSubmission, EveryOrderFieldDropsAPendingConfirmationAndOnlyThen) {
    struct Case {
        const char* name;
        std::function<void(Model&)> change;
    };
    const std::vector<Case> cases{
        {"debit account", [](Model& m) { m.fromAccount = PickerAccount::make("B"); }},
        {"execution date",
         [](Model& m) { m.executionDate = m.executionDate.get().addingTimeInterval(86400); }},
        {"note", [](Model& m) { m.note = "rent"; }},
        {"message", [](Model& m) { m.recipientNote = "thanks"; }},
        {"debit advice", [](Model& m) { m.debitAdvice = DebitAdvice::none; }},
        {"wage payment", [](Model& m) { m.wagePayment = true; }},
        {"express", [](Model& m) { m.isExpressPayment = true; }},
        {"standing order", [](Model& m) { m.isStandingOrder = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = makeModel(PaymentType::international);
        backEnd->answers = {refusal("ONE_WAY_PAYMENT")};
        model->submit();
        settle();
        ASSERT_EQ(model->confirmations.get().size(), 1u);
        c.change(*model);
        EXPECT_TRUE(model->confirmations.get().empty());
        EXPECT_FALSE(model->hasPaymentConfirmationError);
        EXPECT_FALSE(model->error.get());
    }
    // Without a pending confirmation a change leaves the shown error alone.
    auto model = makeModel(PaymentType::international);
    backEnd->answers = {refusal("SOMETHING_ELSE")};
    model->submit();
    settle();
    model->note = "rent";
    EXPECT_TRUE(model->error.get());
}

TEST_F(PaymentWizardSubmission, TheStandingOrderAndExpressFlagsMoveTheDate) {
    auto model = makeModel(PaymentType::international);
    model->preferredExecutionDateStandingOrder = model->executionDate.get().addingTimeInterval(7 * 86400);
    model->expressPaymentsAllowed = true;
    model->updateExpressPaymentOption();
    model->isExpressPayment = true;
    EXPECT_TRUE(model->expressPaymentOptionAvailable.get());
    model->isStandingOrder = true;
    EXPECT_EQ(model->executionDate.get(), model->preferredExecutionDateStandingOrder.get());
    EXPECT_FALSE(model->expressPaymentOptionAvailable.get()) << "no express standing orders";
    EXPECT_FALSE(model->isExpressPayment.get());
    EXPECT_EQ(model->submitButtonTitle(), L10n::payment_wizard_standing_order_btn_pay_regularly());
}

TEST_F(PaymentWizardSubmission, AnUnsupportedCurrencyFallsBackToTheKindsDefault) {
    for (const auto& [kind, code] :
         {std::pair{PaymentType::international, "EUR"}, {PaymentType::domestic, "CHF"}}) {
        auto model = makeModel(kind);
        model->currency = Currency("USD", "USD", 2, 9999);
        model->isCurrencySupported = false;
        EXPECT_EQ(model->currency.get().isoCode, code);
    }
}

} // namespace
} // namespace hvk
