// The wizard's state beyond the main button's road: what an incomplete order tells the user,
// standing orders sent, loaded and deleted through the standing-order part, the account-transfer
// entry, a scanned bill at construction, the debit account offered for a currency, pillar 3a
// limits and the record handed to the success screen.
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Scanner/ScanResults.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelPayments/Models/Orders/StandingOrderResponse.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "VestrelPayments/tests/Wizard/WizardTestBackEnd.h"
#include "foundation/Calendar.h"
#include "foundation/ISO8601DateFormatter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace wizardtest;
using paymentstest::PickerAccount;

// The tests steer the wizard through the shared `backEnd`: they queue `answers`, or put a stored
// order in place, and then read `sent`, where a call is one string that begins with its verb, such
// as "PUT ORDER ".
class PaymentWizardState : public PaymentWizardSubmission {
protected:
    /// The services of a customer whose contract allows instant payments.
    Model::Services servicesAllowingInstantPayments() {
        // `this->` is needed because the new variable hides the method of the same name within its
        // own initializer.
        auto services = this->services();
        services.profile = [] {
            contract::ProfileParameters profile;
            profile.actInstPayment = true;
            return Just(profile).setFailureType<Error>();
        };
        return services;
    }

    /// A domestic recipient of the list whose instant payments go up to CHF 5,000.00, once it
    /// takes them.
    static Recipient listedDomesticRecipient() {
        // The flag for taking instant payments is left alone here; a test that needs it sets it on
        // its own copy.
        Recipient listed;
        listed.accountNumber = "CH9300762011623852957";
        listed.paymentType = PaymentType::domestic;
        listed.instantPaymentLimits = {Amount(*Decimal::parse("5000.00"), "CHF")};
        return listed;
    }

    // Tells the two routes apart by their first words: "GET P-9" does not count "GET ORDER P-9
    // O-9". It counts from the last time `sent` was cleared.
    std::size_t sentStartingWith(const std::string& prefix) const {
        return static_cast<std::size_t>(
            std::count_if(backEnd->sent.begin(), backEnd->sent.end(),
                          [&](const std::string& call) { return call.starts_with(prefix); }));
    }

    // A stored transfer of CHF 300.00 from account A to B, repeated quarterly on the 15th and
    // first due on 15 March 2027. A reason adds a block that says the order can't be edited, while
    // the payment's own `editable` stays true, so a test can see which of the two wins. Without
    // `withAmount` the payment has no amount at all.
    static StandingOrderResponse monthlyStandingOrder(std::optional<std::string> reasonText = std::nullopt,
                                                      bool withAmount = true) {
        Payment payment;
        payment.paymentId = "P-9";
        payment.orderId = "O-9";
        payment.paymentType = PaymentType::accountTransfer;
        payment.paymentState = PaymentState{40, "ACTIVE"};
        if (withAmount)
            payment.amount = Amount(*Decimal::parse("300.00"), "CHF");
        payment.debitAccountId = "A";
        payment.editable = true;
        payment.deletable = true;
        AccountTransferPayment detail;
        detail.beneficiaryAccountId = "B";
        payment.accountTransferPayment = detail;
        StandingOrdersResponseData data;
        data.eventFrequency = EventFrequency::quarterly;
        data.eventFrequencyPreference = "15";
        data.eventRangeBeginDate =
            *ISO8601DateFormatter::withFractionalSeconds().date("2027-03-15T09:30:00.000Z");
        data.eventRangeWeekendAndHolidayMode = NonWorkingDayExecution::after;
        data.eventRangeId = "R-1";
        if (reasonText)
            data.editability = StandingOrdersData::Editability{false, std::nullopt, reasonText};
        return StandingOrderResponse(payment, data);
    }
};

