// The 29 payments calls against a loopback back-end: what each one puts on the wire (method,
// path, query items ordered by name, body) and how it decodes the answer, the pending-payments
// search counter, the cache eviction of a new payment, ids as one path segment, bodies that do
// not encode, and the errors of the back-end.
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelPayments/Api/PaymentsAnswers.h"
#include "VestrelPayments/Api/PaymentsRequests.h"
#include "VestrelPayments/Api/VeslApiPayments.h"
#include "foundation/Bundle.h"
#include "net/URLCache.h"
#include "net/URLResponse.h"
#include "json/DecodingError.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

/// The answer of a call as the offline file has it: live and offline answers have one form.
std::string liveAnswerFile(std::string_view name) {
    // A missing bundle or file is reported as a failure and the text falls back to an empty
    // object, so the table of cases can still be built. `ASSERT_TRUE` could not be used here,
    // because it returns without a value and this function has to return one.
    auto bundle = Bundle::main().bundle("VestrelSDK_VestrelPayments.bundle");
    auto text = bundle ? bundle->contents(name, "json") : std::nullopt;
    EXPECT_TRUE(text) << name;
    return text.value_or("{}");
}

// The content type is set whatever the body holds, so the tests also use this for empty bodies and
// for text that is not JSON.
TestResponse liveJSON(std::string body, int status = 200) {
    return TestResponse{status, {{"Content-Type", "application/json"}}, std::move(body)};
}

// Keeps no decoded answer, just how many values came and the error if there was one. That gives
// calls with different answer types one result type, so they can share a table and a loop.
struct LiveResult {
    std::size_t values = 0;
    std::optional<Error> error;
};

template <class T> LiveResult liveRun(const AnyPublisher<T, Error>& publisher) {
    auto outcome = resttest::await(publisher);
    return {outcome.values.size(), outcome.error};
}

// The base of each payment body below. It has its expected JSON right beneath it, as the other
// builders do, and the two must be changed together.
BasePaymentData liveBase() {
    return {.amount = Amount(95, "CHF"), .debitAccountId = "VST-0835-000100471001"};
}
// Compared as text, not as parsed JSON, so the order of the keys, the missing spaces and the form
// of numbers count: 95 has to be written without decimals.
const std::string liveBaseJSON = R"({"amount":{"value":95,"currency":"CHF"},"debitAccountId":"VST-0835-000100471001"})";

// The two empty braces in the address are fields without a value. They have no key in the expected
// JSON, which goes from the name straight to the zip code.
DomesticPaymentRequestBody liveDomestic() {
    return {.paymentType = PaymentType::domestic,
            .bankClearingNumber = 9000,
            .basePaymentData = liveBase(),
            .beneficiaryAccount = "CH9300762011623852957",
            .beneficiaryAddress = {"Anna Muster", {}, {}, "8001", "Zurich", "CH"}};
}
// Put together from `liveBaseJSON` when the program starts. Such strings are initialised in the
// order in which the file defines them, so the base has to stay above this one and the schedule's
// users below theirs.
const std::string liveDomesticJSON = R"({"paymentType":"DOMESTIC","bankClearingNumber":9000,"basePaymentData":)" +
                                     liveBaseJSON +
                                     R"(,"beneficiaryAccount":"CH9300762011623852957","beneficiaryAddress":)"
                                     R"({"name":"Anna Muster","zipCode":"8001","city":"Zurich","country":"CH"}})";

// Unlike the domestic address, this one sets its last field to false. The expected JSON then
// carries `needsValidation` with false, which shows that a value of false is written while a field
// without a value is left out.
OrangeSlipPaymentRequestBody liveOrange() {
    return {.paymentType = PaymentType::orangePaymentSlip,
            .basePaymentData = liveBase(),
            .beneficiaryAccount = "01-162-8",
            .beneficiaryAddress = {"Stadtwerke", {}, {}, "3000", "Bern", "CH", false},
            .referenceNumber = "210000000003139471430009017"};
}
// The reference number is text, in the body and in the JSON. It has 27 digits, more than a 64-bit
// integer can hold.
const std::string liveOrangeJSON = R"({"paymentType":"ORANGE_PAYMENT_SLIP","basePaymentData":)" + liveBaseJSON +
                                   R"(,"beneficiaryAccount":"01-162-8","beneficiaryAddress":{"name":"Stadtwerke",)"
                                   R"("zipCode":"3000","city":"Bern","country":"CH","needsValidation":false},)"
                                   R"("referenceNumber":"210000000003139471430009017"})";

// The seconds are midnight UTC on 1 January 2027, the moment the expected JSON spells as
// 2027-01-01T00:00:00Z. The begin and the weekend rule sit in a nested object, while the frequency
// and its preference stay outside.
StandingOrdersData liveSchedule() {
    return {.eventFrequency = EventFrequency::monthly,
            .baseStandingOrderData = {.eventRangeBeginDate = Date::fromTimeIntervalSince1970(1798761600),
                                      .eventRangeWeekendAndHolidayMode = NonWorkingDayExecution::before},
            .eventFrequencyPreference = "1"};
}
const std::string liveScheduleJSON = R"({"eventFrequency":"MONTHLY","baseStandingOrderData":)"
                                     R"({"eventRangeBeginDate":"2027-01-01T00:00:00Z",)"
                                     R"("eventRangeWeekendAndHolidayMode":"BEFORE"},"eventFrequencyPreference":"1"})";

