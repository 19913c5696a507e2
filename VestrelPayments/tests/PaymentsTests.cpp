// The payments calls of this build and the module's routes: a payment read live with its id as
// one path segment, the offline orange payment slip, the payment-details data route and the
// instant-payment information screen.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "VestrelPayments/Api/PaymentsRequests.h"
#include "VestrelPayments/Api/VeslApiPayments.h"
#include "VestrelPayments/PaymentsModule.h"
#include "VestrelPayments/tests/Api/PaymentsTestDoubles.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace hvk {
namespace {

// The answer's id "P 1" differs on purpose from the "P1" that the tests ask for, so an assertion
// on "P 1" proves that the value was decoded from this body and not copied from the request.
const char* const paymentAnswer = R"({"paymentId": "P 1", "orderId": "O1", "debitAccountId": "A1",
    "paymentState": {"id": 5, "name": "EXECUTED"}, "paymentType": "DOMESTIC", "isCancelAllowed": false,
    "executionDate": "2026-12-14", "isInstantPayment": true, "individualReference": "Gift"})";

// The route is registered by path alone, while the recorded target also holds the query, so the
// order id is checked on the recorded request and not by the route match.
TEST(PaymentsCalls, GetPaymentAsksForThePaymentWithItsOrderId) {
    resttest::Backend backend;
    backend.server.route("GET", "/api/v1/payments/P1",
                         TestResponse{200, {{"Content-Type", "application/json"}}, paymentAnswer});
    const VeslApiPayments api(backend.api());
    auto outcome = resttest::await(api.getPayment("P1", "O1"));
    ASSERT_FALSE(outcome.error) << outcome.error->description();
    ASSERT_EQ(outcome.values.size(), 1u);
    // This must be an ASSERT: the next line dereferences domesticPayment, and an EXPECT would
    // carry on into an empty value.
    ASSERT_TRUE(outcome.values[0].domesticPayment);
    EXPECT_EQ(outcome.values[0].domesticPayment->isInstantPayment, true);
    const auto requests = backend.server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/api/v1/payments/P1?orderId=O1");
}

// An id is text, not a piece of URL: characters that would end the segment or start a query or
// fragment are percent-encoded. With "../accounts" the slash becomes %2F, so the result stays
// below payments/ as "..%2Faccounts" and does not climb to another resource.
TEST(PaymentsCalls, ThePaymentIdIsExactlyOnePathSegment) {
    const URL base = *URL::parse("https://bank.example/api/v1/");
    struct Case {
        const char* paymentId;
        const char* orderId;
        const char* url;
    };
    // The third row mixes both encodings: in the path, blank, "?", "=" and "#" become %20, %3F,
    // %3D and %23; in the query value, blank and "&" become %20 and %26, so "x" cannot turn into a
    // parameter of its own. The last row shows that an empty order id keeps its parameter, as
    // "orderId=".
    for (const auto& c : std::vector<Case>{
             {"P1", "O1", "https://bank.example/api/v1/payments/P1?orderId=O1"},
             {"../accounts", "O1", "https://bank.example/api/v1/payments/..%2Faccounts?orderId=O1"},
             {"P 1?x=1#f", "O 2&x", "https://bank.example/api/v1/payments/P%201%3Fx%3D1%23f?orderId=O%202%26x"},
             {"P1", "", "https://bank.example/api/v1/payments/P1?orderId="},
         }) {
        EXPECT_EQ(PaymentsRequests::payment(base, c.paymentId, c.orderId).url->absoluteString(), c.url)
            << c.paymentId;
    }
}

