// The payments calls offline: every answer file of the payments bundle decodes with the live
// decoder, calls that share a file share it, the calls without an answer publish one empty value
// at once, nothing touches the search counter or the URL cache, the demo answers belong to the
// demo bank's accounts, a missing file or bundle fails only the call that needs it, a body that
// does not encode fails its call as it would online, and an instant payment is pending twice, then
// executed (refused when it goes to the bakery).
// The demo bank answers like a back-end: a payment, standing order, approval or search answers for
// what it names and shows what the customer did, so no test here expects the same answer whatever
// the arguments; only calls for nothing the demo knows get the shipped file (the orange slip for an
// unknown payment, the same counter for either kind).
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelPayments/Api/PaymentsAnswers.h"
#include "VestrelPayments/Api/PaymentsRequests.h"
#include "VestrelPayments/Api/VeslApiPayments.h"
#include "foundation/Bundle.h"
#include "foundation/TemporaryDirectory.h"
#include "net/URLCache.h"
#include "net/URLResponse.h"
#include "json/DecodingError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace hvk {
namespace {

// The address names the loopback interface, so an offline call that did try the network would go
// to this machine and not to a back-end. Each call builds a new config object with the same base
// address, which lets the cache test rebuild the accounts request from a second one.
std::shared_ptr<ServerConfig> offlineConfig() {
    return std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9");
}

// Keeps the number of published values and the error but not the values, so that runs of calls
// with different response types fit into one list. A run that answers has one value and no error,
// and a failed one has an error and zero values.
struct OfflineResult {
    std::size_t values = 0;
    std::optional<Error> error;
};

// Awaits the publisher and drops its type T, which is deduced from the argument. Tests that look
// at the content of an answer call resttest::await themselves, because nothing of the content is
// left here.
template <class T> OfflineResult offlineRun(const AnyPublisher<T, Error>& publisher) {
    auto outcome = resttest::await(publisher);
    return {outcome.values.size(), outcome.error};
}

// The value is 20804 whole days of 86400 seconds, so it falls on midnight exactly. Tests below
// expect pending payments strictly after it and cancelled ones strictly before it.
const Date offlineDemoDay = Date::fromTimeIntervalSince1970(1797465600); // 17 Dec 2026, 00:00 UTC

// The baseline body that encodes. Tests take a copy and change one or two fields, so a different
// answer can be put down to those fields. It leaves instantPayment unset, which the tests on
// instant payments rely on.
DomesticPaymentRequestBody offlineDomestic() {
    return {.paymentType = PaymentType::domestic,
            .bankClearingNumber = 9000,
            .basePaymentData = {.amount = Amount(1, "CHF"), .debitAccountId = "VST-0835-000100471001"},
            .beneficiaryAccount = "CH9300762011623852957",
            .beneficiaryAddress = {"Anna Muster", {}, {}, "8001", "Zurich", "CH"}};
}

/// An instant payment to the demo recipient whose bank refuses them.
PaymentRequestBody offlineInstantToTheBakery(std::string account = "CH7200235123456789012") {
    // Two things make the refused case, and both are set here: the recipient's account and the
    // instant flag. With one of them alone the demo bank answers under other ids, as
    // OnlyAnInstantPaymentToTheBakeryIsRefused shows. The account is a parameter so that the same
    // number can also be passed with spaces.
    auto body = offlineDomestic();
    body.beneficiaryAccount = std::move(account);
    body.instantPayment = true;
    return PaymentRequestBody::domestic{body};
}

/// Each call that has an answer file, called with arbitrary arguments.
std::vector<std::pair<std::string, std::function<OfflineResult(const VeslOfflineMocksPayments&)>>> offlineCalls() {
    // Both bodies are locals of this function, while the list of calls outlives it. The lambdas
    // that use them therefore capture by copy; a capture by reference would dangle once the list
    // is returned.
    const PaymentRequestBody payment = PaymentRequestBody::domestic{offlineDomestic()};
    const StandingOrderRequestBody order = StandingOrderRequestBody::domestic{
        {PaymentType::domestic, offlineDomestic(), {.eventFrequency = EventFrequency::daily,
           .baseStandingOrderData = {.eventRangeBeginDate = offlineDemoDay,
                                     .eventRangeWeekendAndHolidayMode = NonWorkingDayExecution::after},
           .eventFrequencyPreference = "ALL_BUSINESS_DAYS"}}};
    // The strings are the labels of the answer table, not always names of methods:
    // getPendingPayment, for one, is getPayment with the ids of a certain payment. The first test
    // compares them with the call column of answerFiles(), so a new answer needs an entry in both
    // places with the same spelling.
    return {
        {"submitPayment", [=](const auto& o) { return offlineRun(o.submitPayment(payment)); }},
        {"updatePayment",
         [=](const auto& o) {
             // The ids P and O belong to no demo payment. An update still answers with the shipped
             // file, the same one that submitPayment reads.
             return offlineRun(
                 o.updatePayment(UpdatePaymentRequestBody(PaymentType::domestic, payment, {"P", "O"})));
         }},
        {"getPaymentDefaults", [](const auto& o) { return offlineRun(o.getPaymentDefaults(true)); }},
        {"getCurrencies", [](const auto& o) { return offlineRun(o.getCurrencies(PaymentType::domestic)); }},
        {"getCountries", [](const auto& o) { return offlineRun(o.getCountries()); }},
        {"searchRecipients", [](const auto& o) { return offlineRun(o.searchRecipients({})); }},
        {"getPendingPayments", [](const auto& o) { return offlineRun(o.getPendingPayments()); }},
        {"getPaymentsToApprove",
         [](const auto& o) { return offlineRun(o.getPaymentsToApprove("EXECUTION_DATE", "ASC")); }},
        {"getPayment", [](const auto& o) { return offlineRun(o.getPayment("..", "")); }},
        {"getPendingPayment",
         [](const auto& o) { return offlineRun(o.getPayment("PAY-000047", "ORG-000047")); }},
        {"getPaymentToApprove",
         [](const auto& o) { return offlineRun(o.getPayment("PAY-000049", "ORG-000049")); }},
        {"getOrderPayment",
         [](const auto& o) { return offlineRun(o.getPayment("PAY-000046", "ORG-000045")); }},
        {"getOrderFirstPayment",
         [](const auto& o) { return offlineRun(o.getPayment("PAY-000045", "ORG-000045")); }},
        {"getPendingPaymentAbroad",
         [](const auto& o) { return offlineRun(o.getPayment("PAY-000048", "ORG-000048")); }},
        {"getLaterPaymentToApprove",
         [](const auto& o) { return offlineRun(o.getPayment("PAY-000050", "ORG-000050")); }},
        {"getCancelledPayment",
         [](const auto& o) { return offlineRun(o.getPayment("PAY-000038", "ORG-000038")); }},
        {"getEarlierCancelledPayment",
         [](const auto& o) { return offlineRun(o.getPayment("PAY-000036", "ORG-000036")); }},
        {"getCancelledPayments", [](const auto& o) { return offlineRun(o.getCancelledPayments()); }},
        {"getCounter", [](const auto& o) { return offlineRun(o.getCounter(true)); }},
        {"approvePayments",
         [](const auto& o) {
             return offlineRun(o.approvePayments(AuthorisePaymentRequestBody({"P", "O"})));
         }},
        {"getInstantPaymentStatePending",
         [](const auto& o) { return offlineRun(o.getInstantPaymentState("P-first-question", "O")); }},
        {"getInstantPaymentState",
         [](const auto& o) {
             // The decision comes with the third question about a payment, so two are asked and
             // their answers dropped. The id differs from the one in the entry above because
             // questions are counted per payment: with a shared id, the question asked there would
             // already count here.
             for (int question = 0; question < 2; ++question)
                 (void)resttest::await(o.getInstantPaymentState("P-third-question", "O"));
             return offlineRun(o.getInstantPaymentState("P-third-question", "O"));
         }},
        {"getInstantPaymentStateRefused",
         [](const auto& o) {
             // These are the ids the demo gives to an instant payment to the bakery, so the third
             // answer is the refusal and comes from another file than the approval above.
             for (int question = 0; question < 2; ++question)
                 (void)resttest::await(o.getInstantPaymentState("PAY-000052", "ORG-000052"));
             return offlineRun(o.getInstantPaymentState("PAY-000052", "ORG-000052"));
         }},
        {"submitRefusedInstantPayment",
         [](const auto& o) { return offlineRun(o.submitPayment(offlineInstantToTheBakery())); }},
        {"getStandingOrders", [](const auto& o) { return offlineRun(o.getStandingOrders()); }},
        {"getStandingOrder",
         [](const auto& o) { return offlineRun(o.getStandingOrder("PAY-000040", "ORG-000040")); }},
        {"getSavingsStandingOrder",
         [](const auto& o) { return offlineRun(o.getStandingOrder("PAY-000041", "ORG-000041")); }},
        {"getEducationStandingOrder",
         [](const auto& o) { return offlineRun(o.getStandingOrder("PAY-000042", "ORG-000042")); }},
        {"getHealthInsuranceStandingOrder",
         [](const auto& o) { return offlineRun(o.getStandingOrder("PAY-000060", "ORG-000060")); }},
        {"getHolidayFlatStandingOrder",
         [](const auto& o) { return offlineRun(o.getStandingOrder("PAY-000061", "ORG-000061")); }},
        {"getTaxesStandingOrder",
         [](const auto& o) { return offlineRun(o.getStandingOrder("PAY-000062", "ORG-000062")); }},
        {"getBicycleClubStandingOrder",
         [](const auto& o) { return offlineRun(o.getStandingOrder("PAY-000063", "ORG-000063")); }},
        {"getFitnessStandingOrder",
         [](const auto& o) { return offlineRun(o.getStandingOrder("PAY-000064", "ORG-000064")); }},
        {"getMusicSchoolStandingOrder",
         [](const auto& o) { return offlineRun(o.getStandingOrder("PAY-000065", "ORG-000065")); }},
        {"getNewspaperStandingOrder",
         [](const auto& o) { return offlineRun(o.getStandingOrder("PAY-000066", "ORG-000066")); }},
        {"getEnergyStandingOrder",
         [](const auto& o) { return offlineRun(o.getStandingOrder("PAY-000067", "ORG-000067")); }},
        {"getStandingOrderToApprove",
         [](const auto& o) { return offlineRun(o.getStandingOrder("PAY-000053", "ORG-000053")); }},
        {"submitStandingOrder", [=](const auto& o) { return offlineRun(o.submitStandingOrder(order)); }},
        {"updateStandingOrder",
         [=](const auto& o) {
             // The order inside this body is the same one that submitStandingOrder sends; only the
             // ids around it are added.
             return offlineRun(o.updateStandingOrder(StandingOrderUpdateRequestBody(PaymentType::domestic, order, {"P", "O"})));
         }},
        {"searchPayments",
         [](const auto& o) {
             return offlineRun(o.searchPayments(std::nullopt, PaymentStateType::cancelled));
         }},
        {"getBanks", [](const auto& o) { return offlineRun(o.getBanks()); }},
        {"getSwiftSubscriber",
         [](const auto& o) {
             return offlineRun(o.getSwiftSubscriber({"CH93", std::nullopt}));
         }},
        {"getRecurringEvents",
         [](const auto& o) {
             // The fields are given by position, so the empty braces hold the places of optional
             // fields. Reordering the members of the request type would shift the values here.
             return offlineRun(o.getRecurringEvents({EventFrequency::daily, offlineDemoDay, {}, {}, {}, NonWorkingDayExecution::after, "ALL_BUSINESS_DAYS", {}, {}}));
         }},
        {"getStandingOrdersToApprove",
         [](const auto& o) { return offlineRun(o.getStandingOrdersToApprove("", "")); }},
        {"approveStandingOrders",
         [](const auto& o) {
             return offlineRun(o.approveStandingOrders(AuthorisePaymentRequestBody({"P", "O"})));
         }},
        {"convertCurrency",
         [](const auto& o) { return offlineRun(o.convertCurrency(Amount(1, "EUR"), "CHF")); }},
        {"getCancellablePayments", [](const auto& o) { return offlineRun(o.getCancellablePayments("O")); }},
    };
}

// The label is there for the failure messages. The publishers are made from the object passed in,
// and both callers keep that object alive while they run them. No entry here needs the bundle: the
// last test runs them all without one.
std::vector<std::pair<std::string, AnyPublisher<Void, Error>>> offlineEmptyCalls(const VeslOfflineMocksPayments& o) {
    return {{"deletePayment", o.deletePayment("P", "O")},
            {"deleteStandingOrder", o.deleteStandingOrder("P", "O")},
            {"rebuildPaymentsSearchIndex", o.rebuildPaymentsSearchIndex()},
            {"cancelPayments", o.cancelPayments(CancellablePaymentsRequestBody{})}};
}

// Compares three lists that must stay in step: the calls made here, the table in answerFiles() and
// the files on disk. Adding or removing an answer means changing all of them, and the number at
// the end.
TEST(PaymentsOfflineAnswers, EveryFileOfTheBundleDecodesWithTheLiveDecoder) {
    const VeslOfflineMocksPayments offline(offlineConfig());
    std::set<std::string> called;
    for (const auto& [call, run] : offlineCalls()) {
        const auto result = run(offline);
        // The message is put together only when the expectation fails, which is when an error is
        // present, so the optional is not read while empty.
        EXPECT_FALSE(result.error) << call << ": " << result.error->description();
        EXPECT_EQ(result.values, 1u) << call;
        called.insert(call);
    }
    // Every call with an answer has its file, and the bundle holds no file that no call reads.
    std::set<std::string> listed, calls;
    for (const auto& entry : VeslOfflineMocksPayments::answerFiles()) {
        // The table keeps names without their extension, while the directory listing below yields
        // names with it.
        listed.insert(std::string(entry.file) + ".json");
        calls.insert(std::string(entry.call));
    }
    // Equality of the sets works in both directions: a call without a table entry fails here, and
    // so does a table entry that offlineCalls() does not exercise.
    EXPECT_EQ(calls, called);
    // This has to stop the test, because the next lines dereference the bundle to find its folder.
    ASSERT_TRUE(VeslOfflineMocksPayments::paymentsBundle());
    std::set<std::string> shipped;
    for (const auto& file : std::filesystem::directory_iterator(VeslOfflineMocksPayments::paymentsBundle()->resourcePath()))
        if (!file.is_directory()) // the answers in other languages lie in folders of their own
            shipped.insert(file.path().filename().string());
    // A file that was added to the folder but not to the table fails here, and so does a table
    // entry whose file was not shipped.
    EXPECT_EQ(shipped, listed);
    // offlineCalls() has 47 entries. Three pairs share a file (submit and update of a payment,
    // submit and update of a standing order, approval of payments and of orders), and a set keeps
    // a shared name once: 47 - 3 = 44.
    EXPECT_EQ(listed.size(), 44u);
}

TEST(PaymentsOfflineAnswers, CallsThatShareAFileAnswerAlike) {
    const VeslOfflineMocksPayments offline(offlineConfig());
    auto toSign = resttest::await(offline.getCounter(true));
    auto toApprove = resttest::await(offline.getCounter(false));
    ASSERT_EQ(toSign.values.size(), 1u);
    ASSERT_EQ(toApprove.values.size(), 1u);
    EXPECT_EQ(toSign.values[0].counter, toApprove.values[0].counter);

    // An approval answers for the payment or order it names: one that no list waits with approves nothing.
    auto approved = resttest::await(offline.approvePayments(AuthorisePaymentRequestBody({"P", "O"})));
    // The ids differ from those of the approval before, yet both calls read the same file. What
    // makes the two answers equal is that neither pair of ids is waiting for approval, so both
    // lists come back empty.
    auto approvedOrders = resttest::await(offline.approveStandingOrders(AuthorisePaymentRequestBody({"X", "Y"})));
    ASSERT_EQ(approved.values.size(), 1u);
    ASSERT_EQ(approvedOrders.values.size(), 1u);
    EXPECT_TRUE(approved.values[0].payments.empty());
    EXPECT_TRUE(approvedOrders.values[0].payments.empty());

    // Looks up the file a call is mapped to without running the call. An unknown call yields an
    // empty name, which equals none of the names expected below, so a renamed call shows up as a
    // failure.
    const auto names = [](std::string_view call) {
        for (const auto& entry : VeslOfflineMocksPayments::answerFiles())
            if (entry.call == call)
                return std::string(entry.file);
        return std::string();
    };
    // From here to the approvals the lines come in pairs, each with two calls and one file. These
    // pairs are the reason why the table has more calls than files.
    EXPECT_EQ(names("submitPayment"), "domestic_payment_response");
    EXPECT_EQ(names("updatePayment"), "domestic_payment_response");
    EXPECT_EQ(names("submitStandingOrder"), "submit_standing_order_response");
    EXPECT_EQ(names("updateStandingOrder"), "submit_standing_order_response");
    EXPECT_EQ(names("approvePayments"), "approve__one_time_payments_response");
    EXPECT_EQ(names("approveStandingOrders"), "approve__one_time_payments_response");
    EXPECT_EQ(names("searchPayments"), "search_last_payments");
    EXPECT_EQ(names("getStandingOrder"), "standing_order_details");
}

TEST(PaymentsOfflineAnswers, AnInstantPaymentIsPendingTwiceThenStaysExecutedUntilItIsSubmittedAgain) {
    const VeslOfflineMocksPayments offline(offlineConfig());
    // Ids of this run's own: the demo bank remembers every payment it was asked about.
    static int run = 0;
    const auto suffix = "-" + std::to_string(++run);
    // Turns an answer into one word: pending, the type of its first message, or a note of what was
    // absent. Sequences of answers can then be compared as plain lists of strings.
    const auto ask = [&](const char* payment) {
        const auto paymentId = payment + suffix;
        auto answer = resttest::await(offline.getInstantPaymentState(paymentId, "ORG-000051"));
        // An ASSERT macro returns without a value and so does not compile in a lambda that returns
        // a string. The expectation records the failure, and the check below leaves before the
        // empty list is read.
        EXPECT_EQ(answer.values.size(), 1u) << paymentId;
        if (answer.values.empty())
            return std::string("no answer");
        const auto& state = answer.values[0];
        if (state.isExecutionPending)
            return std::string("pending");
        return state.additionalInfo && !state.additionalInfo->empty() && state.additionalInfo->front().message
                   ? state.additionalInfo->front().message->type
                   : std::string("no message");
    };
    // Two payments asked in turn keep their own count; a question that crossed the decision (the
    // app asks again while an answer is on its way) gets the decision, not a new pending round.
    const std::vector<std::string> first{ask("PAY-A"), ask("PAY-A"), ask("PAY-B"), ask("PAY-A"),
                                         ask("PAY-A")};
    // A braced list is evaluated from left to right, so the questions are asked in the order
    // written. PAY-A is pending at its first and second question and approved at its third and
    // fourth; the one question about PAY-B in between counts for PAY-B alone.
    EXPECT_EQ(first, (std::vector<std::string>{"pending", "pending", "pending", "INSTANT_PAYMENT_APPROVED",
                                               "INSTANT_PAYMENT_APPROVED"}));
    // The second question about PAY-B, although PAY-A is already decided. The next line is its
    // third and brings the decision.
    EXPECT_EQ(ask("PAY-B"), "pending");
    EXPECT_EQ(ask("PAY-B"), "INSTANT_PAYMENT_APPROVED");

    // The demo answers every instant submission with the same ids: a new one is followed afresh.
    const auto submitted = resttest::await(offline.submitPayment(offlineInstantToTheBakery()));
    ASSERT_EQ(submitted.values.size(), 1u);
    const auto& ids = submitted.values[0];
    // Both ids are optional in the response and are dereferenced in the questions below, so the
    // test stops here if either is absent.
    ASSERT_TRUE(ids.paymentId && ids.orderId);
    // After a submission the count starts at zero: questions one and two are pending, three and
    // four are decided. The fourth shows that a decision stays and does not begin another round.
    for (const char* expected : {"pending", "pending", "decided", "decided"}) {
        auto answer = resttest::await(offline.getInstantPaymentState(*ids.paymentId, *ids.orderId));
        ASSERT_EQ(answer.values.size(), 1u);
        // Only pending or decided is compared, because this payment goes to the bakery and its
        // decision is a refusal, not the approval seen above.
        EXPECT_EQ(answer.values[0].isExecutionPending ? "pending" : "decided", std::string(expected));
    }
    (void)resttest::await(offline.submitPayment(offlineInstantToTheBakery()));
    // The ids are still those of the first submission. That they are pending again after the
    // decision shows that submitting resets the count, not that new ids were handed out.
    auto again = resttest::await(offline.getInstantPaymentState(*ids.paymentId, *ids.orderId));
    ASSERT_EQ(again.values.size(), 1u);
    EXPECT_TRUE(again.values[0].isExecutionPending) << "submitted again: pending again";
}

TEST(PaymentsOfflineAnswers, OnlyAnInstantPaymentToTheBakeryIsRefused) {
    const VeslOfflineMocksPayments offline(offlineConfig());
    // Joins the payment id and the order id with a space, so one comparison covers both. An absent
    // id becomes an empty part and does not stop the test.
    const auto ids = [&](const PaymentRequestBody& body) {
        auto answer = resttest::await(offline.submitPayment(body));
        return answer.values.size() == 1
                   ? answer.values[0].paymentId.value_or("") + " " + answer.values[0].orderId.value_or("")
                   : std::string("no answer");
    };
    // Each of these two bodies meets one half of the refusal rule: this one has the bakery's
    // account but is not instant, the next is instant but goes to the baseline recipient.
    auto notInstant = offlineDomestic();
    notInstant.beneficiaryAccount = "CH7200235123456789012";
    auto elsewhere = offlineDomestic();
    elsewhere.instantPayment = true;
    EXPECT_EQ(ids(offlineInstantToTheBakery()), "PAY-000052 ORG-000052");
    // The spaces must be ignored when the account is matched. Compared character by character,
    // this spelling would not be the bakery, and the payment would get the ids of an ordinary
    // instant one.
    EXPECT_EQ(ids(offlineInstantToTheBakery("CH72 0023 5123 4567 8901 2")), "PAY-000052 ORG-000052")
        << "as the form groups it";
    EXPECT_NE(ids(PaymentRequestBody::domestic{notInstant}), "PAY-000052 ORG-000052")
        << "not instant: accepted, under ids of its own";
    EXPECT_EQ(ids(PaymentRequestBody::domestic{elsewhere}), "PAY-000051 ORG-000051");

    std::vector<PaymentExecutionStateResponse> states;
    // The order matters: the submissions above have restarted the count for these ids, so the
    // three questions give pending, pending, decided. Without a submission first, questions from
    // another test on the same ids could still count and bring the decision too early.
    for (int question = 0; question < 3; ++question) {
        auto answer = resttest::await(offline.getInstantPaymentState("PAY-000052", "ORG-000052"));
        ASSERT_EQ(answer.values.size(), 1u);
        states.push_back(answer.values[0]);
    }
    EXPECT_TRUE(states[0].isExecutionPending);
    EXPECT_TRUE(states[1].isExecutionPending);
    // The checks from here on read the message of the third answer, so they stop the test if it is
    // still pending or carries no message.
    ASSERT_FALSE(states[2].isExecutionPending);
    ASSERT_TRUE(states[2].additionalInfo && !states[2].additionalInfo->empty());
    const auto& message = states[2].additionalInfo->front().message;
    ASSERT_TRUE(message);
    EXPECT_NE(message->type, "INSTANT_PAYMENT_APPROVED");
    // The text is compared in English, so the test depends on the answer being read in that
    // language and not from one of the language folders.
    EXPECT_EQ(message->additionalMessage, "The recipient's bank did not accept the instant payment.");
}

TEST(PaymentsOfflineAnswers, OnlyTheDemosPendingPaymentMayBeChangedOrDeleted) {
    const VeslOfflineMocksPayments offline(offlineConfig());
    struct Case {
        const char* paymentId;
        const char* orderId;
        // The expected value for both editable and deletable; the two are meant to go together.
        bool pending;
        const char* answered; // the payment whose details answer
    };
    // Payment and order must match. PAY-000047 under its own order is the pending payment, but
    // under ORG-000045 it is unknown and gets the shipped answer for PAY-000044. The last case
    // passes a path in place of an id: it is treated as one more unknown payment and does not
    // select the pending file.
    for (const auto& c : {Case{"PAY-000047", "ORG-000047", true, "PAY-000047"},
                          Case{"PAY-000047", "ORG-000045", false, "PAY-000044"},
                          Case{"PAY-000045", "ORG-000045", false, "PAY-000045"},
                          Case{"PAY-000048", "ORG-000048", false, "PAY-000048"},
                          Case{"../payment_details_pending", "", false, "PAY-000044"}}) {
        const auto answer = resttest::await(offline.getPayment(c.paymentId, c.orderId));
        ASSERT_EQ(answer.values.size(), 1u) << c.paymentId;
        const auto& payment = answer.values[0];
        // An absent flag counts as false, so an answer that leaves the field out passes for a
        // payment that may not be changed.
        EXPECT_EQ(payment.editable.value_or(false), c.pending) << c.paymentId << " " << c.orderId;
        EXPECT_EQ(payment.deletable.value_or(false), c.pending) << c.paymentId << " " << c.orderId;
        EXPECT_EQ(payment.paymentId, c.answered) << c.paymentId << " " << c.orderId;
    }
}

TEST(PaymentsOfflineAnswers, CallsWithoutAnAnswerPublishOneEmptyValueAtOnce) {
    const VeslOfflineMocksPayments offline(offlineConfig());
    for (const auto& [call, publisher] : offlineEmptyCalls(offline)) {
        int values = 0;
        bool finished = false;
        // The closures write to the two locals by reference, and the subscription is held until
        // the checks of this round are over. A completion with a failure leaves finished at false.
        auto subscription = publisher.sink([&](const Completion<Error>& c) { finished = !c.isFailure(); },
                                           [&](const Void&) { ++values; });
        // Without turning the main queue.
        EXPECT_EQ(values, 1) << call;
        EXPECT_TRUE(finished) << call;
    }
}

TEST(PaymentsOfflineAnswers, ABodyThatDoesNotEncodeFailsItsCallAsOnline) {
    const VeslOfflineMocksPayments offline(offlineConfig());
    // The byte 0xFF does not occur in valid UTF-8, so a JSON text cannot carry this string. It
    // stands last in the literal because a hex escape would take in any hex digits that followed.
    const std::string notUtf8 = "Miete \xff";
    auto domestic = offlineDomestic();
    domestic.basePaymentData.debitAccountId = notUtf8;
    const PaymentRequestBody payment = PaymentRequestBody::domestic{domestic};
    // The order wraps the spoiled payment, so the bad text lies two levels deep and its encoding
    // error must still reach the caller.
    const StandingOrderRequestBody order = StandingOrderRequestBody::domestic{
        {PaymentType::domestic, domestic,
         {.eventFrequency = EventFrequency::daily,
          .baseStandingOrderData = {.eventRangeBeginDate = offlineDemoDay,
                                    .eventRangeWeekendAndHolidayMode = NonWorkingDayExecution::after},
          .eventFrequencyPreference = "ALL_BUSINESS_DAYS"}}};
    CancellablePaymentsRequestBody cancel;
    cancel.fingerprint = notUtf8;
    // The calls run while the list is built. Each has the bad text in one place: updatePayment has
    // it in the ids around a good payment, updateStandingOrder in the order between good ids.
    // cancelPayments is among them although it has no answer file: its body is still encoded, and
    // with the default body it succeeds.
    const std::vector<std::pair<const char*, OfflineResult>> results{
        {"submitPayment", offlineRun(offline.submitPayment(payment))},
        {"updatePayment", offlineRun(offline.updatePayment(UpdatePaymentRequestBody(PaymentType::domestic,
                                                                                     PaymentRequestBody::domestic{offlineDomestic()},
                                                                                     {notUtf8, "O"})))},
        {"approvePayments", offlineRun(offline.approvePayments(AuthorisePaymentRequestBody({"P", notUtf8})))},
        {"approveStandingOrders", offlineRun(offline.approveStandingOrders(AuthorisePaymentRequestBody({notUtf8, "O"})))},
        {"submitStandingOrder", offlineRun(offline.submitStandingOrder(order))},
        {"updateStandingOrder",
         offlineRun(offline.updateStandingOrder(StandingOrderUpdateRequestBody(PaymentType::domestic, order, {"P", "O"})))},
        {"getRecurringEvents", offlineRun(offline.getRecurringEvents({EventFrequency::daily, offlineDemoDay, {}, {}, {},
                                                                      NonWorkingDayExecution::after, notUtf8, {}, {}}))},
        {"convertCurrency", offlineRun(offline.convertCurrency(Amount(1, "EUR"), notUtf8))},
        {"searchRecipients", offlineRun(offline.searchRecipients({.query = notUtf8}))},
        {"getSwiftSubscriber", offlineRun(offline.getSwiftSubscriber({notUtf8, std::nullopt}))},
        {"cancelPayments", offlineRun(offline.cancelPayments(cancel))},
    };
    for (const auto& [name, result] : results) {
        // Stops at the first call without an error, since the next line reads the error to check
        // its type.
        ASSERT_TRUE(result.error) << name;
        EXPECT_TRUE(result.error->is<EncodingError>()) << name << ": " << result.error->description();
        // A call that published its answer and then failed would pass the checks above, but not
        // this one.
        EXPECT_EQ(result.values, 0u) << name;
    }
}

TEST(PaymentsOfflineAnswers, NothingTouchesTheSearchCounterOrTheCachedAccounts) {
    const VeslOfflineMocksPayments offline(offlineConfig());
    // The counter is static and shared by all users of VeslApi, so it is set to a known value
    // first. As 5 is not zero, a reset would show as clearly as a step up or down.
    VeslApi::searchPendingPaymentsCounter = 5;
    auto cache = URLCache::shared();
    // The request is built from the same base address as the one given to the offline object, so
    // that both would mean the same cache entry.
    const auto accounts = PaymentsRequests::accounts(offlineConfig()->integrationLayerApiCurrentVersionBase());
    cache->storeCachedResponse({std::make_shared<HTTPURLResponse>(*accounts.url, 200, HTTPHeaders()), dataFromString("{}")},
                               accounts);
    // The results are not checked here, only the side effects. Since offlineRun waits for each
    // call, the checks below come after the calls have answered.
    offlineRun(offline.rebuildPaymentsSearchIndex());
    offlineRun(offline.searchPayments("Miete", PaymentStateType::pending));
    offlineRun(offline.submitPayment(PaymentRequestBody::domestic{offlineDomestic()}));
    EXPECT_EQ(VeslApi::searchPendingPaymentsCounter.load(), 5);
    EXPECT_TRUE(cache->cachedResponse(accounts));
    // The cache is shared by the whole process, so the entry is taken out again; otherwise later
    // tests would find this made-up answer for the accounts.
    cache->removeCachedResponse(accounts);
}

TEST(PaymentsOfflineAnswers, TheDemoAnswersBelongToTheDemoBank) {
    const VeslOfflineMocksPayments offline(offlineConfig());
    const auto accountsBundle = Bundle::main().bundle("VestrelSDK_VestrelAccounts.bundle");
    ASSERT_TRUE(accountsBundle);
    const auto accounts = accountsBundle->contents("accounts_response", "json");
    ASSERT_TRUE(accounts);
    const auto isDemoAccount = [&](const std::string& id) {
        // Searches the raw text and not parsed JSON, so it depends on how the accounts file is
        // laid out, with exactly one space after the colon. The closing quote belongs to the
        // pattern, so an id that is only the beginning of a longer one does not match.
        return accounts->find("\"id\": \"" + id + "\"") != std::string::npos;
    };

    auto pending = resttest::await(offline.getPendingPayments());
    ASSERT_EQ(pending.values.size(), 1u);
    // Without this an empty list would skip the loop and the test would pass with nothing checked.
    ASSERT_FALSE(pending.values[0].payments.empty());
    for (const auto& row : pending.values[0].payments) {
        EXPECT_TRUE(isDemoAccount(row.debitAccountId)) << row.paymentId;
        ASSERT_TRUE(row.executionDate) << row.paymentId;
        // Strictly later: a pending payment dated on the demo day itself fails.
        EXPECT_GT(*row.executionDate, offlineDemoDay) << "pending after the demo day: " << row.paymentId;
    }
    auto cancelled = resttest::await(offline.getCancelledPayments());
    ASSERT_EQ(cancelled.values.size(), 1u);
    for (const auto& row : cancelled.values[0].payments) {
        EXPECT_TRUE(isDemoAccount(row.debitAccountId)) << row.paymentId;
        EXPECT_LT(*row.executionDate, offlineDemoDay) << row.paymentId;
    }
    // An empty search text, so the pending payments are not narrowed by a term and the loop below
    // has hits to look at.
    auto hits = resttest::await(offline.searchPayments("", PaymentStateType::pending));
    ASSERT_EQ(hits.values.size(), 1u);
    for (const auto& hit : hits.values[0].payments) {
        EXPECT_TRUE(isDemoAccount(hit.debitAccount.id)) << hit.paymentId;
        EXPECT_EQ(hit.debitAccount.accountOwner, "Regula Brunner-Zwahlen");
    }
    auto order = resttest::await(offline.getStandingOrder("PAY-000040", "ORG-000040"));
    ASSERT_EQ(order.values.size(), 1u);
    EXPECT_TRUE(isDemoAccount(order.values[0].debitAccountId));
    auto defaults = resttest::await(offline.getPaymentDefaults(false));
    ASSERT_EQ(defaults.values.size(), 1u);
    EXPECT_TRUE(isDemoAccount(*defaults.values[0].defaultValues.paymentsDefaultDebitAccountId));
    // Here the demo day itself is allowed, unlike for the pending payments above, because a new
    // payment may be carried out on the same day.
    EXPECT_GE(defaults.values[0].executionDates.preferredExecutionDate, offlineDemoDay);
    // ORG-000045 is the order under which offlineCalls() asks for both PAY-000045 and PAY-000046,
    // so the amount of the order is made up of several payments.
    auto cancellable = resttest::await(offline.getCancellablePayments("ORG-000045"));
    ASSERT_EQ(cancellable.values.size(), 1u);
    Decimal sum;
    for (const auto& p : cancellable.values[0].payments)
        sum = sum + p.amount.value;
    EXPECT_EQ(sum, cancellable.values[0].amount->value) << "the order's amount is the sum of its payments";
}

void offlineWrite(const std::filesystem::path& path, std::string_view text) {
    // The stream is a temporary that ends with this statement, which flushes and closes the file.
    // Its content is therefore complete on disk before a bundle reads it.
    std::ofstream(path) << text;
}

TEST(PaymentsOfflineAnswers, AMissingOrBadFileFailsOnlyItsCall) {
    ScopedTemporaryDirectory folder("payments-offline");
    offlineWrite(folder.path() / "payment_counter.json", R"({"counter": 3})");
    // Valid JSON, but the country has nothing except its id. The file is found and read, and the
    // call fails only when it is decoded. The counter file above is good and the file for the
    // banks is left out, which gives the three cases of this test.
    offlineWrite(folder.path() / "countries_response.json", R"({"countries": [{"id": "CTY-CH"}]})");
    const VeslOfflineMocksPayments offline(offlineConfig(), Bundle::at(folder.path()));

    const auto banks = offlineRun(offline.getBanks());
    ASSERT_TRUE(banks.error);
    ASSERT_TRUE(banks.error->is<OfflineAnswerMissingError>()) << banks.error->description();
    // The error names the file with its extension, while answerFiles() lists it without.
    EXPECT_EQ(banks.error->as<OfflineAnswerMissingError>()->resource, "banks_response.json");
    EXPECT_EQ(banks.values, 0u);

    const auto countries = offlineRun(offline.getCountries());
    ASSERT_TRUE(countries.error);
    // The type of the error separates a file that is there but does not fit from one that is
    // absent.
    EXPECT_TRUE(countries.error->is<DecodingError>()) << countries.error->description();

    auto counter = resttest::await(offline.getCounter(false));
    ASSERT_EQ(counter.values.size(), 1u);
    // The 3 comes from the file written above, which shows that the folder passed in is read and
    // that the two failures before it did not affect this call.
    EXPECT_EQ(counter.values[0].counter, 3);
}

TEST(PaymentsOfflineAnswers, WithoutTheBundleEveryFileCallFailsAndTheOthersStillAnswer) {
    // The second argument is given as empty, not left out: left out, as in the other tests, the
    // object uses the shipped bundle.
    const VeslOfflineMocksPayments offline(offlineConfig(), std::nullopt);
    for (const auto& [call, run] : offlineCalls()) {
        const auto result = run(offline);
        ASSERT_TRUE(result.error) << call;
        ASSERT_TRUE(result.error->is<OfflineAnswerMissingError>()) << call << ": " << result.error->description();
        // With no bundle at all the error names the bundle and not the file of the call, so the
        // same text is expected for every entry.
        EXPECT_EQ(result.error->as<OfflineAnswerMissingError>()->resource, "VestrelSDK_VestrelPayments.bundle");
    }
    for (const auto& [call, publisher] : offlineEmptyCalls(offline))
        EXPECT_EQ(offlineRun(publisher).values, 1u) << call;
}

} // namespace
} // namespace hvk