// There are two fingerprints in this body, one for the order as a whole and one for the payment in
// it. They differ here so that a mix-up of the two would show in the JSON.
CancellablePaymentsRequestBody liveCancelBody() {
    CancellablePaymentsRequestBody body;
    body.debitAccountId = "VST-0835-000100471001";
    body.executionDate = Date::fromTimeIntervalSince1970(1798761600);
    body.orderId = "ORG-000045";
    body.payments = {CancellablePaymentResponse(Amount(612, "CHF"), BeneficiaryAddress({"Krankenkasse Alpina"}),
                                                "PAY-000046", "9a2c")};
    body.fingerprint = "c1f3";
    return body;
}

// One call with its canned answer and the request it has to produce. To cover another call, add an
// entry to `liveCases`; the test loop needs no change.
struct LiveCase {
    const char* name;
    const char* method;
    // The path the answer is registered under, without a query; the query belongs in `target`.
    const char* path;
    std::string answer;
    // The table's lambdas take their argument as `const auto&`, and this type fixes it to the
    // payments client. Since the request is made inside the function, nothing is sent while the
    // table is being built.
    std::function<LiveResult(const VeslApiPayments&)> call;
    // What the request line must hold: the path together with the query, exactly as escaped and
    // ordered on the wire.
    std::string target;
    // Empty for calls that send no body, in which case the content type is not checked either.
    std::string body;
    // The deletes set 204 and have an empty answer; the other cases keep this default.
    int status = 200;
};