// A case takes one thing away from a complete order, submits, puts it back and submits again. The
// second round proves that the missing piece alone held the order back.
TEST_F(PaymentWizardState, AnIncompleteOrderIsNotSentAndTheUserIsToldWhy) {
    struct Case {
        const char* name;
        PaymentType kind;
        std::function<void(Model&)> remove;
        std::function<void(Model&)> restore;
        std::string shown;
    };
    const std::vector<Case> cases{
        {"no debit account", PaymentType::international, [](Model& m) { m.fromAccount = nullptr; },
         [](Model& m) { m.fromAccount = PickerAccount::make("A"); },
         L10n::payment_wizard_choose_sender_account()},
        {"a transfer without credit account", PaymentType::accountTransfer,
         [](Model& m) { m.toAccount = nullptr; }, [](Model& m) { m.toAccount = PickerAccount::make("B"); },
         L10n::payment_wizard_choose_receiving_account()},
        {"no amount", PaymentType::domestic, [](Model& m) { m.amountFormatter.get()->amount = std::nullopt; },
         [](Model& m) { m.amountFormatter.get()->amount = Decimal(5); },
         L10n::payment_wizard_incorrect_amount_warning_message()},
        {"a domestic payment without clearing number", PaymentType::domestic,
         [](Model& m) { m.recipientViewModel.get()->bankClearingNumber = std::nullopt; },
         [](Model& m) { m.recipientViewModel.get()->bankClearingNumber = 762; },
         L10n::payment_recipient_iban_no_bank_details()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The back end outlives the models of the loop, so calls of the case before would spoil
        // the count of one below.
        backEnd->sent.clear();
        auto model = makeModel(c.kind);
        c.remove(*model);
        model->submit();
        settle();
        EXPECT_TRUE(backEnd->sent.empty());
        EXPECT_EQ(model->submissionProblem.get(), c.shown);
        c.restore(*model);
        // Checked before the queue turns: the notice has to go with the assignment itself, not
        // with the next submit.
        EXPECT_FALSE(model->submissionProblem.get()) << "mended, the notice goes";
        // Queued only now, since the first submit must not reach the back end and so must leave no
        // answer used up.
        backEnd->answers = {accepted()};
        model->submit();
        settle();
        EXPECT_EQ(backEnd->sent.size(), 1u);
    }
    // The same holds for a standing order.
    backEnd->sent.clear();
    // Shows that the check for an amount comes before the choice between the payment and the
    // standing-order route.
    auto standing = makeModel(PaymentType::domestic);
    standing->isStandingOrder = true;
    standing->amountFormatter.get()->amount = std::nullopt;
    standing->submit();
    settle();
    EXPECT_TRUE(backEnd->sent.empty());
    EXPECT_EQ(standing->submissionProblem.get(), L10n::payment_wizard_incorrect_amount_warning_message());
}

TEST_F(PaymentWizardState, ANewStandingOrderGoesOnceToTheStandingOrderLoaderWithItsSchedule) {
    auto model = makeModel(PaymentType::domestic);
    // 10 February 2027 at 14:35 UTC. The time of day is there to show that it is dropped when the
    // date is sent.
    const auto preferred = *ISO8601DateFormatter::withFractionalSeconds().date("2027-02-10T14:35:00.000Z");
    model->preferredExecutionDateStandingOrder = preferred;
    model->isStandingOrder = true;
    // The switch must be on before this line, because the execution date moves the schedule's
    // first date for a standing order. The preferred date stays on the 10th and the schedule now
    // begins on the 13th, so the two can be told apart in the body.
    model->executionDate = preferred.addingTimeInterval(3 * 86400); // the first execution moves on
    auto& part = *model->standingOrdersViewModel.get();
    EXPECT_TRUE(part.isStandingOrder.get()) << "the part follows the wizard's switch";
    EXPECT_EQ(part.eventRangeBeginDate.get(), preferred.addingTimeInterval(3 * 86400));

    auto answer = accepted("P-5", "O-5");
    answer.executionDate = preferred.addingTimeInterval(3 * 86400);
    backEnd->answers = {answer};
    // Just one answer is queued. The second call comes while the first is still under way and has
    // to be dropped, or `sent` would hold two entries.
    model->submit();
    model->submit(); // a double tap
    settle();
    ASSERT_EQ(backEnd->sent.size(), 1u);
    const auto& sent = backEnd->sent.front();
    EXPECT_TRUE(sent.starts_with("POST ORDER ")) << sent;
    // The type stands twice in the body, once for the order and once inside the nested payment,
    // and both must agree.
    EXPECT_NE(sent.find(R"("paymentType":"DOMESTIC","payment":{"paymentType":"DOMESTIC")"), std::string::npos)
        << sent;
    // Builds the text the body should hold: the day's start in the current calendar, so the test
    // does not depend on the time zone it runs in.
    const auto startOfDay = [](Date date) {
        return ISO8601DateFormatter().string(Calendar::current().startOfDay(date));
    };
    EXPECT_NE(sent.find(R"("executionDate":")" + startOfDay(preferred)), std::string::npos)
        << "the payment goes on the preferred first date, whatever the schedule says\n"
        << sent;
    EXPECT_NE(sent.find(R"("eventFrequency":"MONTHLY")"), std::string::npos) << sent;
    // The 10th plus three days gives 13; a preference taken from the preferred date would read 10.
    EXPECT_NE(sent.find(R"("eventFrequencyPreference":"13")"), std::string::npos)
        << "the day follows the first execution\n"
        << sent;
    EXPECT_NE(sent.find(R"("eventRangeBeginDate":")" + startOfDay(preferred.addingTimeInterval(3 * 86400))),
              std::string::npos)
        << sent;
    // Success marks the wizard as submitted and asks its screen to close, just as for a payment
    // sent once.
    EXPECT_TRUE(model->isSubmitted.get());
    EXPECT_TRUE(model->shouldDismiss.get());
    EXPECT_EQ(model->paymentId, "P-5");
    EXPECT_EQ(part.nextExecutionDateDisplay,
              L10n::payment_summary_next() + " " + dayMonthYearText(preferred.addingTimeInterval(3 * 86400)));
    EXPECT_FALSE(model->nextExecutionDateDisplay) << "a standing order's next date is the part's";
    EXPECT_FALSE(part.standingOrdersProvider->output.get()) << "the loaders are emptied for the next order";
}

TEST_F(PaymentWizardState, AStandingOrderRefusalIsCollectedWithoutWarningAndAChangedOneIsPut) {
    auto model = makeModel(PaymentType::domestic);
    model->isStandingOrder = true;
    // The answers are used in order: the first submit is refused, the second goes through.
    backEnd->answers = {refusal("WITHDRAWAL_LIMIT", "Fee 2 CHF"), accepted("P-5", "O-5")};
    model->submit();
    settle();
    // The code in the refusal is kept as a confirmation, and the next submit carries it in its
    // `confirmations` list. That is how submitting again counts as the user's consent.
    EXPECT_EQ(model->confirmations.get(), std::vector{PaymentConfirmationCode::withdrawalLimit});
    EXPECT_FALSE(model->showWithdrawalFeeWarning.get()) << "no warning for a standing order";
    EXPECT_TRUE(model->error.get()) << "the refusal stays the shown error";
    model->submit();
    settle();
    ASSERT_EQ(backEnd->sent.size(), 2u);
    EXPECT_NE(backEnd->sent[1].find(R"("confirmations":["WITHDRAWAL_LIMIT"])"), std::string::npos);

    // The ids set below turn the same submit() from a POST into a PUT, and they go along as the
    // `paymentIdentifier`. A wizard without them would create a second order.
    auto changed = makeModel(PaymentType::accountTransfer);
    changed->isStandingOrder = true;
    changed->paymentId = "P-9";
    changed->orderId = "O-9";
    // Cleared so that the PUT is the first entry, which the checks below read by index.
    backEnd->sent.clear();
    backEnd->answers = {accepted("P-9", "O-9")};
    changed->submit();
    settle();
    ASSERT_EQ(backEnd->sent.size(), 1u);
    EXPECT_TRUE(backEnd->sent[0].starts_with(R"(PUT ORDER {"paymentType":"ACCOUNT_TRANSFER")"))
        << backEnd->sent[0];
    EXPECT_NE(backEnd->sent[0].find(R"("paymentIdentifier":{"id":"P-9","orderId":"O-9"})"), std::string::npos)
        << backEnd->sent[0];
}

TEST_F(PaymentWizardState, ACorrectedDateOfAStandingOrderMovesItsFirstExecution) {
    auto model = makeModel(PaymentType::domestic);
    model->isStandingOrder = true;
    // Read after the switch is on, because turning it on can move the execution date by itself.
    const auto executionDate = model->executionDate.get();
    // The correction names the field `executionDate`, yet for a standing order the wizard applies
    // it to the first date of the schedule.
    backEnd->answers = {correction("executionDate", "2027-05-20T00:00:00.000Z")};
    model->submit();
    settle();
    EXPECT_EQ(model->standingOrdersViewModel.get()->eventRangeBeginDate.get(),
              *ISO8601DateFormatter::withFractionalSeconds().date("2027-05-20T00:00:00.000Z"));
    EXPECT_EQ(model->executionDate.get(), executionDate) << "the one-off date stays";
}

TEST_F(PaymentWizardState, AnOpenedStandingOrderLoadsThroughItsPartAndIsDeletedThere) {
    // Must be stored before the wizard opens, since opening is what loads it.
    backEnd->storedStandingOrder = monthlyStandingOrder();
    auto model = openExisting("O-9", true);
    EXPECT_EQ(sentStartingWith("GET ORDER P-9 O-9"), 1u);
    EXPECT_EQ(sentStartingWith("GET P-9"), 0u) << "not loaded as a payment";
    const auto& part = *model->standingOrdersViewModel.get();
    // Nobody touches the switch here: the loaded order turns it on, and the part has to follow.
    EXPECT_TRUE(model->isStandingOrder.get());
    EXPECT_TRUE(part.isStandingOrder.get());
    EXPECT_EQ(model->paymentType.get(), PaymentType::accountTransfer);
    ASSERT_TRUE(model->toAccount.get());
    // The order holds just the id "B"; the wizard has looked up the matching account in the
    // customer's list.
    EXPECT_EQ(model->toAccount.get()->id(), "B");
    EXPECT_EQ(part.paymentState.get(), (PaymentState{40, "ACTIVE"}));
    EXPECT_EQ(part.repetition.get(), EventFrequency::quarterly);
    // The preference arrives as the text "15" and is read into a day of the month.
    EXPECT_EQ(part.monthlyRepetitionDetails.get(), DayOfMonth::regularDay(15));
    // The defaults answer also proposes a start for standing orders, so a late answer could
    // overwrite the stored 15 March 2027.
    EXPECT_EQ(part.eventRangeBeginDate.get(), monthlyStandingOrder().standingOrderData.eventRangeBeginDate)
        << "the defaults do not move a loaded order's first execution";
    EXPECT_EQ(part.currentStandingOrderData().baseStandingOrderData.eventRangeId, "R-1");
    // This stored order gives no reason of its own, so the general text is used. An order with a
    // reason shows that instead.
    EXPECT_EQ(model->nonEditableStandingOrderMessage(),
              L10n::payment_wizard_warning_message_non_editable_state());
    EXPECT_TRUE(model->editable);

    // The wizard hands the deletion to its part, which is why "DELETE ORDER" with both ids is
    // expected and a plain payment deletion is not.
    model->deletePayment();
    settle();
    EXPECT_EQ(backEnd->sent.back(), "DELETE ORDER P-9 O-9");
    EXPECT_EQ(sentStartingWith("DELETE P-9"), 0u);
    EXPECT_TRUE(model->shouldDismiss.get());
    EXPECT_FALSE(part.deleteStandingOrderProvider->output.get()) << "the shared deletion's answer is emptied";
}

TEST_F(PaymentWizardState, AnOpenedDomesticOrderWithoutBankLinesIsSavedAfterItsBankIsLookedUp) {
    // A domestic order comes back as it was sent: with its clearing number but no bank lines.
    const auto monthly = monthlyStandingOrder();
    // Reuses the stored transfer's ids, state and amount but swaps the kind. The transfer detail
    // is removed, so that the domestic detail is the one that fits the payment type.
    Payment payment = monthly.payment();
    payment.paymentType = PaymentType::domestic;
    payment.accountTransferPayment = std::nullopt;
    DomesticPayment detail;
    detail.beneficiaryAccount = "CH8900235000012345678";
    detail.beneficiaryAddress =
        Address("Hans Tester", std::string("Weg"), std::string("1"), "3000", "Bern", "CH", false);
    detail.bankClearingNumber = 235;
    payment.domesticPayment = detail;
    backEnd->storedStandingOrder = StandingOrderResponse(payment, monthly.standingOrderData);
    // What the bank search will answer. It has the same clearing number as the order and adds the
    // two bank lines the order lacks.
    Recipient bank;
    bank.accountNumber = "CH8900235000012345678";
    bank.bankClearingNumber = 235;
    bank.intermediaryBank = {"UBS Switzerland AG", "Zurich"};
    backEnd->knownRecipient = bank;
    backEnd->answers = {accepted("P-9", "O-9")};

    auto model = openExisting("O-9", true);
    // The search text is the IBAN in groups of four, so its 21 characters end in a group of one.
    EXPECT_EQ(sentStartingWith("SEARCH CH89 0023 5000 0123 4567 8"), 1u) << "the bank looked up by the IBAN";
    EXPECT_EQ(model->recipientViewModel.get()->intermediaryBank.get(), bank.intermediaryBank);
    // Changes the stored 300.00 as an input field would: set the number, format it, then validate
    // it. The button's state is read after that.
    model->amountFormatter.get()->amount = Decimal::parse("80.40");
    model->amountFormatter.get()->applyFormatting(false);
    model->amountFormatter.get()->validateAmount();
    // Ends the test here if the button is still off, since the submit below would then not stand
    // for something the user can do.
    ASSERT_FALSE(model->isSubmitButtonDisabled());
    model->submit();
    settle();
    // Has to be an ASSERT: the search below takes its result without a check and relies on there
    // being a match.
    ASSERT_EQ(sentStartingWith("PUT ORDER "), 1u);
    // The PUT is looked up by its prefix because the load and the bank search were recorded in the
    // same list before it.
    const auto put = *std::find_if(backEnd->sent.begin(), backEnd->sent.end(),
                                   [](const std::string& call) { return call.starts_with("PUT ORDER "); });
    EXPECT_NE(put.find(R"("bankClearingNumber":235)"), std::string::npos) << put;
    // The trailing zero counts: the value is written with two decimals, 80.40 and not 80.4.
    EXPECT_NE(put.find(R"("value":80.40)"), std::string::npos) << put;
}

TEST_F(PaymentWizardState, AStandingOrderGivesItsOwnReasonAndOneWithoutAmountStaysReadOnly) {
    // Differs from the plain stored order in two ways: it has a reason of its own and it has no
    // amount.
    backEnd->storedStandingOrder = monthlyStandingOrder("Changed at the counter only", false);
    auto model = openExisting("O-9", true);
    // The order's own reason comes before the general text, both in the message for standing
    // orders and in the wizard's warning.
    EXPECT_EQ(model->nonEditableStandingOrderMessage(), "Changed at the counter only");
    EXPECT_EQ(model->nonEditableWarningText(), "Changed at the counter only");
    EXPECT_TRUE(model->isStandingOrderFromTrevimax);
    EXPECT_FALSE(model->editable) << "even though the order says it is editable";
    EXPECT_FALSE(model->amountEditable);
    // With no amount to read, the wizard shows 0 in Swiss francs instead of leaving the field
    // empty.
    EXPECT_EQ(model->currency.get().isoCode, "CHF");
    EXPECT_EQ(model->amountFormatter.get()->amount.get(), Decimal(0));
}

TEST_F(PaymentWizardState, AScannedBillFillsTheWizardAlreadyWhileItIsMade) {
    auto bill = wizardtest::euroBill();
    // There is deliberately no settle() after this: the values must be in place when the
    // constructor returns, or the screen would first show an empty form.
    auto model = std::make_shared<Model>(std::make_shared<RecipientFormViewModel>(bill), standingOrderPart(),
                                         services());
    // Before the queue turns once.
    EXPECT_EQ(model->recipientNote.get(), "Invoice 42");
    EXPECT_EQ(model->currency.get().isoCode, "EUR");
    EXPECT_EQ(model->amountFormatter.get()->fixedDecimalPlaces, 2);
    EXPECT_EQ(model->amountFormatter.get()->amount.get(), Decimal::parse("49.90"));

    // The same bill without its amount goes into a second form; the first wizard has been checked
    // by now.
    bill.amount = std::nullopt;
    auto open = std::make_shared<Model>(std::make_shared<RecipientFormViewModel>(bill), standingOrderPart(),
                                        services());
    EXPECT_EQ(open->amountFormatter.get()->amount.get(), Decimal(0)) << "a bill without amount starts at 0";

    // Keeps the euro check above honest: an international payment starts in euros too, even with
    // no bill to say so.
    auto plain = std::make_shared<Model>(std::make_shared<RecipientFormViewModel>(PaymentType::international),
                                         standingOrderPart(), services());
    EXPECT_EQ(plain->currency.get().isoCode, "EUR") << "without a bill: the kind's default currency";
}

TEST_F(PaymentWizardState, TheAccountTransferEntryPreselectsItsCreditAccountNeverAlsoAsDebitAccount) {
    struct Case {
        const char* name;
        std::string accountNumber;
        std::string typed;
        std::optional<std::string> to;
        std::optional<std::string> from;
    };
    // Accounts A, B and C are on offer. "B" matches by id and A stays the debit account. "A"
    // becomes the credit account, and the debit side is left empty instead of moving on to B. "X"
    // matches no id, so the typed IBAN decides and finds C. With "CH00" neither matches, so no
    // credit account is chosen.
    const std::vector<Case> cases{
        {"by id", "B", "", "B", "A"},
        {"the debit account itself: no debit account then", "A", "", "A", std::nullopt},
        {"by the typed IBAN when no id matches", "X", "CH5604835012345678009", "C", "A"},
        {"nothing matches: nothing chosen", "X", "CH00", std::nullopt, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto services = this->services();
        Model::Accounts accounts{PickerAccount::make("A"), PickerAccount::make("B"),
                                 PickerAccount::make("C", {.iban = "CH5604835012345678009"})};
        // The list is captured by value because the service keeps the lambda beyond this
        // statement.
        services.accounts = [accounts] { return Just(accounts).setFailureType<Error>(); };
        auto recipient = std::make_shared<RecipientFormViewModel>(PaymentType::accountTransfer);
        // Typed in before the wizard is made, since the account search falls back on it once the
        // accounts arrive.
        recipient->beneficiaryAccountViewModel.get()->accountNumber = c.typed;
        auto model = std::make_shared<Model>(
            Model::AccountTransferEntry{*Decimal::parse("12.30"), c.accountNumber, true}, recipient,
            standingOrderPart(), services);
        // The entry's switch and amount hold at once, while its account has to wait for the list,
        // which comes through a publisher. That is why the ids are read after settle().
        EXPECT_TRUE(model->isStandingOrder.get());
        EXPECT_EQ(model->amountFormatter.get()->amount.get(), Decimal::parse("12.30"));
        settle();
        // Turns a missing account into an empty value, so "none chosen" can be compared like an
        // id.
        const auto id = [](const Model::Account& account) {
            return account ? std::optional<std::string>(account->id()) : std::nullopt;
        };
        EXPECT_EQ(id(model->toAccount.get()), c.to);
        EXPECT_EQ(id(model->fromAccount.get()), c.from);

        // Options taken over from a payment keep the entry's credit account.
        Payment transfer;
        // Names C as credit account, which differs from what the first, second and fourth cases
        // expect, so a takeover would show there.
        transfer.paymentType = PaymentType::accountTransfer;
        transfer.amount = Amount(*Decimal::parse("12.30"), "CHF");
        transfer.debitAccountId = "A";
        AccountTransferPayment detail;
        detail.beneficiaryAccountId = "C";
        detail.individualReference = "Rent";
        transfer.accountTransferPayment = detail;
        // The note comes from the transfer's reference. The credit account must not follow, not
        // even in the last case, where none is chosen.
        model->applyPaymentOptions(transfer);
        EXPECT_EQ(model->note.get(), "Rent");
        EXPECT_EQ(id(model->toAccount.get()), c.to);
    }
}

TEST_F(PaymentWizardState, ADebitAccountInAnotherCurrencyIsOfferedOneThatCanPayInIt) {
    auto services = this->services();
    // A comes first and is in euros, so the wizard picks it for a domestic payment in francs and
    // the mismatch arises by itself.
    Model::Accounts accounts{PickerAccount::make("A", {.currency = "EUR"}), PickerAccount::make("B")};
    services.accounts = [accounts] { return Just(accounts).setFailureType<Error>(); };
    std::vector<std::string> asked;
    std::optional<APIError> failure;
    // Both captures are by reference: the test reads `asked` and later sets `failure` to change
    // the answers. The two branches are wrapped in the same publisher type because a lambda can
    // have just one return type.
    services.currencyAccounts = [&asked, &failure](const std::string& code) {
        asked.push_back(code);
        if (failure)
            return AnyPublisher<CurrencyEligibleAccountsResponse, Error>(
                Fail<CurrencyEligibleAccountsResponse>(Error(*failure)));
        return AnyPublisher<CurrencyEligibleAccountsResponse, Error>(
            Just(CurrencyEligibleAccountsResponse{{"B"}}).setFailureType<Error>());
    };
    auto model = std::make_shared<Model>(std::make_shared<RecipientFormViewModel>(PaymentType::domestic),
                                         standingOrderPart(), services);
    settle();
    ASSERT_TRUE(model->fromAccount.get());
    ASSERT_EQ(model->fromAccount.get()->id(), "A");
    ASSERT_FALSE(asked.empty());
    // The question is about the currency of the payment, not the EUR of the account.
    EXPECT_EQ(asked.back(), "CHF");
    // So far B is merely offered: it sits beside the debit account A, and the banner tells the
    // user about it.
    ASSERT_TRUE(model->adjustedDebitAccount);
    EXPECT_EQ(model->adjustedDebitAccount->id(), "B");
    EXPECT_TRUE(model->showCurrencyMismatchInfoBanner.get());

    // Adopting takes effect at once, without the queue: B becomes the debit account and one banner
    // takes the place of the other.
    model->adoptAdjustedDebitAccount();
    ASSERT_TRUE(model->fromAccount.get());
    EXPECT_EQ(model->fromAccount.get()->id(), "B");
    EXPECT_FALSE(model->showCurrencyMismatchInfoBanner.get());
    EXPECT_TRUE(model->showAdjustedDebitAccountBanner.get());

    // Back to the euro account: the back-end knows no account for the currency.
    failure = APIError::notFound();
    // Turned on by hand so that the check below has something to see go; after the adoption it was
    // already off.
    model->showCurrencyMismatchInfoBanner = true;
    // Picking A again brings back the mismatch and a new question, which now fails with "not
    // found". Neither banner may stay when there is no account to offer.
    model->fromAccount = accounts.front();
    settle();
    EXPECT_FALSE(model->showCurrencyMismatchInfoBanner.get());
    EXPECT_FALSE(model->showAdjustedDebitAccountBanner.get());

    // An account transfer is not checked.
    asked.clear();
    // A form made without a kind stands for an account transfer. `asked` was emptied just before,
    // so a single question would show.
    auto transfer =
        std::make_shared<Model>(std::make_shared<RecipientFormViewModel>(), standingOrderPart(), services);
    settle();
    EXPECT_TRUE(asked.empty());
}

TEST_F(PaymentWizardState, APillar3aCreditAccountLimitsTheAmountByTheYearOfTheExecution) {
    auto services = this->services();
    // The account is in euros while its limits are in francs, which lets the test see that the
    // currency is forced to CHF whatever the account says.
    const auto pillar = PickerAccount::make("P3", {.currency = "EUR", .isPillar3a = true});
    Model::Accounts accounts{PickerAccount::make("A"), pillar};
    services.accounts = [accounts] { return Just(accounts).setFailureType<Error>(); };
    std::vector<std::string> asked;
    RetirementLimitsResponse limits;
    limits.remainingAmount = Amount(*Decimal::parse("1000.00"), "CHF");
    limits.maximumAmount = Amount(*Decimal::parse("7056.00"), "CHF");
    // `limits` is captured by reference and copied at the call, so a later change to it reaches
    // the next load.
    services.retirementLimits = [&asked, &limits](const std::string& id) {
        asked.push_back(id);
        return Just(limits).setFailureType<Error>();
    };
    auto model =
        std::make_shared<Model>(std::make_shared<RecipientFormViewModel>(), standingOrderPart(), services);
    settle();
    // Starts from euros, so that the currency rule has something to change, and from today, so
    // that the execution falls in the current year.
    model->currency = Currency::euro();
    model->executionDate = Date::now();

    ChangeLog log;
    log.watch(model->retirementLimits, "limits",
              [](const std::optional<RetirementLimitsResponse>& l) { return yesNo(l.has_value()); });
    log.watch(model->retirementLimitsRemainingAmountBanner, "remaining", yesNo);
    log.watch(model->allowCurrencyPicker, "picker", yesNo);
    log.watch(model->currency, "currency", [](const Currency& c) { return c.isoCode; });
    model->toAccount = pillar;
    // The log also records a value that is set again unchanged: "limits=no" appears although no
    // limits had been loaded. The picker is freed first, as for an ordinary account, and then
    // locked for this one. No "limits=yes" may appear yet, because the answer needs the queue.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"picker=yes", "limits=no", "remaining=no", "picker=no",
                                                     "currency=CHF"}))
        << "the limits of the earlier account go before the currency rule, the load comes last";
    settle();
    // One entry for the whole test so far: account A caused no load, and the pillar account caused
    // exactly one.
    EXPECT_EQ(asked, std::vector<std::string>{"P3"});
    EXPECT_TRUE(model->retirementLimitsRemainingAmountBanner.get());
    EXPECT_FALSE(model->retirementLimitsZeroRemainingAmountBanner.get());
    EXPECT_EQ(model->amountFormatter.get()->maxValue.get(), Decimal::parse("1000.00"))
        << "this year: what remains";

    // 400 days is longer than a leap year, so the date lands in another year on whatever day the
    // test runs. The maximum changes with no settle(), from the limits already held.
    model->executionDate = Date::now().addingTimeInterval(400 * 86400);
    EXPECT_EQ(model->amountFormatter.get()->maxValue.get(), Decimal::parse("7056.00"))
        << "another year: the maximum";

    // Nothing remains: the other banner.
    limits.remainingAmount = Amount(Decimal(0), "CHF");
    // Clearing the account and choosing it again starts a second load, which picks up the
    // remaining amount of 0.
    model->toAccount = nullptr;
    model->toAccount = pillar;
    settle();
    EXPECT_TRUE(model->retirementLimitsZeroRemainingAmountBanner.get());
    EXPECT_FALSE(model->retirementLimitsRemainingAmountBanner.get());

    // Another credit account: no limits, no maximum.
    model->toAccount = PickerAccount::make("A2");
    // An ordinary credit account has to remove both the limits and the maximum; a maximum left
    // behind would cap an unrelated transfer.
    settle();
    EXPECT_FALSE(model->retirementLimits.get());
    EXPECT_FALSE(model->amountFormatter.get()->maxValue.get());
}

