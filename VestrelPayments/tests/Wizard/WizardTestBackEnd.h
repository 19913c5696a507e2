/*
 * Lets a payment wizard run against canned answers, with no network. A test queues answers on the
 * fixture's back-end, has the fixture build a model, drives that model and then compares the
 * strings logged in the order they were sent. The payment part and the standing-order part share
 * one back-end and one scheduler, so their calls land in one log and draw on one queue. Scheduled
 * work waits until the fixture advances the scheduler, so a test settles after an action before it
 * looks at the outcome. Whatever a model loads while it is being opened has to be put on the
 * back-end beforehand.
 */
#pragma once
// The wizard's test back-end: it answers each order call with the next queued answer and keeps
// what it was sent, and the fixture that builds a wizard of a kind, filled so that it can be sent.
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/MultipleMessagesAdditionalInfo.h"
#include "VestrelCore/Scanner/ScanResults.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelPayments/Models/Orders/StandingOrderResponse.h"
#include "VestrelPayments/Models/Orders/SubmitPaymentResponse.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "VestrelPayments/tests/Api/PaymentsTestDoubles.h"
#include "VestrelPayments/tests/PickerAccounts.h"
#include "VestrelPayments/tests/PickerTestEnvironment.h"
#include "dispatch/TestScheduler.h"
#include "foundation/ISO8601DateFormatter.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Sources.h"
#include "json/JSONEncoder.h"

#include <algorithm>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace hvk::wizardtest {

using Model = PaymentWizardViewModel;
using paymentstest::PickerAccount;

using Answer = std::variant<SubmitPaymentResponse, AuthorisePaymentResponse, APIError>;

/// Answers each order call with the next queued answer and keeps what it was sent.
struct OrderBackEnd : paymentstest::UnexpectedPayments {
    PaymentDefaultsResponse defaults;
    // Mutable because the overridden calls are const yet must log and use up answers.
    // Standing-order entries have a second word, so a search for the prefix "GET " also finds "GET
    // ORDER P-9 O-9", and "APPROVE " also finds "APPROVE ORDERS ".
    mutable std::vector<std::string> sent;
    mutable std::deque<Answer> answers;

    AnyPublisher<PaymentDefaultsResponse, Error> getPaymentDefaults(bool) const override {
        return Just(defaults).setFailureType<Error>();
    }
    AnyPublisher<SubmitPaymentResponse, Error> submitPayment(const PaymentRequestBody& body) const override {
        // Logged before an answer is taken, so a call that is refused or finds the queue empty
        // still shows up in the log.
        sent.push_back("POST " + JSONEncoder::shared().encode(body));
        return next<SubmitPaymentResponse>();
    }
    AnyPublisher<SubmitPaymentResponse, Error>
    updatePayment(const UpdatePaymentRequestBody& body) const override {
        sent.push_back("PUT " + JSONEncoder::shared().encode(body));
        return next<SubmitPaymentResponse>();
    }
    AnyPublisher<AuthorisePaymentResponse, Error>
    approvePayments(const AuthorisePaymentRequestBody& body) const override {
        sent.push_back("APPROVE " + JSONEncoder::shared().encode(body));
        return next<AuthorisePaymentResponse>();
    }
    AnyPublisher<AuthorisePaymentResponse, Error>
    approveStandingOrders(const AuthorisePaymentRequestBody& body) const override {
        sent.push_back("APPROVE ORDERS " + JSONEncoder::shared().encode(body));
        return next<AuthorisePaymentResponse>();
    }

    /// The bank of an account as the recipient search gives it; none: the search fails.
    std::optional<Recipient> knownRecipient;
    AnyPublisher<RecipientsResponse, Error>
    searchRecipients(const RecipientsRequestBody& body) const override {
        // A missing query and an empty one log the same entry, "SEARCH " with its trailing space.
        // The reply depends on knownRecipient alone; the answer queue is not touched.
        sent.push_back("SEARCH " + body.query.value_or(""));
        if (!knownRecipient)
            return Fail<RecipientsResponse>(Error(APIError::notFound()));
        return Just(RecipientsResponse{{*knownRecipient}}).setFailureType<Error>();
    }

    // Read at the moment of the call, so set it before openExisting, which settles before it
    // returns. While empty, getPayment fails with notFound.
    std::optional<Payment> stored;
    AnyPublisher<Payment, Error> getPayment(std::string paymentId, std::string orderId) const override {
        sent.push_back("GET " + paymentId + " " + orderId);
        if (!stored)
            return Fail<Payment>(Error(APIError::notFound()));
        return Just(*stored).setFailureType<Error>();
    }
    // Succeeds whatever the ids are and leaves the stored payment in place, so a later getPayment
    // still finds it.
    AnyPublisher<Void, Error> deletePayment(std::string paymentId, std::string orderId) const override {
        sent.push_back("DELETE " + paymentId + " " + orderId);
        return Just(Void{}).setFailureType<Error>();
    }