// The answer files are read while the table is built, so a missing one is reported before the
// first call is made.
std::vector<LiveCase> liveCases() {
    const std::string& domestic = liveDomesticJSON;
    const std::string& orange = liveOrangeJSON;
    // The same pair of ids goes in as a single identifier for the updates and inside a list for
    // the approvals.
    const std::string identifier = R"({"id":"PAY-000049","orderId":"ORG-000049"})";
    // Query items are ordered by the bytes of their names: `sortOrder` comes before `sortingType`,
    // because after the shared "sort" a capital O sorts before a small i. The entries called "in
    // the screen's order" leave the sorting out and so pin the default arguments, execution date
    // ascending.
    return {
        {"submitPayment", "POST", "/api/v1/payments", liveAnswerFile("domestic_payment_response"),
         [](const auto& api) {
             // The domestic alternative leaves no trace of its own on the wire: the expected body
             // is the bare domestic JSON, with the payment type as its first field.
             return liveRun(api.submitPayment(PaymentRequestBody::domestic{liveDomestic()}));
         },
         "/api/v1/payments", domestic},
        {"updatePayment", "PUT", "/api/v1/payments", liveAnswerFile("domestic_payment_response"),
         [](const auto& api) {
             // An update wraps the payment instead of sending it bare. The type is written twice,
             // once beside the payment and once inside it, and the ids follow at the end.
             return liveRun(api.updatePayment(UpdatePaymentRequestBody(
                 PaymentType::orangePaymentSlip, PaymentRequestBody::orange{liveOrange()},
                 {"PAY-000049", "ORG-000049"})));
         },
         "/api/v1/payments",
         R"({"paymentType":"ORANGE_PAYMENT_SLIP","payment":)" + orange + R"(,"paymentIdentifier":)" + identifier + "}"},
        {"getPaymentDefaults", "GET", "/api/v1/payments/defaults", liveAnswerFile("payment_defaults_response"),
         [](const auto& api) { return liveRun(api.getPaymentDefaults(false)); }, "/api/v1/payments/defaults", ""},
        {"getCurrencies", "GET", "/api/v1/payments/currencies", liveAnswerFile("currencies_response"),
         [](const auto& api) { return liveRun(api.getCurrencies(PaymentType::international)); },
         "/api/v1/payments/currencies?paymentType=INTERNATIONAL", ""},
        {"getCountries", "GET", "/api/v1/payments/countries", liveAnswerFile("countries_response"),
         [](const auto& api) { return liveRun(api.getCountries()); }, "/api/v1/payments/countries", ""},
        {"searchRecipients", "POST", "/api/v1/payments/recipients", liveAnswerFile("recipients_response"),
         [](const auto& api) {
             // Fields that are not named here have no key in the expected body. The space in the
             // query stays a plain space, as JSON text needs no URL escaping.
             return liveRun(api.searchRecipients({.paymentType = PaymentType::domestic, .query = "CH93 0076"}));
         },
         "/api/v1/payments/recipients", R"({"paymentType":"DOMESTIC","query":"CH93 0076"})"},
        {"getPendingPayments", "GET", "/api/v1/payments", liveAnswerFile("pending_payments_response"),
         [](const auto& api) { return liveRun(api.getPendingPayments()); }, "/api/v1/payments?state=PENDING", ""},
        {"getPaymentsToApprove", "GET", "/api/v1/payments/approve", liveAnswerFile("payments_to_approve_response"),
         [](const auto& api) { return liveRun(api.getPaymentsToApprove("EXECUTION_DATE", "ASC")); },
         "/api/v1/payments/approve?sortOrder=ASC&sortingType=EXECUTION_DATE", ""},
        {"getPaymentsToApprove in the screen's order", "GET", "/api/v1/payments/approve",
         liveAnswerFile("payments_to_approve_response"), [](const auto& api) { return liveRun(api.getPaymentsToApprove()); },
         "/api/v1/payments/approve?sortOrder=ASC&sortingType=EXECUTION_DATE", ""},
        {"getPayment", "GET", "/api/v1/payments/P1", liveAnswerFile("payment_details_orange"),
         [](const auto& api) { return liveRun(api.getPayment("P1", "O1")); }, "/api/v1/payments/P1?orderId=O1", ""},
        {"deletePayment", "DELETE", "/api/v1/payments/P1", "",
         [](const auto& api) { return liveRun(api.deletePayment("P1", "O1")); }, "/api/v1/payments/P1?orderId=O1", "",
         204},
        {"getCancelledPayments", "GET", "/api/v1/payments", liveAnswerFile("cancelled_payments_response"),
         [](const auto& api) { return liveRun(api.getCancelledPayments()); }, "/api/v1/payments?state=CANCELLED", ""},
        {"getCounter to sign", "GET", "/api/v1/contract/counters", liveAnswerFile("payment_counter"),
         [](const auto& api) { return liveRun(api.getCounter(true)); }, "/api/v1/contract/counters?type=PAYMENTS_TO_SIGN",
         ""},
        {"getCounter to approve", "GET", "/api/v1/contract/counters", liveAnswerFile("payment_counter"),
         [](const auto& api) { return liveRun(api.getCounter(false)); },
         "/api/v1/contract/counters?type=PAYMENTS_TO_APPROVE", ""},
        {"approvePayments", "PUT", "/api/v1/payments/approve", liveAnswerFile("approve__one_time_payments_response"),
         [](const auto& api) { return liveRun(api.approvePayments(AuthorisePaymentRequestBody({"PAY-000049", "ORG-000049"}))); },
         "/api/v1/payments/approve", R"({"payments":[)" + identifier + "]}"},
        {"getInstantPaymentState", "GET", "/api/v1/payments/instant/P1/state",
         liveAnswerFile("payment_execution_state_response"),
         [](const auto& api) { return liveRun(api.getInstantPaymentState("P1", "O1")); },
         "/api/v1/payments/instant/P1/state?orderId=O1", ""},
        {"getStandingOrders", "GET", "/api/v1/standing-orders", liveAnswerFile("standing_orders_response"),
         [](const auto& api) { return liveRun(api.getStandingOrders()); }, "/api/v1/standing-orders", ""},
        {"getStandingOrder", "GET", "/api/v1/standing-orders/PAY-000040", liveAnswerFile("standing_order_details"),
         [](const auto& api) { return liveRun(api.getStandingOrder("PAY-000040", "ORG-000040")); },
         "/api/v1/standing-orders/PAY-000040?orderId=ORG-000040", ""},
        {"deleteStandingOrder", "DELETE", "/api/v1/standing-orders/PAY-000040", "",
         [](const auto& api) { return liveRun(api.deleteStandingOrder("PAY-000040", "ORG-000040")); },
         "/api/v1/standing-orders/PAY-000040?orderId=ORG-000040", "", 204},
        {"submitStandingOrder", "POST", "/api/v1/standing-orders", liveAnswerFile("submit_standing_order_response"),
         [](const auto& api) {
             // Payment and schedule stand side by side in the JSON, with the payment type both on
             // the outside and within the payment.
             return liveRun(api.submitStandingOrder(StandingOrderRequestBody::domestic{
                 {PaymentType::domestic, liveDomestic(), liveSchedule()}}));
         },
         "/api/v1/standing-orders",
         R"({"paymentType":"DOMESTIC","payment":)" + domestic + R"(,"standingOrderData":)" + liveScheduleJSON + "}"},
        {"updateStandingOrder", "PUT", "/api/v1/standing-orders", liveAnswerFile("submit_standing_order_response"),
         [](const auto& api) {
             // Takes the same order as the submit case, so the expected body is that one with the
             // payment identifier added as its last key.
             return liveRun(api.updateStandingOrder(StandingOrderUpdateRequestBody(
                 PaymentType::domestic,
                 StandingOrderRequestBody::domestic{{PaymentType::domestic, liveDomestic(), liveSchedule()}},
                 {"PAY-000049", "ORG-000049"})));
         },
         "/api/v1/standing-orders",
         R"({"paymentType":"DOMESTIC","payment":)" + domestic + R"(,"standingOrderData":)" + liveScheduleJSON +
             R"(,"paymentIdentifier":)" + identifier + "}"},
        {"rebuildPaymentsSearchIndex", "POST", "/api/v1/payments/search/index", "",
         [](const auto& api) {
             // The counter is static and shared by all clients, so it is set right before the
             // call. The call counts first and sends afterwards: 6 becomes 7, and 7 is what the
             // query carries.
             VeslApi::searchPendingPaymentsCounter = 6;
             return liveRun(api.rebuildPaymentsSearchIndex());
         },
         "/api/v1/payments/search/index?paymentState=PENDING&searchPendingPaymentsCounter=7", ""},
        {"searchPayments", "POST", "/api/v1/payments/search", liveAnswerFile("search_last_payments"),
         [](const auto& api) {
             // A search reads the counter without raising it, so the 7 set here is also the 7 in
             // the expected body.
             VeslApi::searchPendingPaymentsCounter = 7;
             return liveRun(api.searchPayments("Miete", PaymentStateType::pending));
         },
         "/api/v1/payments/search",
         R"({"query":"Miete","paymentState":"PENDING","searchPendingPaymentsCounter":7,"sortField":"executionDate","sortOrder":"ASC"})"},
        {"getBanks", "GET", "/api/v1/payments/banks", liveAnswerFile("banks_response"),
         [](const auto& api) { return liveRun(api.getBanks()); }, "/api/v1/payments/banks", ""},
        {"getSwiftSubscriber", "POST", "/api/v1/swift/subscriber", liveAnswerFile("subscriber_response"),
         [](const auto& api) { return liveRun(api.getSwiftSubscriber({"FR7630006000011234567890189", std::nullopt})); },
         "/api/v1/swift/subscriber", R"({"iban":"FR7630006000011234567890189"})"},
        {"getRecurringEvents", "POST", "/api/v1/standing-orders/recurring-events",
         liveAnswerFile("standing_order_recurring_events_response"),
         [](const auto& api) {
             // This request is flat, unlike the schedule of a standing order, which nests the
             // begin and the weekend rule. The empty braces leave their keys out, whereas an end
             // preference of "indefinitely" is written.
             return liveRun(api.getRecurringEvents(
                 {EventFrequency::monthly, Date::fromTimeIntervalSince1970(1798761600), {}, {}, ExecutionEnd::indefinitely,
                  NonWorkingDayExecution::before, "1", {}, {}}));
         },
         "/api/v1/standing-orders/recurring-events",
         R"({"eventFrequency":"MONTHLY","eventRangeBeginDate":"2027-01-01T00:00:00Z","eventRangeEndPreference":"INDEFINITELY",)"
         R"("eventRangeWeekendAndHolidayMode":"BEFORE","eventFrequencyPreference":"1"})"},
        {"getStandingOrdersToApprove", "GET", "/api/v1/standing-orders/approve",
         liveAnswerFile("standing_order_payments_to_approve_response"),
         [](const auto& api) { return liveRun(api.getStandingOrdersToApprove("BENEFICIARY_ADDRESS", "DESC")); },
         "/api/v1/standing-orders/approve?sortOrder=DESC&sortingType=BENEFICIARY_ADDRESS", ""},
        {"getStandingOrdersToApprove in the screen's order", "GET", "/api/v1/standing-orders/approve",
         liveAnswerFile("standing_order_payments_to_approve_response"),
         [](const auto& api) { return liveRun(api.getStandingOrdersToApprove()); },
         "/api/v1/standing-orders/approve?sortOrder=ASC&sortingType=EXECUTION_DATE", ""},
        {"approveStandingOrders", "PUT", "/api/v1/standing-orders/approve",
         liveAnswerFile("approve__one_time_payments_response"),
         [](const auto& api) {
             // Uses the same body type as the approval of payments, and the expected JSON also
             // names its list `payments`.
             return liveRun(api.approveStandingOrders(AuthorisePaymentRequestBody({"PAY-000049", "ORG-000049"})));
         },
         "/api/v1/standing-orders/approve", R"({"payments":[)" + identifier + "]}"},
        {"convertCurrency", "POST", "/api/v1/currencies/convert", liveAnswerFile("currencies_convert_response"),
         [](const auto& api) { return liveRun(api.convertCurrency(Amount(480, "EUR"), "CHF")); },
         "/api/v1/currencies/convert", R"({"amountFrom":{"value":480,"currency":"EUR"},"conversionCurrency":"CHF"})"},
        {"getCancellablePayments", "GET", "/api/v1/cancellable-payments/ORG-000045",
         liveAnswerFile("cancellable_payments_response"),
         [](const auto& api) { return liveRun(api.getCancellablePayments("ORG-000045")); },
         "/api/v1/cancellable-payments/ORG-000045", ""},
        {"cancelPayments", "POST", "/api/v1/cancel-payments", "",
         [](const auto& api) { return liveRun(api.cancelPayments(liveCancelBody())); }, "/api/v1/cancel-payments",
         R"({"debitAccountId":"VST-0835-000100471001","executionDate":"2027-01-01T00:00:00Z","orderId":"ORG-000045",)"
         R"("payments":[{"amount":{"value":612,"currency":"CHF"},"beneficiaryAddress":{"name":"Krankenkasse Alpina"},)"
         R"("paymentId":"PAY-000046","fingerprint":"9a2c"}],"fingerprint":"c1f3"})"},
    };
}