TEST_F(PaymentWizardState, TheExecutionDateOfANewStandingOrderMovesItsFirstExecutionInOrder) {
    auto model = makeModel(PaymentType::domestic);
    model->isStandingOrder = true;
    // The refusal leaves one confirmation pending, so that its removal can be seen in the log.
    backEnd->answers = {refusal("PAYMENT_FEES")};
    model->submit();
    settle();
    auto& part = *model->standingOrdersViewModel.get();
    // Watching begins after the refusal has settled, so the log holds just what the new date sets
    // off.
    ChangeLog log;
    log.watch(model->confirmations, "confirmations",
              [](const std::vector<PaymentConfirmationCode>& codes) { return std::to_string(codes.size()); });
    log.watch(part.eventRangeBeginDate, "first", [](const Date&) { return std::string("moved"); });
    log.watch(part.monthlyRepetitionDetails, "day",
              [](const DayOfMonth& d) { return std::to_string(*d.day()); });
    // Watched to prove that it stays silent: no "selected" entry is expected below.
    log.watch(model->userSelectedExecutionDate, "selected", [](const Date&) { return std::string("moved"); });
    const auto date = *ISO8601DateFormatter::withFractionalSeconds().date("2027-06-07T10:00:00.000Z");
    model->executionDate = date;
    // For 7 June the day entry reads "day=7". It is worked out with the calendar so that it holds
    // in other time zones too.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"confirmations=0", "first=moved",
                                                     "day=" + std::to_string(Calendar::current().component(
                                                                  CalendarComponent::day, date))}))
        << "the pending confirmation goes first; a standing order keeps the one-off date it returns to";
    log.entries.clear();
    // Once this is set, the new date moves the first execution but not the day of the month. The
    // confirmations don't appear either, as none is pending now.
    part.dayOfMonthChangedByUser = true;
    model->executionDate = date.addingTimeInterval(86400);
    EXPECT_EQ(log.entries, std::vector<std::string>{"first=moved"}) << "a day the user picked stays";
}