    std::optional<StandingOrderResponse> storedStandingOrder;
    AnyPublisher<StandingOrderResponse, Error> getStandingOrder(std::string paymentId,
                                                                std::string orderId) const override {
        sent.push_back("GET ORDER " + paymentId + " " + orderId);
        if (!storedStandingOrder)
            return Fail<StandingOrderResponse>(Error(APIError::notFound()));
        return Just(*storedStandingOrder).setFailureType<Error>();
    }
    AnyPublisher<Void, Error> deleteStandingOrder(std::string paymentId, std::string orderId) const override {
        sent.push_back("DELETE ORDER " + paymentId + " " + orderId);
        return Just(Void{}).setFailureType<Error>();
    }
    AnyPublisher<SubmitPaymentResponse, Error>
    submitStandingOrder(const StandingOrderRequestBody& body) const override {
        sent.push_back("POST ORDER " + JSONEncoder::shared().encode(body));
        return next<SubmitPaymentResponse>();
    }
    AnyPublisher<SubmitPaymentResponse, Error>
    updateStandingOrder(const StandingOrderUpdateRequestBody& body) const override {
        sent.push_back("PUT ORDER " + JSONEncoder::shared().encode(body));
        return next<SubmitPaymentResponse>();
    }

    // Takes the front answer when the order call is made, not when its publisher is subscribed to.
    // With accepted() and refusal("X") queued, the first submitPayment yields P-1, the second
    // fails with X and a third fails with the general error. Answers must be queued in call order
    // and with the type the call expects: an APIError fits every call, but any other mismatch
    // makes std::get throw.
    template <class T> AnyPublisher<T, Error> next() const {
        if (answers.empty())
            return Fail<T>(Error(APIError::general()));
        // Moved out first, because pop_front destroys the element.
        auto answer = std::move(answers.front());
        answers.pop_front();
        if (auto* failure = std::get_if<APIError>(&answer))
            return Fail<T>(Error(*failure));
        return Just(std::get<T>(answer)).template setFailureType<Error>();
    }
};

// The default ids differ from the P-9 and O-9 of openExisting, so a log entry shows whether an id
// came from an answer or from the opened order.
inline SubmitPaymentResponse accepted(std::string paymentId = "P-1", std::string orderId = "O-1") {
    SubmitPaymentResponse answer;
    answer.paymentId = std::move(paymentId);
    answer.orderId = std::move(orderId);
    answer.paymentState = PaymentState{910, "PENDING"};
    return answer;
}

inline APIError refusal(std::string code, std::string detail = "") {
    APIError error;
    error.status = 400;
    error.code = std::move(code);
    // An empty detail is not assigned, so the error keeps the detail it was constructed with.
    if (!detail.empty())
        error.detail = std::move(detail);
    return error;
}

// Puts the corrected value in one of two places: on the error's own fields, or in its list of
// additional messages. In the second case the error's own fieldName and correctedValue stay
// untouched.
inline APIError correction(std::string field, std::string value, bool inAdditionalInfo = false) {
    APIError error;
    error.status = 400;
    if (!inAdditionalInfo) {
        error.fieldName = std::move(field);
        error.correctedValue = std::move(value);
        return error;
    }
    MultipleMessagesAdditionalInfo first;
    first.fieldName = std::move(field);
    first.correctedValue = std::move(value);
    // A second entry for another field, so the list form has more than one correction to apply.
    // The requested one comes first.
    MultipleMessagesAdditionalInfo second;
    second.fieldName = "currency";
    second.correctedValue = "JPY";
    error.additionalInfo = std::vector{first, second};
    return error;
}

class PaymentWizardSubmission : public ::testing::Test {
protected:
    // Declared first, so it is set up before the scheduler and the back-end and outlives them
    // both.
    paymentstest::PickerTestEnvironment environment;
    std::shared_ptr<TestScheduler> ui = std::make_shared<TestScheduler>();
    std::shared_ptr<OrderBackEnd> backEnd = std::make_shared<OrderBackEnd>();