TEST(PaymentsLiveCalls, EachCallSendsItsRequestAndDecodesItsAnswer) {
    // Declared before the client, so it is destroyed after it and the server is there for as long
    // as the client is.
    resttest::Backend backend;
    const VeslApiPayments api(backend.api());
    for (const auto& c : liveCases()) {
        // Earlier cases have left their requests on the server; without this the check for exactly
        // one request would fail from the second case on.
        backend.server.clearRequests();
        // Registered for each case in turn, because several cases share a method and a path. The
        // pending and the cancelled lists are both GET on /api/v1/payments and differ in the query
        // alone.
        backend.server.route(c.method, c.path, liveJSON(c.answer, c.status));
        const auto result = c.call(api);
        // The text after the check is evaluated just when the check fails, that is when there is
        // an error, so reading it through the optional is allowed here.
        EXPECT_FALSE(result.error) << c.name << ": " << result.error->description();
        // Calls without an answer must deliver one value too, an empty one that tells the caller
        // of the success.
        EXPECT_EQ(result.values, 1u) << c.name;
        const auto requests = backend.server.requests();
        // Ends the test when no request came in, since the lines below read the first element.
        ASSERT_EQ(requests.size(), 1u) << c.name;
        EXPECT_EQ(requests[0].method, c.method) << c.name;
        EXPECT_EQ(requests[0].target, c.target) << c.name;
        EXPECT_EQ(requests[0].body, c.body) << c.name;
        if (!c.body.empty())
            EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8") << c.name;
    }
}