// Encoding cannot help these three ids. An empty one leaves no segment at all, and "." and ".."
// keep their special meaning in a URL path even when their dots are percent-encoded. The call
// therefore fails before a request is built, and the caller sees the failure as the publisher's
// error.
TEST(PaymentsCalls, EmptyAndDotIdsFailTheCallAndSendNothing) {
    resttest::Backend backend;
    const VeslApiPayments api(backend.api());
    for (const char* id : {"", ".", ".."}) {
        auto outcome = resttest::await(api.getPayment(id, "O1"));
        ASSERT_TRUE(outcome.error) << id;
        ASSERT_TRUE(outcome.error->is<InvalidPathSegmentError>()) << outcome.error->description();
        // The error carries the rejected id unchanged, so a caller can tell which value was
        // refused.
        EXPECT_EQ(outcome.error->as<InvalidPathSegmentError>()->id, id);
    }
    // Checked after the loop, so one assertion covers the three ids together.
    EXPECT_TRUE(backend.server.requests().empty());
}

// The two calls use different ids, the second even an empty order id, and must still yield the
// same payment: the offline answer does not depend on its arguments.
TEST(PaymentsOffline, EveryPaymentIsTheDemoOrangePaymentSlip) {
    const VeslOfflineMocksPayments offline(std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9"));
    auto first = resttest::await(offline.getPayment("PAY-000032", "ORG-000032"));
    auto second = resttest::await(offline.getPayment("other", ""));
    ASSERT_FALSE(first.error) << first.error->description();
    ASSERT_FALSE(second.error) << second.error->description();
    ASSERT_EQ(first.values.size(), 1u);
    ASSERT_EQ(second.values.size(), 1u);
    const auto& payment = first.values[0];
    EXPECT_EQ(payment.paymentType, PaymentType::orangePaymentSlip);
    // The two answers are compared with each other rather than with a literal, so the demo
    // payment's id may change without breaking the test.
    EXPECT_EQ(payment.paymentId, second.values[0].paymentId);
    // The payment holds its details in the member that fits its paymentType; the domestic one
    // stays empty, the reverse of the live answer at the top.
    ASSERT_TRUE(payment.orangePayment);
    EXPECT_FALSE(payment.domesticPayment);
    ASSERT_TRUE(payment.executionDate);
    // What the transaction details show of it.
    const auto base = payment.paymentBase();
    ASSERT_TRUE(base);
    EXPECT_EQ(base->individualReference, "Strom Oktober bis November 2026");
    // The address has one part per line, so street and house number stand on separate lines, and
    // so do postcode and town.
    EXPECT_EQ(base->beneficiaryFullAddress, "Energie Thun AG\nIndustriestrasse\n6\n3607\nThun\nCH");
    EXPECT_EQ(base->beneficiaryAccountNumber, "01-17900-6");
    ASSERT_TRUE(base->debitAccount);
    EXPECT_EQ(base->debitAccount->accountOwner, "Regula Brunner-Zwahlen");
    EXPECT_EQ(base->debitAccount->accountNumber, "100.471.001");
}

/// Answers every payment from the test, recording the ids it was asked for.
struct RecordingPayments final : paymentstest::UnexpectedPayments {
    // The ids are recorded when the method is called, not when the publisher is subscribed to, so
    // a test sees a call even if nobody awaits the answer.
    AnyPublisher<Payment, Error> getPayment(std::string paymentId, std::string orderId) const override {
        calls.emplace_back(std::move(paymentId), std::move(orderId));
        auto payment = JSONDecoder::shared().decode<Payment>(paymentAnswer);
        // Just cannot fail, so its failure type has to be widened to Error to fit the protocol's
        // return type.
        return Just(payment).setFailureType<Error>();
    }
    // Mutable because getPayment is const in the interface, yet has to record.
    mutable std::vector<std::pair<std::string, std::string>> calls;
};

// Puts the recording double behind the protocol in the shared container, where PaymentsModule
// finds it. The tests can then call the module's static functions and read from the double what
// reached the API.
class PaymentsRoutes : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory reads the member when it is called, so the module and the test work on the
        // same object.
        Container::shared().register_<VeslApiPaymentsProtocol>([this] { return payments; });
    }
    // Drains the main queue while the fixture's members still exist; work left in it would
    // otherwise run during a later test.
    void TearDown() override { MainQueue::shared().runUntilIdle(); }

    std::shared_ptr<RecordingPayments> payments = std::make_shared<RecordingPayments>();
};