TEST_F(PaymentWizardState, TheSuccessScreenGetsBothPartiesOrNothing) {
    auto domestic = makeModel(PaymentType::domestic);
    // Lower case and a space are used to show that the summary passes the reference on without
    // tidying it.
    domestic->recipientViewModel.get()->beneficiaryAccountViewModel.get()->reference = "rf18 5390";
    domestic->paymentId = "P-1";
    auto data = domestic->paymentSummaryData();
    ASSERT_TRUE(data);
    // An outside recipient is shown by name and IBAN, the customer's own account by its holder and
    // its label.
    EXPECT_EQ(data->toAccount, (AccountDetails{"Anna Muster", "CH9300762011623852957"}));
    EXPECT_EQ(data->fromAccount, (AccountDetails{"Anna Muster", "Private account"}));
    EXPECT_EQ(data->amount, Amount(*Decimal::parse("25.50"), "CHF"));
    EXPECT_EQ(data->paymentType, PaymentType::domestic);
    EXPECT_EQ(data->referenceNumber, "rf18 5390") << "as entered";
    EXPECT_EQ(data->executionDate, domestic->executionDate.get());
    EXPECT_FALSE(data->repetition);
    // Having a payment id does not by itself make the order count as an update.
    EXPECT_FALSE(data->isUpdating);
    EXPECT_EQ(data->paymentId, "P-1");

    // The summary needs both flags, required and validated. With the first one alone it must not
    // claim that the order was signed.
    domestic->transactionSigningRequired = true;
    EXPECT_FALSE(domestic->paymentSummaryData()->isTransactionSigning) << "signed only once validated";
    domestic->signingValidated = true;
    EXPECT_TRUE(domestic->paymentSummaryData()->isTransactionSigning);

    auto standing = makeModel(PaymentType::accountTransfer);
    standing->isStandingOrder = true;
    standing->standingOrdersViewModel.get()->nextExecutionDateDisplay = "Next 10 Feb 2027";
    data = standing->paymentSummaryData();
    ASSERT_TRUE(data);
    // For a transfer the credit side is one of the customer's own accounts too, so it is shown by
    // its label and not by an IBAN.
    EXPECT_EQ(data->toAccount, (AccountDetails{"Anna Muster", "Private account"}));
    EXPECT_EQ(data->repetition, localizedTitle(EventFrequency::monthly));
    EXPECT_EQ(data->nextExecution, "Next 10 Feb 2027");
    // A standing order reports its preferred first date, where a one-off payment reports the
    // wizard's execution date.
    EXPECT_EQ(data->executionDate, standing->preferredExecutionDateStandingOrder.get());

    // Three ways to lack a party: a recipient without a name, no debit account and no credit
    // account. The summary is then empty as a whole, not filled in part, so a caller has to check
    // it before use.
    auto nameless = makeModel(PaymentType::domestic);
    nameless->recipientViewModel.get()->recipientAddressViewModel.get()->address =
        Address("", "Weg", "1", "3000", "Bern", "CH", false);
    EXPECT_FALSE(nameless->paymentSummaryData());
    auto withoutDebit = makeModel(PaymentType::international);
    withoutDebit->fromAccount = nullptr;
    EXPECT_FALSE(withoutDebit->paymentSummaryData());
    auto withoutCredit = makeModel(PaymentType::accountTransfer);
    withoutCredit->toAccount = nullptr;
    EXPECT_FALSE(withoutCredit->paymentSummaryData());
}