// The counter lets the back-end relate a pending search to the index rebuilds asked for before it.
// The test follows one sequence, three rebuilds and then two searches, so the order of the calls
// matters.
TEST(PaymentsLiveCalls, TheSearchCounterCountsRebuildsAndOnlyPendingSearchesCarryIt) {
    resttest::Backend backend;
    backend.server.route("POST", "/api/v1/payments/search/index", liveJSON(""));
    backend.server.route("POST", "/api/v1/payments/search", liveJSON(R"({"payments":[]})"));
    const VeslApiPayments api(backend.api());
    // The counter outlives each client, and other tests change it, so the count has to start from
    // a known value.
    VeslApi::searchPendingPaymentsCounter = 0;
    liveRun(api.rebuildPaymentsSearchIndex());
    liveRun(api.rebuildPaymentsSearchIndex());
    // Counted at the call, also when nobody listens.
    auto unheard = api.rebuildPaymentsSearchIndex();
    // Three calls were made and two of them were run. The value of 3 shows that the counting
    // happens in the call itself, not on subscription.
    EXPECT_EQ(VeslApi::searchPendingPaymentsCounter.load(), 3);
    // Here there is no query at all, and in the next line there is an empty one. The bodies
    // checked below must keep them apart: the first has no `query` key, the second has one with an
    // empty text.
    liveRun(api.searchPayments(std::nullopt, PaymentStateType::pending));
    liveRun(api.searchPayments("", PaymentStateType::cancelled));
    EXPECT_EQ(VeslApi::searchPendingPaymentsCounter.load(), 3);

    const auto rebuilds = backend.server.requests("/api/v1/payments/search/index");
    // Two, not three: the publisher that nobody subscribed to has counted but has sent nothing.
    ASSERT_EQ(rebuilds.size(), 2u);
    // Each rebuild carries the count as it stood after its own call, so the first sends 1 and the
    // second sends 2.
    EXPECT_EQ(rebuilds[0].query, "paymentState=PENDING&searchPendingPaymentsCounter=1");
    EXPECT_EQ(rebuilds[1].query, "paymentState=PENDING&searchPendingPaymentsCounter=2");
    const auto searches = backend.server.requests("/api/v1/payments/search");
    ASSERT_EQ(searches.size(), 2u);
    // The pending search sends 3, which includes the rebuild that was never sent.
    EXPECT_EQ(searches[0].body,
              R"({"paymentState":"PENDING","searchPendingPaymentsCounter":3,"sortField":"executionDate","sortOrder":"ASC"})");
    // A search for cancelled payments has no counter key, although the counter still stands at 3.
    EXPECT_EQ(searches[1].body, R"({"query":"","paymentState":"CANCELLED","sortField":"executionDate","sortOrder":"ASC"})");
}