TEST_F(PaymentsRoutes, PaymentDetailsAnswerThePaymentOfThePairOfIds) {
    // The pair's types are spelled out because std::any matches the exact type: a pair deduced
    // from the literals would hold const char* and would not be recognised as a pair of strings.
    auto answer = PaymentsModule::response(DataURL::Payment::paymentDetails(),
                                           std::any(std::pair<std::string, std::string>("P1", "O1")));
    ASSERT_TRUE(answer);
    auto publisher = answer->dataAs<AnyPublisher<Payment, Error>>();
    ASSERT_TRUE(publisher);
    auto outcome = resttest::await(*publisher);
    ASSERT_EQ(outcome.values.size(), 1u);
    // "P 1" comes from the decoded body, while the recorded call below holds the "P1" that was
    // asked for. Together they show that the ids went in and the payment came out.
    EXPECT_EQ(outcome.values[0].paymentId, "P 1");
    EXPECT_EQ(payments->calls, (std::vector<std::pair<std::string, std::string>>{{"P1", "O1"}}));
}

// An answer needs both the right route and the right data type. The first loop keeps the route and
// varies the data, from an empty any to a tuple with the very same strings; the second keeps valid
// data and varies the route.
TEST_F(PaymentsRoutes, OtherDataAndOtherRoutesGetNoAnswer) {
    const std::vector<std::any> others{std::any(), std::any(std::string("P1")),
                                       std::any(std::tuple<std::string, std::string>("P1", "O1")),
                                       std::any(std::pair<std::string, int>("P1", 1))};
    for (const auto& data : others)
        EXPECT_FALSE(PaymentsModule::response(DataURL::Payment::paymentDetails(), data)) << data.type().name();
    // The first route has the right host with another path, the second the right path under
    // another host, so neither part may be ignored.
    for (const char* route : {"//payments/cancelPaymentOrder", "//accounts/paymentDetails"})
        EXPECT_FALSE(PaymentsModule::response(*URL::parse(route),
                                              std::any(std::pair<std::string, std::string>("P1", "O1"))))
            << route;
    EXPECT_TRUE(payments->calls.empty());
    // canHandle goes by the host, so true does not promise an answer: cancelPaymentOrder above has
    // the same host and gets none.
    EXPECT_TRUE(PaymentsModule::canHandle(*URL::parse("//payments/anything"), {}));
    EXPECT_FALSE(PaymentsModule::canHandle(*URL::parse("//trading"), {}));
}

TEST_F(PaymentsRoutes, TheInformationViewTellsWhatAnInstantPaymentIs) {
    auto answer = PaymentsModule::response(DataURL::Payment::informationView(), {});
    ASSERT_TRUE(answer);
    // The pointer form yields null when the response holds another alternative, so the ASSERT
    // below has to come before screen->content is used.
    const auto* screen = answer->as<ModularResponse::view>();
    ASSERT_NE(screen, nullptr);
    fixtures::ensureFontProvider();
    auto ui = std::make_shared<TestScheduler>();
    // It is presented: the presentation's stack carries its title, it brings no stack of its own.
    TestHost host(NavigationStack(screen->content).environmentObject(std::make_shared<NavigationModel>(ui)));
    // The one stack is the one wrapped around the content above. Had the screen brought its own,
    // the count would be 2 and the user would see nested bars.
    EXPECT_EQ(host.findAll(byKind(ElementKind::navigationStack)).size(), 1u);
    EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(), L10n::generic_information());
    EXPECT_TRUE(host.exists(byTextContaining(L10n::payment_wizard_instant_payment_info_text())));
}

} // namespace
} // namespace hvk