TEST_F(PaymentWizardState, InstantPaymentIsOfferedForAListedRecipientThatTakesItUpToItsLimit) {
    const auto services = servicesAllowingInstantPayments();
    // Settles before returning because the contract's permission arrives through a publisher.
    const auto wizardFor = [&](std::shared_ptr<RecipientFormViewModel> recipient) {
        auto model = std::make_shared<Model>(std::move(recipient), standingOrderPart(), services);
        settle();
        return model;
    };
    auto listed = listedDomesticRecipient();
    // The contract allows instant payments in all the checks here, so the answer depends on the
    // recipient: it must come from the list and must take instant payments.
    EXPECT_TRUE(wizardFor(std::make_shared<RecipientFormViewModel>(PaymentType::domestic))
                    ->isInstantPaymentNotApplicable())
        << "a recipient typed by hand";
    EXPECT_TRUE(wizardFor(std::make_shared<RecipientFormViewModel>(listed))->isInstantPaymentNotApplicable())
        << "a listed recipient that does not take instant payments";
    listed.instantPaymentAvailable = true;
    auto model = wizardFor(std::make_shared<RecipientFormViewModel>(listed));
    EXPECT_FALSE(model->isInstantPaymentNotApplicable());
    EXPECT_FALSE(model->amountFormatter.get()->maxValue.get()) << "no limit before instant payment is chosen";
    // The recipient's CHF 5,000.00 applies as the maximum while the switch is on and is lifted
    // when it goes off again.
    model->isInstantPayment = true;
    EXPECT_EQ(model->amountFormatter.get()->maxValue.get(), Decimal::parse("5000.00"));
    model->isInstantPayment = false;
    EXPECT_FALSE(model->amountFormatter.get()->maxValue.get());
    model->isStandingOrder = true;
    EXPECT_TRUE(model->isInstantPaymentNotApplicable()) << "never for a standing order";
}