// A cached accounts answer would go on showing the state from before the payment. The test goes
// through the calls that must leave the cache alone first, then a payment that is never sent, then
// one that the back-end rejects.
TEST(PaymentsLiveCalls, ANewPaymentDropsTheCachedAccountsWhateverComesOfIt) {
    resttest::Backend backend;
    backend.server.route("POST", "/api/v1/payments",
                         liveJSON(R"({"status":422,"title":"Betrag zu hoch","code":"LIMIT"})", 422));
    backend.server.route("PUT", "/api/v1/payments", liveJSON(liveAnswerFile("domestic_payment_response")));
    backend.server.route("POST", "/api/v1/standing-orders", liveJSON(liveAnswerFile("submit_standing_order_response")));
    backend.server.route("PUT", "/api/v1/standing-orders", liveJSON(liveAnswerFile("submit_standing_order_response")));
    const VeslApiPayments api(backend.api());
    const auto& cache = api.session()->configuration().urlCache;
    ASSERT_TRUE(cache);
    // Built by the same function and from the same base address that the client is configured
    // with. The cache finds an answer by its request, so an entry stored under another address
    // would not be the one the client drops.
    const auto accounts = PaymentsRequests::accounts(backend.config->integrationLayerApiCurrentVersionBase());
    // Needed more than once, because each new payment removes the entry.
    const auto storeAccounts = [&] {
        cache->storeCachedResponse({std::make_shared<HTTPURLResponse>(*accounts.url, 200, HTTPHeaders()),
                                    dataFromString(R"({"accounts":[]})")},
                                   accounts);
    };
    const PaymentRequestBody payment = PaymentRequestBody::domestic{liveDomestic()};
    const StandingOrderRequestBody order =
        StandingOrderRequestBody::domestic{{PaymentType::domestic, liveDomestic(), liveSchedule()}};

    // Stored once for the three calls that follow: if any of them dropped the entry, the check
    // after them would fail.
    storeAccounts();
    liveRun(api.updatePayment(UpdatePaymentRequestBody(PaymentType::domestic, payment, {"P1", "O1"})));
    liveRun(api.submitStandingOrder(order));
    liveRun(api.updateStandingOrder(StandingOrderUpdateRequestBody(PaymentType::domestic, order, {"P1", "O1"})));
    EXPECT_TRUE(cache->cachedResponse(accounts)) << "only a new payment drops the accounts";

    // Never subscribed.
    auto dropped = api.submitPayment(payment);
    // The entry is gone although the publisher was never run, so the eviction belongs to the call
    // and not to the answer.
    EXPECT_FALSE(cache->cachedResponse(accounts));
    // The path is shared by the PUT of the update and the POST of a new payment. A count of one
    // therefore shows that the payment above was not sent.
    EXPECT_TRUE(backend.server.requests("/api/v1/payments").size() == 1u) << "the update only";

    // Put back first, as otherwise the check after the rejected payment would hold without that
    // payment having done anything.
    storeAccounts();
    const auto rejected = liveRun(api.submitPayment(payment));
    EXPECT_FALSE(cache->cachedResponse(accounts));
    ASSERT_TRUE(rejected.error);
    // Gives a null pointer when the error is of another type, which the next line turns into a
    // readable failure before the fields are read.
    const auto* apiError = rejected.error->as<APIError>();
    ASSERT_NE(apiError, nullptr) << rejected.error->description();
    EXPECT_EQ(apiError->status, 422);
    // The code is taken from the JSON body of the answer, while 422 stands in the body as well as
    // in the HTTP status.
    EXPECT_EQ(apiError->code, "LIMIT");
}

// Looks at the built requests alone, so no server is needed. The pending list stands for a request
// that has no reload option and must keep the protocol's own cache policy.
TEST(PaymentsLiveCalls, DefaultsReloadIgnoringTheCacheOnlyWhenAsked) {
    const URL base = *URL::parse("https://bank.example/api/v1");
    EXPECT_EQ(PaymentsRequests::paymentDefaults(base, true).cachePolicy, URLRequestCachePolicy::reloadIgnoringLocalCacheData);
    EXPECT_EQ(PaymentsRequests::paymentDefaults(base, false).cachePolicy, URLRequestCachePolicy::useProtocolCachePolicy);
    EXPECT_EQ(PaymentsRequests::pendingPayments(base).cachePolicy, URLRequestCachePolicy::useProtocolCachePolicy);
}

TEST(PaymentsLiveCalls, EveryIdIsExactlyOnePathSegment) {
    const URL base = *URL::parse("https://bank.example/api/v1");
    // Holds the characters that would change the meaning of the address if they got through: the
    // slash would open a new segment, the question mark a query and the hash a fragment.
    const std::string id = "../accounts?x=1#f";
    // The two dots stay as they are. With the slash written as %2F they are part of a longer
    // segment and no longer a step up.
    const std::string escaped = "..%2Faccounts%3Fx%3D1%23f";
    // An unescaped ampersand would end the order id after "O 2" and add a `state` item of its own.
    // As a value it becomes O%202%26state%3DCANCELLED, with the space as %20 and not as a plus.
    const std::string order = "O 2&state=CANCELLED";
    const std::string orderQuery = "?orderId=O%202%26state%3DCANCELLED";
    struct Case {
        const char* name;
        URLRequest request;
        std::string url;
    };
    // The instant-payment state has its id in the middle of the path, so the escaped id must be
    // followed by a real slash and "state". The cancellable payments take the order id as the
    // segment and have no query.
    const std::vector<Case> cases{
        {"getPayment", PaymentsRequests::payment(base, id, order), "/payments/" + escaped + orderQuery},
        {"deletePayment", PaymentsRequests::deletePayment(base, id, order),
         "/payments/" + escaped + orderQuery},
        {"getInstantPaymentState", PaymentsRequests::instantPaymentState(base, id, order),
         "/payments/instant/" + escaped + "/state" + orderQuery},
        {"getStandingOrder", PaymentsRequests::standingOrder(base, id, order),
         "/standing-orders/" + escaped + orderQuery},
        {"deleteStandingOrder", PaymentsRequests::deleteStandingOrder(base, id, order),
         "/standing-orders/" + escaped + orderQuery},
        {"getCancellablePayments", PaymentsRequests::cancellablePayments(base, id),
         "/cancellable-payments/" + escaped},
        {"an empty order id in the query stays empty", PaymentsRequests::instantPaymentState(base, "P1", ""),
         "/payments/instant/P1/state?orderId="},
    };
    // The expected part starts after the base, so the whole address is compared, including the
    // absence of anything behind it.
    for (const auto& c : cases)
        EXPECT_EQ(c.request.url->absoluteString(), "https://bank.example/api/v1" + c.url) << c.name;
}