    // Returns a filled model without settling again, so work that the filling itself schedules is
    // still waiting when the test gets it.
    std::shared_ptr<Model> makeModel(PaymentType kind) {
        Model::Services services;
        Model::Accounts accounts{PickerAccount::make("A"), PickerAccount::make("B")};
        // Captured by value, since the lambda can be called after this function's locals are gone.
        services.accounts = [accounts] { return Just(accounts).setFailureType<Error>(); };
        services.profile = [] { return Just(contract::ProfileParameters{}).setFailureType<Error>(); };
        services.payments = backEnd;
        services.scheduler = ui;
        auto model = std::make_shared<Model>(std::make_shared<RecipientFormViewModel>(kind),
                                             standingOrderPart(), services);
        // Runs the work scheduled during construction before the fields are filled, so that late
        // results do not land on top of the values below.
        settle();
        auto& recipient = *model->recipientViewModel.get();
        recipient.recipientAddressViewModel.get()->address =
            Address("Anna Muster", "Weg", "1", "3000", "Bern", "CH", false);
        // The five digits after the check digits 93 are the bank's clearing number: 00762, which
        // matches the 762 set below. Change the two together.
        recipient.beneficiaryAccountViewModel.get()->accountNumber = "ch9300762011623852957";
        recipient.intermediaryBank = std::vector<std::string>{"UBS Switzerland AG", "Zurich"};
        recipient.bankClearingNumber = 762; // as the bank lookup gives it
        // Only an account transfer has an own account as its target; it is B, so that it differs
        // from the debited account A.
        if (kind == PaymentType::accountTransfer)
            model->toAccount = PickerAccount::make("B");
        model->fromAccount = PickerAccount::make("A");
        // The amount is assigned directly, so formatting and validation are called by hand, and
        // after it, to work on 25.50 and not on the earlier value.
        model->amountFormatter.get()->amount = Decimal::parse("25.50");
        model->amountFormatter.get()->applyFormatting(false);
        model->amountFormatter.get()->validateAmount();
        return model;
    }

    Model::Services services() {
        Model::Services services;
        Model::Accounts accounts{PickerAccount::make("A"), PickerAccount::make("B")};
        services.accounts = [accounts] { return Just(accounts).setFailureType<Error>(); };
        services.profile = [] { return Just(contract::ProfileParameters{}).setFailureType<Error>(); };
        services.payments = backEnd;
        services.scheduler = ui;
        return services;
    }

    /// The standing-order part on the same back-end and queue.
    std::shared_ptr<StandingOrdersViewModel> standingOrderPart() {
        return std::make_shared<StandingOrdersViewModel>(nullptr,
                                                         StandingOrdersViewModel::Services{backEnd, ui, {}});
    }

    // Pass nullopt as orderId for an order that has none. The model's fields are not filled here,
    // unlike in makeModel.
    std::shared_ptr<Model> openExisting(std::optional<std::string> orderId = "O-9",
                                        bool isStandingOrder = false) {
        Model::ExistingOrder order{.paymentId = "P-9",
                                   .orderId = std::move(orderId),
                                   .isStandingOrder = isStandingOrder,
                                   .title = "Payment"};
        auto model = std::make_shared<Model>(order, standingOrderPart(), services());
        settle();
        return model;
    }

    // Work run by one advance may schedule more, hence the repeated rounds. Ten is a fixed limit:
    // a longer chain stays unfinished without any error.
    void settle() {
        for (int i = 0; i < 10; ++i)
            ui->advance();
    }

    // Uses the same encoder as the back-end, so "POST " + body(model) can be compared directly
    // with a logged submitPayment entry. Gives "none" when the model makes no request body.
    static std::string body(const Model& model) {
        const auto made = model.paymentRequestBody();
        return made ? JSONEncoder::shared().encode(*made) : "none";
    }
};

/// Writes down each change of the watched fields as it is announced.
struct ChangeLog {
    std::vector<std::string> entries;
    // Declared after entries and therefore destroyed first, which ends the subscriptions before
    // the vector they write to is gone. The sinks hold this, so a log must stay at its address
    // once it watches a field.
    CancellableSet watching;

    // dropFirst skips the value the field already holds on subscribing, leaving only later
    // changes. Watching a bool as "ready" with yesNo adds "ready=yes" when it turns true. Several
    // fields may share one log, which then shows the order of their changes.
    template <class T, class Text> void watch(const Published<T>& field, std::string name, Text text) {
        field.publisher()
            .dropFirst()
            .sink([this, name, text](const T& value) { entries.push_back(name + "=" + text(value)); })
            .store(watching);
    }
};

inline std::string yesNo(bool value) {
    return value ? "yes" : "no";
}

/// A QR bill in euros to the QR-IBAN of the demo, with a message.
inline ScannedPayslip euroBill() {
    // The 31999 after CH44 lies in the range 30000 to 31999 that marks a QR-IBAN. The 49.90
    // differs from the 25.50 of makeModel, so a test can tell a scanned amount from the prefilled
    // one.
    ScannedPayslip bill;
    bill.type = ScannedPayslip::PayslipType::qrBill;
    bill.isSupported = true;
    bill.accountNumber = "CH4431999123000889012";
    bill.currency = "EUR";
    bill.amount = Decimal::parse("49.90");
    bill.unstructuredMessage = "Invoice 42";
    return bill;
}

} // namespace hvk::wizardtest