// The warning under an amount above the recipient's instant limit names that limit, for a typed
// one-off domestic instant payment only; every other case keeps the general text.
TEST_F(PaymentWizardState, TheAmountWarningOfAnInstantPaymentNamesTheRecipientsLimit) {
    const auto services = servicesAllowingInstantPayments();
    auto listed = listedDomesticRecipient();
    listed.instantPaymentAvailable = true;
    // The expected text is built from the same limit the recipient carries, so the two can't drift
    // apart.
    const Amount limit = listed.instantPaymentLimits.at(0);
    const std::string limitText = L10n::payment_wizard_instant_payment_incorrect_amount(limit.description());
    const std::string general = L10n::payment_wizard_incorrect_amount_warning_message();
    struct Case {
        const char* name;
        bool instant;
        bool standingOrder;
        const char* typed;
        bool withLimits;
        std::string shown;
    };
    // The first case is the one that names the limit. The others change one condition at a time
    // from it: the switch, the typed amount, the recipient's limits and the standing order.
    for (const auto& c : {
             Case{"instant, above the limit", true, false, "6000", true, limitText},
             Case{"not instant", false, false, "6000", true, general},
             Case{"nothing typed", true, false, "", true, general},
             Case{"a recipient without limits", true, false, "6000", false, general},
             Case{"a standing order", true, true, "6000", true, general},
         }) {
        SCOPED_TRACE(c.name);
        // A copy for this round, because clearing the limits must not reach the cases after it.
        auto recipient = listed;
        if (!c.withLimits)
            recipient.instantPaymentLimits.clear();
        auto model = std::make_shared<Model>(std::make_shared<RecipientFormViewModel>(recipient),
                                             standingOrderPart(), services);
        settle();
        model->isStandingOrder = c.standingOrder;
        model->isInstantPayment = c.instant;
        // Sets the typed text and not the number: 6000 is above the limit of 5,000.00, and an
        // empty text means that nothing was entered.
        model->amountFormatter.get()->value = c.typed;
        EXPECT_EQ(model->invalidAmountMessage(), c.shown);
    }
}