// An empty id would leave an empty segment: "payments/" and "standing-orders/" name the lists,
// "cancellable-payments/" no order at all.
TEST(PaymentsLiveCalls, EmptyAndDotIdsFailEveryIdCallAndSendNothing) {
    resttest::Backend backend;
    const VeslApiPayments api(backend.api());
    // A dot segment has a meaning of its own in a path: resolving "payments/.." leads away from
    // the payments, and "payments/." back to the list. Dots are not changed by percent-escaping,
    // so these ids have to be refused instead.
    for (const char* id : {"", ".", ".."}) {
        // The calls run while the list is being filled; the loop below then looks at finished
        // results. The order id is a valid one throughout, so the failure comes from the path id.
        const std::vector<std::pair<const char*, LiveResult>> results{
            {"getPayment", liveRun(api.getPayment(id, "O1"))},
            {"deletePayment", liveRun(api.deletePayment(id, "O1"))},
            {"getInstantPaymentState", liveRun(api.getInstantPaymentState(id, "O1"))},
            {"getStandingOrder", liveRun(api.getStandingOrder(id, "O1"))},
            {"deleteStandingOrder", liveRun(api.deleteStandingOrder(id, "O1"))},
            {"getCancellablePayments", liveRun(api.getCancellablePayments(id))},
        };
        for (const auto& [name, result] : results) {
            ASSERT_TRUE(result.error) << name << " " << id;
            // The type matters: an error of the network or the back-end would also fail the call,
            // but only after something had been sent.
            EXPECT_TRUE(result.error->is<InvalidPathSegmentError>()) << name << ": " << result.error->description();
            EXPECT_EQ(result.values, 0u) << name;
        }
    }
    // Checked after the loop and so for all eighteen calls, three ids with six calls each.
    EXPECT_TRUE(backend.server.requests().empty());
}

TEST(PaymentsLiveCalls, ABodyThatDoesNotEncodeFailsTheCallAndSendsNothing) {
    resttest::Backend backend;
    // Gives these paths an answer, so a request that did go out would be met with an empty object
    // and be seen in the server's list.
    for (const char* path : {"/api/v1/payments", "/api/v1/cancel-payments", "/api/v1/payments/recipients",
                             "/api/v1/payments/search", "/api/v1/currencies/convert", "/api/v1/swift/subscriber"})
        backend.server.route("POST", path, liveJSON("{}"));
    const VeslApiPayments api(backend.api());
    // The byte 0xff cannot occur in UTF-8, so a text that holds it has no JSON form.
    const std::string notUtf8 = "Miete \xff";
    auto cancel = liveCancelBody();
    cancel.fingerprint = notUtf8;
    auto unencodableSchedule = liveSchedule();
    // The unencodable text goes into the schedule while the payment stays valid, so this case
    // shows that a failure in the second part of the body is noticed as well.
    unencodableSchedule.baseStandingOrderData.eventRangeId = notUtf8;
    // The bad text sits at a different depth from call to call: as a plain field in the currency
    // conversion, inside the base data of a payment, and in the payment id or the order id of an
    // identifier. A failure deep inside must fail the whole body rather than leave the field out.
    const std::vector<std::pair<const char*, LiveResult>> results{
        {"submitPayment",
         liveRun(api.submitPayment(PaymentRequestBody::domestic{[&] {
             auto body = liveDomestic();
             body.basePaymentData.debitAccountId = notUtf8;
             return body;
         }()}))},
        {"cancelPayments", liveRun(api.cancelPayments(cancel))},
        {"searchRecipients", liveRun(api.searchRecipients({.query = notUtf8}))},
        {"searchPayments", liveRun(api.searchPayments(notUtf8, PaymentStateType::pending))},
        {"convertCurrency", liveRun(api.convertCurrency(Amount(1, "CHF"), notUtf8))},
        {"getSwiftSubscriber", liveRun(api.getSwiftSubscriber({notUtf8, std::nullopt}))},
        {"updatePayment", liveRun(api.updatePayment(UpdatePaymentRequestBody(
                              PaymentType::domestic, PaymentRequestBody::domestic{liveDomestic()}, {notUtf8, "O1"})))},
        {"approvePayments", liveRun(api.approvePayments(AuthorisePaymentRequestBody({"P1", notUtf8})))},
        {"approveStandingOrders", liveRun(api.approveStandingOrders(AuthorisePaymentRequestBody({notUtf8, "O1"})))},
        {"submitStandingOrder", liveRun(api.submitStandingOrder(StandingOrderRequestBody::domestic{
                                    {PaymentType::domestic, liveDomestic(), unencodableSchedule}}))},
        {"updateStandingOrder",
         liveRun(api.updateStandingOrder(StandingOrderUpdateRequestBody(
             PaymentType::domestic, StandingOrderRequestBody::domestic{{PaymentType::domestic, liveDomestic(), liveSchedule()}},
             {"P1", notUtf8})))},
        {"getRecurringEvents",
         liveRun(api.getRecurringEvents({EventFrequency::daily, Date::fromTimeIntervalSince1970(1798761600), {}, {}, {},
                                         NonWorkingDayExecution::after, notUtf8, {}, {}}))},
    };
    for (const auto& [name, result] : results) {
        ASSERT_TRUE(result.error) << name;
        // The error must arrive through the publisher as the encoder's own type, so a caller can
        // handle it like any other failure of the call.
        EXPECT_TRUE(result.error->is<EncodingError>()) << name << ": " << result.error->description();
        EXPECT_EQ(result.values, 0u) << name;
    }
    // No partial or empty body may reach the back-end. The list covers all the calls above, since
    // it is never cleared in this test.
    EXPECT_TRUE(backend.server.requests().empty());
}