TEST_F(PaymentWizardState, TheStandingOrderSwitchReachesThePartBeforeTheDateMoves) {
    auto model = makeModel(PaymentType::international);
    // Makes the express option available first, so that its withdrawal shows up in the log.
    model->expressPaymentsAllowed = true;
    model->updateExpressPaymentOption();
    // A week later than the present date, because with equal dates turning the switch on would not
    // show a move.
    model->preferredExecutionDateStandingOrder = model->executionDate.get().addingTimeInterval(7 * 86400);
    backEnd->answers = {refusal("PAYMENT_FEES")};
    model->submit();
    settle();
    auto& part = *model->standingOrdersViewModel.get();
    ChangeLog log;
    log.watch(model->confirmations, "confirmations",
              [](const std::vector<PaymentConfirmationCode>& codes) { return std::to_string(codes.size()); });
    log.watch(part.isStandingOrder, "part", yesNo);
    log.watch(model->executionDate, "date", [](const Date&) { return std::string("moved"); });
    log.watch(part.eventRangeBeginDate, "first", [](const Date&) { return std::string("moved"); });
    log.watch(model->expressPaymentOptionAvailable, "express", yesNo);
    log.watch(model->amountFormatter.get()->maxValue, "maximum",
              [](const std::optional<Decimal>& max) { return yesNo(max.has_value()); });
    model->isStandingOrder = true;
    // The part has to know that it is a standing order before the date moves, since the moved date
    // becomes the first one of its schedule. The pending confirmation goes first of all, as it
    // belonged to the one-off order, and the express option and the maximum are settled last.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"confirmations=0", "part=yes", "date=moved",
                                                     "first=moved", "express=no", "maximum=no"}));
}

TEST_F(PaymentWizardState, AReferenceEndsTheWagePaymentAndDropsAPendingConfirmation) {
    auto model = makeModel(PaymentType::domestic);
    // Leaves one confirmation pending and an error shown, the two things the reference has to
    // clear.
    backEnd->answers = {refusal("ONE_WAY_PAYMENT")};
    model->submit();
    settle();
    ASSERT_EQ(model->confirmations.get().size(), 1u);
    // Makes sure the switch is off beforehand, so the clearing below can't come from it changing.
    ASSERT_FALSE(model->wagePayment.get());
    // Set deep inside the recipient form, yet the wizard reacts at once: the checks follow without
    // a settle().
    model->recipientViewModel.get()->beneficiaryAccountViewModel.get()->reference = "RF18539007547034";
    EXPECT_TRUE(model->confirmations.get().empty()) << "even though the wage payment was off already";
    EXPECT_FALSE(model->error.get());
}

} // namespace
} // namespace hvk