// Covers four different ends: an answer that does not fit its type, two errors described by the
// back-end, and an unreadable body for a call that expects none.
TEST(PaymentsLiveCalls, BackEndErrorsAndBadAnswersFailTheCall) {
    resttest::Backend backend;
    // Valid JSON with status 200, but with the clearing number as text. The call therefore fails
    // in the decoding and not on the way.
    backend.server.route("GET", "/api/v1/payments/banks",
                         liveJSON(R"({"banks":[{"id":"BNK-0835","bankName":"Vestrel Bank AG","address":"Bälliz 36",)"
                                  R"("zipCode":"3600","city":"Thun","clearingNumber":"835"}]})"));
    backend.server.route("GET", "/api/v1/payments", liveJSON(R"({"status":503,"title":"Wartung"})", 503));
    // This error has a detail and no title, so an error body need not carry all the fields.
    backend.server.route("DELETE", "/api/v1/payments/P1", liveJSON(R"({"status":409,"detail":"bereits ausgeführt"})", 409));
    // Text that would fail any decoding, which is what makes the success at the end of the test
    // telling.
    backend.server.route("POST", "/api/v1/cancel-payments", liveJSON("not json", 200));
    const VeslApiPayments api(backend.api());

    const auto banks = liveRun(api.getBanks());
    ASSERT_TRUE(banks.error);
    // A decoding failure keeps its own type and is not turned into an `APIError`, which is kept
    // for errors that the back-end reports.
    EXPECT_TRUE(banks.error->is<DecodingError>()) << banks.error->description();
    EXPECT_EQ(banks.values, 0u);

    const auto pending = liveRun(api.getPendingPayments());
    ASSERT_TRUE(pending.error);
    // Must stop the test on failure, because the next line reads through the pointer that `as`
    // returns.
    ASSERT_TRUE(pending.error->is<APIError>()) << pending.error->description();
    EXPECT_EQ(pending.error->as<APIError>()->status, 503);

    const auto deleted = liveRun(api.deletePayment("P1", "O1"));
    ASSERT_TRUE(deleted.error);
    ASSERT_TRUE(deleted.error->is<APIError>()) << deleted.error->description();
    // The umlaut comes through unchanged, so the detail can be shown to the user as the back-end
    // wrote it.
    EXPECT_EQ(deleted.error->as<APIError>()->detail, "bereits ausgeführt");

    // A call without an answer reads no body.
    const auto cancelled = liveRun(api.cancelPayments(liveCancelBody()));
    EXPECT_FALSE(cancelled.error);
    // Success is told by the status alone here, and one empty value is delivered although the body
    // is not JSON.
    EXPECT_EQ(cancelled.values, 1u);
}

// Complements the table test, which counts values without looking into them. A few fields of
// different kinds are read: a number, an id, an enum and a text inside a nested object.
TEST(PaymentsLiveCalls, AnswersArriveDecodedAsTheBackEndSentThem) {
    resttest::Backend backend;
    backend.server.route("GET", "/api/v1/contract/counters", liveJSON(R"({"counter":4})"));
    backend.server.route("GET", "/api/v1/standing-orders/PAY-000040", liveJSON(liveAnswerFile("standing_order_details")));
    backend.server.route("POST", "/api/v1/payments/search", liveJSON(liveAnswerFile("search_last_payments")));
    // The search below sends whatever count earlier tests have left in the static counter. That
    // does no harm, as this test looks at answers and not at request bodies.
    const VeslApiPayments api(backend.api());
    // Calls `resttest::await` directly, because `liveRun` would keep the number of values and drop
    // the values themselves.
    auto counter = resttest::await(api.getCounter(true));
    ASSERT_EQ(counter.values.size(), 1u);
    EXPECT_EQ(counter.values[0].counter, 4);
    auto order = resttest::await(api.getStandingOrder("PAY-000040", "ORG-000040"));
    ASSERT_EQ(order.values.size(), 1u);
    EXPECT_EQ(order.values[0].paymentId, "PAY-000040");
    // The back-end writes the type as a word, DOMESTIC, and the decoder must map it to the enum.
    EXPECT_EQ(order.values[0].paymentType, PaymentType::domestic);
    auto hits = resttest::await(api.searchPayments("Miete", PaymentStateType::pending));
    ASSERT_EQ(hits.values.size(), 1u);
    // Guards the access to the first hit: an answer file without payments ends the test here
    // instead of reading past the end of the list.
    ASSERT_FALSE(hits.values[0].payments.empty());
    EXPECT_EQ(hits.values[0].payments[0].debitAccount.accountOwner, "Regula Brunner-Zwahlen");
}

} // namespace
} // namespace hvk
